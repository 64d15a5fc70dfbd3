/*
 * Presents the budget items of one organisation and one budget type as grid rows, grouped by
 * subtype. Relist makes one pass over the project's item list, sorts matching items into
 * per-subtype buckets, and records each row as an item ID plus its list position, with each group
 * as a caption, first row and row count. Every cell read goes through Item, which checks that the
 * stored position still holds the same ID. SetText sends each editable column to its budget edit
 * function and relists the whole table when an edit reports that the item changed group.
 */
#include "pages/budget_items.h"

#include "model/code_lists.h"
#include "pages/budget_item_edits.h"
#include "pages/budget_texts.h"

#include <algorithm>

namespace zova {

namespace {

namespace C = BudgetItemColumn;

// Maps a grid column to its 1-based quarter, or 0 for any other column, so callers can test it in
// an if-initialiser. With Q1 at 2, column 2 gives 1 and column 5 gives 4, while Total (Q1 +
// kMaxQuarters) gives 0.
int QuarterOf(int column) {
    return column >= C::Q1 && column < C::Q1 + kMaxQuarters ? column - C::Q1 + 1 : 0;
}

rCellEdit ToCellEdit(const rBudgetEdit& edit) {
    // The row range starts as -1, -1, and SetText replaces it with the full grid only after a
    // regrouping edit.
    return {edit.Accepted, edit.Changed, edit.Message, -1, -1};
}

// The item's subtype as the grid shows it: one outside the list (from a damaged file) as none
// chosen, position 0, so that the item stays in view and can be corrected. Equipment types are
// always inside theirs.
std::size_t ShownSubtype(const tBudget& item) {
    const int s = BudgetSubtype(item);
    return s >= 0 && static_cast<std::size_t>(s) < SubtypeItems(item.FBudgetType).size()
               ? static_cast<std::size_t>(s)
               : 0;
}

} // namespace

tBudgetItemTable::tBudgetItemTable(tZOVAProject& project, const tContext& ctx, int orgID, BudgetTypes type,
                                   bool editable)
    : FProject(project), FContext(ctx), FOrganizationID(orgID), FType(type), FEditable(editable) {
    Relist();
}

void tBudgetItemTable::Relist() {
    FRows.clear();
    FGroups.clear();
    // A type with no subtype list produces no rows and no groups.
    const std::size_t subtypes = SubtypeItems(FType).size();
    if (subtypes == 0)
        return;
    // One pass collects the items per subtype in list order; the groups then follow in ascending order.
    std::vector<std::vector<rRow>> bySubtype(subtypes);
    const auto& items = FProject.FBudgets;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const tBudget& item = items[i];
        if (item.FOrganizationID != FOrganizationID || item.FBudgetType != FType)
            continue;
        // Both the ID and the list position are kept so that Item can detect a list that changed
        // after listing.
        bySubtype[ShownSubtype(item)].push_back({item.FID, i});
    }
    // Empty subtypes get no group, so group positions do not match subtype numbers. Bucket sizes
    // 2, 0 and 3 give groups (FirstRow 0, 2 rows) and (FirstRow 2, 3 rows), for 5 rows in all.
    for (std::size_t s = 0; s < subtypes; ++s) {
        if (bySubtype[s].empty())
            continue;
        FGroups.push_back({SubtypeGroupText(FType, static_cast<int>(s)), static_cast<int>(FRows.size()),
                           static_cast<int>(bySubtype[s].size())});
        FRows.insert(FRows.end(), bySubtype[s].begin(), bySubtype[s].end());
    }
}

const tBudget* tBudgetItemTable::Item(int row) const {
    // An out-of-range or stale row yields nullptr, which makes Text return empty and IsEditable
    // return false.
    if (row < 0 || row >= RowCount())
        return nullptr;
    const rRow& r = FRows[static_cast<std::size_t>(row)];
    // The list may have changed since it was listed; then the row shows nothing rather than another item.
    if (r.Index < FProject.FBudgets.size() && FProject.FBudgets[r.Index].FID == r.ID)
        return &FProject.FBudgets[r.Index];
    return nullptr;
}

int tBudgetItemTable::ItemID(int row) const {
    return row >= 0 && row < RowCount() ? FRows[static_cast<std::size_t>(row)].ID : -1;
}

// Linear scan that returns the first row holding the ID.
int tBudgetItemTable::RowOfItem(int itemID) const {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].ID == itemID)
            return static_cast<int>(i);
    return -1;
}

// The Id column and any unknown column fall to the default case and get an empty header.
std::string tBudgetItemTable::Header(int column) const {
    const rTextCaptions captions = TextCaptionsOf(FType);
    if (const int q = QuarterOf(column))
        return "Q" + std::to_string(q);
    switch (column) {
    case C::Description:
        return std::string(captions.Description);
    case C::AnticipatedUse:
        return std::string(captions.AnticipatedUse);
    case C::Total:
        return "Total";
    case C::Type:
        return "Type";
    case C::VCode:
        return "V-Code";
    case C::PCode:
        return "P-Code";
    default:
        return {};
    }
}

