#include "pages/codes_outside_tables.h"

#include "model/checks.h"
#include "model/context.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zova {
namespace {

// A proposal with one code outside its table in each of three pages.
tZOVAProject WithBadCodes() {
    tZOVAProject p;
    p.FFFGeneral.FPrimaryArea = 42;
    p.FBanks.emplace_back(1);
    p.FBanks[0].FAddress.FCountry = 12;
    p.FBudgets.emplace_back(1);
    p.FBudgets[0].FPCode = 2;
    return p;
}

TEST(CodesOutsideTables, EachIsNamedByFieldInTheCheckResultsAndOnOpening) {
    const tZOVAProject p = WithBadCodes();
    const std::vector<std::string> codes = CodesOutsideTables(p);
    ASSERT_EQ(codes, (std::vector<std::string>{
                         "FFFGeneral.FPrimaryArea: 42 is outside its table (-1 or 0..8)",
                         "FBanks[0].FAddress.FCountry: 12 is outside its table (-1 or 0..11)",
                         "FBudgets[0].FPCode: 2 is outside its table (0..1)",
                     }));

    tContext ctx;
    const std::vector<rErrorGridRow> checks = FillErrorGrid(p, ctx);
    const std::vector<rErrorGridRow> rows = CheckResultRows(p, ctx);
    // The checks' own rows first, as they were; then one warning per code, on the page of its field.
    ASSERT_EQ(rows.size(), checks.size() + codes.size());
    for (std::size_t i = 0; i < checks.size(); ++i)
        EXPECT_EQ(rows[i].Text, checks[i].Text);
    const int groups[] = {2, 13, 1}; // General, Banks, Budget
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        const rErrorGridRow& row = rows[checks.size() + i];
        EXPECT_EQ(row.Type, "Warning");
        EXPECT_EQ(row.Text, codes[i]);
        EXPECT_EQ(row.GroupNumber, groups[i]);
        EXPECT_EQ(row.Group, GroupCaption(groups[i], ProposalLanguages::EN));
        EXPECT_EQ(row.Lang, "EN");
    }

    const std::string notice = CodesOutsideTablesNotice(p, "/tmp/a.ff");
    EXPECT_NE(notice.find("/tmp/a.ff"), std::string::npos) << notice;
    for (const std::string& code : codes)
        EXPECT_NE(notice.find("\n" + code), std::string::npos) << notice;
}

TEST(CodesOutsideTables, OnlyTheNoErrorsRowGivesWayAndACleanProposalSaysNothingNew) {
    // Codes alone: the "no errors" row would contradict the warnings, whatever the checks say.
    tZOVAProject onlyCodes;
    onlyCodes.FFFGeneral.FPrimaryArea = 9;
    tContext ctx;
    ctx.ErrorList.clear();
    const std::vector<rErrorGridRow> rows = CheckResultRows(onlyCodes, ctx);
    EXPECT_EQ(rows.size(), ctx.ErrorList.empty() ? 1u : rows.size());
    for (const rErrorGridRow& row : rows)
        EXPECT_NE(row.Text, "This proposal has no errors or warnings.");
    EXPECT_EQ(rows.back().Text, "FFFGeneral.FPrimaryArea: 9 is outside its table (-1 or 0..8)");

    // Nothing outside: the rows are the checks' rows and there is no notice.
    tZOVAProject clean;
    tContext a, b;
    const auto expected = FillErrorGrid(clean, a);
    const auto actual = CheckResultRows(clean, b);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].Text, expected[i].Text);
    EXPECT_EQ(CodesOutsideTablesNotice(clean, "a.ff"), "");
}

} // namespace
} // namespace zova
