#pragma once
// A number of months with the noun in the form the number asks for.

#include "model/types.h"

#include <string>
#include <string_view>

namespace zova {

// The form of "month" after `count`: English "month"/"months"; Ukrainian "місяць" (1, 21, 31 …),
// "місяці" (2-4, 22-24 …) and "місяців" (5-20, 11-14, 25 …); Russian "месяц", "месяца", "месяцев".
std::string_view MonthsNoun(int count, ProposalLanguages language);
// The count, a blank and the noun ("24 місяці").
std::string MonthsText(int count, ProposalLanguages language);

} // namespace zova
