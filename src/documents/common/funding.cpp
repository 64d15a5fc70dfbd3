/*
 * Derives the currency sign, whether currencies mix, and the list of paying parties from the
 * project's three agreement amounts.
 */
#include "documents/common/funding.h"

namespace zova {

std::string_view CurrencySign(const tZOVAProject& project) {
    return project.IsEuro() ? "€" : "$";
}

bool IsMixedCurrency(const tZOVAProject& project) {
    const auto& amounts = project.FAgreementAmounts;
    // Any nonzero amount counts here, negatives included, whereas FundingPartiesText names a party
    // only for an amount above zero.
    return amounts[0] != 0 && (amounts[1] != 0 || amounts[2] != 0);
}

std::string FundingPartiesText(const tZOVAProject& project, ProposalLanguages language) {
    std::string text;
    for (std::size_t party = 0; party < kFundingParties.size(); ++party) {
        // Written as !(x > 0), the test also skips a NaN amount.
        if (!(project.FAgreementAmounts[party] > 0))
            continue;
        // Amounts {5, 0, 3} give " European Communities, Canada ".
        text += text.empty() ? " " : ", ";
        text += kFundingParties[party][static_cast<std::size_t>(idx(language))];
    }
    if (!text.empty())
        text += ' ';
    return text;
}

} // namespace zova
