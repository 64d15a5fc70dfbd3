/*
 * Checks the financial summaries built from a proposal's scientists and budget items. These are
 * quarter summaries of one organisation or of the whole proposal (identifier -1), the display rows
 * made from them, overhead, the fee rows of a PA total, partner budgets and year summaries.
 * Proposal builds a tZOVAProject with a given duration and adds organisations, scientists and
 * items to it. Ctx derives the tContext from the current duration, so it is taken again after the
 * duration changes. The computing calls also write back into the project: overhead rates and
 * amounts, cleared quarters beyond the duration and stored summaries. Later calls therefore see
 * these changes.
 */
#include "model/context.h"
#include "model/numbers.h"
#include "model/project.h"
#include "model/summaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace zova {
namespace {

namespace R = SummaryRow;
using Amounts = std::vector<std::pair<int, double>>; // quarter, amount

// A proposal of organisation 101 (the default one) and whatever the test adds.
struct Proposal {
    tZOVAProject p;
    explicit Proposal(int months) { p.FFFGeneral.FDuration = months; }
    tContext Ctx() const { return ContextFor(p); }

    // Adds the new organisation's manager to FScientists, as the default organisation's manager
    // already is.
    tOrganization& Org(int id) {
        tOrganization& org = p.FOrganizations.emplace_back(id);
        p.FScientists.push_back(org.FManager);
        return org;
    }
    tScientist& Scientist(int orgID, int weaponCode, const Amounts& costs) {
        // Identifiers come from the list size plus 500, so each scientist added in one test gets a
        // distinct one.
        auto s = std::make_shared<tScientist>(static_cast<int>(p.FScientists.size()) + 500);
        s->FOrganizationID = orgID;
        s->FWeaponCode = weaponCode;
        for (auto [q, cost] : costs) {
            s->FCosts[static_cast<std::size_t>(q)] = cost;
            // Each quarter with a cost also gets one day of work.
            s->FDays[static_cast<std::size_t>(q)] = 1;
        }
        p.FScientists.push_back(s);
        return *s;
    }
    tBudget& Item(int orgID, BudgetTypes type, const Amounts& amounts, std::uint8_t travelType = 0) {
        // The item takes the project's next identifier from NextID.
        tBudget& item = p.FBudgets.emplace_back(p.NextID());
        item.FOrganizationID = orgID;
        item.FBudgetType = type;
        item.FTravelType = travelType;
        for (auto [q, amount] : amounts)
            item.FQuarterAmounts[static_cast<std::size_t>(q)] = amount;
        return item;
    }
};

double Q(const tFinSummaryQ& s, int row, int q) {
    // Column 0 holds the total, where a row has one; quarter q is column q.
    return s.FValues[static_cast<std::size_t>(row)][static_cast<std::size_t>(q)];
}

const rSummaryRow& RowCaptioned(const std::vector<rSummaryRow>& rows, std::string_view caption) {
    auto it = std::ranges::find(rows, caption, &rSummaryRow::Caption);
    if (it == rows.end())
        throw std::runtime_error("no row " + std::string(caption));
    return *it;
}

TEST(QuarterSummary, GrantsFollowTheWeaponCode) {
    struct Case {
        int weaponCode;
        double fws, nfws;
    };
    // Only weapon code 12 moves the grants to NFWS; codes 0 and 7 both stay in FWS.
    for (const Case& c : {Case{0, 2000, 0}, Case{7, 2000, 0}, Case{12, 0, 2000}}) {
        SCOPED_TRACE(c.weaponCode);
        Proposal x(6);
        x.Scientist(101, c.weaponCode, {{1, 1000}, {2, 1000}});
        const tContext ctx = x.Ctx();
        const auto rows = SummaryRows(x.p, GetQuarterSummary(x.p, ctx, 101), ctx.QuarterCount);
        EXPECT_EQ(RowCaptioned(rows, "Grants - FWS").Total, c.fws);
        EXPECT_EQ(RowCaptioned(rows, "Grants - NFWS").Total, c.nfws);
        const rSummaryRow& total = RowCaptioned(rows, "Grants total:");
        EXPECT_EQ(total.Total, 2000);
        // Six months still give the 12 quarter columns of ctx.QuarterCount. Values[0] is quarter
        // 1, because the displayed values start after the total column.
        ASSERT_EQ(total.Values.size(), 12u);
        EXPECT_EQ(total.Values[0], 1000);
        EXPECT_EQ(total.Values[1], 1000);
    }
}

TEST(QuarterSummary, ItemsByTypeAndSubcontractsOutsideTheExpenses) {
    Proposal x(12);
    x.Item(101, BudgetTypes::btEquipment, {{1, 100}});
    x.Item(101, BudgetTypes::btMaterials, {{1, 40}});
    x.Item(101, BudgetTypes::btSubcontracts, {{1, 500}});
    x.Item(101, BudgetTypes::btOtherDirectCosts, {{2, 30}});
    x.Item(101, BudgetTypes::btTravel, {{2, 10}}, 0);
    x.Item(101, BudgetTypes::btTravel, {{2, 50}}, 1);
    x.Item(101, BudgetTypes::btTravel, {{3, 20}}, 2);
    x.Item(101, BudgetTypes::btTravel, {{3, 5}}, 7);   // a travel kind nobody knows: Travel Unknown
    x.Item(102, BudgetTypes::btEquipment, {{1, 1e6}}); // another organisation's
    const tContext ctx = x.Ctx();
    const tFinSummaryQ s = GetQuarterSummary(x.p, ctx, 101);
    // Subcontracts get their own row, and their 500 is kept out of the expenses.
    EXPECT_EQ(Q(s, R::Subcontracts, 1), 500);
    EXPECT_EQ(Q(s, R::TravelTotal, 2), 60);
    EXPECT_EQ(Q(s, R::TravelUnknown, 3), 5);
    // Quarter 1: equipment 100 + materials 40 = 140. Quarter 2: other direct costs 30 + travel 10
    // + 50 = 90. Quarter 3: travel 20 + 5 = 25. Together these make 255 in column 0. Organisation
    // 102's item is ignored.
    EXPECT_EQ(Q(s, R::TotalExpenses, 1), 140);
    EXPECT_EQ(Q(s, R::TotalExpenses, 2), 90);
    EXPECT_EQ(Q(s, R::TotalExpenses, 3), 25);
    EXPECT_EQ(Q(s, R::TotalExpenses, 0), 255);
    EXPECT_EQ(Q(s, R::Equipment, 0), 0); // only row 11 has a column 0

    const auto shown = SummaryRows(x.p, s, ctx.QuarterCount);
    // The default display hides the Subcontracts row.
    EXPECT_EQ(shown.size(), 13u);
    EXPECT_TRUE(
        std::ranges::none_of(shown, [](const rSummaryRow& r) { return r.Caption == "Subcontracts"; }));
    EXPECT_EQ(shown.front().Caption, "Grants - FWS");
    EXPECT_EQ(shown.back().Caption, "Total project cost");
    // Passing true as the last argument adds the Subcontracts row back, at index 5.
    const auto all = SummaryRows(x.p, s, ctx.QuarterCount, {}, true);
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[5].Caption, "Subcontracts");
    EXPECT_EQ(all[5].Total, 500);
    const auto filtered = SummaryRows(x.p, s, ctx.QuarterCount, "Travel Total:");
    ASSERT_EQ(filtered.size(), 1u);
    // The caption filter keeps just the one row; its total is the travel of all quarters, 10 + 50
    // + 20 + 5 = 85.
    EXPECT_EQ(filtered[0].Total, 85);
}

