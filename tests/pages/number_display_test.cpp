/*
 * Tests FormatGrouped, which prints a number with the given count of decimals and commas between
 * thousands, rounding ties to even. NaN and infinity print as zero, and a value that rounds to
 * zero has no minus sign.
 */
#include "pages/number_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zova {
namespace {

TEST(FormatGrouped, GroupsThousandsAndRoundsHalvesToEven) {
    struct Case {
        double value;
        int decimals;
        const char* shown;
    };
    const Case cases[] = {
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.001, 2, "0.00"}, // rounds to zero without a sign
        {1000, 2, "1,000.00"},
        {999.995, 2, "1,000.00"},
        {1234567.891, 2, "1,234,567.89"},
        {-1234.5, 2, "-1,234.50"},
        {12.5, 0, "12"},
        {13.5, 0, "14"},
        {100, 0, "100"},
        {123456, 0, "123,456"},
        {1e20, 0, "100,000,000,000,000,000,000"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
        {std::numeric_limits<double>::infinity(), 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.shown);
    }
    // The largest double fits.
    EXPECT_EQ(FormatGrouped(std::numeric_limits<double>::max(), 2).size(), 309u + 102u + 3u);
}

} // namespace
} // namespace zova
