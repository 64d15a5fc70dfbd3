#pragma once
// Operations on the organisation list that other pages and the open command depend on.

#include "model/project.h"

namespace zova {

// Gives the organisation at list position i the identifier base + i and makes every budget item,
// scientist and stage that referred to its old identifier follow; its manager's FID follows too.
// Running it with 2001 and then 1001 leaves 1001, 1002, ... in list order.
void RenumberOrganizations(tZOVAProject& project, int base);

} // namespace zova
