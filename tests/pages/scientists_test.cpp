/*
 * Tests the scientists page, where each scientist's days per quarter, daily rate, weapon code and
 * place in the list of scientists are edited. The page has the organisation-grouped
 * tScientistsTable and the per-quarter tScientistQuartersTable, and edits go either through the
 * free functions or through a grid's SetText. Each test builds a proposal with tStaff, edits it,
 * and then checks both the scientist's stored fields and the text the grids show. The last test
 * saves the proposal, reads it back and checks that the quarter summaries match the page's totals.
 * It also checks that entering the page again changes nothing.
 */
#include "pages/scientists.h"

#include "model/summaries.h"
#include "pages/scientists_table.h"
#include "saved_file_support.h"

#include <gtest/gtest.h>

#include <map>

namespace zova {
namespace {

using F = ScientistColumn;

// A proposal of `months` with organisations 1001 and 1002 (their managers first in the list) and
// ordinary scientists 5001, 5002 of 1001 and 5003 of 1002, as the window holds it after linking.
struct tStaff {
    tZOVAProject p;
    tContext ctx;

    // The tests rely on a duration of 12 months giving 4 project quarters and 24 months giving 8,
    // as ContextFor derives them.
    explicit tStaff(int months, ProposalStages kind = ProposalStages::FF) {
        p.FKind = kind;
        p.FFFGeneral.FDuration = months;
        p.FOrganizations.clear();
        p.FScientists.clear();
        for (int id : {1001, 1002}) {
            tOrganization& org = p.FOrganizations.emplace_back(id);
            org.FFullName = {"Institute " + std::to_string(id), "", ""};
            // The organisation already owns its manager object, so only its name is set here.
            org.FManager->FLastName = {"Manager" + std::to_string(id), "", ""};
            // The list holds the same shared object as the organisation, so an edit through either
            // one is seen by both.
            p.FScientists.push_back(org.FManager);
        }
        for (auto [id, org] : {std::pair{5001, 1001}, {5002, 1001}, {5003, 1002}}) {
            auto s = std::make_shared<tScientist>(id);
            s->FOrganizationID = org;
            s->FLastName = {"Scientist" + std::to_string(id), "", ""};
            p.FScientists.push_back(s);
        }
        // The context is taken after the lists are filled; a test that changes the duration must
        // take it again.
        ctx = ContextFor(p);
    }
    // Dereferences without a check, so it is only called with identifiers that tStaff or the test
    // itself has added.
    tScientist& S(int id) { return *FindScientist(p, id); }
};

// The percent compares days per quarter with 62.5 full-time days. For example, 31.25 days over 4
// quarters is 12.5 %, which becomes 12, while 37.5 % becomes 38. Zero quarters yield 0 rather than
// a division by zero.
TEST(FullTimePercent, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double days;
        int quarters;
        int percent;
    };
    const Case cases[] = {
        {250, 4, 100},                 // 62.5 days in each of four quarters
        {31.25, 4, 12},                // 12.5 %
        {93.75, 4, 38},                // 37.5 %
        {0, 4, 0},      {500, 4, 200}, // no upper limit on this page
        {100, 0, 0},                   // a proposal without quarters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(FullTimePercent(c.days, c.quarters), c.percent);
    }
}

// Four quarters of 62.5 days sum to 250, which is stored both in FTotalDays and in slot 0 of
// FDays.
TEST(SetScientistDays, FullTimeQuartersShowOneHundredPercent) {
    tStaff staff(12); // ProjectQuarters 4
    tScientistsTable table(staff.p, staff.ctx);
    table.Refill();
    const int row = table.RowOfScientist(5001);
    for (int q = 1; q <= 4; ++q)
        EXPECT_TRUE(table.SetText(row, table.ColumnOf(F::Quarter, q), "62.5").Changed);
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::TotalDays)), "250.00");
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::Percent)), "100");
    EXPECT_EQ(staff.S(5001).FTotalDays, 250);
    EXPECT_EQ(staff.S(5001).FDays[0], 250);
}

