#pragma once
// The detail panel of the selected item: its two texts with their labels, the travel fields or the
// budget-type choice, and the costs grid of its quarter amounts.

#include "model/context.h"
#include "model/project.h"
#include "pages/grid_table.h"

#include <string>

namespace zova {

struct rBudgetItemDetail {
    int ItemID = -1;
    bool Travel = false;          // the travel panel (Panel40) shows, else the type panel (Panel46)
    std::string DescriptionLabel; // cxLabel110 and the cxDescript caption
    std::string AnticipatedLabel; // cxLabel111 and the cxAntip caption
    std::string Description;      // mDescript
    std::string AnticipatedUse;   // mAnticip
    std::string Country;          // edCountry
    std::string City;             // edCity
    std::string Persons;          // edNumber
    int BudgetTypeIndex = -1;     // ComboBox1: 0 equipment, 1 materials, 2 other direct costs; -1 travel
};

rBudgetItemDetail BudgetItemDetail(const tBudget& item);

// The costs grid: one row, the item's amounts of quarters 1..24 (shown up to ProjectQuarters), each
// editable within the project; an edit goes through SetBudgetQuarterAmount. An equipment item may change
// group with its total, so after a changed cell the item grid is listed again (tBudgetItemTable::Relist).
class tBudgetCostsTable final : public tGridTable {
public:
    tBudgetCostsTable(tZOVAProject& project, const tContext& ctx, int itemID);

    int RowCount() const override { return 1; }
    int ColumnCount() const override { return kMaxQuarters; }
    std::string Header(int column) const override;
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int /*column*/) const override { return CellAlignment::Right; }
    int QuarterOfColumn(int column) const override;
    rCellEdit SetText(int row, int column, std::string_view text) override;

    int ItemID() const { return FItemID; }

private:
    tZOVAProject& FProject;
    const tContext& FContext;
    int FItemID;
};

} // namespace zova
