/*
 * Picks the noun form of "month" for a count in each proposal language and prefixes the count.
 */
#include "documents/common/months.h"

#include <array>

namespace zova {

std::string_view MonthsNoun(int count, ProposalLanguages language) {
    static constexpr std::array<std::array<std::string_view, 3>, kLanguageCount> kForms{{
        {"month", "months", "months"},
        {"місяць", "місяці", "місяців"},
        {"месяц", "месяца", "месяцев"},
    }};
    const auto& forms = kForms[static_cast<std::size_t>(idx(language))];
    // A negative count takes the form of its absolute value.
    const int n = count < 0 ? -count : count;
    if (language == ProposalLanguages::EN)
        return n == 1 ? forms[0] : forms[1];
    const int lastTwo = n % 100;
    const int last = n % 10;
    // The 11..14 test comes first so that 12 and 112 take forms[2] and not forms[1]. Other
    // examples: 21 gives forms[0], 23 gives forms[1] and 25 gives forms[2].
    if (lastTwo >= 11 && lastTwo <= 14)
        return forms[2];
    if (last == 1)
        return forms[0];
    if (last >= 2 && last <= 4)
        return forms[1];
    return forms[2];
}

std::string MonthsText(int count, ProposalLanguages language) {
    // The count is printed as given, sign included.
    return std::to_string(count) + " " + std::string(MonthsNoun(count, language));
}

} // namespace zova