// Each case starts from a fresh proposal whose Q2 holds 4 days at a rate of 1000. A refused text
// must leave 4 days and a cost of 4000, and the total cost in slot 0 equals Q2's cost because no
// other quarter has days.
TEST(SetScientistDays, TypedTextTable) {
    struct Case {
        const char* text;
        bool accepted;
        double stored; // Q2 held 4 before
    };
    const Case cases[] =
        {
            {"10", true, 10},    {"", true, 0},     {"12.5", true, 12.5}, {" 7 ", true, 7},
            {"12,5", false, 4},  {"NaN", false, 4}, {"1e400", false, 4},  {"abc", false, 4},
            {"1e306", false, 4}, // its cost at a rate of 1000 cannot be held
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tStaff staff(24);
        staff.S(5001).FDailyRate = 1000;
        SetScientistDays(staff.p, staff.ctx, 5001, 2, "4");
        const rCellEdit edit = SetScientistDays(staff.p, staff.ctx, 5001, 2, c.text);
        EXPECT_EQ(edit.Accepted, c.accepted);
        EXPECT_EQ(edit.Message.empty(), c.accepted);
        EXPECT_EQ(staff.S(5001).FDays[2], c.stored);
        EXPECT_EQ(staff.S(5001).FCosts[2], c.stored * 1000);
        EXPECT_EQ(staff.S(5001).FCosts[0], c.stored * 1000);
    }
    // With 8 quarters, quarter 9 is outside the proposal and is refused, as is an identifier that
    // is not in the list.
    tStaff staff(24); // ProjectQuarters 8
    EXPECT_FALSE(SetScientistDays(staff.p, staff.ctx, 5001, 9, "5").Accepted);
    EXPECT_FALSE(SetScientistDays(staff.p, staff.ctx, 4242, 1, "5").Accepted) << "no such scientist";
}

// In the per-quarter grid, row 0 holds days and row 1 holds costs, and column c is quarter c+1.
TEST(SetScientistDays, DailyRateTimesDaysInBothGridsAndTheCostRowIsReadOnly) {
    tStaff staff(24);
    tScientistsTable table(staff.p, staff.ctx);
    tScientistQuartersTable quarters(staff.p, staff.ctx);
    table.Refill();
    const int row = table.RowOfScientist(5002);
    quarters.SetScientist(5002);
    // The rate is set first, so the 10 days entered next cost 1,000. The total is 12.5 days and
    // 1,250.
    EXPECT_TRUE(table.SetText(row, table.ColumnOf(F::DailyRate), "100").Accepted);
    EXPECT_TRUE(quarters.SetText(0, 1, "10").Changed); // Q2 in the per-quarter grid
    EXPECT_TRUE(table.SetText(row, table.ColumnOf(F::Quarter, 3), "2.5").Changed);

    const tScientist& s = staff.S(5002);
    EXPECT_EQ(s.FCosts[2], 1000);
    EXPECT_EQ(quarters.Text(1, 1), "1,000.00");
    EXPECT_EQ(quarters.Text(0, 2), "2.50");
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::Quarter, 2)), "10.00");
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::TotalDays)), "12.50");
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::TotalCosts)), "1,250.00");

    // Typing into the costs row would be taken as days: the row is read-only.
    EXPECT_FALSE(quarters.IsEditable(1, 1));
    EXPECT_FALSE(quarters.SetText(1, 1, "5").Accepted);
    EXPECT_EQ(s.FDays[2], 10);
    // For 24 months, column 7 (Q8) is the last editable quarter.
    EXPECT_TRUE(quarters.IsEditable(0, 7));
    EXPECT_FALSE(quarters.IsEditable(0, 8)) << "Q9 lies beyond the duration";
}