TEST(QuarterSummary, OverheadSpreadEvenlyAsEvenWholeAmounts) {
    struct Case {
        int months;
        double expenses, rate, perQuarter, overhead, projectCost;
    };
    const Case cases[] = {
        {24, 100000, 10, 1250, 10000, 110000},
        {12, 12345, 15, 462, 1848, 14193}, // T = 1851.75, 2 x round(231.46875)
        {12, 5000, 10, 124, 496, 5496},    // T = 500: 62.5 rounds to the even 62
        {10, 999, 5, 12, 48, 1047},        // 4 quarters for 10 months: T = 49.95, 6.24375 -> 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expenses);
        Proposal x(c.months);
        x.p.FOrganizations[0].FOverhead = c.rate;
        x.p.FOrganizations[0].FOverheadQuarters[20] = 77; // beyond the duration: cleared
        x.Item(101, BudgetTypes::btEquipment, {{1, c.expenses}});
        const tContext ctx = x.Ctx();
        const auto rows = SummaryRows(x.p, GetQuarterSummary(x.p, ctx, 101), ctx.QuarterCount);
        const rSummaryRow& overhead = RowCaptioned(rows, "Overhead");
        for (int q = 1; q <= ctx.QuarterCount; ++q)
            EXPECT_EQ(overhead.Values[static_cast<std::size_t>(q - 1)],
                      q <= ctx.ProjectQuarters ? c.perQuarter : 0)
                << q;
        EXPECT_EQ(overhead.Total, c.overhead);
        EXPECT_EQ(RowCaptioned(rows, "Total project cost").Total, c.projectCost);
        // The computed amount per quarter is written back into the organisation.
        EXPECT_EQ(x.p.FOrganizations[0].FOverheadQuarters[1], c.perQuarter);
        EXPECT_EQ(x.p.FOrganizations[0].FOverheadQuarters[20], 0);
    }
    EXPECT_EQ(OverheadTotal(15, 12345), 1851.75);
    // Zero quarters give 0 instead of dividing by zero.
    EXPECT_EQ(QuarterOverhead(500, 0), 0); // no quarters, no division
}

