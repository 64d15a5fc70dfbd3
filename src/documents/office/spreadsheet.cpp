/*
 * Holds a workbook in memory and reads the cells of a saved one back. A Sheet keeps its rows
 * sorted by row number and each row's cells sorted by column. At finds or inserts a cell, every
 * setter goes through it, and count_ grows by one per new cell. Spreadsheet owns the sheets,
 * checks each name as it is added, and keeps a list of distinct cell styles whose index a cell
 * stores. ReadSpreadsheetCells opens an xlsx through Package, resolves shared strings and sheet
 * parts by relationship, and maps each sheet name to its cells by (row, column).
 */
#include "documents/office/spreadsheet.h"

#include "documents/office/office_error.h"
#include "documents/office/package.h"
#include "documents/office/xlsx_xml.h"
#include "documents/office/xml_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace zova::office {

// ---- the model -----------------------------------------------------------------------------------

namespace {

// Only ASCII letters fold; other bytes, including every byte of a multi-byte UTF-8 character,
// compare as they are.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Same length and an ASCII case-insensitive match: "Data" and "DATA" are the same name, but names
// that differ only in the case of a non-ASCII letter are not.
bool SameSheetName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

} // namespace

namespace {

// The row `row` of sorted rows, or where it belongs. Rows are mostly consecutive, so the row's
// distance from the first is tried before a search.
template <typename Rows> auto FindRow(Rows& rows, int row) {
    if (!rows.empty()) {
        // With rows 3, 4, 5, 7, row 5 gives guess 2, a hit; row 7 gives guess 4, past the end, so
        // the search runs. A row below the first wraps the unsigned subtraction to a huge guess,
        // which fails the size check.
        const auto guess = static_cast<std::size_t>(row) - static_cast<std::size_t>(rows.front().Row);
        if (guess < rows.size() && rows[guess].Row == row)
            return rows.begin() + static_cast<std::ptrdiff_t>(guess);
    }
    // lower_bound returns the first row not below `row`, or end(); callers compare its Row before
    // using it.
    return std::lower_bound(rows.begin(), rows.end(), row,
                            [](const SheetRow& r, int wanted) { return r.Row < wanted; });
}

// Works like FindRow, with the column's distance from the first cell as the guess.
template <typename Cells> auto FindColumn(Cells& cells, int column) {
    if (!cells.empty()) {
        const auto guess = static_cast<std::size_t>(column) - static_cast<std::size_t>(cells.front().Column);
        if (guess < cells.size() && cells[guess].Column == column)
            return cells.begin() + static_cast<std::ptrdiff_t>(guess);
    }
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const SheetRow::Entry& e, int wanted) { return e.Column < wanted; });
}

} // namespace

SheetCell& Sheet::At(int row, int column) {
    // Rows and columns are 1-based and bounded by kMaxRows and kMaxColumns; a cell outside that
    // range throws before any row is created.
    if (row < 1 || column < 1 || row > kMaxRows || column > kMaxColumns)
        throw OfficeError(OfficeErrorKind::Workbook, "cell (" + std::to_string(row) + ", " +
                                                         std::to_string(column) + ") of sheet \"" + name_ +
                                                         "\" is outside the sheet");
    auto rowIt = rows_.end();
    // A row beyond the last is appended without a search, which is the common case when rows are
    // written in increasing order.
    if (rows_.empty() || rows_.back().Row < row) {
        // A new row is usually as wide as the one before it.
        const std::size_t width = rows_.empty() ? 0 : rows_.back().Cells.size();
        rowIt = rows_.insert(rows_.end(), SheetRow{row, {}});
        rowIt->Cells.reserve(width);
    } else {
        // Otherwise the row is found or inserted at its sorted place, which keeps rows_ sorted for
        // FindRow.
        rowIt = FindRow(rows_, row);
        if (rowIt->Row != row)
            rowIt = rows_.insert(rowIt, SheetRow{row, {}});
    }
    std::vector<SheetRow::Entry>& cells = rowIt->Cells;
    // The same append fast path for columns; count_ rises only when a cell is created, never when
    // an existing one is returned.
    if (cells.empty() || cells.back().Column < column) {
        ++count_;
        // Cells is a vector, so a later call that adds a cell to this row may move the cell this
        // reference points to.
        return cells.emplace_back(SheetRow::Entry{column, {}}).Cell;
    }
    auto cellIt = FindColumn(cells, column);
    if (cellIt->Column != column) {
        ++count_;
        cellIt = cells.insert(cellIt, SheetRow::Entry{column, {}});
    }
    return cellIt->Cell;
}

// The three setters each overwrite Type, Value, Text and Style, so changing a cell's kind leaves
// nothing of its old value.
void Sheet::SetNumber(int row, int column, double value, int style) {
    SheetCell& cell = At(row, column);
    cell.Type = SheetCell::Kind::Number;
    cell.Value = value;
    cell.Text.clear();
    cell.Style = style;
}

void Sheet::SetText(int row, int column, std::string text, int style) {
    SheetCell& cell = At(row, column);
    cell.Type = SheetCell::Kind::Text;
    cell.Value = 0;
    cell.Text = ValidUtf8(std::move(text));
    cell.Style = style;
}

