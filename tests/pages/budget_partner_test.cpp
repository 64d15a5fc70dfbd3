/*
 * Tests the partner budget panel of PP proposals: entering the budget page, clicking the root or
 * an organisation row, typing amounts and the fee rate, and clicking an unknown organisation. Each
 * test rebuilds the same two-organisation proposal, enters the page or fills the tree, then checks
 * both the returned panel edits and the figures written back into the proposal. The root row sums
 * the organisations and adds the fee, while an organisation row shows only its own figures, with
 * fee and total hidden.
 */
#include "pages/budget_partner.h"

#include "budget_fixture.h"
#include "model/numbers.h"
#include "pages/budget.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

using budget_test::Proposal;
using E = PartnerEdit;

// PP: ALPHA (row 1) estimated at 30000 with 5000 of grants, BETA (row 2) at 20000, fee 15.
Proposal TwoPartners() {
    // Twelve months give four quarters, which is why quarter 6 below falls outside the project.
    Proposal x(ProposalStages::PP, 12);
    x.p.FPPGeneral.FBudget.FFeeRate = 15;
    TPPBudget& alpha = x.Org(1001, "ALPHA").FPPBudget;
    alpha.FEquipment = 20000;
    alpha.FTravel = 5000;
    TPPBudget& beta = x.Org(1002, "BETA").FPPBudget;
    beta.FMaterials = 12000;
    beta.FOverheadAmount = 8000;
    // ALPHA's grants of 2000 + 2000 + 1000 in quarters 1 to 3 make the 5000 of payments; the 999
    // in quarter 6 is not counted.
    x.Scientist(1001, 0, {{1, 2000}, {2, 2000}});
    x.Scientist(1001, 12, {{3, 1000}, {6, 999}}); // quarter 6 is beyond the duration
    return x;
}

// Root figures: ALPHA 20000 + 5000 + 5000 of grants = 30000, BETA 12000 + 8000 = 20000, so 50000
// estimated; 15% fee adds 7500 for 57500.
TEST(PartnerBudget, TheRootSumsTheOrganisationsAndAddsTheFee) {
    Proposal x = TwoPartners();
    // Entering reports Changed because it writes the computed totals into the proposal, as the
    // FTotalCost and FEstimatedCosts checks below confirm.
    const rBudgetPage page = EnterBudgetPage(x.p, x.ctx);
    EXPECT_TRUE(page.Changed);
    const rBudgetView& v = page.View;
    EXPECT_EQ(v.Content, BudgetContent::PartnerBudget);
    EXPECT_TRUE(v.PartnerVisible);
    EXPECT_FALSE(v.GridVisible);
    const rPartnerPanel& panel = v.Partner;
    EXPECT_EQ(panel[E::Payments].Value, 5000);
    EXPECT_EQ(panel[E::Equipment].Value, 20000);
    EXPECT_EQ(panel[E::Overhead].Value, 8000);
    EXPECT_EQ(panel[E::Estimated].Text, "50000");
    EXPECT_EQ(panel[E::Fee].Text, "15");
    EXPECT_EQ(panel[E::Total].Text, "57500");
    // On the root every edit is visible but only the fee can be typed, since the amounts there are
    // sums.
    for (std::size_t e = 0; e < kPartnerEditCount; ++e) {
        SCOPED_TRACE(PartnerEdits[e].Name);
        EXPECT_TRUE(panel.Edits[e].Visible);
        EXPECT_EQ(panel.Edits[e].Enabled, static_cast<E>(e) == E::Fee);
    }
    EXPECT_EQ(FormatNumber(x.p.FPPGeneral.FBudget.FTotalCost), "57500");
    EXPECT_EQ(x.p.FOrganizations[0].FPPBudget.FEstimatedCosts, 30000);
    // Showing it again changes nothing more.
    bool changed = true;
    // The key -1 is the root; the totals are already stored, so a second display resets changed to
    // false even though it starts true.
    PartnerBudgetClick(x.p, x.ctx, -1, changed);
    EXPECT_FALSE(changed);
}

TEST(PartnerBudget, AnOrganisationRowShowsItsOwnBudgetWithoutFee) {
    Proposal x = TwoPartners();
    const rBudgetTree tree = FillBudgetTree(x.p);
    // Row 1 of the tree is ALPHA, the first organisation.
    const rBudgetView v = BudgetTreeClick(x.p, x.ctx, tree, 1);
    EXPECT_TRUE(v.Changed);
    EXPECT_EQ(v.OrganizationID, 1001);
    const rPartnerPanel& panel = v.Partner;
    EXPECT_EQ(panel[E::Payments].Value, 5000);
    // Payments come from the grants and cannot be typed, even on an organisation row.
    EXPECT_FALSE(panel[E::Payments].Enabled);
    for (E e : {E::Equipment, E::Materials, E::OtherDirectCosts, E::Travel, E::Overhead, E::Estimated})
        EXPECT_TRUE(panel[e].Enabled);
    for (E e : {E::Fee, E::Total})
        EXPECT_FALSE(panel[e].Visible);
    EXPECT_EQ(panel[E::Estimated].Value, 30000);
    EXPECT_EQ(x.p.FOrganizations[0].FPPBudget.FPayments, 5000);
}

