// The worksheet parts and the shared strings they refer to.

#include "documents/office/office_error.h"
#include "documents/office/xlsx_parts.h"
#include "documents/office/xlsx_xml.h"

#include <algorithm>
#include <cmath>

namespace zova::office::xlsx {
namespace {

// Pixels per character of the default font (Calibri 11), as spreadsheet programs lay out a sheet.
constexpr int kDigitPixels = 7;
// Default width in characters; ColumnPixels turns it into 64 pixels: 8.43 × 7 + 0.5 truncates to
// 59, plus 5 of padding.
constexpr double kDefaultColumnWidth = 8.43;
// Default row height in points; RowPixels turns it into 20 pixels, and the worksheet's
// defaultRowHeight of 15 repeats it.
constexpr double kDefaultRowPoints = 15;
// The largest sizes a spreadsheet shows; larger ones (and NaN) are brought to these bounds.
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowPoints = 409;

// Zero, negative and NaN widths all become 0 (NaN fails the comparison), which AppendColumns
// writes as a hidden column; widths above 255 become 255.
double ColumnWidth(double width) {
    return width > 0 ? std::min(width, kMaxColumnWidth) : 0;
}

// The row-height counterpart of ColumnWidth: NaN or non-positive gives 0, anything above 409
// points gives 409.
double RowPoints(double points) {
    return points > 0 ? std::min(points, kMaxRowPoints) : 0;
}

// True when the text starts or ends with a space, tab or line break; Part then marks the item
// xml:space="preserve" so readers keep that whitespace. Empty text needs no mark.
bool NeedsPreserve(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

std::string CellWhere(const Sheet& sheet, int row, int column) {
    return "cell " + CellName(row, column) + " of sheet \"" + sheet.Name() + "\"";
}

// The width a file stores for a column `width` characters wide: the pixels the column takes
// (the characters and the padding) in character units, to 1/256.
double StoredWidth(double width) {
    width = ColumnWidth(width);
    if (width <= 0)
        return 0;
    // Below one character there is no padding and 12 pixels make one character: 0.5 gives 6
    // pixels, stored back as exactly 0.5.
    if (width < 1) {
        const int pixels = static_cast<int>(width * (kDigitPixels + 5) + 0.5);
        return std::floor(pixels * 256.0 / (kDigitPixels + 5)) / 256;
    }
    // From one character up, 7 pixels a character plus 5 of padding, then back to characters
    // rounded down to 1/256: width 10 gives 75 pixels, 75 × 256 / 7 = 2742.86, floored to 2742,
    // stored as 10.7109375. ColumnPixels uses the same pixel steps, so charts line up with the
    // stored widths.
    const int pixels = static_cast<int>(width * kDigitPixels + 0.5) + 5;
    return std::floor(pixels * 256.0 / kDigitPixels) / 256;
}

// A cell that a merged range gives its first cell's style, unless it holds something of its own.
struct MergeBlank {
    int Row = 0;
    int Column = 0;
    int Style = 0;
    // Orders by row, then column, the order sheet data is written in; Style takes no part in the
    // comparison.
    bool operator<(const MergeBlank& other) const {
        return Row != other.Row ? Row < other.Row : Column < other.Column;
    }
};

// The merged ranges a reader accepts: corners in order and inside the sheet, more than one cell.
std::vector<CellRange> Merges(const Sheet& sheet) {
    std::vector<CellRange> merges;
    merges.reserve(sheet.Merges().size());
    for (CellRange range : sheet.Merges()) {
        // Corners given the wrong way round are swapped before clamping, so rows 5 to 3 become 3
        // to 5.
        if (range.FirstRow > range.LastRow)
            std::swap(range.FirstRow, range.LastRow);
        if (range.FirstColumn > range.LastColumn)
            std::swap(range.FirstColumn, range.LastColumn);
        // Clamping keeps each corner inside the sheet; a range lying wholly past the last row
        // collapses onto that row.
        range.FirstRow = std::clamp(range.FirstRow, 1, kMaxRows);
        range.LastRow = std::clamp(range.LastRow, 1, kMaxRows);
        range.FirstColumn = std::clamp(range.FirstColumn, 1, kMaxColumns);
        range.LastColumn = std::clamp(range.LastColumn, 1, kMaxColumns);
        // Single-cell ranges, whether given so or collapsed by clamping, are dropped here and
        // never reach mergeCells.
        if (range.FirstRow != range.LastRow || range.FirstColumn != range.LastColumn)
            merges.push_back(range);
    }
    return merges;
}

// Lists every cell of each merged range whose top-left cell carries a positive style, the top-left
// cell included, so the whole area shows that style; a range whose first cell is missing or
// unstyled adds nothing. A 10 by 20 range adds 200 entries.
std::vector<MergeBlank> MergeBlanks(const Sheet& sheet, const std::vector<CellRange>& merges) {
    std::vector<MergeBlank> blanks;
    for (const CellRange& range : merges) {
        const SheetCell* first = sheet.Find(range.FirstRow, range.FirstColumn);
        const int style = first != nullptr ? first->Style : 0;
        if (style <= 0)
            continue;
        for (int r = range.FirstRow; r <= range.LastRow; ++r)
            for (int c = range.FirstColumn; c <= range.LastColumn; ++c)
                blanks.push_back({r, c, style});
    }
    // Sorted by row then column so WorksheetPart can walk them in step with the rows and their
    // cells.
    std::sort(blanks.begin(), blanks.end());
    return blanks;
}

// Every writer leaves the r attribute's value open; this closes it with a quote and adds s only
// for an index from 1 to styleCount - 1, so style 0, negative and out-of-range indexes all leave
// the cell on format 0.
void AppendStyle(std::string& out, int style, std::size_t styleCount) {
    if (style > 0 && static_cast<std::size_t>(style) < styleCount) {
        out += "\" s=\"";
        AppendInt(out, style);
    }
}

void AppendCellXml(std::string& out, const SheetContext& context, int row, int column,
                   const SheetCell& cell) {
    // Writes the element's start up to the still-open r or s value; every piece written after it
    // begins with a quote that closes that value.
    const auto open = [&] {
        out += "<c r=\"";
        AppendCell(out, row, column);
        AppendStyle(out, cell.Style, context.styleCount);
    };
    const auto value = [&](double number) {
        if (std::isfinite(number)) {
            out += "\"><v>";
            AppendNumber(out, number);
        } else {
            out += "\" t=\"e\"><v>#NUM!";
        }
        out += "</v></c>";
    };
    switch (cell.Type) {
    case SheetCell::Kind::Number:
        open();
        value(cell.Value);
        return;
    case SheetCell::Kind::Formula: {
        open();
        // The leading '=' is dropped because the file stores the formula without it: "=SUM(A1:A3)"
        // is written as SUM(A1:A3).
        std::string_view formula = cell.Text;
        if (!formula.empty() && formula.front() == '=')
            formula.remove_prefix(1);
        // A non-finite cached result cannot be written as a number, so the cell is typed as an
        // error holding #NUM! while keeping its formula.
        if (!std::isfinite(cell.Value)) {
            out += "\" t=\"e\"><f>";
            AppendXml(out, formula);
            out += "</f><v>#NUM!</v></c>";
            return;
        }
        out += "\"><f>";
        AppendXml(out, formula);
        out += "</f><v>";
        AppendNumber(out, cell.Value);
        out += "</v></c>";
        return;
    }
    case SheetCell::Kind::Text:
        if (!cell.Text.empty()) {
            // The byte size is checked first so Utf16Length only runs for texts whose bytes
            // already exceed the limit; the limit itself is compared with the UTF-16 length.
            if (cell.Text.size() > kMaxCellText && Utf16Length(cell.Text) > kMaxCellText)
                throw OfficeError(OfficeErrorKind::Workbook, CellWhere(context.sheet, row, column) +
                                                                 ": the text is longer than " +
                                                                 "32,767 characters, the most a cell holds");
            open();
            out += "\" t=\"s\"><v>";
            // Add returns the same index for repeated text and keeps only a view of cell.Text, so
            // the sheet must outlive the call to SharedStrings::Part.
            AppendInt(out, context.strings.Add(cell.Text));
            out += "</v></c>";
            return;
        }
        // Empty text is treated as a blank, so it appears only when it carries a usable style.
        [[fallthrough]];
    case SheetCell::Kind::Blank:
        if (cell.Style > 0 && static_cast<std::size_t>(cell.Style) < context.styleCount) {
            open();
            out += "\"/>";
        }
        return;
    }
}

void AppendPane(std::string& out, const Sheet& sheet) {
    const auto frozen = sheet.Frozen();
    if (!frozen)
        return;
    // Frozen gives the 1-based first row and column of the scrolling area; one less of each is the
    // count frozen. Frozen (3, 2) gives ySplit 2, xSplit 1 and a top-left cell at row 3, column 2;
    // (1, 1) writes no pane.
    const int rows = std::clamp(frozen->first, 1, kMaxRows) - 1;
    const int columns = std::clamp(frozen->second, 1, kMaxColumns) - 1;
    if (rows == 0 && columns == 0)
        return;
    out += "<pane";
    if (columns > 0) {
        out += " xSplit=\"";
        AppendInt(out, columns);
        out += '"';
    }
    if (rows > 0) {
        out += " ySplit=\"";
        AppendInt(out, rows);
        out += '"';
    }
    out += " topLeftCell=\"";
    AppendCell(out, rows + 1, columns + 1);
    // With rows and columns both frozen there are three fixed panes, each given a selection at its
    // first cell, and the bottom-right one scrolls; with one split only, its lower or right pane
    // is the active one.
    if (rows > 0 && columns > 0) {
        out += "\" activePane=\"bottomRight\" state=\"frozen\"/><selection pane=\"topRight\" activeCell=\"";
        AppendCell(out, 1, columns + 1);
        out += "\" sqref=\"";
        AppendCell(out, 1, columns + 1);
        out += "\"/><selection pane=\"bottomLeft\" activeCell=\"";
        AppendCell(out, rows + 1, 1);
        out += "\" sqref=\"";
        AppendCell(out, rows + 1, 1);
        out += "\"/><selection pane=\"bottomRight\"/>";
    } else if (rows > 0) {
        out += "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\"/>";
    } else {
        out += "\" activePane=\"topRight\" state=\"frozen\"/><selection pane=\"topRight\"/>";
    }
}

void AppendColumns(std::string& out, const Sheet& sheet) {
    const auto& widths = sheet.ColumnWidths();
    if (widths.empty())
        return;
    out += "<cols>";
    // Runs of columns with equal width, each following the last by one, become one col element:
    // width 10 at columns 2, 3 and 4 and 12 at 5 give min 2 max 4, then min 5 max 5.
    for (auto it = widths.begin(); it != widths.end();) {
        const int first = it->first;
        int last = first;
        const double width = it->second;
        auto next = std::next(it);
        while (next != widths.end() && next->first == last + 1 && next->second == width) {
            last = next->first;
            ++next;
        }
        // A run reaching outside columns 1 to kMaxColumns is skipped whole, not trimmed.
        if (first >= 1 && last <= kMaxColumns) {
            out += "<col min=\"";
            AppendInt(out, first);
            out += "\" max=\"";
            AppendInt(out, last);
            out += "\" width=\"";
            AppendNumber(out, StoredWidth(width));
            // A width that clamps to 0 (zero, negative or NaN) stores width 0 and marks the
            // columns hidden.
            out += ColumnWidth(width) <= 0 ? "\" hidden=\"1\" customWidth=\"1\"/>" : "\" customWidth=\"1\"/>";
        }
        it = next;
    }
    out += "</cols>";
}

} // namespace

std::string SharedStrings::Part() const {
    std::string out;
    std::size_t bytes = 0;
    // Reserves the text bytes plus 16 per item for its tags and 256 for the root; escaping can
    // still make the string grow.
    for (const std::string_view text : order_)
        bytes += text.size() + 16;
    out.reserve(bytes + 256);
    out += kDeclaration;
    out += "<sst xmlns=\"";
    out += kMainNs;
    out += "\" count=\"";
    // count is every Add call, uniqueCount the distinct texts: adding "a", "b", "a" gives indexes
    // 0, 1, 0, count 3 and uniqueCount 2.
    AppendInt(out, static_cast<long long>(uses_));
    out += "\" uniqueCount=\"";
    AppendInt(out, static_cast<long long>(order_.size()));
    out += "\">";
    for (const std::string_view text : order_) {
        out += NeedsPreserve(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        AppendCellText(out, text);
        out += "</t></si>";
    }
    out += "</sst>";
    return out;
}

int ColumnPixels(const Sheet& sheet, int column) {
    const auto it = sheet.ColumnWidths().find(column);
    // A column without its own width uses the 8.43 default, which gives 64 pixels.
    const double width = it == sheet.ColumnWidths().end() ? kDefaultColumnWidth : ColumnWidth(it->second);
    if (width <= 0)
        return 0;
    // Under one character 12 pixels make one character and no padding is added: 0.5 gives 6
    // pixels.
    if (width < 1)
        return static_cast<int>(width * (kDigitPixels + 5) + 0.5);
    return static_cast<int>(width * kDigitPixels + 0.5) + 5;
}

double RowPixels(const Sheet& sheet, int row) {
    const auto it = sheet.RowHeights().find(row);
    // Points become pixels by 4/3 (96 pixels to 72 points an inch): the default 15 points gives 20
    // pixels, the 409-point cap 545.33.
    return (it == sheet.RowHeights().end() ? kDefaultRowPoints : RowPoints(it->second)) * 4 / 3;
}

std::string WorksheetPart(const SheetContext& context) {
    const Sheet& sheet = context.sheet;
    const std::vector<CellRange> merges = Merges(sheet);
    const std::vector<MergeBlank> blanks = MergeBlanks(sheet, merges);
    const std::vector<SheetRow>& rows = sheet.Rows();

    std::string out;
    // The estimate counts 40 bytes per cell plus formula text and 24 per merge blank; it only
    // presizes the buffer.
    std::size_t estimate = 1024 + blanks.size() * 24;
    for (const SheetRow& row : rows)
        for (const SheetRow::Entry& entry : row.Cells)
            estimate += 40 + (entry.Cell.Type == SheetCell::Kind::Formula ? entry.Cell.Text.size() : 0);
    out.reserve(estimate);
    out += kDeclaration;
    out += "<worksheet xmlns=\"";
    out += kMainNs;
    out += "\" xmlns:r=\"";
    out += kOfficeRelNs;
    out += "\"><sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><dimension ref=\"";
    {
        // The dimension spans every written cell and merge blank. Start values lie past any real
        // row or column so the first one seen replaces them; each row's front and back cells are
        // taken as its least and greatest column, which relies on every row holding cells ordered
        // by column.
        int firstRow = kMaxRows + 1, lastRow = 0, firstColumn = kMaxColumns + 1, lastColumn = 0;
        for (const SheetRow& row : rows) {
            firstRow = std::min(firstRow, row.Row);
            lastRow = std::max(lastRow, row.Row);
            firstColumn = std::min(firstColumn, row.Cells.front().Column);
            lastColumn = std::max(lastColumn, row.Cells.back().Column);
        }
        for (const MergeBlank& blank : blanks) {
            firstRow = std::min(firstRow, blank.Row);
            lastRow = std::max(lastRow, blank.Row);
            firstColumn = std::min(firstColumn, blank.Column);
            lastColumn = std::max(lastColumn, blank.Column);
        }
        // lastRow stays 0 only when there are neither rows nor blanks, and the empty sheet reports
        // A1; one cell gives just its name, a larger area first:last.
        if (lastRow == 0) {
            out += "A1";
        } else {
            AppendCell(out, firstRow, firstColumn);
            if (firstRow != lastRow || firstColumn != lastColumn) {
                out += ':';
                AppendCell(out, lastRow, lastColumn);
            }
        }
    }
    out += context.active ? "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                          : "\"/><sheetViews><sheetView workbookViewId=\"0\">";
    AppendPane(out, sheet);
    out += "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    AppendColumns(out, sheet);

    // Rows come from three sorted sources: the written cells, the merged ranges' blanks and the
    // rows given a height.
    out += "<sheetData>";
    const auto& heights = sheet.RowHeights();
    auto rowIt = rows.begin();
    auto blankIt = blanks.begin();
    // Starting at 1 skips heights given for rows below 1; heights past kMaxRows count as absent
    // below.
    auto heightIt = heights.lower_bound(1);
    // kNone lies past any valid row, so it marks an exhausted source, and the loop ends once all
    // three sources give it.
    constexpr int kNone = kMaxRows + 1;
    for (;;) {
        // The next row is the smallest any source still holds; a row found in several sources is
        // written once, with its height, cells and blanks together.
        const int next = std::min(
            {rowIt != rows.end() ? rowIt->Row : kNone, blankIt != blanks.end() ? blankIt->Row : kNone,
             heightIt != heights.end() && heightIt->first <= kMaxRows ? heightIt->first : kNone});
        if (next == kNone)
            break;
        out += "<row r=\"";
        AppendInt(out, next);
        out += '"';
        // customHeight makes readers keep the clamped height instead of fitting the row to its
        // content.
        if (heightIt != heights.end() && heightIt->first == next) {
            out += " ht=\"";
            AppendNumber(out, RowPoints(heightIt->second));
            out += "\" customHeight=\"1\"";
            ++heightIt;
        }
        // open marks where '>' goes; if no cell follows, the '>' is cut off and the row closes
        // itself, as for a row that only has a height.
        const std::size_t open = out.size();
        out += '>';
        const std::size_t empty = out.size();
        // Without a written row for this number both cell iterators are equal, so only this row's
        // blanks are walked.
        const SheetRow* row = rowIt != rows.end() && rowIt->Row == next ? &*rowIt : nullptr;
        auto cellIt = row != nullptr ? row->Cells.begin() : std::vector<SheetRow::Entry>::const_iterator{};
        const auto cellEnd = row != nullptr ? row->Cells.end() : cellIt;
        while (cellIt != cellEnd || (blankIt != blanks.end() && blankIt->Row == next)) {
            const bool blankHere = blankIt != blanks.end() && blankIt->Row == next;
            // Cells and blanks are merged by column; a cell goes first when its column is lower or
            // equal.
            if (cellIt != cellEnd && (!blankHere || cellIt->Column <= blankIt->Column)) {
                if (blankHere && cellIt->Column == blankIt->Column)
                    ++blankIt; // the cell's own content and style win
                AppendCellXml(out, context, next, cellIt->Column, cellIt->Cell);
                ++cellIt;
            } else {
                out += "<c r=\"";
                AppendCell(out, next, blankIt->Column);
                AppendStyle(out, blankIt->Style, context.styleCount);
                out += "\"/>";
                ++blankIt;
            }
        }
        if (out.size() == empty) {
            out.resize(open);
            out += "/>";
        } else {
            out += "</row>";
        }
        // rowIt moves on only when its row was written here; this row's blanks were all consumed
        // by the loop above.
        if (row != nullptr)
            ++rowIt;
    }
    out += "</sheetData>";

    if (!merges.empty()) {
        out += "<mergeCells count=\"";
        AppendInt(out, static_cast<long long>(merges.size()));
        out += "\">";
        for (const CellRange& range : merges) {
            out += "<mergeCell ref=\"";
            AppendCell(out, range.FirstRow, range.FirstColumn);
            out += ':';
            AppendCell(out, range.LastRow, range.LastColumn);
            out += "\"/>";
        }
        out += "</mergeCells>";
    }
    // fitToHeight 0, with fitToPage set in sheetPr, prints one page wide and as many pages tall as
    // needed.
    out +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "<pageSetup paperSize=\"9\" fitToHeight=\"0\" orientation=\"";
    out += sheet.Landscape() ? "landscape" : "portrait";
    out += "\"/>";
    // The drawing is referred to as rId1, so it must be this sheet's first relationship.
    if (context.drawing)
        out += "<drawing r:id=\"rId1\"/>";
    out += "</worksheet>";
    return out;
}

} // namespace zova::office::xlsx
