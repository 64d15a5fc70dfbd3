/*
 * Fills a template's cost table from a yearly financial summary. Each CostRow maps to a bookmark
 * stem and to one or two summary rows. CostCellText formats an amount, and FillCostTable builds
 * every bookmark name and text pair and sets them all in one call. Column 0 is the total, and
 * columns 1..years are the years.
 */
#include "documents/common/cost_rows.h"

#include "documents/office/word_document.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <utility>
#include <vector>

namespace zova {

std::string_view CostRowName(CostRow row) {
    switch (row) {
    case CostRow::Grants:
        return "Grants";
    case CostRow::Equipment:
        return "Equipment";
    case CostRow::Materials:
        return "Materials";
    case CostRow::Other:
        return "Other";
    case CostRow::Travel:
        return "Travel";
    case CostRow::Overhead:
        return "Overhead";
    case CostRow::Requested:
        return "Requested";
    }
    // Reached only for a CostRow value the switch does not name.
    return {};
}

double CostAmount(const tFinSummaryY& summary, CostRow row, int column) {
    const auto value = [&](int summaryRow) {
        // FValues is indexed without bounds checks, so `column` must lie within the summary's
        // columns.
        return summary.FValues[static_cast<std::size_t>(summaryRow)][static_cast<std::size_t>(column)];
    };
    switch (row) {
    case CostRow::Grants:
        return value(SummaryRow::GrantsFWS) + value(SummaryRow::GrantsNFWS);
    case CostRow::Equipment:
        return value(SummaryRow::Equipment);
    case CostRow::Materials:
        return value(SummaryRow::Materials);
    case CostRow::Other:
        return value(SummaryRow::OtherDirectCosts);
    case CostRow::Travel:
        return value(SummaryRow::TravelTotal);
    case CostRow::Overhead:
        return value(SummaryRow::Overhead);
    case CostRow::Requested:
        return value(SummaryRow::TotalProjectCost);
    }
    return 0;
}

std::string CostCellText(const tFinSummaryY& summary, CostRow row, int column) {
    const double amount = CostAmount(summary, row, column);
    // Only the total column of Overhead and Requested is rounded, half to even (1234.5 gives 1234,
    // 1235.5 gives 1236); yearly cells keep their fractions.
    const bool whole = column == 0 && (row == CostRow::Overhead || row == CostRow::Requested);
    return FormatNumber(whole ? RoundHalfEven(amount) : amount);
}

int FillCostTable(office::WordDocument& document, std::string_view prefix, const tFinSummaryY& summary,
                  int years) {
    std::vector<std::pair<std::string, std::string>> cells;
    const std::string stem(prefix);
    // With prefix "A" and 2 years the cells run "AGrants_Y1", "AGrants_Y2", "AGrants_Total", then
    // the same for Equipment, and so on: 7 rows times 3 cells, 21 in all.
    for (CostRow row : kCostRows) {
        const std::string name = stem + std::string(CostRowName(row));
        for (int y = 1; y <= years; ++y)
            cells.emplace_back(name + "_Y" + std::to_string(y), CostCellText(summary, row, y));
        cells.emplace_back(name + "_Total", CostCellText(summary, row, 0));
    }
    return document.SetBookmarkTexts(cells);
}

} // namespace zova
