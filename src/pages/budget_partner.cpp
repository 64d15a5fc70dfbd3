/*
 * Builds the panel state for the partner budget and applies its edits to the project. FieldOf maps
 * each PartnerEdit to one TPPBudget member, and that one table is shared by the panels, the
 * snapshots and the edits. PanelOf turns a stored budget into edit states, with enabling and
 * visibility depending on whether the row is the root or an organisation. Each operation takes a
 * Snapshot of every stored figure before changing anything and compares it afterwards to report
 * Changed. It then returns the panel re-read from the project through PartnerPanelOf, so the page
 * shows only what was stored.
 */
#include "pages/budget_partner.h"

#include "model/numbers.h"
#include "model/summaries.h"
#include "pages/budget_texts.h"

#include <cmath>
#include <optional>
#include <vector>

namespace zova {

namespace {

using PartnerAmount = double TPPBudget::*;

// Snapshot walks this switch by enum index from 0 to kPartnerEditCount - 1, so the enum's order
// and count must match these cases. The nullptr is reached only for a value outside the listed
// cases.
PartnerAmount FieldOf(PartnerEdit which) {
    switch (which) {
    case PartnerEdit::Payments:
        return &TPPBudget::FPayments;
    case PartnerEdit::Equipment:
        return &TPPBudget::FEquipment;
    case PartnerEdit::Materials:
        return &TPPBudget::FMaterials;
    case PartnerEdit::OtherDirectCosts:
        return &TPPBudget::FOtherDirectCosts;
    case PartnerEdit::Travel:
        return &TPPBudget::FTravel;
    case PartnerEdit::Overhead:
        return &TPPBudget::FOverheadAmount;
    case PartnerEdit::Estimated:
        return &TPPBudget::FEstimatedCosts;
    case PartnerEdit::Fee:
        return &TPPBudget::FFeeRate;
    case PartnerEdit::Total:
        return &TPPBudget::FTotalCost;
    }
    return nullptr;
}

// Visible defaults to true, so only the fee and total calls pass it.
void Show(rPartnerEditState& edit, double value, bool enabled, bool visible = true) {
    edit.Value = value;
    edit.Text = FormatNumber(value);
    edit.Enabled = enabled;
    edit.Visible = visible;
}

// For the root (-1), the six amounts and Estimated are disabled, Fee is enabled and visible, and
// Total is visible but never enabled. For an organisation, every amount except Payments is
// enabled, Estimated is enabled too, and Fee and Total are hidden.
rPartnerPanel PanelOf(const TPPBudget& budget, int orgID) {
    rPartnerPanel panel;
    panel.OrganizationID = orgID;
    const bool root = orgID == -1;
    for (PartnerEdit e : {PartnerEdit::Payments, PartnerEdit::Equipment, PartnerEdit::Materials,
                          PartnerEdit::OtherDirectCosts, PartnerEdit::Travel, PartnerEdit::Overhead})
        Show(panel[e], budget.*FieldOf(e), !root && e != PartnerEdit::Payments);
    Show(panel[PartnerEdit::Estimated], budget.FEstimatedCosts, !root);
    Show(panel[PartnerEdit::Fee], budget.FFeeRate, root, root);
    Show(panel[PartnerEdit::Total], budget.FTotalCost, false, root);
    return panel;
}

// Every stored five-pages figure, to tell whether a recomputation changed any.
std::vector<double> Snapshot(const tZOVAProject& project) {
    std::vector<double> values;
    // One block of kPartnerEditCount figures for the proposal, then one block per organisation in
    // list order. Two snapshots compare element by element only while that list keeps the same
    // order.
    values.reserve((project.FOrganizations.size() + 1) * kPartnerEditCount);
    auto add = [&values](const TPPBudget& b) {
        for (std::size_t e = 0; e < kPartnerEditCount; ++e)
            values.push_back(b.*FieldOf(static_cast<PartnerEdit>(e)));
    };
    add(project.FPPGeneral.FBudget);
    for (const auto& org : project.FOrganizations)
        add(org.FPPBudget);
    return values;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Blank text gives 0; unreadable text, or a value whose magnitude is above kMaxItemAmount, gives
// nullopt. Negative values within the limit pass.
std::optional<double> ParseAmount(std::string_view text) {
    if (IsBlank(text))
        return 0.0;
    const std::optional<double> value = ParseNumber(text);
    if (!value || std::fabs(*value) > kMaxItemAmount)
        return std::nullopt;
    return *value;
}

// Accepted but unchanged, with no message or text, so the page re-shows the stored figures.
rPartnerEditResult Ignored(const tZOVAProject& project, int orgID) {
    return {true, false, {}, {}, PartnerPanelOf(project, orgID)};
}

} // namespace

rPartnerPanel PartnerPanelOf(const tZOVAProject& project, int orgID) {
    if (orgID == -1)
        return PanelOf(project.FPPGeneral.FBudget, -1);
    if (const tOrganization* org = project.FindOrganization(orgID))
        return PanelOf(org->FPPBudget, orgID);
    // An unknown organisation gets a zero budget with every edit disabled; visibility still
    // follows the organisation rule.
    rPartnerPanel none = PanelOf(TPPBudget{}, orgID);
    for (auto& edit : none.Edits)
        edit.Enabled = false;
    return none;
}

rPartnerPanel PartnerBudgetClick(tZOVAProject& project, const tContext& ctx, int orgID, bool& changed) {
    // Taken before RecalcPartnerBudget so that figures it rewrites in any organisation also count
    // toward `changed`.
    const std::vector<double> before = Snapshot(project);
    if (orgID == -1) {
        RecalcPartnerBudget(project, ctx);
        TPPBudget& all = project.FPPGeneral.FBudget;
        all.FPayments = PartnerPayments(GetQuarterSummary(project, ctx, -1), ctx);
        // Each step reads the value stored by the step before: payments, then estimated costs,
        // then the total with the fee.
        all.FEstimatedCosts = PartnerEstimatedCosts(all);
        all.FTotalCost = PartnerTotalCost(all.FFeeRate, all.FEstimatedCosts);
    } else if (tOrganization* org = project.FindOrganization(orgID)) {
        const double payments = PartnerPayments(GetQuarterSummary(project, ctx, orgID), ctx);
        org->FPPBudget.FPayments = payments;
        org->FPPBudget.FEstimatedCosts = PartnerEstimatedCosts(org->FPPBudget);
    }
    // The comparison is an exact double comparison, so any recomputed difference, however small,
    // reports a change.
    changed = Snapshot(project) != before;
    return PartnerPanelOf(project, orgID);
}

rPartnerEditResult SetPartnerAmount(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree,
                                    int focusedRow, PartnerEdit which, std::string_view text) {
    const rBudgetTreeRow* row = tree.Row(focusedRow);
    // When the row is missing, the panel falls back to the root's.
    if (!ctx.EditingEnabled || !row || row->Level != BudgetTreeLevel::Organization)
        return Ignored(project, row ? tree.OrganizationOf(focusedRow) : -1);
    tOrganization* org = project.FindOrganization(row->Tag);
    // Payments come from the summary, Fee belongs to the root, and Total is derived, so none of
    // them is typed on an organisation row.
    const bool editable =
        which != PartnerEdit::Payments && which != PartnerEdit::Fee && which != PartnerEdit::Total;
    if (!org || !editable)
        return Ignored(project, row->Tag);
    const std::optional<double> value = ParseAmount(text);
    if (!value)
        return {false, false, std::string(kAmountNotNumber), {}, PartnerPanelOf(project, row->Tag)};
    TPPBudget& budget = org->FPPBudget;
    const std::vector<double> before = Snapshot(project);
    budget.*FieldOf(which) = *value;
    // A typed Estimated is kept as typed. Typing any other amount recomputes Estimated and
    // overwrites an earlier hand-typed value.
    if (which != PartnerEdit::Estimated)
        budget.FEstimatedCosts = PartnerEstimatedCosts(budget);
    // Text is the parsed value formatted, so blank text shows as 0.
    rPartnerEditResult result{true, Snapshot(project) != before, {}, FormatNumber(*value), {}};
    result.Panel = PartnerPanelOf(project, row->Tag);
    return result;
}

rPartnerEditResult SetPartnerFee(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree,
                                 int focusedRow, std::string_view text) {
    const rBudgetTreeRow* row = tree.Row(focusedRow);
    if (!ctx.EditingEnabled || !row || row->Level != BudgetTreeLevel::Proposal)
        return Ignored(project, row ? tree.OrganizationOf(focusedRow) : -1);
    // The key filter keeps "-" out of the edit; pasted text with it is refused the same way.
    std::optional<double> rate = text.find('-') == std::string_view::npos ? ParseAmount(text) : std::nullopt;
    if (!rate)
        return {false, false, {}, {}, PartnerPanelOf(project, -1)};
    // Only the top needs a limit, since the "-" check keeps negatives out. A rate above
    // kMaxFeeRate is stored as kMaxFeeRate, and Text shows that value.
    rate = std::min(*rate, kMaxFeeRate);
    TPPBudget& all = project.FPPGeneral.FBudget;
    const bool changed = all.FFeeRate != *rate;
    all.FFeeRate = *rate;
    // Stored as well as shown, so that the saved total agrees with the fee.
    const double total = PartnerTotalCost(all.FFeeRate, all.FEstimatedCosts);
    // Counting the total separately means a stale stored total is corrected and reported even when
    // the rate is retyped unchanged.
    const bool totalChanged = all.FTotalCost != total;
    all.FTotalCost = total;
    return {true, changed || totalChanged, {}, FormatNumber(*rate), PartnerPanelOf(project, -1)};
}

bool PartnerFeeKeyAccepted(char32_t key) {
    return key != U'-';
}

} // namespace zova
