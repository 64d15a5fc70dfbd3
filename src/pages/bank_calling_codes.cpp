#include "pages/bank_calling_codes.h"

#include <array>
#include <utility>

namespace zova {

namespace {

// The recipient countries' rows, in the order the calling-code table lists them first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRecipientCodes{{
    {"Azerbaijan", "994"},
    {"Georgia", "995"},
    {"Moldova", "373"},
    {"Ukraine", "380"},
    {"Uzbekistan", "998"},
}};

} // namespace

std::string_view RecipientCallingCode(std::string_view country) {
    for (const auto& [name, code] : kRecipientCodes)
        if (name == country)
            return code;
    return {};
}

} // namespace zova
