#pragma once
// The cost tables of the proposal documents: seven rows of a yearly summary, a column per year and
// a total column.

#include "model/project.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {

namespace office {
class WordDocument;
}

enum class CostRow : std::uint8_t { Grants, Equipment, Materials, Other, Travel, Overhead, Requested };

inline constexpr std::array<CostRow, 7> kCostRows{CostRow::Grants,   CostRow::Equipment, CostRow::Materials,
                                                  CostRow::Other,    CostRow::Travel,    CostRow::Overhead,
                                                  CostRow::Requested};

// The row's part of the bookmark names of the templates: "Grants", "Equipment", ...
std::string_view CostRowName(CostRow row);

// The amount of a row for year `column` (1..6) or for the total (0): Grants is "Grants - FWS" plus
// "Grants - NFWS"; the others are the summary rows Equipment, Materials, OtherDirectCosts,
// Travel Total, Overhead and Total project cost.
double CostAmount(const tFinSummaryY& summary, CostRow row, int column);

// The cell's text: the shortest decimal form; the total of Overhead and Requested rounded to a
// whole number (a half to the even neighbour).
std::string CostCellText(const tFinSummaryY& summary, CostRow row, int column);

// Writes every amount into the template's cost table, whose cells are the bookmarks
// "<prefix><Row>_Y<n>" and "<prefix><Row>_Total". Returns how many cells were found.
int FillCostTable(office::WordDocument& document, std::string_view prefix, const tFinSummaryY& summary,
                  int years);

} // namespace zova
