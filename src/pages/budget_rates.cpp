/*
 * Applies typed overhead and fee rates to the project and writes the stored rate back into the
 * tree row's EditorValue. It then returns the view from BudgetTreeClick for that row so the page
 * can redraw. A default rRateEdit, with Changed false and no view, means the input was ignored.
 */
#include "pages/budget_rates.h"

#include "model/numbers.h"
#include "pages/budget_texts.h"

#include <algorithm>

namespace zova {

namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

rRateEdit SetOverheadRate(tZOVAProject& project, const tContext& ctx, rBudgetTree& tree, int row,
                          std::string_view text) {
    const rBudgetTreeRow* r = tree.Row(row);
    tOrganization* org =
        r && r->Level == BudgetTreeLevel::Organization ? project.FindOrganization(r->Tag) : nullptr;
    // The overhead rate is ignored for PP, when editing is off, or when the row is not a known
    // organisation.
    if (!ctx.EditingEnabled || !org || project.FKind == ProposalStages::PP)
        return {};
    // The editor's maximum applies to every kind; unreadable and negative rates become 0.
    const double rate =
        IsBlank(text) ? 0.0 : std::clamp(ParseNumber(text).value_or(0.0), 0.0, kMaxOverheadRate);
    rRateEdit edit;
    edit.Changed = org->FOverhead != rate;
    org->FOverhead = rate;
    edit.Value = rate;
    edit.Text = FormatNumber(rate);
    tree.Rows[static_cast<std::size_t>(row)].EditorValue = rate;
    edit.View = BudgetTreeClick(project, ctx, tree, row);
    return edit;
}

rRateEdit SetFeeRate(tZOVAProject& project, const tContext& ctx, rBudgetTree& tree, std::string_view text) {
    // The fee applies only to PA and is held on the first tree row, which is clicked after the
    // edit.
    if (project.FKind != ProposalStages::PA || tree.Rows.empty())
        return {};
    double& stored = project.FPPGeneral.FBudget.FFeeRate;
    const std::optional<double> typed = IsBlank(text) ? 0.0 : ParseNumber(text);
    rRateEdit edit;
    // Unreadable text leaves the stored rate, but Value, Text and the view still report it so the
    // editor returns to that rate.
    if (typed) {
        const double rate = std::clamp(*typed, 0.0, kMaxFeeRate);
        edit.Changed = stored != rate;
        stored = rate;
    }
    edit.Value = stored;
    edit.Text = FormatNumber(stored);
    tree.Rows.front().EditorValue = stored;
    edit.View = BudgetTreeClick(project, ctx, tree, 0);
    return edit;
}

} // namespace zova
