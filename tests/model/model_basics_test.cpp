/*
 * Checks the basic model pieces with fixed inputs and exact expected values. It covers the
 * defaults of a new tZOVAProject, including how its one organisation shares its manager object
 * with the scientist list, and the text helpers for versions, words, e-mail addresses and phones.
 * It also covers the quarter and year counts of tContext and the strict number and date
 * conversions. Most tests are table-driven, and SCOPED_TRACE tags each row so that a failure names
 * its input.
 */
#include "model/context.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zova {
namespace {

TEST(NewProposal, HasOneDefaultOrganisationWhoseManagerIsTheOnlyScientist) {
    tZOVAProject p;
    EXPECT_EQ(p.FKind, ProposalStages::SF);
    EXPECT_EQ(p.FLanguage, ProposalLanguages::EN);
    EXPECT_EQ(p.FLastID, 100);
    EXPECT_EQ(p.FFFGeneral.FDuration, 24);
    ASSERT_EQ(p.FOrganizations.size(), 1u);
    const tOrganization& org = p.FOrganizations[0];
    EXPECT_EQ(org.FID, 101);
    EXPECT_FALSE(org.FIsLead);
    EXPECT_EQ(org.FFullName[1], "Головна Організація");
    // The head belongs to no organisation (-1), while the manager carries the organisation's own
    // identifier 101.
    EXPECT_EQ(org.FHead->FOrganizationID, -1);
    EXPECT_EQ(org.FManager->FOrganizationID, 101);
    ASSERT_EQ(p.FScientists.size(), 1u);
    // The scientist list holds the very same manager object as the organisation, not a copy.
    EXPECT_EQ(p.FScientists[0].get(), org.FManager.get());
    EXPECT_EQ(org.FManager->FAddress.FCountry, 0);
    EXPECT_EQ(org.FManager->FGender, "-Select one-");
    EXPECT_TRUE(p.FCollaborators.empty() && p.FStages.empty() && p.FBudgets.empty() && p.FBanks.empty());
}

TEST(NewProposal, ReleasesTheSharedManagerOnce) {
    std::weak_ptr<tManager> manager;
    {
        tZOVAProject p;
        manager = p.FOrganizations[0].FManager;
        // The two owners are the organisation's FManager and the FScientists entry; the weak_ptr
        // adds none.
        EXPECT_EQ(manager.use_count(), 2);
    }
    // Once the project is gone the manager is freed, so nothing else keeps it alive.
    EXPECT_TRUE(manager.expired());
}

TEST(Helpers, VersionIn) {
    EXPECT_TRUE(VersionIn("1.8", 3));
    EXPECT_FALSE(VersionIn("1.5", 3));
    EXPECT_TRUE(VersionIn("2.0", 7));
    EXPECT_FALSE(VersionIn("2.1", 0));
    EXPECT_FALSE(VersionIn("", 0));
}

TEST(Helpers, WordCount) {
    EXPECT_EQ(WordCount("   two    words  "), 2);
    EXPECT_EQ(WordCount(""), 0);
    // Both CR LF and a lone LF separate words.
    EXPECT_EQ(WordCount("a\r\nb\nc"), 3);
    EXPECT_EQ(WordCount("a\tb"), 1); // a tab is no blank
}

TEST(Helpers, IsValidEmail) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"someone@example.org", true},
        {"someone@localhost", false},
        {"  x: a.b@c-d.e_f; ", true},
        {"@example.org", false},
        {"a@.org", false},
        {"a@b.", false},
        {"a@b..c", false},
        {"", false},
        {"first.last@sub.domain.ua", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidEmail(c.text), c.valid);
    }
}

TEST(Helpers, PhoneForms) {
    tTel t{"380", "44", "1234567"};
    EXPECT_EQ(FormatPhone(t), "(+380.44) 1234567");
    EXPECT_EQ(FormatPhonePlain(t), "+380.44 1234567");
}

TEST(Context, CountsFollowTheDuration) {
    tContext c;
    // 37 months give the larger grid of 24 quarters and 6 years; 36 months keep 12 quarters and 3
    // years.
    c.SetDuration(37);
    EXPECT_EQ(c.QuarterCount, 24);
    EXPECT_EQ(c.YearCount, 6);
    c.SetDuration(36);
    EXPECT_EQ(c.QuarterCount, 12);
    EXPECT_EQ(c.YearCount, 3);
    // Months are rounded up to whole quarters: 10 and 12 months give 4 quarters, 13 give 5.
    EXPECT_EQ(ProjectQuartersFor(10), 4);
    EXPECT_EQ(ProjectQuartersFor(12), 4);
    EXPECT_EQ(ProjectQuartersFor(13), 5);
}

TEST(Numbers, FormatNumberGeneralFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1250, "1250"},
        {0.1, "0.1"},
        {-3.5, "-3.5"},
        {1e20, "1E20"},
        {1.5e-6, "1.5E-6"},
        {0.00001, "0.00001"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {2.0 / 3, "0.666666666666667"},
        {18518.55, "18518.55"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value), c.text);
    }
}

TEST(Numbers, RoundingHalvesGoToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(62.5), 62);
    // 18518.55 is not a tie, so it rounds up as usual.
    EXPECT_EQ(RoundHalfEven(18518.55), 18519);
    EXPECT_DOUBLE_EQ(RoundToCents(1851.75), 1851.75);
    // Cents follow the same rule: 0.125 lies halfway and goes to the even 0.12.
    EXPECT_DOUBLE_EQ(RoundToCents(0.125), 0.12);
    // Out-of-range values are clamped to the int32 limits, and NaN becomes 0.
    EXPECT_EQ(RoundToInt(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(Numbers, ParseNumberIsStrict) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5}, {" 7 ", 7.0}, {"-0", 0.0},
        {"1E20", 1e20}, {"+3", 3.0},  {".5", 0.5},
        {"5.", 5.0},    {"12,5", {}}, {"1e400", {}},
        {"NaN", {}},    {"inf", {}},  {"", {}},
        {"-", {}},      {"0x10", {}}, {"1e-400", 0.0},
        {"1.2.3", {}},  {"e5", {}},   {"99999999999", 99999999999.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber(c.text), c.value);
    }
}

TEST(Numbers, ParseIntegerIsStrict) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"101", 101}, {"-1", -1},  {" 12 ", 12},        {"+5", 5},
        {"+-5", {}},  {"1.0", {}}, {"99999999999", {}}, {"2147483647", 2147483647},
        {"", {}},     {"1e3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

TEST(Dates, FormatAndParse) {
    Date d;
    EXPECT_TRUE(ParseDate("05.03.1970", d));
    EXPECT_EQ(d, (Date{1970, 3, 5}));
    EXPECT_EQ(FormatDate(d), "05.03.1970");
    // EmptyDate is written as 01.01.1900.
    EXPECT_EQ(FormatDate(EmptyDate), "01.01.1900");
    // Each bad case is refused for a different reason: a day the month does not have, another
    // layout, an empty text, a two-digit year, letters, and 29 February 1900, since 1900 is no
    // leap year.
    for (const char* bad : {"31.02.2000", "1970-03-05", "", "05.03.70", "aa.bb.cccc", "29.02.1900"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseDate(bad, d));
    }
    // 2000 is divisible by 400, so 29 February exists.
    EXPECT_TRUE(ParseDate("29.02.2000", d));
}

} // namespace
} // namespace zova
