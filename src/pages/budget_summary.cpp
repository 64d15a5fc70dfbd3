/*
 * Adapts a list of summary rows to the grid. Its columns are Caption, one column per quarter from
 * C::Q1 up to kMaxQuarters, and Total. ShowSummary builds the rows from GetQuarterSummary and
 * SummaryRows, filtered by `filter`, and passes ownership of the table to the caller.
 */
#include "pages/budget_summary.h"

#include "pages/budget_texts.h"

namespace zova {

namespace {

namespace C = BudgetSummaryColumn;

// Gives a 1-based quarter, or 0 for any other column; for example, column C::Q1 + 2 gives 3.
// Header uses the 0 as false.
int QuarterOf(int column) {
    return column >= C::Q1 && column < C::Q1 + kMaxQuarters ? column - C::Q1 + 1 : 0;
}

} // namespace

tBudgetSummaryTable::tBudgetSummaryTable(int organizationID, std::vector<rSummaryRow> rows)
    : FOrganizationID(organizationID), FRows(std::move(rows)) {}

std::string tBudgetSummaryTable::Header(int column) const {
    if (const int q = QuarterOf(column))
        return "Q" + std::to_string(q);
    if (column == C::Caption)
        return "Item";
    if (column == C::Total)
        return "Total";
    return {};
}

// Out-of-range rows and non-numeric columns give nullopt, which Text turns into an empty cell.
std::optional<double> tBudgetSummaryTable::Value(int row, int column) const {
    if (row < 0 || row >= RowCount())
        return std::nullopt;
    const rSummaryRow& r = FRows[static_cast<std::size_t>(row)];
    if (column == C::Total)
        return r.Total;
    const int q = QuarterOf(column);
    // A quarter column beyond the row's values, which happens when it holds fewer than
    // kMaxQuarters, stays empty.
    if (q < 1 || static_cast<std::size_t>(q) > r.Values.size())
        return std::nullopt;
    return r.Values[static_cast<std::size_t>(q - 1)];
}

std::string tBudgetSummaryTable::Text(int row, int column) const {
    // The caption is checked here because Value has no caption column.
    if (column == C::Caption)
        return row >= 0 && row < RowCount() ? FRows[static_cast<std::size_t>(row)].Caption : std::string{};
    const std::optional<double> value = Value(row, column);
    return value ? AmountText(*value) : std::string{};
}

CellAlignment tBudgetSummaryTable::Alignment(int column) const {
    return column == C::Caption ? CellAlignment::Left : CellAlignment::Right;
}

int tBudgetSummaryTable::QuarterOfColumn(int column) const {
    return QuarterOf(column);
}

bool tBudgetSummaryTable::IsGroupRow(int row) const {
    if (row < 0 || row >= RowCount())
        return false;
    const rSummaryRow& r = FRows[static_cast<std::size_t>(row)];
    switch (r.Row) {
    case SummaryRow::GrantsTotal:
    case SummaryRow::TravelTotal:
    case SummaryRow::TotalExpenses:
    case SummaryRow::TotalProjectCost:
        return true;
    // Among rows whose Row is -1, only the last is drawn as a group row.
    case -1: // the fee row, then the total with fee
        return row == RowCount() - 1;
    default:
        return false;
    }
}

std::unique_ptr<tBudgetSummaryTable> ShowSummary(tZOVAProject& project, const tContext& ctx, int key,
                                                 std::string_view filter) {
    const tFinSummaryQ summary = GetQuarterSummary(project, ctx, key);
    std::vector<rSummaryRow> rows = SummaryRows(project, summary, ctx.QuarterCount, filter);
    // An identifier that is no organisation's gives an all-zero summary that looks like the total;
    // it has no fee.
    if (key != -1)
        std::erase_if(rows, [](const rSummaryRow& r) { return r.Row < 0; });
    return std::make_unique<tBudgetSummaryTable>(key, std::move(rows));
}

} // namespace zova
