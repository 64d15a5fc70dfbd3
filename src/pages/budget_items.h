#pragma once
// The item grid: the items of one organisation and one budget type, grouped by subtype, with their
// texts, quarter amounts, total, subtype, identifier and (for PA) V- and P-codes.

#include "model/context.h"
#include "model/project.h"
#include "pages/grid_table.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

// Columns of the item grid.
namespace BudgetItemColumn {
inline constexpr int Description = 0;           // cxDescript
inline constexpr int AnticipatedUse = 1;        // cxAntip
inline constexpr int Q1 = 2;                    // cxBudgetQ1 .. cxBudgetQ24 at Q1 .. Q1 + 23
inline constexpr int Total = Q1 + kMaxQuarters; // cxBudgetTotal
inline constexpr int Type = Total + 1;          // cxTypeB
inline constexpr int Id = Type + 1;             // cxBudgetId (hidden)
inline constexpr int VCode = Id + 1;            // cxVcode (PA)
inline constexpr int PCode = VCode + 1;         // cxPcode (PA equipment)
inline constexpr int Count = PCode + 1;
} // namespace BudgetItemColumn

// One group of the grid: the rows of one subtype, in list order.
struct rBudgetItemGroup {
    std::string Text; // the subtype's group text, as the type cells read
    int FirstRow = 0;
    int RowCount = 0;
};

class tBudgetItemTable final : public tGridTable {
public:
    // Lists the items of organisation orgID and type `type` (see ListBudgetItems). Editable: the
    // texts, the quarters within the project, the subtype and the codes take typed values.
    tBudgetItemTable(tZOVAProject& project, const tContext& ctx, int orgID, BudgetTypes type, bool editable);

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return BudgetItemColumn::Count; }
    std::string Header(int column) const override;
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int column) const override;
    int QuarterOfColumn(int column) const override;
    rCellEdit SetText(int row, int column, std::string_view text) override;
    bool IsGroupRow(int row) const override;

    std::vector<std::string> Choices(int row, int column) const override;

    int OrganizationID() const { return FOrganizationID; }
    BudgetTypes Type() const { return FType; }
    bool Editable() const { return FEditable; }
    const std::vector<rBudgetItemGroup>& Groups() const { return FGroups; }
    // The FID of a row's item (-1 outside the grid) and the row of an item (-1 when not listed).
    int ItemID(int row) const;
    int RowOfItem(int itemID) const;
    // Lists again from the proposal, after an edit moved an item to another group or the list changed.
    void Relist();

private:
    const tBudget* Item(int row) const;

    tZOVAProject& FProject;
    const tContext& FContext;
    int FOrganizationID;
    BudgetTypes FType;
    bool FEditable;
    struct rRow {
        int ID;
        std::size_t Index; // position in FBudgets when listed
    };
    std::vector<rRow> FRows;
    std::vector<rBudgetItemGroup> FGroups;
};

// The items of one organisation and the type whose name is "bt" + typeCaption, grouped by subtype
// in ascending order, in list order within a group. A caption naming no type, and subcontracts,
// list nothing; an item whose subtype is outside its type's list is not listed.
std::unique_ptr<tBudgetItemTable> ListBudgetItems(tZOVAProject& project, const tContext& ctx, int orgID,
                                                  std::string_view typeCaption, bool editable = false);

} // namespace zova
