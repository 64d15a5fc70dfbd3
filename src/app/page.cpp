#include "app/page.h"

namespace zova {

// Out of line so that the class has one home for its vtable and meta-object.
tPage::~tPage() = default;

} // namespace zova
