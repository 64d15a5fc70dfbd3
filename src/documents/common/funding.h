#pragma once
// The funding parties of an agreement and the currency its amounts are written in.

#include "model/project.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {

// The three funding parties, in the order of FAgreementAmounts, by language.
inline constexpr std::array<std::array<std::string_view, kLanguageCount>, 3> kFundingParties{{
    {"European Communities", "Європейські Співтовариства", "Европейские сообщества"},
    {"United States of America", "Сполучені Штати Америки", "Соединенные Штаты Америки"},
    {"Canada", "Канада", "Канада"},
}};

// "€" when only the first party pays, otherwise "$".
std::string_view CurrencySign(const tZOVAProject& project);
// The first party pays and the second or third too.
bool IsMixedCurrency(const tZOVAProject& project);
// " European Communities, Canada ": each party with an amount above zero, in order, joined by ", ",
// with a blank before the first and after the last ("" when none pays).
std::string FundingPartiesText(const tZOVAProject& project, ProposalLanguages language);

} // namespace zova
