/*
 * Describes one budget item for the detail panel and presents its quarter amounts as a one-row
 * grid. BudgetItemDetail copies the fields once. tBudgetCostsTable keeps references to the project
 * and context and looks the item up by FID on every read, so it shows current amounts, and blanks
 * once the item is gone. Writes go through SetBudgetQuarterAmount.
 */
#include "pages/budget_details.h"

#include "pages/budget_item_edits.h"
#include "pages/budget_texts.h"

#include <algorithm>

namespace zova {

rBudgetItemDetail BudgetItemDetail(const tBudget& item) {
    rBudgetItemDetail d;
    d.ItemID = item.FID;
    d.Travel = item.FBudgetType == BudgetTypes::btTravel;
    const rTextCaptions captions = TextCaptionsOf(item.FBudgetType);
    d.DescriptionLabel = captions.Description;
    d.AnticipatedLabel = captions.AnticipatedUse;
    d.Description = DescriptionField(item);
    d.AnticipatedUse = AnticipatedUseField(item);
    if (d.Travel) {
        d.Country = item.FTravelCountry;
        d.City = item.FTravelCity;
        d.Persons = std::to_string(item.FPersons);
    }
    d.BudgetTypeIndex = BudgetTypeChoice(item.FBudgetType);
    return d;
}

tBudgetCostsTable::tBudgetCostsTable(tZOVAProject& project, const tContext& ctx, int itemID)
    : FProject(project), FContext(ctx), FItemID(itemID) {}

std::string tBudgetCostsTable::Header(int column) const {
    // Column 0 is quarter 1, so the headers run "Q1", "Q2" and onwards.
    return "Q" + std::to_string(column + 1);
}

std::string tBudgetCostsTable::Text(int row, int column) const {
    const tBudget* item = FindBudgetItem(FProject, FItemID);
    if (!item || row != 0 || column < 0 || column >= kMaxQuarters)
        return {};
    // Slot 0 of FQuarterAmounts holds the item total, so column c reads quarter c + 1.
    const int q = column + 1;
    // Quarters beyond the project are hidden and hold nothing once the summary has run.
    return AmountText(q <= FContext.ProjectQuarters ? item->FQuarterAmounts[static_cast<std::size_t>(q)]
                                                    : 0.0);
}

bool tBudgetCostsTable::IsEditable(int row, int column) const {
    // Editable only within both the counted quarters and the project length: QuarterCount 12 with
    // ProjectQuarters 8 allows columns 0..7.
    return row == 0 && column >= 0 &&
           column < std::min({FContext.QuarterCount, FContext.ProjectQuarters, kMaxQuarters});
}

int tBudgetCostsTable::QuarterOfColumn(int column) const {
    return column >= 0 && column < kMaxQuarters ? column + 1 : 0;
}

rCellEdit tBudgetCostsTable::SetText(int row, int column, std::string_view text) {
    if (!IsEditable(row, column))
        return {false, false, {}, -1, -1};
    const rBudgetEdit edit = SetBudgetQuarterAmount(FProject, FContext, FItemID, column + 1, text);
    return {edit.Accepted, edit.Changed, edit.Message, -1, -1};
}

} // namespace zova
