#pragma once
// The financial summary as the item grid shows it for the proposal or one organisation: the summary
// rows from the top (Subcontracts never), their quarters and totals, and for the total of a PA
// proposal the fee and the total with fee.

#include "model/context.h"
#include "model/project.h"
#include "model/summaries.h"
#include "pages/grid_table.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zova {

namespace BudgetSummaryColumn {
inline constexpr int Caption = 0; // the row captions of cxVerticalB, headed "Item"
inline constexpr int Q1 = 1;      // quarters 1..24 at Q1 .. Q1 + 23
inline constexpr int Total = Q1 + kMaxQuarters;
inline constexpr int Count = Total + 1;
} // namespace BudgetSummaryColumn

class tBudgetSummaryTable final : public tGridTable {
public:
    // rows: as SummaryRows gives them (values of quarters 1..QuarterCount).
    tBudgetSummaryTable(int organizationID, std::vector<rSummaryRow> rows);

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return BudgetSummaryColumn::Count; }
    std::string Header(int column) const override;
    std::string Text(int row, int column) const override;
    CellAlignment Alignment(int column) const override;
    int QuarterOfColumn(int column) const override;
    // The sums (grants, travel, expenses, project cost, cost with fee) stand out from their parts.
    bool IsGroupRow(int row) const override;

    // The organisation summarised, or -1 for the proposal.
    int OrganizationID() const { return FOrganizationID; }
    const std::vector<rSummaryRow>& Rows() const { return FRows; }
    // The unrounded figure behind a quarter or total cell; nothing for captions and empty cells.
    std::optional<double> Value(int row, int column) const;

private:
    int FOrganizationID;
    std::vector<rSummaryRow> FRows;
};

// ShowSummary: the quarterly summary of organisation key (-1: the proposal), recomputed now, with
// only the row captioned `filter` when it is not empty.
std::unique_ptr<tBudgetSummaryTable> ShowSummary(tZOVAProject& project, const tContext& ctx, int key,
                                                 std::string_view filter = {});

} // namespace zova
