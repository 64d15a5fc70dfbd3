#pragma once
// The Budget page: what the tree, the item grid, the detail panel, the buttons and the five-pages
// panel show for the focused tree row, and the commands that add, delete, clear and move items.
// The widget mirrors these records and passes every click and command through these operations.

#include "model/context.h"
#include "model/project.h"
#include "pages/budget_details.h"
#include "pages/budget_items.h"
#include "pages/budget_partner.h"
#include "pages/budget_summary.h"
#include "pages/budget_tree.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zova {

enum class BudgetContent {
    ProposalSummary,     // root row: the proposal's summary
    OrganizationSummary, // organisation row: its summary
    TypeItems,           // type row: the organisation's items of the type, read-only
    Item,                // item row: the same items, editable, with the item in the detail panel
    PartnerBudget,       // PP: the five-pages panel instead of the grid
};

// Everything the page shows besides the tree.
struct rBudgetView {
    BudgetContent Content = BudgetContent::ProposalSummary;
    int OrganizationID = -1; // the organisation shown, -1 for the proposal; also the chart's key

    // The item grid (cxGridBudgetView) shows Summary or Items.
    bool GridVisible = true;
    std::unique_ptr<tBudgetSummaryTable> Summary;
    std::unique_ptr<tBudgetItemTable> Items;
    bool SummaryCaptionsVisible = false; // cxVerticalB, the summary's caption column
    bool TextColumnsVisible = false;     // the left band with cxDescript and cxAntip
    std::string TypeColumnCaption;       // "Total Budget", "Budget of" or "Type"
    bool TypeColumnVisible = true;
    bool VCodeVisible = false;  // PA
    bool PCodeVisible = false;  // PA equipment
    bool GroupedByType = false; // groups always expanded
    int FocusedItemRow = -1;    // the item grid's focused row

    // The button panel (Panel27): cxButton4 Add, cxButton5 Delete, cxButton6 Clear.
    bool ButtonsVisible = false;
    bool AddEnabled = false;
    bool DeleteEnabled = false;
    bool ClearEnabled = false;

    // The detail panel (Panel25) and the splitter.
    bool DetailVisible = false;
    rBudgetItemDetail Detail;
    std::unique_ptr<tBudgetCostsTable> Costs;

    // PP: the five-pages panel (Panel37).
    bool PartnerVisible = false;
    rPartnerPanel Partner;

    bool Changed = false; // showing it stored recomputed figures (PP); the widget tells the host
};

// The tree, its focused row and what the page shows for it.
struct rBudgetPage {
    bool Changed = false; // the proposal changed (the widget tells the host once)
    rBudgetTree Tree;
    int FocusedRow = 0;
    rBudgetView View;
};

// FillBudgetTree: rebuilds the tree, focuses the root and shows the proposal's summary (for PP the
// five-pages panel of the proposal). Called whenever the page is shown.
rBudgetPage EnterBudgetPage(tZOVAProject& project, const tContext& ctx);

// cxBudgetGridClick: what the page shows for tree row `row` (ListBudgetItems for type and item rows).
rBudgetView BudgetTreeClick(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree, int row);

// cxGridBudgetViewCellClick: a click on row gridRow of the item grid. With a summary shown nothing
// happens; below an item row of the tree the detail panel hides; otherwise the row's item fills it.
void BudgetItemCellClick(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree, int focusedRow,
                         rBudgetView& view, int gridRow);

// Add (cxButton4): with a type row or an item row focused, a new item of that organisation and type
// ("New Equipment", "New Travel" ...) at the end of the list; the tree keeps its focus with the type
// row expanded and the detail panel hidden. Nothing for other rows.
std::optional<rBudgetPage> AddBudgetItem(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree,
                                         int focusedRow);

// Delete (cxButton5): the question to ask ("Are you sure?"), or "" when Delete does nothing (no item
// row focused; the widget then only hides the detail panel).
std::string_view DeleteBudgetItemQuestion(const rBudgetTree& tree, int focusedRow);
// After Yes: removes the focused row's item; the row above it is focused and shown.
std::optional<rBudgetPage> DeleteBudgetItem(tZOVAProject& project, const tContext& ctx,
                                            const rBudgetTree& tree, int focusedRow);

// Clear (cxButton6): always asks this question.
inline constexpr std::string_view kClearBudgetQuestion =
    "You are going to delete all information about budget. Are you sure?";
// After Yes: removes every item of every organisation; the root is focused with the proposal's summary.
rBudgetPage ClearBudget(tZOVAProject& project, const tContext& ctx);

// "Budget Type" (ComboBox1, guarded): moves an equipment, materials or other-direct-costs item to
// the type chosen (one of BudgetTypeChoices); the tree is rebuilt with the root focused. Nothing when
// the type stays, the choice is unknown or the item is travel.
std::optional<rBudgetPage> ChangeBudgetType(tZOVAProject& project, const tContext& ctx, int itemID,
                                            std::string_view choice);

} // namespace zova