// Four quarters of 31.25 days make 125 days, which is 50 %.
TEST(SetDailyRate, RecomputesEveryQuarterAndBothTotalsButKeepsThePercent) {
    tStaff staff(12);
    tScientistsTable table(staff.p, staff.ctx);
    table.Refill();
    const int row = table.RowOfScientist(5001);
    for (int q = 1; q <= 4; ++q)
        SetScientistDays(staff.p, staff.ctx, 5001, q, "31.25");
    const std::string percent = table.Text(row, table.ColumnOf(F::Percent));
    EXPECT_EQ(percent, "50");

    // Each quarter costs 31.25 × 33.33 = 1041.5625, stored as 1041.56. The total is the sum of the
    // rounded quarters, 4166.24, not 125 × 33.33 = 4166.25.
    const rCellEdit edit = SetDailyRate(staff.p, staff.ctx, 5001, "33.33");
    EXPECT_TRUE(edit.Changed);
    const tScientist& s = staff.S(5001);
    for (int q = 1; q <= 4; ++q)
        EXPECT_DOUBLE_EQ(s.FCosts[static_cast<std::size_t>(q)], 1041.56) << "31.25 x 33.33 = 1041.5625";
    EXPECT_DOUBLE_EQ(s.FCosts[0], 4166.24);
    EXPECT_EQ(s.FDays[0], 125);
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::TotalCosts)), "4,166.24");
    // The percent depends on days only, so a change of rate leaves it as it was.
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::Percent)), percent);
    EXPECT_EQ(table.Text(row, table.ColumnOf(F::DailyRate)), "33.33");

    // An empty rate is accepted as 0 and zeroes every cost.
    EXPECT_TRUE(SetDailyRate(staff.p, staff.ctx, 5001, "").Changed) << "an emptied rate is 0";
    EXPECT_EQ(s.FCosts[0], 0);
    // Both refused rates leave the stored rate at 0; 1e307 × 31.25 days would overflow a double.
    EXPECT_FALSE(SetDailyRate(staff.p, staff.ctx, 5001, "1e400").Accepted);
    EXPECT_FALSE(SetDailyRate(staff.p, staff.ctx, 5001, "1e307").Accepted) << "costs beyond the double range";
    EXPECT_EQ(s.FDailyRate, 0);
}

// Every scientist starts with 8 quarters of 5 days costing 50 each.
TEST(RefreshScientistGrid, ShorterDurationZeroesDaysAndCostsBeyondIt) {
    tStaff staff(24);
    for (const auto& s : staff.p.FScientists) {
        s->FDailyRate = 10;
        for (int q = 1; q <= 8; ++q) {
            s->FDays[static_cast<std::size_t>(q)] = 5;
            s->FCosts[static_cast<std::size_t>(q)] = 50;
        }
    }
    // Organisation 999 does not exist, so this scientist gets no row and Refill does not touch its
    // days.
    auto orphan = std::make_shared<tScientist>(7000); // of no organisation: no row, left alone
    orphan->FOrganizationID = 999;
    orphan->FDays[6] = 5;
    staff.p.FScientists.push_back(orphan);

    // The proposal is cut to 12 months, and the context is taken again so that ProjectQuarters
    // becomes 4.
    staff.p.FFFGeneral.FDuration = 12;
    staff.ctx = ContextFor(staff.p);
    tScientistsTable table(staff.p, staff.ctx);
    // Refill reports whether it changed anything: here it clears quarters 5 and up, leaving 4 × 5
    // = 20 days and 200 in costs.
    EXPECT_TRUE(table.Refill());
    for (const auto& s : staff.p.FScientists) {
        if (s->FID == 7000)
            continue;
        SCOPED_TRACE(s->FID);
        for (int q = 5; q <= kMaxQuarters; ++q) {
            EXPECT_EQ(s->FDays[static_cast<std::size_t>(q)], 0);
            EXPECT_EQ(s->FCosts[static_cast<std::size_t>(q)], 0);
        }
        EXPECT_EQ(s->FDays[0], 20);
        EXPECT_EQ(s->FTotalDays, 20);
        EXPECT_EQ(s->FCosts[0], 200);
    }
    EXPECT_EQ(orphan->FDays[6], 5);
    EXPECT_EQ(table.RowOfScientist(7000), -1);
    // A second Refill finds nothing to clear or total, so it returns false.
    EXPECT_FALSE(table.Refill()) << "nothing left to change";
}

