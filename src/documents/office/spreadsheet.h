#pragma once
// A workbook held in memory: sheets of cells (numbers, texts, formulas with their results), cell
// styles, column widths, frozen headings and bar charts. Filling one needs no file, so what a
// routine writes can be checked cell by cell; SaveSpreadsheet writes it as .xlsx. Rows and columns
// are 1-based, as a spreadsheet user counts them.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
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

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
// The most characters (UTF-16 units) a cell's text may hold.
inline constexpr std::size_t kMaxCellText = 32767;

struct SheetCell {
    enum class Kind : std::uint8_t { Number, Text, Formula, Blank };
    Kind Type = Kind::Blank;
    double Value = 0; // the number, or the formula's result
    std::string Text; // the text, or the formula ("=SUM(E6:P6)")
    int Style = 0;    // index into Spreadsheet::Styles(); 0 is the default
};

// The written cells of one row, by ascending column.
struct SheetRow {
    struct Entry {
        int Column = 0;
        SheetCell Cell;
    };
    int Row = 0;
    std::vector<Entry> Cells;
};

// The written cells of a sheet in row order, each as ((row, column), cell).
class SheetCells {
public:
    using value_type = std::pair<std::pair<int, int>, const SheetCell&>;
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SheetCells::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;
        iterator() = default;
        iterator(const std::vector<SheetRow>* rows, std::size_t row, std::size_t cell)
            : rows_(rows), row_(row), cell_(cell) {}
        value_type operator*() const {
            const SheetRow& row = (*rows_)[row_];
            const SheetRow::Entry& entry = row.Cells[cell_];
            return {{row.Row, entry.Column}, entry.Cell};
        }
        iterator& operator++() {
            if (++cell_ == (*rows_)[row_].Cells.size()) {
                ++row_;
                cell_ = 0;
            }
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return row_ == other.row_ && cell_ == other.cell_; }

    private:
        const std::vector<SheetRow>* rows_ = nullptr;
        std::size_t row_ = 0;
        std::size_t cell_ = 0;
    };

    SheetCells(const std::vector<SheetRow>& rows, std::size_t count) : rows_(&rows), count_(count) {}
    iterator begin() const { return {rows_, 0, 0}; }
    iterator end() const { return {rows_, rows_->size(), 0}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    const std::vector<SheetRow>* rows_;
    std::size_t count_;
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

    // Each Set* throws OfficeError (Workbook) for a cell outside the sheet. Texts and formulas are
    // kept as given, control characters included; invalid UTF-8 becomes U+FFFD.
    void SetNumber(int row, int column, double value, int style = 0);
    void SetText(int row, int column, std::string text, int style = 0);
    void SetFormula(int row, int column, std::string formula, double result, int style = 0);
    // Gives the cell a style, keeping what it holds (an empty cell stays blank).
    void SetStyle(int row, int column, int style);
    // The cell, or nullptr when nothing was written there.
    const SheetCell* Find(int row, int column) const;
    // Cells by (row, column), in row order.
    SheetCells Cells() const { return {rows_, count_}; }
    // The rows that hold written cells, ascending.
    const std::vector<SheetRow>& Rows() const { return rows_; }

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
    // Filling goes mostly row after row and left to right, so both levels are sorted vectors that
    // grow at their ends.
    std::vector<SheetRow> rows_;
    std::size_t count_ = 0;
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
    // A new sheet after the others; the reference stays valid while the spreadsheet lives. Throws
    // OfficeError (Workbook) for a name a spreadsheet refuses: empty, longer than 31 characters,
    // holding one of []:*?/\ or a control character, starting or ending with an apostrophe, or
    // taken (letter case aside).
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
// A sheet's name as formulas and defined names refer to it: "'Financial Summary'",
// "'Bob''s sheet'".
std::string QuotedSheetName(std::string_view name);

// The spreadsheet as the bytes of an .xlsx file. Throws OfficeError (Workbook) for a text longer than
// kMaxCellText, CannotPack when the package cannot be zipped.
std::string SpreadsheetBytes(const Spreadsheet& spreadsheet);
// Writes the spreadsheet as .xlsx through the durable save (model/durable_file.h): a failure never
// leaves a half-written workbook. Throws OfficeError, or WriteError when the file cannot be written.
void SaveSpreadsheet(const Spreadsheet& spreadsheet, const std::filesystem::path& path);

// A cell as an .xlsx file stores it: its value (for a formula, the stored result) and its formula.
// Texts come decoded: "_x0001_" is the character U+0001 again.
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