std::string tBudgetItemTable::Text(int row, int column) const {
    const tBudget* item = Item(row);
    if (!item)
        return {};
    // Clamping keeps the quarter loop within kMaxQuarters even if the context's count is negative
    // or too large. Quarter cells beyond the count read blank.
    const int quarterCount = std::clamp(FContext.QuarterCount, 0, kMaxQuarters);
    if (const int q = QuarterOf(column))
        return q <= quarterCount ? AmountText(item->FQuarterAmounts[static_cast<std::size_t>(q)])
                                 : std::string{};
    switch (column) {
    case C::Description:
        return DescriptionField(*item);
    case C::AnticipatedUse:
        return AnticipatedUseField(*item);
    case C::Total: {
        // Only the shown quarters are summed: with a count of 4, the total adds amounts 1 to 4 and
        // ignores any later slots.
        double total = 0;
        for (int q = 1; q <= quarterCount; ++q)
            total += item->FQuarterAmounts[static_cast<std::size_t>(q)];
        return AmountText(total);
    }
    case C::Type:
        return SubtypeGroupText(FType, static_cast<int>(ShownSubtype(*item)));
    case C::Id:
        return std::to_string(item->FID);
    case C::VCode:
        return std::string(VCodeText(item->FVCode));
    case C::PCode:
        return std::string(PCodeText(item->FPCode));
    default:
        return {};
    }
}

bool tBudgetItemTable::IsEditable(int row, int column) const {
    if (!FEditable || !Item(row))
        return false;
    if (const int q = QuarterOf(column))
        return q <= std::min(FContext.QuarterCount, FContext.ProjectQuarters);
    // V-codes are editable only in PA proposals, and P-codes only there and for equipment. Total
    // and Id are never editable.
    const bool agreement = FProject.FKind == ProposalStages::PA;
    switch (column) {
    case C::Description:
    case C::AnticipatedUse:
    case C::Type:
        return true;
    case C::VCode:
        return agreement;
    case C::PCode:
        return agreement && FType == BudgetTypes::btEquipment;
    default:
        return false;
    }
}

CellAlignment tBudgetItemTable::Alignment(int column) const {
    return QuarterOf(column) || column == C::Total ? CellAlignment::Right : CellAlignment::Left;
}

int tBudgetItemTable::QuarterOfColumn(int column) const {
    return QuarterOf(column);
}

bool tBudgetItemTable::IsGroupRow(int row) const {
    // A row counts as a group row only when it is the first row of some group.
    return std::any_of(FGroups.begin(), FGroups.end(),
                       [row](const rBudgetItemGroup& g) { return g.FirstRow == row; });
}

std::vector<std::string> tBudgetItemTable::Choices(int /*row*/, int column) const {
    // Columns without a list keep the empty span and so offer no choices.
    std::span<const std::string_view> items;
    if (column == C::Type)
        items = SubtypeItems(FType);
    else if (column == C::VCode)
        items = BudgetVCodeItems();
    else if (column == C::PCode)
        items = PCodeTexts;
    return {items.begin(), items.end()};
}

rCellEdit tBudgetItemTable::SetText(int row, int column, std::string_view text) {
    // Refused cells change nothing and carry no message.
    if (!IsEditable(row, column))
        return {false, false, {}, -1, -1};
    const int id = ItemID(row);
    rBudgetEdit edit;
    if (const int q = QuarterOf(column)) {
        edit = SetBudgetQuarterAmount(FProject, FContext, id, q, text);
    } else if (column == C::Description) {
        edit = SetBudgetItemText(FProject, FContext, id, BudgetItemText::Description, text);
    } else if (column == C::AnticipatedUse) {
        edit = SetBudgetItemText(FProject, FContext, id, BudgetItemText::AnticipatedUse, text);
    } else if (column == C::Type) {
        // The typed text must match a subtype caption exactly, and its position in the list
        // becomes the new subtype number.
        const auto items = SubtypeItems(FType);
        const auto it = std::find(items.begin(), items.end(), text);
        if (it == items.end())
            return {false, false, {}, -1, -1};
        edit = SetBudgetSubtype(FProject, id, FType, static_cast<int>(it - items.begin()));
    } else if (column == C::VCode || column == C::PCode) {
        const std::optional<int> position = column == C::VCode ? VCodePosition(text) : PCodePosition(text);
        if (!position)
            return {false, false, {}, -1, -1};
        edit = column == C::VCode ? SetBudgetVCode(FProject, FContext, id, *position)
                                  : SetBudgetPCode(FProject, FContext, id, *position);
    }
    rCellEdit result = ToCellEdit(edit);
    // After a regroup every row may hold a different item, so the whole grid is reported as
    // changed. An empty table yields a LastRow of -1.
    if (edit.Regrouped) {
        Relist();
        result.FirstRow = 0;
        result.LastRow = RowCount() - 1;
    }
    return result;
}

std::unique_ptr<tBudgetItemTable> ListBudgetItems(tZOVAProject& project, const tContext& ctx, int orgID,
                                                  std::string_view typeCaption, bool editable) {
    // A caption that names no type lists nothing, as subcontracts do.
    const BudgetTypes type = BudgetTypeOfCaption(typeCaption).value_or(BudgetTypes::btSubcontracts);
    return std::make_unique<tBudgetItemTable>(project, ctx, orgID, type, editable);
}

} // namespace zova
