/*
 * Works out what the Budget page shows for the focused tree row and runs the page's item commands
 * against the project. BudgetTreeClick chooses a view from the row's level and the proposal stage:
 * a summary, the partner panel, or the item grid with an optional detail panel. Add and delete
 * rebuild the tree through Refilled, which restores the focus and shows the row again. Clear and
 * type change return to the entry state with the root focused. Each rBudgetPage carries the tree
 * and its view together.
 */
#include "pages/budget.h"

#include "pages/budget_item_edits.h"
#include "pages/budget_texts.h"

#include <algorithm>

namespace zova {

namespace {

namespace L = BudgetTreeLevel;

// Root row (orgID -1): the proposal total, with the type column shown. An organisation row hides
// that column.
rBudgetView SummaryView(tZOVAProject& project, const tContext& ctx, int orgID) {
    rBudgetView view;
    view.Content = orgID == -1 ? BudgetContent::ProposalSummary : BudgetContent::OrganizationSummary;
    view.OrganizationID = orgID;
    view.Summary = ShowSummary(project, ctx, orgID);
    view.SummaryCaptionsVisible = true;
    view.TypeColumnCaption = orgID == -1 ? "Total Budget" : "Budget of";
    view.TypeColumnVisible = orgID == -1;
    return view;
}

// For PP the grid is replaced by the five-pages panel. PartnerBudgetClick may store recomputed
// figures and reports this through view.Changed.
rBudgetView PartnerView(tZOVAProject& project, const tContext& ctx, int orgID) {
    rBudgetView view;
    view.Content = BudgetContent::PartnerBudget;
    view.OrganizationID = orgID;
    view.GridVisible = false;
    view.PartnerVisible = true;
    view.Partner = PartnerBudgetClick(project, ctx, orgID, view.Changed);
    return view;
}

// Type rows and item rows share this view, and only item rows make it editable. V-codes show only
// for PA, and P-codes only for PA equipment.
rBudgetView ItemsView(tZOVAProject& project, const tContext& ctx, int orgID, BudgetTypes type,
                      bool editable) {
    rBudgetView view;
    view.Content = editable ? BudgetContent::Item : BudgetContent::TypeItems;
    view.OrganizationID = orgID;
    view.Items = std::make_unique<tBudgetItemTable>(project, ctx, orgID, type, editable);
    view.TextColumnsVisible = true;
    view.TypeColumnCaption = "Type";
    view.VCodeVisible = project.FKind == ProposalStages::PA;
    view.PCodeVisible = view.VCodeVisible && type == BudgetTypes::btEquipment;
    view.GroupedByType = true;
    view.ButtonsVisible = true;
    view.AddEnabled = view.DeleteEnabled = view.ClearEnabled = true;
    return view;
}

void ShowDetail(tZOVAProject& project, const tContext& ctx, rBudgetView& view, const tBudget& item) {
    view.Detail = BudgetItemDetail(item);
    view.Costs = std::make_unique<tBudgetCostsTable>(project, ctx, item.FID);
    view.DetailVisible = true;
}

// The row keeps its place; its type row (and for an item row, the item's) shows expanded.
rBudgetPage Refilled(tZOVAProject& project, const tContext& ctx, int focusedRow) {
    rBudgetPage page;
    page.Changed = true;
    page.Tree = FillBudgetTree(project);
    // Clamping keeps the focus on the tree: -1 from deleting at row 0 becomes 0, and an index past
    // the end becomes the last row.
    page.FocusedRow = std::clamp(focusedRow, 0, static_cast<int>(page.Tree.Rows.size()) - 1);
    // Climbs Parent links from the focused row until the negative parent above the root, expanding
    // every ancestor. The focused row itself expands only when it is a type row.
    for (int r = page.FocusedRow; r >= 0; r = page.Tree.Rows[static_cast<std::size_t>(r)].Parent)
        if (r != page.FocusedRow || page.Tree.Rows[static_cast<std::size_t>(r)].Level == L::Type)
            page.Tree.Rows[static_cast<std::size_t>(r)].Expanded = true;
    // Changed stays true whatever the view reports, because every caller has just changed the item
    // list.
    page.View = BudgetTreeClick(project, ctx, page.Tree, page.FocusedRow);
    return page;
}

} // namespace

// Row 0 is the root, so the page opens on the proposal's summary, or its partner panel for PP.
rBudgetPage EnterBudgetPage(tZOVAProject& project, const tContext& ctx) {
    rBudgetPage page;
    page.Tree = FillBudgetTree(project);
    page.View = BudgetTreeClick(project, ctx, page.Tree, 0);
    page.Changed = page.View.Changed;
    return page;
}

rBudgetView BudgetTreeClick(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree, int row) {
    // An index outside the tree yields no row and falls through to the proposal summary.
    const rBudgetTreeRow* r = tree.Row(row);
    const int level = r ? r->Level : L::Proposal;
    // For PP every row shows the partner panel: an organisation row shows its own, and all other
    // rows show the proposal's (-1).
    if (project.FKind == ProposalStages::PP)
        return PartnerView(project, ctx, level == L::Organization ? r->Tag : -1);
    switch (level) {
    case L::Organization:
        return SummaryView(project, ctx, r->Tag);
    case L::Type:
        return ItemsView(project, ctx, tree.OrganizationOf(row), r->Type, false);
    case L::Item: {
        rBudgetView view = ItemsView(project, ctx, tree.OrganizationOf(row), r->Type, true);
        // Focuses the grid row holding the item. The detail panel fills only if the item still
        // exists.
        view.FocusedItemRow = view.Items->RowOfItem(r->Tag);
        if (const tBudget* item = FindBudgetItem(project, r->Tag))
            ShowDetail(project, ctx, view, *item);
        return view;
    }
    default:
        return SummaryView(project, ctx, -1);
    }
}

void BudgetItemCellClick(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree, int focusedRow,
                         rBudgetView& view, int gridRow) {
    // A summary has no item table, so the click does nothing.
    if (!view.Items)
        return;
    const rBudgetTreeRow* r = tree.Row(focusedRow);
    // A type row shows the grid read-only, so the click hides the detail panel instead of showing
    // an item.
    if (!r || r->Level != L::Item) {
        view.DetailVisible = false;
        return;
    }
    const tBudget* item = FindBudgetItem(project, view.Items->ItemID(gridRow));
    if (!item)
        return;
    view.FocusedItemRow = gridRow;
    ShowDetail(project, ctx, view, *item);
}

std::optional<rBudgetPage> AddBudgetItem(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree,
                                         int focusedRow) {
    const rBudgetTreeRow* r = tree.Row(focusedRow);
    if (!r || (r->Level != L::Type && r->Level != L::Item))
        return std::nullopt;
    // An item row's parent is its type row, so both cases reach the row that supplies the new
    // item's organisation and type.
    const int typeRow = r->Level == L::Type ? focusedRow : r->Parent;
    const rBudgetTreeRow& type = tree.Rows[static_cast<std::size_t>(typeRow)];
    tBudget item(project.NextID());
    item.FOrganizationID = tree.OrganizationOf(typeRow);
    item.FBudgetType = type.Type;
    const std::string caption = "New " + std::string(BudgetTypeCaption(type.Type));
    // Travel items keep their first text in FTravelOrganization, so the caption goes there and the
    // subtype starts at 0.
    if (type.Type == BudgetTypes::btTravel) {
        item.FTravelType = 0;
        item.FTravelOrganization = caption;
    } else {
        item.FDescription = caption;
    }
    item.FQuantity = 1;
    project.FBudgets.push_back(std::move(item));
    // The new item is the last of its type, after the focused row, so the focus keeps its index.
    rBudgetPage page = Refilled(project, ctx, focusedRow);
    // Refilled would show the focused item's detail, but the new item is not the focused one.
    page.View.DetailVisible = false;
    return page;
}

std::string_view DeleteBudgetItemQuestion(const rBudgetTree& tree, int focusedRow) {
    const rBudgetTreeRow* r = tree.Row(focusedRow);
    return r && r->Level == L::Item ? "Are you sure?" : "";
}

std::optional<rBudgetPage> DeleteBudgetItem(tZOVAProject& project, const tContext& ctx,
                                            const rBudgetTree& tree, int focusedRow) {
    const rBudgetTreeRow* r = tree.Row(focusedRow);
    if (!r || r->Level != L::Item)
        return std::nullopt;
    auto& items = project.FBudgets;
    const int id = r->Tag;
    // Only the first item with this FID is removed, just as FindBudgetItem finds only the first.
    const auto it = std::find_if(items.begin(), items.end(), [id](const tBudget& b) { return b.FID == id; });
    if (it == items.end())
        return std::nullopt;
    items.erase(it);
    // The row above the deleted one: the previous item of the type, or the type row itself.
    return Refilled(project, ctx, focusedRow - 1);
}

rBudgetPage ClearBudget(tZOVAProject& project, const tContext& ctx) {
    const bool hadItems = !project.FBudgets.empty();
    project.FBudgets.clear();
    rBudgetPage page = EnterBudgetPage(project, ctx);
    // EnterBudgetPage reports only view changes, so emptying a non-empty list is counted here.
    // Clearing an empty budget changes nothing.
    page.Changed = page.Changed || hadItems;
    return page;
}

std::optional<rBudgetPage> ChangeBudgetType(tZOVAProject& project, const tContext& ctx, int itemID,
                                            std::string_view choice) {
    if (!ctx.EditingEnabled)
        return std::nullopt;
    tBudget* item = FindBudgetItem(project, itemID);
    const auto chosen = std::find(BudgetTypeChoices.begin(), BudgetTypeChoices.end(), choice);
    // Refused for a missing item, a caption not in BudgetTypeChoices, or an item whose current
    // type has no choice position.
    if (!item || chosen == BudgetTypeChoices.end() || BudgetTypeChoice(item->FBudgetType) < 0)
        return std::nullopt;
    const BudgetTypes type = *BudgetTypeOfCaption(*chosen);
    if (item->FBudgetType == type)
        return std::nullopt;
    item->FBudgetType = type;
    // The item moves to another type row, so the tree restarts from the root instead of keeping
    // the focus.
    rBudgetPage page = EnterBudgetPage(project, ctx);
    page.Changed = true;
    return page;
}

} // namespace zova