TEST(PartnerBudget, AmountEditsOfAnOrganisationRecomputeItsEstimate) {
    struct Case {
        E edit;
        const char* text;
        bool accepted;
        double estimated;
    };
    // Worked numbers from ALPHA's 30000: equipment 20000 to 21000.5 adds 1000.5; an empty travel
    // is read as 0, giving 25000; materials 1e3 adds 1000. A comma decimal and NaN are refused
    // with a message and change nothing.
    const Case cases[] = {
        {E::Equipment, "21000.50", true, 31000.5},
        {E::Travel, "", true, 25000},
        {E::Materials, "1e3", true, 31000},
        {E::Overhead, "12,5", false, 30000},
        {E::OtherDirectCosts, "NaN", false, 30000},
        {E::Estimated, "44444", true, 44444}, // stored as typed until the next recomputation
        {E::Payments, "1", true, 30000},      // not editable: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Proposal x = TwoPartners();
        rBudgetPage page = EnterBudgetPage(x.p, x.ctx);
        // ALPHA's panel is shown first, as it would be before the user types.
        page.View = BudgetTreeClick(x.p, x.ctx, page.Tree, 1);
        const rPartnerEditResult r = SetPartnerAmount(x.p, x.ctx, page.Tree, 1, c.edit, c.text);
        EXPECT_EQ(r.Accepted, c.accepted);
        EXPECT_EQ(r.Message.empty(), c.accepted);
        EXPECT_EQ(x.p.FOrganizations[0].FPPBudget.FEstimatedCosts, c.estimated);
        EXPECT_EQ(r.Panel[E::Estimated].Value, c.estimated);
        // Changed follows only whether the estimate moved, so the accepted but ignored Payments
        // entry reports no change.
        EXPECT_EQ(r.Changed, c.estimated != 30000);
    }
    // The root row's amounts are not typed.
    Proposal x = TwoPartners();
    const rBudgetPage page = EnterBudgetPage(x.p, x.ctx);
    // Row 0 is the root, whose amounts are sums; typing there changes neither the flag nor the
    // stored budget.
    EXPECT_FALSE(SetPartnerAmount(x.p, x.ctx, page.Tree, 0, E::Equipment, "1").Changed);
    EXPECT_EQ(x.p.FPPGeneral.FBudget.FEquipment, 20000);
}

TEST(PartnerBudget, FeeEditClampsAt15AndRefusesTheMinus) {
    struct Case {
        const char* text;
        bool accepted;
        double rate;
        const char* total;
    };
    // 20 is clamped to 15 and accepted; 10 gives 50000 + 5000 = 55000; empty sets the rate to 0,
    // so the total equals the estimate; "-", "-5" and "x" are refused and keep 15.
    const Case cases[] = {{"20", true, 15, "57500"}, {"10", true, 10, "55000"},  {"", true, 0, "50000"},
                          {"-", false, 15, "57500"}, {"-5", false, 15, "57500"}, {"x", false, 15, "57500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Proposal x = TwoPartners();
        const rBudgetPage page = EnterBudgetPage(x.p, x.ctx);
        const rPartnerEditResult r = SetPartnerFee(x.p, x.ctx, page.Tree, 0, c.text);
        EXPECT_EQ(r.Accepted, c.accepted);
        EXPECT_EQ(x.p.FPPGeneral.FBudget.FFeeRate, c.rate);
        EXPECT_EQ(r.Panel[E::Total].Text, c.total);
        EXPECT_EQ(FormatNumber(x.p.FPPGeneral.FBudget.FTotalCost), c.total);
        if (c.accepted) {
            // An accepted entry is echoed as the stored rate, so "20" comes back as "15".
            EXPECT_EQ(r.Text, FormatNumber(c.rate));
        }
    }
    Proposal x = TwoPartners();
    const rBudgetPage page = EnterBudgetPage(x.p, x.ctx);
    // The fee is set only on the root row.
    EXPECT_FALSE(SetPartnerFee(x.p, x.ctx, page.Tree, 1, "5").Changed); // an organisation row
    // The key filter refuses the minus sign but lets digits and the decimal point through.
    EXPECT_FALSE(PartnerFeeKeyAccepted(U'-'));
    EXPECT_TRUE(PartnerFeeKeyAccepted(U'5'));
    EXPECT_TRUE(PartnerFeeKeyAccepted(U'.'));
}

TEST(PartnerBudget, AnUnknownOrganisationShowsAnEmptyDisabledPanel) {
    Proposal x = TwoPartners();
    bool changed = true;
    // 4242 matches no organisation of the fixture, so every edit is zero and disabled and nothing
    // is stored.
    const rPartnerPanel panel = PartnerBudgetClick(x.p, x.ctx, 4242, changed);
    EXPECT_FALSE(changed);
    for (const auto& e : panel.Edits) {
        EXPECT_EQ(e.Value, 0);
        EXPECT_FALSE(e.Enabled);
    }
}

} // namespace
} // namespace zova