TEST(RefreshScientistGrid, CostsFollowTheDaysToTheCent) {
    tStaff staff(12);
    tScientist& s = staff.S(5001);
    s.FDailyRate = 33.33;
    s.FDays[1] = 10.5;
    s.FCosts[1] = 349.965; // as an older file may hold it
    // The cost is recomputed from days and rate to two decimals, replacing the stored 349.965 with
    // 349.96, and the total follows.
    RefreshScientistGrid(staff.p, staff.ctx);
    EXPECT_DOUBLE_EQ(s.FCosts[1], 349.96);
    EXPECT_DOUBLE_EQ(s.FCosts[0], 349.96);
}

TEST(ScientistsTable, GroupsByOrganisationNumbersAndSortsByIdentifier) {
    tStaff staff(24);
    // A scientist listed before the first manager: numbered first, shown after it (by identifier).
    auto early = std::make_shared<tScientist>(4000);
    early->FOrganizationID = 1002;
    staff.p.FScientists.insert(staff.p.FScientists.begin(), early);
    tScientistsTable table(staff.p, staff.ctx);

    // Two group rows, one per organisation, plus the six scientists.
    ASSERT_EQ(table.RowCount(), 2 + 6);
    const std::vector<std::pair<int, std::string>> expected{
        {-1, "1. Institute 1001"}, {1001, "1"}, {5001, "2"}, {5002, "3"},
        {-1, "2. Institute 1002"}, {1002, "2"}, {4000, "1"}, {5003, "3"}};
    for (int row = 0; row < table.RowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.ScientistIdAt(row), expected[static_cast<std::size_t>(row)].first);
        EXPECT_EQ(table.IsGroupRow(row), expected[static_cast<std::size_t>(row)].first == -1);
        EXPECT_EQ(table.Text(row, 0), expected[static_cast<std::size_t>(row)].second);
    }
    // A group row and the rows under it both report their organisation's identifier.
    EXPECT_EQ(table.OrganizationIdAt(4), 1002);
    EXPECT_EQ(table.OrganizationIdAt(7), 1002);
    EXPECT_FALSE(table.IsEditable(0, table.ColumnOf(F::FirstName)));
    EXPECT_TRUE(table.IsEditable(1, table.ColumnOf(F::FirstName)));
    // Percent is computed, and with 8 quarters Q9 lies outside the proposal, so neither can be
    // edited; BirthDate is not editable in this grid either.
    EXPECT_FALSE(table.IsEditable(1, table.ColumnOf(F::Percent)));
    EXPECT_FALSE(table.IsEditable(1, table.ColumnOf(F::BirthDate)));
    EXPECT_FALSE(table.IsEditable(1, table.ColumnOf(F::Quarter, 9)));
    // A scientist that was never filled in shows the default birth date and the "-Select one-"
    // placeholder.
    EXPECT_EQ(table.Text(2, table.ColumnOf(F::BirthDate)), "01.01.1900");
    EXPECT_EQ(table.Text(2, table.ColumnOf(F::WeaponCode)), "-Select one-");
}

