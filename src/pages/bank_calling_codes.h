#pragma once
// The calling codes the banks page puts into a bank's telephone and fax when its country is chosen:
// only the recipient countries have one there.

#include <string_view>

namespace zova {

// The international calling code of a recipient country by its English name ("Georgia" gives
// "995"); empty for every other name, "-Select One-" and the other bank countries among them.
std::string_view RecipientCallingCode(std::string_view country);

} // namespace zova