TEST(QuarterSummary, StoredOverheadsWithoutARate) {
    Proposal x(12);
    tOrganization& org = x.p.FOrganizations[0];
    org.FOverheadQuarters[1] = 300;
    org.FOverheadQuarters[4] = 200.5;
    org.FOverheadQuarters[5] = 1000; // beyond the four quarters of the project: not shown
    x.Item(101, BudgetTypes::btMaterials, {{1, 1000}});
    const tContext ctx = x.Ctx();
    const tFinSummaryQ s = GetQuarterSummary(x.p, ctx, 101);
    // With no rate, the stored amounts are used as they are: project cost in quarter 1 = 1000 +
    // 300.
    EXPECT_EQ(Q(s, R::Overhead, 1), 300);
    EXPECT_EQ(Q(s, R::TotalProjectCost, 1), 1300);
    EXPECT_EQ(Q(s, R::TotalProjectCost, 4), 200.5);
    EXPECT_EQ(Q(s, R::Overhead, 5), 0);
    // Unlike the rate case, where quarters beyond the duration are cleared, a stored amount
    // outside the project is only hidden.
    EXPECT_EQ(org.FOverheadQuarters[5], 1000); // stored amounts are left alone
}

TEST(QuarterSummary, OverallOverheadRateOfTheProposal) {
    Proposal x(24);
    x.p.FOrganizations[0].FOverhead = 10;
    x.Item(101, BudgetTypes::btEquipment, {{1, 60000}});
    const tContext ctx = x.Ctx();
    GetQuarterSummary(x.p, ctx, -1);
    EXPECT_EQ(x.p.FOverhead, 10); // one organisation: its own rate

    x.Org(102).FOverhead = 5;
    x.Item(102, BudgetTypes::btEquipment, {{2, 40000}});
    const tFinSummaryQ total = GetQuarterSummary(x.p, ctx, -1);
    // The overall rate is total overhead over total expenses: 10% of 60000 = 6000 and 5% of 40000
    // = 2000, so 8000 / 100000 = 8%. Only a call with -1 writes it into FOverhead.
    EXPECT_EQ(x.p.FOverhead, 8); // (6000 + 2000) / 100000
    EXPECT_EQ(Q(total, R::TotalExpenses, 0), 100000);
    EXPECT_EQ(Q(total, R::Overhead, 0), 8000);
    EXPECT_EQ(Q(total, R::TotalProjectCost, 0), 108000);
    // The total summary also has column 0 only in the expense row, while quarter 2 holds
    // organisation 102's equipment.
    EXPECT_EQ(Q(total, R::Equipment, 0), 0);
    EXPECT_EQ(Q(total, R::Equipment, 2), 40000);
    EXPECT_EQ(total.FOrganizationID, -1);
}