TEST(ScientistsTable, ColumnsByKindAndCurrency) {
    struct Case {
        ProposalStages kind;
        bool vcode;
    };
    for (const Case c : {Case{ProposalStages::FF, false}, Case{ProposalStages::CA, false},
                         Case{ProposalStages::PP, true}, Case{ProposalStages::PA, true}}) {
        SCOPED_TRACE(std::string(KindName(c.kind)));
        tStaff staff(24, c.kind);
        tScientistsTable table(staff.p, staff.ctx);
        // Only PP and PA proposals have the VCode column.
        EXPECT_EQ(table.ColumnOf(F::VCode) >= 0, c.vcode);
        // The fixed columns (8, or 9 with VCode) come before a column for each of 24 quarters and
        // the two total columns, whatever the duration.
        EXPECT_EQ(table.ColumnCount(), (c.vcode ? 9 : 8) + 24 + 2);
        EXPECT_EQ(table.Header(table.ColumnOf(F::DailyRate)), "$/D");
        EXPECT_EQ(table.Header(table.ColumnOf(F::Quarter, 24)), "Q24");
        EXPECT_EQ(table.BandOf(table.ColumnOf(F::TotalCosts)), "Total");
        if (c.vcode) {
            const int row = table.RowOfScientist(5001);
            EXPECT_TRUE(table
                            .SetText(row, table.ColumnOf(F::VCode),
                                     "M. Cost could be changed upon project Manager authorization only")
                            .Changed);
            // The typed option text is stored as its code, 2 here.
            EXPECT_EQ(staff.S(5001).FVCode, 2);
        }
    }
    tStaff euro(24, ProposalStages::CA);
    // With the first agreement amount set, the rate header switches from the dollar form to the
    // euro form.
    euro.p.FAgreementAmounts = {1, 0, 0};
    const tScientistsTable euroTable(euro.p, euro.ctx);
    EXPECT_EQ(euroTable.Header(euroTable.ColumnOf(F::DailyRate)), "€/D");
}

// ---- list commands ----------------------------------------------------------------------------------

TEST(AddScientist, TakesAnIdentifierNoOrganisationOrScientistUses) {
    struct Case {
        const char* what;
        std::vector<int> list; // identifiers of the scientist list, in order (1001, 1002: managers)
        int expected;
    };
    // Each expected identifier is the largest in the list plus one: 1002 → 1003, 130145 → 130146,
    // 5003 → 5004. The position of an entry in the list does not matter.
    const Case cases[] = {
        // The last entry plus one would be 1002, the second organisation's identifier.
        {"last entry plus one is an organisation", {1002, 1001}, 1003},
        {"a large identifier in the middle", {1001, 1002, 130145, 6000}, 130146},
        {"ordinary scientists after the managers", {1001, 1002, 5001, 5002, 5003}, 5004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tStaff staff(24);
        std::vector<std::shared_ptr<tScientist>> list;
        for (int id : c.list) {
            // An identifier that belongs to an organisation stands for that organisation's manager
            // object.
            if (tOrganization* org = staff.p.FindOrganization(id)) {
                list.push_back(org->FManager);
            } else {
                list.push_back(std::make_shared<tScientist>(id));
                list.back()->FOrganizationID = 1001;
            }
        }
        // Replacing the list drops the managers tStaff added, so the list holds exactly the case's
        // identifiers.
        staff.p.FScientists = list;
        const int id = AddScientist(staff.p, staff.ctx, 1002);
        EXPECT_EQ(id, c.expected);
        EXPECT_FALSE(IsManagerID(staff.p, id));
        EXPECT_EQ(staff.p.FScientists.back()->FOrganizationID, 1002);
        EXPECT_EQ(staff.p.FScientists.back()->FGender, "-Select one-");
        EXPECT_FALSE(DeleteScientistRefusal(staff.p, id)) << "a new scientist can be deleted";
    }
}

TEST(AddScientist, NeedsAnOrganisationAndJoinsTheFocusedRowsOrganisation) {
    tStaff staff(24);
    // An empty refusal means adding is allowed.
    EXPECT_FALSE(AddScientistRefusal(staff.p));
    tScientistsTable table(staff.p, staff.ctx);
    // Row 4 is the group row of 1002, since 1001's group row and three members come first.
    const int id = AddScientist(staff.p, staff.ctx, table.OrganizationIdAt(4)); // group row of 1002
    table.Refill();
    EXPECT_EQ(table.OrganizationIdAt(table.RowOfScientist(id)), 1002);
    // The new scientist is third in 1002's list, after the manager and 5003.
    EXPECT_EQ(table.Text(table.RowOfScientist(id), 0), "3");

    // Without a focused organisation, the scientist joins the first organisation.
    const int fallback = AddScientist(staff.p, staff.ctx, -1);
    EXPECT_EQ(FindScientist(staff.p, fallback)->FOrganizationID, 1001) << "never outside every organisation";

    staff.p.FOrganizations.clear();
    ASSERT_TRUE(AddScientistRefusal(staff.p));
    EXPECT_EQ(*AddScientistRefusal(staff.p), "You need to add at least one organization before");
    const auto before = staff.p.FScientists.size();
    // With no organisations, nothing is added and -1 is returned.
    EXPECT_EQ(AddScientist(staff.p, staff.ctx, 1001), -1);
    EXPECT_EQ(staff.p.FScientists.size(), before);
}

TEST(DeleteScientist, ManagersStayOthersGo) {
    tStaff staff(24);
    // A manager cannot be deleted; the call returns false and the five scientists remain.
    ASSERT_TRUE(DeleteScientistRefusal(staff.p, 1002));
    EXPECT_EQ(*DeleteScientistRefusal(staff.p, 1002),
              "You can't delete organization manager! Delete organization first");
    EXPECT_FALSE(DeleteScientist(staff.p, staff.ctx, 1002));
    EXPECT_EQ(staff.p.FScientists.size(), 5u);

    EXPECT_FALSE(DeleteScientistRefusal(staff.p, 5002));
    EXPECT_EQ(kDeleteScientistQuestion, "Are you sure?");
    EXPECT_TRUE(DeleteScientist(staff.p, staff.ctx, 5002));
    std::vector<int> ids;
    for (const auto& s : staff.p.FScientists)
        ids.push_back(s->FID);
    // Deleting 5002 keeps the order of the others.
    EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 5001, 5003}));
}