// A formula cell keeps the formula in Text and its cached result in Value.
void Sheet::SetFormula(int row, int column, std::string formula, double result, int style) {
    SheetCell& cell = At(row, column);
    cell.Type = SheetCell::Kind::Formula;
    cell.Value = result;
    cell.Text = ValidUtf8(std::move(formula));
    cell.Style = style;
}

// Goes through At, so styling a cell that does not exist creates it and counts it.
void Sheet::SetStyle(int row, int column, int style) {
    At(row, column).Style = style;
}

// Unlike At, this never inserts: a missing row or column returns nullptr, and so does an empty
// sheet.
const SheetCell* Sheet::Find(int row, int column) const {
    const auto rowIt = FindRow(rows_, row);
    if (rowIt == rows_.end() || rowIt->Row != row)
        return nullptr;
    const auto cellIt = FindColumn(rowIt->Cells, column);
    return cellIt == rowIt->Cells.end() || cellIt->Column != column ? nullptr : &cellIt->Cell;
}

// One entry per column in widths_; a range with first > last stores nothing.
void Sheet::SetColumnWidth(int firstColumn, int lastColumn, double width) {
    for (int c = firstColumn; c <= lastColumn; ++c)
        widths_[c] = width;
}

void Sheet::SetRowHeight(int row, double points) {
    heights_[row] = points;
}

// styles_ starts with one default CellStyle, so style index 0 exists before any call to Style.
Spreadsheet::Spreadsheet() : styles_(1) {}

Sheet& Spreadsheet::AddSheet(std::string name) {
    // Each failed check throws at once, and the name in the message is passed through
    // SanitizeXmlText.
    const auto refuse = [&](const std::string& why) {
        throw OfficeError(OfficeErrorKind::Workbook, "sheet name \"" + SanitizeXmlText(name) + "\" " + why);
    };
    if (name.empty())
        refuse("is empty");
    // If ValidUtf8 changes the name, the name held invalid UTF-8.
    if (ValidUtf8(name) != name)
        refuse("is not valid UTF-8");
    if (xlsx::Utf16Length(name) > 31)
        refuse("is longer than 31 characters");
    // Checked byte by byte; every byte of a multi-byte UTF-8 character is 0x80 or above, so only
    // ASCII characters can fail these two tests.
    for (const char c : name) {
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos)
            refuse("holds one of the characters []:*?/\\");
        if (static_cast<unsigned char>(c) < 0x20)
            refuse("holds a control character");
    }
    if (name.front() == '\'' || name.back() == '\'')
        refuse("starts or ends with an apostrophe");
    // Duplicates are found ignoring ASCII case, but FindSheet matches exactly: after "data" is
    // added, "Data" is refused, yet FindSheet("Data") still returns nullptr.
    for (const Sheet& sheet : sheets_)
        if (SameSheetName(sheet.Name(), name))
            refuse("is already in use");
    // The name is moved only here, after every check has read it.
    return sheets_.emplace_back(std::move(name));
}

Sheet* Spreadsheet::FindSheet(std::string_view name) {
    for (Sheet& sheet : sheets_)
        if (sheet.Name() == name)
            return &sheet;
    return nullptr;
}

const Sheet* Spreadsheet::FindSheet(std::string_view name) const {
    for (const Sheet& sheet : sheets_)
        if (sheet.Name() == name)
            return &sheet;
    return nullptr;
}

// Linear search for an equal style, so each distinct style is stored once and keeps the index it
// was first given; a new style gets the next index.
int Spreadsheet::Style(const CellStyle& style) {
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == style)
            return static_cast<int>(i);
    styles_.push_back(style);
    return static_cast<int>(styles_.size() - 1);
}