// The walk in list order must add into every cell in the same order as the plain per-organisation,
// per-quarter walk over the whole lists, so that sums of inexact amounts agree to the last bit.
TEST(QuarterSummary, SumsAgreeBitForBitWithThePlainWalk) {
    Proposal x(33); // eleven quarters
    x.Org(102);
    // Both entries with FID 101 must get identical summaries, at indexes 0 and 2.
    x.Org(101); // shares its FID with the first
    const int orgIDs[] = {101, 102, 103};
    for (int i = 0; i < 60; ++i) {
        Amounts amounts;
        for (int q = 1; q <= 12; ++q)
            amounts.emplace_back(q, 0.1 * (i % 7 + 1) + 1e-3 * q + 1e7 * (i % 3 == 0));
        // Organisation 103 does not exist; the amounts given to it must count nowhere.
        x.Scientist(orgIDs[i % 3], i % 4 == 0 ? 12 : 3, amounts);
        x.Item(orgIDs[(i + 1) % 3], static_cast<BudgetTypes>(i % 5), amounts,
               static_cast<std::uint8_t>(i % 3));
    }
    const tContext ctx = x.Ctx();
    // Fills FQuarterSummaries with one summary per organisation, in list order, so index o matches
    // FOrganizations[o].
    CalcQuarterSummaries(x.p, ctx);
    // Quarter 12 lies beyond the 11 quarters, so it is left out of the expected sums.
    const int last = std::min(ctx.QuarterCount, ctx.ProjectQuarters);
    for (std::size_t o = 0; o < x.p.FOrganizations.size(); ++o) {
        const int id = x.p.FOrganizations[o].FID;
        std::array<std::array<double, 25>, kSummaryRows> v{};
        for (int q = 1; q <= last; ++q) {
            const auto uq = static_cast<std::size_t>(q);
            for (const auto& sc : x.p.FScientists)
                if (sc->FOrganizationID == id)
                    v[sc->FWeaponCode == 12 ? 1 : 0][uq] += sc->FCosts[uq];
            v[2][uq] = v[0][uq] + v[1][uq];
            for (const auto& item : x.p.FBudgets) {
                if (item.FOrganizationID != id)
                    continue;
                const auto type = static_cast<std::size_t>(item.FBudgetType);
                // Travel goes to rows 7 upward by travel type; other items go to row 3 plus their
                // type.
                v[item.FBudgetType == BudgetTypes::btTravel ? 7u + item.FTravelType : 3u + type][uq] +=
                    item.FQuarterAmounts[uq];
            }
            v[10][uq] = v[7][uq] + v[8][uq] + v[9][uq];
            // Row 5 is left out of the expenses; row 13, the project cost, equals the expenses
            // because no overhead rate is set.
            v[11][uq] = v[2][uq] + v[3][uq] + v[4][uq] + v[6][uq] + v[10][uq];
            v[11][0] += v[11][uq];
            v[13][uq] = v[11][uq];
        }
        SCOPED_TRACE(o);
        EXPECT_EQ(x.p.FQuarterSummaries[o].FValues, v);
    }
}

TEST(QuarterSummary, UnknownAndSharedIdentifiers) {
    Proposal x(12);
    x.p.FOrganizations[0].FOverhead = 10;
    // Each of the two organisations sums the same 4000 item. The one added last answers, with its
    // rate of 20%: 800 over 4 quarters gives 200 in quarter 1.
    x.Org(101).FOverhead = 20; // same FID: both see the same items, the last one answers
    x.Item(101, BudgetTypes::btEquipment, {{1, 4000}});
    const tContext ctx = x.Ctx();
    const tFinSummaryQ last = GetQuarterSummary(x.p, ctx, 101);
    EXPECT_EQ(Q(last, R::Equipment, 1), 4000);
    EXPECT_EQ(Q(last, R::Overhead, 1), 200);
    // The total counts the item once per organisation with that identifier, so 2 × 4000.
    EXPECT_EQ(Q(GetQuarterSummary(x.p, ctx, -1), R::Equipment, 1), 8000);

    const tFinSummaryQ none = GetQuarterSummary(x.p, ctx, 4242);
    // An unknown identifier gives an all-zero summary with identifier -1.
    EXPECT_EQ(none.FOrganizationID, -1);
    for (const auto& row : none.FValues)
        EXPECT_TRUE(std::ranges::all_of(row, [](double v) { return v == 0; }));
}

TEST(QuarterSummary, NoOrganisationGivesAnAllZeroTotal) {
    Proposal x(12);
    x.p.FOrganizations.clear();
    x.p.FOverhead = 12;
    x.Scientist(101, 0, {{1, 500}});
    const tContext ctx = x.Ctx();
    const tFinSummaryQ total = GetQuarterSummary(x.p, ctx, -1);
    for (const auto& row : total.FValues)
        EXPECT_TRUE(std::ranges::all_of(row, [](double v) { return v == 0; }));
    // Without organisations, the stored rate of 12 is reset to 0, and the scientist of 101 is
    // counted nowhere.
    EXPECT_EQ(x.p.FOverhead, 0);
    EXPECT_TRUE(x.p.FQuarterSummaries.empty());
}