TEST(ClearScientists, LeavesExactlyTheManagers) {
    tStaff staff(24);
    for (int id = 6001; id <= 6002; ++id) {
        auto s = std::make_shared<tScientist>(id);
        s->FOrganizationID = 1002;
        staff.p.FScientists.push_back(s);
    }
    // The manager's organisation link is broken on purpose; clearing must restore it to 1002.
    staff.p.FOrganizations[1].FManager->FOrganizationID = 42;
    EXPECT_TRUE(ClearScientists(staff.p, staff.ctx));
    ASSERT_EQ(staff.p.FScientists.size(), 2u);
    // Only the managers remain, in organisation order, and they are the same objects the
    // organisations hold.
    EXPECT_EQ(staff.p.FScientists[0], staff.p.FOrganizations[0].FManager);
    EXPECT_EQ(staff.p.FScientists[1], staff.p.FOrganizations[1].FManager);
    EXPECT_EQ(staff.p.FScientists[1]->FOrganizationID, 1002);
    // With only managers left, a second clear changes nothing and returns false.
    EXPECT_FALSE(ClearScientists(staff.p, staff.ctx));
}

// ---- the saved file ---------------------------------------------------------------------------------

std::vector<std::vector<std::string>> Shown(const tGridTable& table) {
    // Every cell of every row, group rows included, as text.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < table.ColumnCount(); ++c)
            row.push_back(table.Text(r, c));
    }
    return rows;
}

double Amount(std::string shown) {
    // Drops the thousand separators, so "1,250.00" parses as 1250.
    std::erase(shown, ',');
    return std::stod(shown);
}

// What the file holds of each scientist's figures: identifier, rate, days and costs of quarters 1..24.
std::vector<std::vector<double>> FileFields(const tZOVAProject& p) {
    std::vector<std::vector<double>> fields;
    for (const auto& s : p.FScientists) {
        auto& f = fields.emplace_back(std::vector<double>{static_cast<double>(s->FID), s->FDailyRate});
        // Slot 0 holds the computed total, which is left out.
        f.insert(f.end(), s->FDays.begin() + 1, s->FDays.end());
        f.insert(f.end(), s->FCosts.begin() + 1, s->FCosts.end());
    }
    return fields;
}

