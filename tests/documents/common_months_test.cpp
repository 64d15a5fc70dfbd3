// The noun after a number of months agrees with the number in Ukrainian and Russian.

#include "documents/common/months.h"

#include <gtest/gtest.h>

#include <string>

namespace zova {
namespace {

TEST(MonthsText, NounAgreesWithTheNumber) {
    struct Case {
        int count;
        std::string_view en, ua, ru;
    };
    // Ukrainian and Russian pick the noun from the last two digits: a 1 not in 11 takes the
    // singular, 2 to 4 not in 12 to 14 take the second form, and everything else takes the plural.
    // So 21 and 101 give "місяць", while 111 gives "місяців". English uses the singular for 1
    // only.
    const Case cases[] = {
        {1, "month", "місяць", "месяц"},       {2, "months", "місяці", "месяца"},
        {4, "months", "місяці", "месяца"},     {5, "months", "місяців", "месяцев"},
        {11, "months", "місяців", "месяцев"},  {12, "months", "місяців", "месяцев"},
        {14, "months", "місяців", "месяцев"},  {20, "months", "місяців", "месяцев"},
        {21, "months", "місяць", "месяц"},     {22, "months", "місяці", "месяца"},
        {24, "months", "місяці", "месяца"},    {25, "months", "місяців", "месяцев"},
        {36, "months", "місяців", "месяцев"},  {0, "months", "місяців", "месяцев"},
        {111, "months", "місяців", "месяцев"}, {101, "months", "місяць", "месяц"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(MonthsNoun(c.count, ProposalLanguages::EN), c.en);
        EXPECT_EQ(MonthsNoun(c.count, ProposalLanguages::UA), c.ua);
        EXPECT_EQ(MonthsNoun(c.count, ProposalLanguages::RU), c.ru);
    }
    // MonthsText puts the number, a space and the agreeing noun together.
    EXPECT_EQ(MonthsText(24, ProposalLanguages::UA), "24 місяці");
    EXPECT_EQ(MonthsText(36, ProposalLanguages::RU), "36 месяцев");
}

} // namespace
} // namespace zova
