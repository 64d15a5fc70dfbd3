#pragma once
// A workbook held in memory: sheets of cells (numbers, texts, formulas with their results), cell
// styles, column widths, frozen headings and bar charts. Filling one needs no file, so what a
// routine writes can be checked cell by cell; SaveSpreadsheet writes it as .xlsx through
// libxlsxwriter. Rows and columns are 1-based, as a spreadsheet user counts them.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zova::office {

enum class HorizontalAlign : std::uint8_t { General, Left, Center, Right };

inline constexpr std::uint32_t kNoFill = 0xFFFFFFFFu;

struct CellStyle {
    bool Bold = false;
    bool Italic = false;
    bool Wrap = false;
    bool Border = false;
    bool Top = false; // vertical alignment at the top instead of the bottom
    HorizontalAlign Align = HorizontalAlign::General;
    std::string NumberFormat;     // Excel's format code; empty for General
    std::uint32_t Fill = kNoFill; // 0xRRGGBB
    double FontSize = 0;          // points; 0 keeps the workbook's default
    bool operator==(const CellStyle&) const = default;
};

struct SheetCell {
    enum class Kind : std::uint8_t { Number, Text, Formula, Blank };
    Kind Type = Kind::Blank;
    double Value = 0; // the number, or the formula's result
    std::string Text; // the text, or the formula ("=SUM(E6:P6)")
    int Style = 0;    // index into Spreadsheet::Styles(); 0 is the default
};

// A Gantt chart: a horizontal stacked bar chart whose first series (the start offsets) is
// invisible, so that only the second (the lengths) shows as bars.
struct GanttChart {
    int FirstRow = 0;
    int LastRow = 0;
    int LabelColumn = 0;
    int StartColumn = 0;
    int LengthColumn = 0;
    std::string Title;
    std::string StartName;
    std::string LengthName;
    int AnchorRow = 1;
    int AnchorColumn = 1;
    double XScale = 1;
    double YScale = 1;
    std::uint32_t BarColor = 0x4472C4;
    std::optional<double> ValueMin; // bounds of the value axis
    std::optional<double> ValueMax;
};

struct CellRange {
    int FirstRow = 0;
    int FirstColumn = 0;
    int LastRow = 0;
    int LastColumn = 0;
};

class Sheet {
public:
    explicit Sheet(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    void SetNumber(int row, int column, double value, int style = 0);
    void SetText(int row, int column, std::string text, int style = 0);
    void SetFormula(int row, int column, std::string formula, double result, int style = 0);
    // Gives the cell a style, keeping what it holds (an empty cell stays blank).
    void SetStyle(int row, int column, int style);
    // The cell, or nullptr when nothing was written there.
    const SheetCell* Find(int row, int column) const;
    // Cells by (row, column), in row order.
    const std::map<std::pair<int, int>, SheetCell>& Cells() const { return cells_; }

    // Width in characters of the default font.
    void SetColumnWidth(int firstColumn, int lastColumn, double width);
    void SetRowHeight(int row, double points);
    // The first row and column that scroll; those above and left stay in view.
    void Freeze(int row, int column) { freeze_ = {row, column}; }
    // The text of a merged range is that of its first cell.
    void Merge(const CellRange& range) { merges_.push_back(range); }
    void AddChart(GanttChart chart) { charts_.push_back(std::move(chart)); }
    void SetLandscape() { landscape_ = true; }
    // Printing: A4, the sheet's columns fitted to the page width, and rows first..last repeated at
    // the top of every page.
    void RepeatRowsWhenPrinted(int firstRow, int lastRow) { repeatRows_ = {firstRow, lastRow}; }

    const std::map<int, double>& ColumnWidths() const { return widths_; }
    const std::map<int, double>& RowHeights() const { return heights_; }
    std::optional<std::pair<int, int>> Frozen() const { return freeze_; }
    const std::vector<CellRange>& Merges() const { return merges_; }
    const std::vector<GanttChart>& Charts() const { return charts_; }
    bool Landscape() const { return landscape_; }
    std::optional<std::pair<int, int>> RepeatedRows() const { return repeatRows_; }

private:
    SheetCell& At(int row, int column);
    std::string name_;
    std::map<std::pair<int, int>, SheetCell> cells_;
    std::map<int, double> widths_;
    std::map<int, double> heights_;
    std::optional<std::pair<int, int>> freeze_;
    std::vector<CellRange> merges_;
    std::vector<GanttChart> charts_;
    bool landscape_ = false;
    std::optional<std::pair<int, int>> repeatRows_;
};

class Spreadsheet {
public:
    Spreadsheet();
    // A new sheet after the others; the reference stays valid while the spreadsheet lives.
    Sheet& AddSheet(std::string name);
    Sheet* FindSheet(std::string_view name);
    const Sheet* FindSheet(std::string_view name) const;
    std::deque<Sheet>& Sheets() { return sheets_; }
    const std::deque<Sheet>& Sheets() const { return sheets_; }

    // The index of a style equal to `style`, added when new.
    int Style(const CellStyle& style);
    const std::vector<CellStyle>& Styles() const { return styles_; }

    // The sheet shown when the file is opened (0-based index).
    void SetActiveSheet(int index) { active_ = index; }
    int ActiveSheet() const { return active_; }

private:
    std::deque<Sheet> sheets_;
    std::vector<CellStyle> styles_;
    int active_ = 0;
};

// "A", "Z", "AA" for columns 1, 26, 27; "B5" for row 5, column 2.
std::string ColumnName(int column);
std::string CellName(int row, int column);
// "B5:D7"
std::string RangeName(int firstRow, int firstColumn, int lastRow, int lastColumn);

// Writes the spreadsheet as .xlsx (temporary file, then rename). Throws OfficeError.
void SaveSpreadsheet(const Spreadsheet& spreadsheet, const std::filesystem::path& path);

// A cell as an .xlsx file stores it: its value (for a formula, the stored result) and its formula.
struct StoredCell {
    bool IsText = false;
    double Number = 0;
    std::string Text;
    std::string Formula; // without the leading "="; empty for a plain value
};
using StoredSheet = std::map<std::pair<int, int>, StoredCell>;

// The cells of every sheet of an .xlsx package, by sheet name. Throws OfficeError when the bytes
// are not a readable workbook.
std::map<std::string, StoredSheet> ReadSpreadsheetCells(std::string_view xlsx);

} // namespace zova::office