TEST(ScientistsPage, EditsLeaveTheSavedFileConsistentWithThePage) {
    tZOVAProject p;
    tContext ctx;
    // Opens a CA example file, so the per-organisation summaries below have grant rows.
    pagetest::OpenExample("example.ca", p, ctx);
    tScientistsTable table(p, ctx);
    table.Refill();
    tScientistQuartersTable quarters(p, ctx);
    ASSERT_GE(table.RowCount(), 4);
    const int q = ctx.ProjectQuarters;

    // A session of edits through the page's operations.
    const int added = AddScientist(p, ctx, table.OrganizationIdAt(table.RowCount() - 1));
    table.Refill();
    int row = table.RowOfScientist(added);
    table.SetText(row, table.ColumnOf(F::DailyRate), "41.37");
    table.SetText(row, table.ColumnOf(F::Quarter, 1), "12.5");
    quarters.SetScientist(added);
    // Column q-1 of the per-quarter grid is the last quarter of the proposal.
    quarters.SetText(0, q - 1, "20.25");
    table.SetText(row, table.ColumnOf(F::WeaponCode), "0  Non-former weapon scientist");
    table.SetText(row, table.ColumnOf(F::LastName), "Koval");
    // Row 1 is normally the first scientist; if it is not a scientist row, row 2 is used instead.
    row = table.ScientistIdAt(1) >= 0 ? 1 : 2;
    const int first = table.ScientistIdAt(row);
    table.SetText(row, table.ColumnOf(F::Quarter, 2), "3.75");
    SetDailyRate(p, ctx, first, "55.55");
    ChooseWeaponCode(p, first, 6);
    // Deletes the first ordinary scientist other than the new one. The loop stops there because
    // the table's rows are stale until the next Refill.
    for (int r = 0; r < table.RowCount(); ++r) {
        if (!table.IsGroupRow(r) && !IsManagerID(p, table.ScientistIdAt(r)) &&
            table.ScientistIdAt(r) != added) {
            DeleteScientist(p, ctx, table.ScientistIdAt(r));
            break;
        }
    }
    table.Refill();
    const auto shown = Shown(table);

    // What the page shows per organisation: the costs of its former and non-former weapon scientists.
    std::map<int, std::pair<double, double>> pageGrants;
    for (int r = 0; r < table.RowCount(); ++r) {
        if (table.IsGroupRow(r))
            continue;
        const bool nonFormer =
            table.Text(r, table.ColumnOf(F::WeaponCode)) == "0  Non-former weapon scientist";
        auto& [fws, nfws] = pageGrants[table.OrganizationIdAt(r)];
        (nonFormer ? nfws : fws) += Amount(table.Text(r, table.ColumnOf(F::TotalCosts)));
    }

    tZOVAProject back;
    // Writes the proposal and reads it into a new project; the checks below use only what the file
    // keeps.
    pagetest::SaveAndReadBack(p, back);
    EXPECT_EQ(pagetest::CheckCodes(back), pagetest::CheckCodes(p));
    tContext backCtx = ContextFor(back);
    for (const auto& [org, grants] : pageGrants) {
        SCOPED_TRACE(org);
        const tFinSummaryQ summary = GetQuarterSummary(back, backCtx, org);
        double fws = 0;
        double nfws = 0;
        // Quarters 1..q of each organisation's summary must add up to the page's totals, to within
        // 1e-6.
        for (int k = 1; k <= q; ++k) {
            fws += summary.FValues[SummaryRow::GrantsFWS][static_cast<std::size_t>(k)];
            nfws += summary.FValues[SummaryRow::GrantsNFWS][static_cast<std::size_t>(k)];
        }
        EXPECT_NEAR(fws, grants.first, 1e-6);
        EXPECT_NEAR(nfws, grants.second, 1e-6);
    }

    // Entering the page again on the saved file shows the same.
    LinkManagers(back, backCtx.ProjectQuarters);
    tScientistsTable backTable(back, backCtx);
    // The file keeps no totals; entering the page computes them and changes nothing the file holds.
    const auto stored = FileFields(back);
    backTable.Refill();
    EXPECT_EQ(FileFields(back), stored);
    EXPECT_EQ(Shown(backTable), shown);
}

} // namespace
} // namespace zova