TEST(QuarterSummary, QuartersBeyondTheDurationAreDiscarded) {
    Proposal x(24);
    tScientist& s = x.Scientist(101, 0, {{2, 100}, {7, 300}});
    tBudget& item = x.Item(101, BudgetTypes::btEquipment, {{3, 50}, {8, 70}});
    // Shortening to 18 months leaves six quarters, so quarters 7 and 8 lie beyond the duration.
    x.p.FFFGeneral.FDuration = 18; // six quarters
    GetQuarterSummary(x.p, x.Ctx(), -1);
    // Both the cost and the days of a quarter beyond the duration are cleared, not just hidden.
    EXPECT_EQ(s.FCosts[7], 0);
    EXPECT_EQ(s.FDays[7], 0);
    EXPECT_EQ(s.FCosts[2], 100);
    EXPECT_EQ(item.FQuarterAmounts[8], 0);
    EXPECT_EQ(item.FQuarterAmounts[3], 50);

    x.p.FFFGeneral.FDuration = 24;
    const tFinSummaryQ total = GetQuarterSummary(x.p, x.Ctx(), -1);
    // Amounts cleared earlier do not return when the duration grows back: 100 + 50 = 150.
    EXPECT_EQ(Q(total, R::TotalExpenses, 0), 150);
}

TEST(ProposalFee, PaTotalShowsTheFeeAndTheTotalWithFee) {
    Proposal x(12);
    x.p.FKind = ProposalStages::PA;
    x.p.FPPGeneral.FBudget.FFeeRate = 15;
    x.Item(101, BudgetTypes::btEquipment, {{1, 100000}, {2, 23457}});
    const tContext ctx = x.Ctx();
    const auto rows = SummaryRows(x.p, GetQuarterSummary(x.p, ctx, -1), ctx.QuarterCount);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[12].Caption, "Total project cost");
    EXPECT_EQ(rows[12].Total, 123457);
    EXPECT_EQ(rows[13].Caption, "ZOVA Fee - 15%");
    // The fee is 15% of 123457 = 18518.55, rounded half-even to 18519. The total with fee is
    // 123457 + 18519 = 141976.
    EXPECT_EQ(rows[13].Total, 18519); // 18518.55 rounded
    // The fee row has only a total, no per-quarter values.
    EXPECT_TRUE(rows[13].Values.empty());
    EXPECT_EQ(rows[14].Caption, "Total Cost With Fee");
    EXPECT_EQ(rows[14].Total, 141976);

    x.p.FPPGeneral.FBudget.FFeeRate = 7.5;
    // The rate in the caption is written with FormatNumber, so 7.5 keeps its decimal.
    EXPECT_EQ(SummaryRows(x.p, GetQuarterSummary(x.p, ctx, -1), ctx.QuarterCount)[13].Caption,
              "ZOVA Fee - 7.5%");
    // Neither an organisation's summary nor another kind's total has the fee rows.
    EXPECT_EQ(SummaryRows(x.p, GetQuarterSummary(x.p, ctx, 101), ctx.QuarterCount).size(), 13u);
    x.p.FKind = ProposalStages::CA;
    EXPECT_EQ(SummaryRows(x.p, GetQuarterSummary(x.p, ctx, -1), ctx.QuarterCount).size(), 13u);
}

TEST(PartnerBudget, SumsTheOrganisationsAndAddsTheFee) {
    Proposal x(12);
    x.p.FKind = ProposalStages::PP;
    x.p.FPPGeneral.FBudget.FFeeRate = 15;
    x.p.FPPGeneral.FBudget.FPayments = 999; // replaced, not added to
    x.p.FOrganizations[0].FPPBudget.FEquipment = 30000;
    x.p.FOrganizations[0].FPPBudget.FEstimatedCosts = 1; // recomputed from the six lines
    tOrganization& second = x.Org(102);
    second.FPPBudget.FTravel = 14000;
    second.FPPBudget.FOverheadAmount = 1000;
    x.Scientist(102, 12, {{1, 2000}, {4, 3000}, {5, 777}}); // quarter 5 is beyond the duration

    RecalcPartnerBudget(x.p, x.Ctx());
    const TPPBudget& all = x.p.FPPGeneral.FBudget;
    EXPECT_EQ(x.p.FOrganizations[0].FPPBudget.FEstimatedCosts, 30000);
    // Payments come from the scientists' costs within the four quarters: 2000 + 3000 = 5000,
    // without the 777 of quarter 5.
    EXPECT_EQ(x.p.FOrganizations[1].FPPBudget.FPayments, 5000);
    // Trace: 5000 payments + 14000 travel + 1000 overhead = 20000.
    EXPECT_EQ(x.p.FOrganizations[1].FPPBudget.FEstimatedCosts, 20000);
    EXPECT_EQ(all.FPayments, 5000);
    EXPECT_EQ(all.FTravel, 14000);
    EXPECT_EQ(all.FEstimatedCosts, 50000);
    EXPECT_EQ(all.FFeeRate, 15);
    // 50000 estimated costs plus the 15% fee of 7500 gives 57500.
    EXPECT_EQ(FormatNumber(all.FTotalCost), "57500");
}