// Bijective base 26: column 28 gives (27 % 26) = 1, 'B', then c = 27 / 26 = 1 gives 'A', so "AB";
// column 26 gives "Z". Zero or a negative column gives an empty string.
std::string ColumnName(int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

std::string CellName(int row, int column) {
    return ColumnName(column) + std::to_string(row);
}

// RangeName(1, 1, 3, 2) is "A1:B3".
std::string RangeName(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return CellName(firstRow, firstColumn) + ":" + CellName(lastRow, lastColumn);
}

// Always quotes, and doubles each apostrophe: O'Brien becomes 'O''Brien'.
std::string QuotedSheetName(std::string_view name) {
    std::string quoted = "'";
    for (const char c : name) {
        quoted += c;
        if (c == '\'')
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// ---- reading back --------------------------------------------------------------------------------

namespace {

constexpr std::string_view kSharedStringsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of an escape "_xHHHH_" at text[i], or -1 when there is none.
int EscapedUnit(std::string_view text, std::size_t i) {
    // Needs seven characters: '_', 'x', four hex digits of either case, '_'.
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
        return -1;
    int unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = HexDigit(text[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Undoes the escapes of characters XML cannot hold: "_x0001_" is U+0001, a pair of escaped
// surrogates one character, and "_x005F_" the underscore that keeps a literal "_x0041_" as it was.
std::string DecodeEscapes(std::string_view text) {
    // Text without an underscore cannot hold an escape and is returned as it is.
    if (text.find('_') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int unit = EscapedUnit(text, i);
        // A non-escape character is copied one byte at a time, so multi-byte UTF-8 passes through
        // unchanged.
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        // The whole escape is consumed, so in "_x005F_x0041_" the rest "x0041_" no longer starts
        // with '_' and stays literal, giving "_x0041_".
        i += 7;
        auto cp = static_cast<std::uint32_t>(unit);
        // A high surrogate joins the next escape when that is a low surrogate: "_xD83D__xDE00_"
        // becomes U+1F600. A lone surrogate of either kind becomes U+FFFD, and only its own seven
        // characters are consumed.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const int low = EscapedUnit(text, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                i += 7;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// The text of a string item or inline string: its own <t> or those of its runs.
std::string AllText(pugi::xml_node node) {
    // Only direct <t> children and the <t> inside <r> runs are joined; other children are skipped.
    std::string text;
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "t")
            text += child.text().get();
        else if (name == "r")
            text += AllText(child);
    }
    return text;
}

// "B5" -> (5, 2); (0, 0) when the reference is not a cell name.
std::pair<int, int> ParseCellName(std::string_view name) {
    // Only upper-case letters count toward the column: "AA10" gives (10, 27). "$B$5" and "b5" give
    // (0, 0), because the digits must run to the end and the column must not be zero.
    int column = 0;
    std::size_t i = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z')
        column = column * 26 + (name[i++] - 'A' + 1);
    int row = 0;
    const auto [end, error] = std::from_chars(name.data() + i, name.data() + name.size(), row);
    if (error != std::errc{} || end != name.data() + name.size() || column == 0)
        return {0, 0};
    return {row, column};
}

// Parse errors are ignored: empty or non-numeric text gives 0.
double ParseStoredNumber(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::map<std::string, StoredSheet> ReadSpreadsheetCells(std::string_view xlsx) {
    // Per Package's own contract, FromBytes throws when the bytes are not a readable zip archive.
    Package package = Package::FromBytes(std::string(xlsx));
    // The workbook is looked for at this fixed name, not found through the package relationships.
    const std::string workbookPart = "xl/workbook.xml";
    if (!package.HasPart(workbookPart))
        throw OfficeError(OfficeErrorKind::MissingPart, "the package holds no workbook");
    std::vector<std::string> shared;
    // Shared strings are optional. The i-th <si> is string index i, so every <si> is pushed, even
    // when its text is empty.
    const std::string sharedPart = package.RelatedPart(workbookPart, kSharedStringsType);
    if (!sharedPart.empty())
        for (pugi::xml_node si : package.ReadXml(sharedPart).document_element().children("si"))
            shared.push_back(DecodeEscapes(AllText(si)));

    std::map<std::string, StoredSheet> result;
    for (pugi::xml_node sheet :
         package.ReadXml(workbookPart).document_element().child("sheets").children("sheet")) {
        // Each sheet's part comes from its r:id relationship on the workbook; a missing
        // relationship or part stops the whole read with an error.
        const std::string part = package.RelationshipTarget(workbookPart, sheet.attribute("r:id").value());
        if (part.empty() || !package.HasPart(part))
            throw OfficeError(OfficeErrorKind::MissingPart,
                              std::string("sheet \"") + sheet.attribute("name").value() + "\" has no part");
        // Keyed by the sheet's name attribute; operator[] creates an empty StoredSheet, so a sheet
        // without cells still appears in the result.
        StoredSheet& cells = result[sheet.attribute("name").value()];
        for (pugi::xml_node row :
             package.ReadXml(part).document_element().child("sheetData").children("row")) {
            for (pugi::xml_node c : row.children("c")) {
                // Cells whose r attribute is absent or not a cell name are skipped.
                const auto where = ParseCellName(c.attribute("r").value());
                if (where.first == 0)
                    continue;
                StoredCell cell;
                cell.Formula = c.child("f").text().get();
                const std::string_view type = c.attribute("t").value();
                const std::string_view value = c.child("v").text().get();
                // A shared-string index past the end of the list leaves a text cell with empty
                // Text instead of failing.
                if (type == "s") {
                    cell.IsText = true;
                    const auto index = static_cast<std::size_t>(ParseStoredNumber(value));
                    if (index < shared.size())
                        cell.Text = shared[index];
                } else if (type == "str" || type == "e") {
                    cell.IsText = true;
                    cell.Text = DecodeEscapes(value);
                } else if (type == "inlineStr") {
                    cell.IsText = true;
                    cell.Text = DecodeEscapes(AllText(c.child("is")));
                } else if (!value.empty()) {
                    cell.Number = ParseStoredNumber(value);
                } else if (cell.Formula.empty()) {
                    continue; // a styled blank
                }
                // A later <c> with the same reference replaces the earlier one.
                cells[where] = std::move(cell);
            }
        }
    }
    return result;
}

} // namespace zova::office
