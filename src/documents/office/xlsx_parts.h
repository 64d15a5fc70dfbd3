#pragma once
// Internal to the workbook writer: the parts of an .xlsx package, each generated into a string.

#include "documents/office/spreadsheet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zova::office::xlsx {

class SharedStrings {
public:
    std::uint32_t Add(std::string_view text) {
        ++uses_;
        const auto [it, added] = index_.try_emplace(text, static_cast<std::uint32_t>(order_.size()));
        if (added)
            order_.push_back(text);
        return it->second;
    }
    bool Empty() const { return order_.empty(); }

    // The shared strings part.
    std::string Part() const;

private:
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::string_view> order_;
    std::size_t uses_ = 0;
};

std::string StylesPart(const std::vector<CellStyle>& styles);

struct SheetContext {
    const Sheet& sheet;
    std::size_t styleCount;
    SharedStrings& strings;
    bool active;
    bool drawing;
};

// Throws OfficeError (Workbook) for a text longer than a cell holds.
std::string WorksheetPart(const SheetContext& context);

// The pixels a column or row of the sheet takes on the screen, as charts are placed by them.
int ColumnPixels(const Sheet& sheet, int column);
double RowPixels(const Sheet& sheet, int row);

// The drawing that places the sheet's charts, numbered from `firstChartNumber` in the workbook.
std::string DrawingPart(const Sheet& sheet, std::size_t firstChartNumber);
std::string ChartPart(const Sheet& sheet, const GanttChart& chart, std::size_t number);

} // namespace zova::office::xlsx