// The total with the fee is a sum of money: exactly the nearest cent, so that a stored total read
// back and recomputed compares equal and the proposal is not marked changed by looking at it.
TEST(PartnerBudget, TotalWithTheFeeIsWholeCents) {
    const struct {
        double Rate, Costs, Total;
    } cases[] = {{5, 113854, 119546.7}, {15, 1000.01, 1150.01}, {7.5, 1234.56, 1327.15}, {0, 49807, 49807}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatNumber(c.Rate) + " % of " + FormatNumber(c.Costs));
        // The comparison is exact, so the result must be the double nearest to the cent value, not
        // just a value close to it.
        EXPECT_EQ(PartnerTotalCost(c.Rate, c.Costs), c.Total);
    }
}

TEST(YearSummary, YearsFromQuarterCostsStoredYearAmountsAndOverheads) {
    Proposal x(48); // six years, sixteen project quarters
    x.Scientist(101, 0, {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}});
    x.Scientist(101, 12, {{8, 50}});
    tBudget& item = x.Item(101, BudgetTypes::btTravel, {{1, 999}}, 1);
    // Year amounts are used as stored; the item's 999 in quarter 1 plays no part in the year
    // summary.
    item.FYearAmounts = {0, 70, 0, 30, 0, 0, 0}; // taken as stored
    for (int q = 1; q <= 4; ++q)
        x.p.FOrganizations[0].FOverheadQuarters[static_cast<std::size_t>(q)] = 10;
    x.Org(102);
    x.Item(102, BudgetTypes::btEquipment, {}).FYearAmounts[2] = 5;

    const tContext ctx = x.Ctx();
    ASSERT_EQ(ctx.YearCount, 6);
    const tFinSummaryY own = GetYearSummary(x.p, ctx, 101);
    const auto rows = SummaryRows(x.p, own, ctx.YearCount);
    const rSummaryRow& grants = RowCaptioned(rows, "Grants total:");
    // Quarters 1–4 form year 1: 4 × 100 = 400. Quarter 5 (100) and quarter 8 (50) both fall in
    // year 2, giving 150.
    EXPECT_EQ(grants.Values, (std::vector<double>{400, 150, 0, 0, 0, 0}));
    EXPECT_EQ(RowCaptioned(rows, "Grants - NFWS").Values[1], 50);
    EXPECT_EQ(RowCaptioned(rows, "Travel International").Values[0], 70);
    // Year 1 overhead is the four stored quarter amounts of 10, that is 40; it is also written
    // into FOverheadYears[1].
    EXPECT_EQ(RowCaptioned(rows, "Overhead").Values[0], 40);
    // Year 1 project cost: 400 grants + 70 travel + 40 overhead = 510.
    EXPECT_EQ(RowCaptioned(rows, "Total project cost").Values[0], 510);
    // Column 0 adds the years: 510 + 150 + the 30 of year 3's travel.
    EXPECT_EQ(own.FValues[R::TotalProjectCost][0], 510 + 150 + 30);
    EXPECT_EQ(x.p.FOrganizations[0].FOverheadYears[1], 40);

    const tFinSummaryY total = GetYearSummary(x.p, ctx, -1);
    EXPECT_EQ(total.FOrganizationID, -1);
    EXPECT_EQ(total.FValues[R::Equipment][2], 5);
    // Total expenses hold grants and items but no overhead: 400 + 150 + 70 + 30 + 5.
    EXPECT_EQ(total.FValues[R::TotalExpenses][0], 400 + 150 + 70 + 30 + 5);
    EXPECT_EQ(GetYearSummary(x.p, ctx, 999).FValues[R::TotalExpenses][0], 0);
}

} // namespace
} // namespace zova
