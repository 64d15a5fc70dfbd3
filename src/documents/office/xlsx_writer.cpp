// Writes a Spreadsheet as an .xlsx package. Each part's XML is generated straight into a string
// (no tree, no printf, nothing that depends on the locale) and the parts are zipped by Package.

#include "documents/office/office_error.h"
#include "documents/office/package.h"
#include "documents/office/spreadsheet.h"
#include "documents/office/xml_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <unordered_map>

namespace zova::office {
namespace {

// Each part string built in this file begins with this declaration, ahead of its root element.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kOfficeRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Ends in a slash, so a relationship type is formed by appending a short name, as in kRelTypes +
// "worksheet".
constexpr std::string_view kRelTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// AppendOverride puts this in front of a short type unless told otherwise, so
// "spreadsheetml.styles+xml" becomes
// "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml".
constexpr std::string_view kTypePrefix = "application/vnd.openxmlformats-officedocument.";

// Pixels per character of the default font (Calibri 11) and the size of a chart at scale 1, as
// spreadsheet programs lay out a sheet.
constexpr int kDigitPixels = 7;
// Used by ColumnPixels for a column with no width of its own: int(8.43 * 7 + 0.5) + 5 gives 64
// pixels.
constexpr double kDefaultColumnWidth = 8.43;
// Matches the defaultRowHeight written in each sheet; RowPixels turns it into 15 * 4 / 3 = 20
// pixels.
constexpr double kDefaultRowPoints = 15;
// FarCorner spends these pixels (times the chart's scale) across the columns and rows after the
// anchor to find the chart's far corner.
constexpr double kChartWidthPixels = 480;
constexpr double kChartHeightPixels = 288;
// Drawing offsets are in EMU: for example, 32 leftover pixels become 32 * 9525 = 304800.
constexpr double kEmuPerPixel = 9525;
// The largest sizes a spreadsheet shows; larger ones (and NaN) are brought to these bounds.
constexpr double kMaxFontPoints = 409;
// ColumnWidth, RowPoints and ChartScale clamp to these bounds; the font bound is applied in
// StylesPart.
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowPoints = 409;
constexpr double kMaxChartScale = 100;

// NaN and negative widths fail `width > 0` and give 0, which AppendColumns writes as a hidden
// column; 300 gives 255.
double ColumnWidth(double width) {
    return width > 0 ? std::min(width, kMaxColumnWidth) : 0;
}

// As with ColumnWidth, NaN and non-positive heights give 0, and 500 points gives 409.
double RowPoints(double points) {
    return points > 0 ? std::min(points, kMaxRowPoints) : 0;
}

// Unlike the width and height helpers, a zero, negative or NaN scale falls back to 1, so the chart
// keeps its default size rather than vanishing; 250 gives 100.
double ChartScale(double scale) {
    return scale > 0 ? std::min(scale, kMaxChartScale) : 1;
}

// ---- text ------------------------------------------------------------------------------------------

void AppendInt(std::string& out, long long value) {
    // 24 bytes hold any long long (at most 19 digits and a sign), so to_chars cannot run out of
    // room and result.ptr marks the end of the digits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The shortest form that reads back as the same double; the exponent as "E", which every reader
// takes. Callers keep non-finite values out: XML has no spelling for them that spreadsheets read.
void AppendNumber(std::string& out, double value) {
    // to_chars with no precision gives the shortest round-trip form, which stays well within 32
    // bytes; 1e20 comes out as "1e+20" and is rewritten to "1E+20".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (char* c = buffer; c != result.ptr; ++c)
        if (*c == 'e')
            *c = 'E';
    out.append(buffer, result.ptr);
}

// Column numbers here are 1-based and written in bijective base 26. For 28: (27 % 26) gives 'B'
// and c becomes 1, then 'A'; reversed, that is "AB". A column of 0 or less writes nothing, and the
// loop stops after four letters.
void AppendColumn(std::string& out, int column) {
    char letters[4];
    int count = 0;
    for (int c = column; c > 0 && count < 4; c = (c - 1) / 26)
        letters[count++] = static_cast<char>('A' + (c - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

// Row and column are both 1-based: (3, 28) writes "AB3".
void AppendCell(std::string& out, int row, int column) {
    AppendColumn(out, column);
    AppendInt(out, row);
}

// The dollar signs keep a chart's series references fixed: (3, 28) writes "$AB$3".
void AppendAbsoluteCell(std::string& out, int row, int column) {
    out += '$';
    AppendColumn(out, column);
    out += '$';
    AppendInt(out, row);
}

// Writes exactly `digits` hex digits, most significant first, so (0x1F, 4) gives "001F"; bits
// above those digits are dropped.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

// Is the byte at text[i] the start of U+FFFE or U+FFFF, which XML forbids?
bool IsNonCharacter(std::string_view text, std::size_t i) {
    // U+FFFE and U+FFFF encode as EF BF BE and EF BF BF; masking the third byte with 0xFE matches
    // both. The `i + 2 < size` test keeps the three reads inside the text.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
}

// Called with text[i] == '_'. Matches the seven-byte form "_xHHHH_" with four hex digits of either
// case: "_x0041_" matches, while "_X0041_" and "_x41_" do not.
bool LooksEscaped(std::string_view text, std::size_t i) {
    if (i + 7 > text.size() || text[i + 1] != 'x' || text[i + 6] != '_')
        return false;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const char c = text[k];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// Markup characters as entities, for element content and attribute values alike; characters XML
// cannot hold are dropped. `text` is valid UTF-8.
void AppendXml(std::string& out, std::string_view text) {
    // `plain` is the start of the run not yet copied; unchanged bytes are copied in bulk when a
    // replacement or the end is reached.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string_view replacement;
        std::size_t skip = 1;
        switch (c) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = "&quot;";
            break;
        // Tab, line feed and carriage return go out as character references because XML readers
        // turn these characters into spaces inside attribute values.
        case '\t':
            replacement = "&#9;";
            break;
        case '\n':
            replacement = "&#10;";
            break;
        case '\r':
            replacement = "&#13;";
            break;
        default:
            // Bytes of 0x20 and above pass through unchanged, including multi-byte UTF-8, except a
            // U+FFFE/U+FFFF sequence. Other control bytes fall through with an empty replacement
            // and are dropped.
            if (c >= 0x20 && !(c == 0xEF && IsNonCharacter(text, i)))
                continue;
            // A non-character is three bytes long; skipping all three drops the whole sequence,
            // not just its lead byte.
            if (c == 0xEF)
                skip = 3;
        }
        // Copies the pending plain run, writes the replacement (empty for a dropped character),
        // then moves `i` past the bytes consumed so the next run starts after them.
        out.append(text, plain, i - plain);
        out += replacement;
        i += skip - 1;
        plain = i + 1;
    }
    out.append(text, plain);
}

// A cell's text: markup characters as entities, and the characters XML cannot hold (and the
// carriage return, which a reader would turn into a line feed) as "_xHHHH_", which spreadsheet
// readers decode; an underscore that would start such an escape becomes "_x005F_". `text` is
// valid UTF-8.
void AppendCellText(std::string& out, std::string_view text) {
    // Quotes are left as they are because this text only ever goes into element content, never
    // into an attribute.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t escaped = 0;
        std::size_t skip = 1;
        std::string_view replacement;
        if (c == '&') {
            replacement = "&amp;";
        } else if (c == '<') {
            replacement = "&lt;";
        } else if (c == '>') {
            replacement = "&gt;";
        } else if (c == '_' && LooksEscaped(text, i)) {
            escaped = '_';
        } else if (c < 0x20 && c != '\t' && c != '\n') {
            escaped = c;
        } else if (c == 0xEF && IsNonCharacter(text, i)) {
            // The low bit of the third byte picks the character, so EF BF BE becomes "_xFFFE_" and
            // EF BF BF becomes "_xFFFF_".
            escaped = 0xFFFE | (static_cast<unsigned char>(text[i + 2]) & 1);
            skip = 3;
        } else {
            continue;
        }
        out.append(text, plain, i - plain);
        if (!replacement.empty()) {
            out += replacement;
        } else {
            out += "_x";
            AppendHex(out, escaped, 4);
            out += '_';
        }
        i += skip - 1;
        plain = i + 1;
    }
    out.append(text, plain);
}

// Characters as a spreadsheet counts them: UTF-16 units of valid UTF-8.
std::size_t Utf16Length(std::string_view text) {
    // Counts every byte that is not a continuation byte (10xxxxxx); a four-byte lead (F0 and
    // above) stands for a surrogate pair and counts 2. For example, "é😀" counts 1 + 2 = 3.
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// XML readers may trim leading or trailing whitespace from a <t> element unless it carries
// xml:space="preserve"; empty text needs no marker.
bool NeedsPreserve(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// Names the offending cell in the error thrown for over-long text.
std::string CellWhere(const Sheet& sheet, int row, int column) {
    return "cell " + CellName(row, column) + " of sheet \"" + sheet.Name() + "\"";
}

// ---- shared strings ----------------------------------------------------------------------------------

// Every text once, in the order of first use. The views point into the sheets' cells, which live
// while the package is built.
class SharedStrings {
public:
    // Every call counts toward the sst `count`, but a text is stored only once. Its index is its
    // position on first use: adding "a", "b", "a" returns 0, 1, 0, with count 3 and uniqueCount 2.
    std::uint32_t Add(std::string_view text) {
        ++uses_;
        const auto [it, added] = index_.try_emplace(text, static_cast<std::uint32_t>(order_.size()));
        if (added)
            order_.push_back(text);
        return it->second;
    }
    // BuildPackage leaves out the shared-strings part, its relationship and its override when no
    // cell added text.
    bool Empty() const { return order_.empty(); }

    // The reserve allows 16 bytes per entry, which is the length of "<si><t>" plus "</t></si>",
    // and 256 for the header; escapes may still grow the string.
    std::string Part() const {
        std::string out;
        std::size_t bytes = 0;
        for (const std::string_view text : order_)
            bytes += text.size() + 16;
        out.reserve(bytes + 256);
        out += kDeclaration;
        out += "<sst xmlns=\"";
        out += kMainNs;
        out += "\" count=\"";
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

private:
    // Keyed by views into the cells' text, so the cells must outlive this object. Lookups compare
    // the text itself, not where it is stored.
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::string_view> order_;
    // Total references to shared strings, duplicates included; this is written as the sst `count`.
    std::size_t uses_ = 0;
};

// ---- styles --------------------------------------------------------------------------------------

struct FontKey {
    // Defaults equal the workbook's base font, so fonts[0] in StylesPart is plain Calibri 11; the
    // defaulted == lets IndexOf find identical fonts.
    bool Bold = false;
    bool Italic = false;
    double Size = 11;
    bool operator==(const FontKey&) const = default;
};

// Linear find-or-append: it returns the existing position of an equal value, or appends the value
// and returns its new position. The list only grows, so indices already handed out stay valid.
template <typename T> std::size_t IndexOf(std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        return static_cast<std::size_t>(it - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

// Cell style i becomes cellXfs entry i, which is the number a cell's s= attribute names. The order
// of `styles` must therefore match the Style numbers stored in cells.
std::string StylesPart(const std::vector<CellStyle>& styles) {
    std::vector<FontKey> fonts{FontKey{}};
    // Fill ids start at 2 because fills 0 (none) and 1 (gray125) are written first.
    std::vector<std::uint32_t> fills; // solid fills after the two that every workbook reserves
    // Custom number formats get ids from 164 upward; ids below 164 are the standard's built-in
    // formats.
    std::vector<std::string> formats;
    struct Xf {
        std::size_t Font = 0;
        std::size_t Fill = 0;
        std::size_t Format = 0;
    };
    std::vector<Xf> xfs;
    xfs.reserve(styles.size());
    for (const CellStyle& style : styles) {
        Xf xf;
        // Sizes a spreadsheet cannot show fall back to the default.
        const bool sized = style.FontSize >= 1 && style.FontSize <= kMaxFontPoints;
        xf.Font = IndexOf(fonts, FontKey{style.Bold, style.Italic, sized ? style.FontSize : 11});
        // The alpha byte is masked off; the "FF" written with the colour makes the fill opaque.
        if (style.Fill != kNoFill)
            xf.Fill = 2 + IndexOf(fills, style.Fill & 0xFFFFFFu);
        // An empty code and "General" both keep built-in format 0. Other codes are deduplicated on
        // their sanitized form, so two codes that sanitize alike share one id.
        if (!style.NumberFormat.empty() && style.NumberFormat != "General")
            xf.Format = 164 + IndexOf(formats, SanitizeXmlText(style.NumberFormat));
        xfs.push_back(xf);
    }

    std::string out;
    out.reserve(2048 + styles.size() * 200);
    out += kDeclaration;
    out += "<styleSheet xmlns=\"";
    out += kMainNs;
    out += "\">";
    // <numFmts> is written only when some style has a custom format.
    if (!formats.empty()) {
        out += "<numFmts count=\"";
        AppendInt(out, static_cast<long long>(formats.size()));
        out += "\">";
        for (std::size_t i = 0; i < formats.size(); ++i) {
            out += "<numFmt numFmtId=\"";
            AppendInt(out, static_cast<long long>(164 + i));
            out += "\" formatCode=\"";
            AppendXml(out, formats[i]);
            out += "\"/>";
        }
        out += "</numFmts>";
    }
    out += "<fonts count=\"";
    AppendInt(out, static_cast<long long>(fonts.size()));
    out += "\">";
    for (const FontKey& font : fonts) {
        out += "<font>";
        if (font.Bold)
            out += "<b/>";
        if (font.Italic)
            out += "<i/>";
        out += "<sz val=\"";
        AppendNumber(out, font.Size);
        out += "\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";
    }
    out += "</fonts><fills count=\"";
    // The count includes the two reserved fills ahead of the solid ones.
    AppendInt(out, static_cast<long long>(fills.size() + 2));
    out += "\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill>";
    for (const std::uint32_t rgb : fills) {
        out += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF";
        AppendHex(out, rgb, 6);
        out += "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    }
    // Only two borders exist: 0 with no lines and 1 with thin lines on all four sides; a style's
    // Border flag picks between them.
    out += "</fills><borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\"><color "
           "auto=\"1\"/></right>"
           "<top style=\"thin\"><color auto=\"1\"/></top><bottom style=\"thin\"><color auto=\"1\"/></bottom>"
           "<diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"";
    // One xf per style, so every index below styles.size() is valid; AppendStyle drops any s= at
    // or beyond this count.
    AppendInt(out, static_cast<long long>(styles.size()));
    out += "\">";
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const CellStyle& style = styles[i];
        const Xf& xf = xfs[i];
        out += "<xf numFmtId=\"";
        AppendInt(out, static_cast<long long>(xf.Format));
        out += "\" fontId=\"";
        AppendInt(out, static_cast<long long>(xf.Font));
        out += "\" fillId=\"";
        AppendInt(out, static_cast<long long>(xf.Fill));
        out += style.Border ? "\" borderId=\"1\" xfId=\"0\"" : "\" borderId=\"0\" xfId=\"0\"";
        // Each apply flag is written only when the xf departs from the default in that respect.
        if (xf.Format != 0)
            out += " applyNumberFormat=\"1\"";
        if (xf.Font != 0)
            out += " applyFont=\"1\"";
        if (xf.Fill != 0)
            out += " applyFill=\"1\"";
        if (style.Border)
            out += " applyBorder=\"1\"";
        // Without a horizontal alignment, top alignment or wrapping, the xf closes at once and has
        // no <alignment> child.
        const bool aligned = style.Align != HorizontalAlign::General || style.Top || style.Wrap;
        if (!aligned) {
            out += "/>";
            continue;
        }
        out += " applyAlignment=\"1\"><alignment";
        switch (style.Align) {
        case HorizontalAlign::General:
            break;
        case HorizontalAlign::Left:
            out += " horizontal=\"left\"";
            break;
        case HorizontalAlign::Center:
            out += " horizontal=\"center\"";
            break;
        case HorizontalAlign::Right:
            out += " horizontal=\"right\"";
            break;
        }
        if (style.Top)
            out += " vertical=\"top\"";
        if (style.Wrap)
            out += " wrapText=\"1\"";
        out += "/></xf>";
    }
    out += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return out;
}

// ---- worksheets ----------------------------------------------------------------------------------

// The width a file stores for a column `width` characters wide: the pixels the column takes
// (the characters and the padding) in character units, to 1/256.
double StoredWidth(double width) {
    // Example: width 10 takes int(70.5) + 5 = 75 pixels, and floor(75 * 256 / 7) / 256 gives
    // 10.7109375. Below 1 character, 12 pixels count per character: 0.5 gives 6 pixels, stored as
    // 0.5.
    width = ColumnWidth(width);
    if (width <= 0)
        return 0;
    if (width < 1) {
        const int pixels = static_cast<int>(width * (kDigitPixels + 5) + 0.5);
        return std::floor(pixels * 256.0 / (kDigitPixels + 5)) / 256;
    }
    const int pixels = static_cast<int>(width * kDigitPixels + 0.5) + 5;
    return std::floor(pixels * 256.0 / kDigitPixels) / 256;
}

// Uses the same pixel rule as StoredWidth, so the space FarCorner spends on a column matches what
// the reader draws. A column with no width of its own takes 64 pixels; a hidden column takes 0.
int ColumnPixels(const Sheet& sheet, int column) {
    const auto it = sheet.ColumnWidths().find(column);
    const double width = it == sheet.ColumnWidths().end() ? kDefaultColumnWidth : ColumnWidth(it->second);
    if (width <= 0)
        return 0;
    if (width < 1)
        return static_cast<int>(width * (kDigitPixels + 5) + 0.5);
    return static_cast<int>(width * kDigitPixels + 0.5) + 5;
}

// Points become pixels at 4/3 per point: the default 15 points is 20 pixels, and a row of height 0
// takes none.
double RowPixels(const Sheet& sheet, int row) {
    const auto it = sheet.RowHeights().find(row);
    return (it == sheet.RowHeights().end() ? kDefaultRowPoints : RowPoints(it->second)) * 4 / 3;
}

// A cell that a merged range gives its first cell's style, unless it holds something of its own.
struct MergeBlank {
    int Row = 0;
    int Column = 0;
    int Style = 0;
    // Orders by row and then column, ignoring Style, which is what the walk in WorksheetPart needs
    // to merge blanks with the sorted rows.
    bool operator<(const MergeBlank& other) const {
        return Row != other.Row ? Row < other.Row : Column < other.Column;
    }
};

// The merged ranges a reader accepts: corners in order and inside the sheet, more than one cell.
std::vector<CellRange> Merges(const Sheet& sheet) {
    std::vector<CellRange> merges;
    merges.reserve(sheet.Merges().size());
    for (CellRange range : sheet.Merges()) {
        if (range.FirstRow > range.LastRow)
            std::swap(range.FirstRow, range.LastRow);
        if (range.FirstColumn > range.LastColumn)
            std::swap(range.FirstColumn, range.LastColumn);
        range.FirstRow = std::clamp(range.FirstRow, 1, kMaxRows);
        range.LastRow = std::clamp(range.LastRow, 1, kMaxRows);
        range.FirstColumn = std::clamp(range.FirstColumn, 1, kMaxColumns);
        range.LastColumn = std::clamp(range.LastColumn, 1, kMaxColumns);
        if (range.FirstRow != range.LastRow || range.FirstColumn != range.LastColumn)
            merges.push_back(range);
    }
    return merges;
}

// Only ranges whose first cell has a positive style add blanks. Every cell of the range, the first
// included, is listed, so a 10×10 merge adds 100 entries; sorting lets WorksheetPart walk them row
// by row.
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
    std::sort(blanks.begin(), blanks.end());
    return blanks;
}

// `strings` is shared by every sheet, so string indices are workbook-wide. `active` marks the
// selected tab, and `drawing` adds a reference to rId1, the only relationship BuildPackage gives a
// sheet with charts.
struct SheetContext {
    const Sheet& sheet;
    std::size_t styleCount;
    SharedStrings& strings;
    bool active;
    bool drawing;
};

// Closes the previous attribute's quote and opens s=, leaving it open for the caller's closing
// quote. Style 0 and out-of-range styles write nothing, so the cell takes the default style.
void AppendStyle(std::string& out, int style, std::size_t styleCount) {
    if (style > 0 && static_cast<std::size_t>(style) < styleCount) {
        out += "\" s=\"";
        AppendInt(out, style);
    }
}

void AppendCellXml(std::string& out, const SheetContext& context, int row, int column,
                   const SheetCell& cell) {
    // Leaves the output inside the r= attribute's quotes; each branch below closes the quote and
    // the element.
    const auto open = [&] {
        out += "<c r=\"";
        AppendCell(out, row, column);
        AppendStyle(out, cell.Style, context.styleCount);
    };
    // A finite number is written as the value. NaN or infinity becomes an error cell showing
    // #NUM!, since the value cannot be written as a number.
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
        std::string_view formula = cell.Text;
        // The leading "=" is removed because the file stores formulas without it.
        if (!formula.empty() && formula.front() == '=')
            formula.remove_prefix(1);
        // A non-finite cached result keeps the formula but marks the cell as an error with #NUM!,
        // so the reader shows that error until it recalculates.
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
            // The byte length is checked first: UTF-8 never has fewer bytes than UTF-16 units, so
            // only texts longer in bytes than the limit need the full count.
            if (cell.Text.size() > kMaxCellText && Utf16Length(cell.Text) > kMaxCellText)
                throw OfficeError(OfficeErrorKind::Workbook, CellWhere(context.sheet, row, column) +
                                                                 ": the text is longer than " +
                                                                 "32,767 characters, the most a cell holds");
            open();
            out += "\" t=\"s\"><v>";
            AppendInt(out, context.strings.Add(cell.Text));
            out += "</v></c>";
            return;
        }
        // Empty text is treated as a blank, so it writes a styled empty cell or nothing at all.
        [[fallthrough]];
    case SheetCell::Kind::Blank:
        // A blank with no valid style writes nothing; a styled blank keeps its formatting as an
        // empty <c/>.
        if (cell.Style > 0 && static_cast<std::size_t>(cell.Style) < context.styleCount) {
            open();
            out += "\"/>";
        }
        return;
    }
}

// `Frozen` is taken as the 1-based top-left cell of the scrolling area. Frozen (3, 2) freezes 2
// rows and 1 column: ySplit 2, xSplit 1, topLeftCell B3. A frozen point at A1 writes no pane.
void AppendPane(std::string& out, const Sheet& sheet) {
    const auto frozen = sheet.Frozen();
    if (!frozen)
        return;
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
    // With both rows and columns frozen there are three panes, and the top-right and bottom-left
    // selections are placed on the first scrolling column and row.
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
    // Entries that follow one another with adjacent column numbers and exactly equal widths
    // collapse into one <col>: columns 2, 3 and 4 at width 12 become min 2, max 4.
    for (auto it = widths.begin(); it != widths.end();) {
        const int first = it->first;
        int last = first;
        const double width = it->second;
        auto next = std::next(it);
        while (next != widths.end() && next->first == last + 1 && next->second == width) {
            last = next->first;
            ++next;
        }
        // A run reaching outside 1..kMaxColumns is left out whole rather than trimmed.
        if (first >= 1 && last <= kMaxColumns) {
            out += "<col min=\"";
            AppendInt(out, first);
            out += "\" max=\"";
            AppendInt(out, last);
            out += "\" width=\"";
            AppendNumber(out, StoredWidth(width));
            // A width that ColumnWidth brings to 0 (zero, negative or NaN) writes width 0 and
            // hides the column.
            out += ColumnWidth(width) <= 0 ? "\" hidden=\"1\" customWidth=\"1\"/>" : "\" customWidth=\"1\"/>";
        }
        it = next;
    }
    out += "</cols>";
}

std::string WorksheetPart(const SheetContext& context) {
    const Sheet& sheet = context.sheet;
    const std::vector<CellRange> merges = Merges(sheet);
    const std::vector<MergeBlank> blanks = MergeBlanks(sheet, merges);
    const std::vector<SheetRow>& rows = sheet.Rows();

    std::string out;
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
        // The dimension covers the written cells and merge blanks. It relies on each row's cells
        // being in column order, so that front and back give the row's extent. An empty sheet
        // writes "A1".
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
    // Only the active sheet's view carries tabSelected.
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
    // Heights for rows below 1 are skipped here. Heights past kMaxRows count as none, which ends
    // the walk once only those are left.
    auto heightIt = heights.lower_bound(1);
    constexpr int kNone = kMaxRows + 1;
    for (;;) {
        // The next row written is the lowest row number among the three sources; kNone for all
        // three means every source is used up.
        const int next = std::min(
            {rowIt != rows.end() ? rowIt->Row : kNone, blankIt != blanks.end() ? blankIt->Row : kNone,
             heightIt != heights.end() && heightIt->first <= kMaxRows ? heightIt->first : kNone});
        if (next == kNone)
            break;
        out += "<row r=\"";
        AppendInt(out, next);
        out += '"';
        // A row gets ht/customHeight only when it has a height entry of its own. A row with only a
        // height still gets a <row> element.
        if (heightIt != heights.end() && heightIt->first == next) {
            out += " ht=\"";
            AppendNumber(out, RowPoints(heightIt->second));
            out += "\" customHeight=\"1\"";
            ++heightIt;
        }
        // Remembers where the '>' went, so that a row which writes no cells (only unstyled blanks,
        // or only a height) can be cut back and closed as "<row r=\"n\"/>".
        const std::size_t open = out.size();
        out += '>';
        const std::size_t empty = out.size();
        const SheetRow* row = rowIt != rows.end() && rowIt->Row == next ? &*rowIt : nullptr;
        auto cellIt = row != nullptr ? row->Cells.begin() : std::vector<SheetRow::Entry>::const_iterator{};
        const auto cellEnd = row != nullptr ? row->Cells.end() : cellIt;
        while (cellIt != cellEnd || (blankIt != blanks.end() && blankIt->Row == next)) {
            const bool blankHere = blankIt != blanks.end() && blankIt->Row == next;
            // Cells and blanks are merged in column order. At an equal column the blank is
            // skipped, so the cell's own style and content are written once.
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
        // The cell row advances only when it supplied this row number; a row reached through
        // blanks or heights alone leaves it in place.
        if (row != nullptr)
            ++rowIt;
    }
    out += "</sheetData>";

    // Written from the normalized ranges of Merges, the same ones whose blanks went into
    // sheetData.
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
    out +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "<pageSetup paperSize=\"9\" fitToHeight=\"0\" orientation=\"";
    out += sheet.Landscape() ? "landscape" : "portrait";
    out += "\"/>";
    if (context.drawing)
        out += "<drawing r:id=\"rId1\"/>";
    out += "</worksheet>";
    return out;
}

// ---- charts --------------------------------------------------------------------------------------

// Where a chart's corner falls: a column or row and the offset into it in EMU.
struct AnchorPoint {
    // Column and Row are 0-based here, unlike the 1-based sheet numbers; the offsets are EMU into
    // that column or row.
    int Column = 0; // 0-based, as drawings count
    long long ColumnOffset = 0;
    int Row = 0;
    long long RowOffset = 0;
};

// Spends the chart's pixel width column by column from the anchor while the remainder is at least
// the column's width. With default 64-pixel columns from column 1, 480 pixels pass seven columns
// and leave 32, giving Column 7 and offset 304800. Rows work the same way: 288 pixels pass 14 rows
// of 20 pixels and leave 8.
AnchorPoint FarCorner(const Sheet& sheet, const GanttChart& chart) {
    AnchorPoint point;
    double x = kChartWidthPixels * ChartScale(chart.XScale);
    int column = std::clamp(chart.AnchorColumn, 1, kMaxColumns);
    // Zero-width (hidden) columns are always passed over, since any remainder is at least 0; the
    // walk stops at the last column.
    for (int pixels = ColumnPixels(sheet, column); x >= pixels && column < kMaxColumns;
         pixels = ColumnPixels(sheet, ++column))
        x -= pixels;
    double y = kChartHeightPixels * ChartScale(chart.YScale);
    int row = std::clamp(chart.AnchorRow, 1, kMaxRows);
    for (double pixels = RowPixels(sheet, row); y >= pixels && row < kMaxRows;
         pixels = RowPixels(sheet, ++row))
        y -= pixels;
    point.Column = column - 1;
    point.ColumnOffset = std::llround(x * kEmuPerPixel);
    point.Row = row - 1;
    point.RowOffset = std::llround(y * kEmuPerPixel);
    return point;
}

// Each chart gets a two-cell anchor from the clamped anchor cell (offset 0) to FarCorner. The xfrm
// is left at zero because the anchor alone places the chart.
std::string DrawingPart(const Sheet& sheet, std::size_t firstChartNumber) {
    std::string out;
    out += kDeclaration;
    out += "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
    std::size_t index = 0;
    for (const GanttChart& chart : sheet.Charts()) {
        ++index;
        const AnchorPoint to = FarCorner(sheet, chart);
        out += "<xdr:twoCellAnchor><xdr:from><xdr:col>";
        AppendInt(out, std::clamp(chart.AnchorColumn, 1, kMaxColumns) - 1);
        out += "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>";
        AppendInt(out, std::clamp(chart.AnchorRow, 1, kMaxRows) - 1);
        out += "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>";
        AppendInt(out, to.Column);
        out += "</xdr:col><xdr:colOff>";
        AppendInt(out, to.ColumnOffset);
        out += "</xdr:colOff><xdr:row>";
        AppendInt(out, to.Row);
        out += "</xdr:row><xdr:rowOff>";
        AppendInt(out, to.RowOffset);
        out += "</xdr:rowOff></xdr:to><xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"";
        // Shape ids count from 2 within each drawing; the "Chart N" name uses the workbook-wide
        // chart number starting at `firstChartNumber`.
        AppendInt(out, static_cast<long long>(index + 1));
        out += "\" name=\"Chart ";
        AppendInt(out, static_cast<long long>(firstChartNumber + index - 1));
        out += "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/>"
               "<a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm><a:graphic>"
               "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
               "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" xmlns:r=\"";
        out += kOfficeRelNs;
        out += "\" r:id=\"rId";
        // rIdN names the drawing's N-th relationship, which BuildPackage adds for this sheet's
        // charts in the same order.
        AppendInt(out, static_cast<long long>(index));
        out += "\"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>";
    }
    out += "</xdr:wsDr>";
    return out;
}

// Writes the quoted sheet name, "!", and an absolute single-column range: rows 2..6 of column 3
// give "!$C$2:$C$6" after the name. The whole formula is escaped because the quoted name may hold
// markup characters.
void AppendRangeFormula(std::string& out, const std::string& quotedSheet, int firstRow, int lastRow,
                        int column) {
    out += "<c:f>";
    std::string formula = quotedSheet + "!";
    AppendAbsoluteCell(formula, firstRow, column);
    formula += ':';
    AppendAbsoluteCell(formula, lastRow, column);
    AppendXml(out, formula);
    out += "</c:f>";
}

// A series of the Gantt chart: its values from `valueColumn`, its categories the stage labels, the
// cells' current contents as the cache that readers show before recalculating.
void AppendSeries(std::string& out, const Sheet& sheet, const GanttChart& chart, int index, int valueColumn,
                  const std::string& name, bool visible) {
    const std::string quoted = QuotedSheetName(sheet.Name());
    // A chart whose LastRow is above its FirstRow gets zero points rather than a negative count.
    const int count = std::max(0, chart.LastRow - chart.FirstRow + 1);
    out += "<c:ser><c:idx val=\"";
    AppendInt(out, index);
    out += "\"/><c:order val=\"";
    AppendInt(out, index);
    out += "\"/><c:tx><c:v>";
    AppendXml(out, SanitizeXmlText(name));
    out += "</c:v></c:tx><c:spPr>";
    // The hidden series has neither fill nor outline, so its bars take up space without being
    // drawn.
    if (visible) {
        out += "<a:solidFill><a:srgbClr val=\"";
        AppendHex(out, chart.BarColor & 0xFFFFFFu, 6);
        out += "\"/></a:solidFill>";
    } else {
        out += "<a:noFill/><a:ln><a:noFill/></a:ln>";
    }
    out += "</c:spPr><c:invertIfNegative val=\"0\"/><c:cat><c:strRef>";
    AppendRangeFormula(out, quoted, chart.FirstRow, chart.LastRow, chart.LabelColumn);
    out += "<c:strCache><c:ptCount val=\"";
    AppendInt(out, count);
    out += "\"/>";
    // Missing, blank and empty-text label cells are skipped, but each written point keeps its idx
    // = i, so the gaps line up with the rows. A number label that is not finite writes an empty
    // value.
    for (int i = 0; i < count; ++i) {
        const SheetCell* cell = sheet.Find(chart.FirstRow + i, chart.LabelColumn);
        if (cell == nullptr || cell->Type == SheetCell::Kind::Blank ||
            (cell->Type == SheetCell::Kind::Text && cell->Text.empty()))
            continue;
        out += "<c:pt idx=\"";
        AppendInt(out, i);
        out += "\"><c:v>";
        if (cell->Type == SheetCell::Kind::Text)
            AppendXml(out, SanitizeXmlText(cell->Text));
        else if (std::isfinite(cell->Value))
            AppendNumber(out, cell->Value);
        out += "</c:v></c:pt>";
    }
    out += "</c:strCache></c:strRef></c:cat><c:val><c:numRef>";
    AppendRangeFormula(out, quoted, chart.FirstRow, chart.LastRow, valueColumn);
    out += "<c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"";
    AppendInt(out, count);
    out += "\"/>";
    // Only numbers and formula results that are finite enter the value cache; any other cell
    // leaves a gap at its index.
    for (int i = 0; i < count; ++i) {
        const SheetCell* cell = sheet.Find(chart.FirstRow + i, valueColumn);
        if (cell == nullptr ||
            (cell->Type != SheetCell::Kind::Number && cell->Type != SheetCell::Kind::Formula) ||
            !std::isfinite(cell->Value))
            continue;
        out += "<c:pt idx=\"";
        AppendInt(out, i);
        out += "\"><c:v>";
        AppendNumber(out, cell->Value);
        out += "</c:v></c:pt>";
    }
    out += "</c:numCache></c:numRef></c:val></c:ser>";
}

// Lines and fonts are spelled out instead of left to a theme, so that every reader draws the chart
// alike.
constexpr std::string_view kAxisLine =
    "<c:spPr><a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"868686\"/></a:solidFill></a:ln></c:spPr>";
constexpr std::string_view kGridLine =
    "<c:spPr><a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"BFBFBF\"/></a:solidFill></a:ln></c:spPr>";
constexpr std::string_view kTicks =
    "<c:majorTickMark val=\"out\"/><c:minorTickMark val=\"none\"/><c:tickLblPos val=\"nextTo\"/>";
// DrawingML sizes are in hundredths of a point: 1400 is 14 pt bold for the title, and kChartFont's
// 1000 is 10 pt for the rest.
constexpr std::string_view kTitleFont = "<a:defRPr sz=\"1400\" b=\"1\"/>";
constexpr std::string_view kChartFont =
    "<c:txPr><a:bodyPr/><a:lstStyle/><a:p><a:pPr><a:defRPr sz=\"1000\"><a:latin typeface=\"Calibri\"/>"
    "</a:defRPr></a:pPr><a:endParaRPr lang=\"en-US\"/></a:p></c:txPr>";

// A horizontal stacked bar chart whose first series (the start offsets) is invisible, so that only
// the lengths show as bars.
std::string ChartPart(const Sheet& sheet, const GanttChart& chart, std::size_t number) {
    // Each chart gets two axis ids of its own: chart 3 uses 50000031 for the category axis and
    // 50000032 for the value axis. The barChart and the two axes' crossAx entries refer to each
    // other through these ids.
    const long long categoryAxis = 50000000 + static_cast<long long>(number) * 10 + 1;
    const long long valueAxis = categoryAxis + 1;
    std::string out;
    out.reserve(4096);
    out += kDeclaration;
    out += "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"";
    out += kOfficeRelNs;
    out += "\"><c:lang val=\"en-US\"/><c:chart>";
    // With no title, autoTitleDeleted is set so that the reader does not make up a title of its
    // own.
    if (!chart.Title.empty()) {
        out += "<c:title><c:tx><c:rich><a:bodyPr/><a:lstStyle/><a:p><a:pPr>";
        out += kTitleFont;
        out += "</a:pPr><a:r><a:rPr lang=\"en-US\" sz=\"1400\" b=\"1\"/><a:t>";
        AppendXml(out, SanitizeXmlText(chart.Title));
        out += "</a:t></a:r></a:p></c:rich></c:tx><c:overlay val=\"0\"/></c:title>";
        out += "<c:autoTitleDeleted val=\"0\"/>";
    } else {
        out += "<c:autoTitleDeleted val=\"1\"/>";
    }
    out += "<c:plotArea><c:layout/><c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"stacked\"/>";
    out += "<c:varyColors val=\"0\"/>";
    // Series 0 (start offsets) is invisible and series 1 (lengths) is stacked on it, so each
    // visible bar begins at its start value; an overlap of 100 puts the two series on the same
    // bar.
    AppendSeries(out, sheet, chart, 0, chart.StartColumn, chart.StartName, false);
    AppendSeries(out, sheet, chart, 1, chart.LengthColumn, chart.LengthName, true);
    out += "<c:gapWidth val=\"150\"/><c:overlap val=\"100\"/><c:axId val=\"";
    AppendInt(out, categoryAxis);
    out += "\"/><c:axId val=\"";
    AppendInt(out, valueAxis);
    out += "\"/></c:barChart>";

    // The categories run up the vertical axis: reversed, the first stage is on top, as in the table
    // beside the chart; the value axis then sits at the top.
    out += "<c:catAx><c:axId val=\"";
    AppendInt(out, categoryAxis);
    out += "\"/><c:scaling><c:orientation val=\"maxMin\"/></c:scaling><c:delete val=\"0\"/>";
    out += "<c:axPos val=\"l\"/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>";
    out += kTicks;
    out += kAxisLine;
    out += "<c:crossAx val=\"";
    AppendInt(out, valueAxis);
    out += "\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/>";
    out += "<c:lblOffset val=\"100\"/><c:noMultiLvlLbl val=\"0\"/></c:catAx>";

    out += "<c:valAx><c:axId val=\"";
    AppendInt(out, valueAxis);
    out += "\"/><c:scaling><c:orientation val=\"minMax\"/>";
    // A bound is written only when it is set and finite; otherwise the reader picks that end of
    // the axis itself.
    if (chart.ValueMax && std::isfinite(*chart.ValueMax)) {
        out += "<c:max val=\"";
        AppendNumber(out, *chart.ValueMax);
        out += "\"/>";
    }
    if (chart.ValueMin && std::isfinite(*chart.ValueMin)) {
        out += "<c:min val=\"";
        AppendNumber(out, *chart.ValueMin);
        out += "\"/>";
    }
    out += "</c:scaling><c:delete val=\"0\"/><c:axPos val=\"t\"/><c:majorGridlines>";
    out += kGridLine;
    out += "</c:majorGridlines><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>";
    out += kTicks;
    out += kAxisLine;
    out += "<c:crossAx val=\"";
    AppendInt(out, categoryAxis);
    out += "\"/><c:crosses val=\"autoZero\"/><c:crossBetween val=\"between\"/></c:valAx></c:plotArea>";
    out += "<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/></c:chart>";
    out += kChartFont;
    out += "</c:chartSpace>";
    return out;
}

// ---- workbook, relationships, properties -------------------------------------------------------------

void AppendRelationship(std::string& out, std::size_t id, std::string_view type, std::string_view target) {
    // Ids are written as "rId" followed by the number that the caller counts up.
    out += "<Relationship Id=\"rId";
    AppendInt(out, static_cast<long long>(id));
    out += "\" Type=\"";
    out += type;
    out += "\" Target=\"";
    out += target;
    out += "\"/>";
}

// Ids follow vector order from rId1. Sheet i's workbook relationship is therefore rIdi, as
// WorkbookPart assumes, and a drawing's N-th chart is rIdN.
std::string RelationshipsPart(const std::vector<std::pair<std::string, std::string>>& relationships) {
    std::string out;
    out += kDeclaration;
    out += "<Relationships xmlns=\"";
    out += kRelationshipsNamespace;
    out += "\">";
    std::size_t id = 0;
    for (const auto& [type, target] : relationships)
        AppendRelationship(out, ++id, type, target);
    out += "</Relationships>";
    return out;
}

// Dereferences RepeatedRows without a check; both callers call it only when the sheet has repeated
// rows. Rows 1..2 give the quoted name followed by "!$1:$2", a whole-row range.
std::string PrintTitles(const Sheet& sheet) {
    const auto repeated = sheet.RepeatedRows();
    std::string out = QuotedSheetName(sheet.Name()) + "!$";
    AppendInt(out, std::clamp(repeated->first, 1, kMaxRows));
    out += ":$";
    AppendInt(out, std::clamp(repeated->second, 1, kMaxRows));
    return out;
}

std::string WorkbookPart(const Spreadsheet& spreadsheet, int active) {
    std::string out;
    out += kDeclaration;
    out += "<workbook xmlns=\"";
    out += kMainNs;
    out += "\" xmlns:r=\"";
    out += kOfficeRelNs;
    out += "\"><workbookPr/><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" "
           "windowHeight=\"9660\"";
    // Tab 0 is the default, so activeTab is written only for a later sheet.
    if (active > 0) {
        out += " activeTab=\"";
        AppendInt(out, active);
        out += '"';
    }
    out += "/></bookViews><sheets>";
    std::size_t index = 0;
    for (const Sheet& sheet : spreadsheet.Sheets()) {
        ++index;
        out += "<sheet name=\"";
        AppendXml(out, sheet.Name());
        out += "\" sheetId=\"";
        // sheetId and r:id both use the 1-based position, matching the worksheet relationships
        // BuildPackage adds first and in sheet order.
        AppendInt(out, static_cast<long long>(index));
        out += "\" r:id=\"rId";
        AppendInt(out, static_cast<long long>(index));
        out += "\"/>";
    }
    out += "</sheets>";
    bool names = false;
    index = 0;
    for (const Sheet& sheet : spreadsheet.Sheets()) {
        if (sheet.RepeatedRows()) {
            // <definedNames> is opened at the first sheet that needs a name; localSheetId is the
            // sheet's 0-based position.
            if (!names)
                out += "<definedNames>";
            names = true;
            out += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"";
            AppendInt(out, static_cast<long long>(index));
            out += "\">";
            AppendXml(out, PrintTitles(sheet));
            out += "</definedName>";
        }
        ++index;
    }
    if (names)
        out += "</definedNames>";
    // Readers recalculate on opening: the stored results are there for those that cannot.
    out += "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
    return out;
}

// Writes the last two decimal digits with a leading zero: 7 gives "07".
void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// Formats the current UTC time as YYYY-MM-DDThh:mm:ssZ using the POSIX gmtime_r. If the conversion
// fails, the start of the epoch is written instead.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc) == nullptr)
        return "1970-01-01T00:00:00Z";
    std::string out;
    AppendInt(out, utc.tm_year + 1900);
    out += '-';
    AppendTwoDigits(out, utc.tm_mon + 1);
    out += '-';
    AppendTwoDigits(out, utc.tm_mday);
    out += 'T';
    AppendTwoDigits(out, utc.tm_hour);
    out += ':';
    AppendTwoDigits(out, utc.tm_min);
    out += ':';
    AppendTwoDigits(out, utc.tm_sec);
    out += 'Z';
    return out;
}

// Created and modified carry the same instant, and the creator fields are left empty.
std::string CorePart() {
    const std::string now = UtcNow();
    std::string out;
    out += kDeclaration;
    out += "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>"
           "<dcterms:created xsi:type=\"dcterms:W3CDTF\">";
    out += now;
    out += "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">";
    out += now;
    out += "</dcterms:modified></cp:coreProperties>";
    return out;
}

// HeadingPairs holds a name and count per heading, hence 2 or 4 entries. TitlesOfParts lists the
// sheet names and then the print-title names, in the same order as the headings.
std::string AppPart(const Spreadsheet& spreadsheet) {
    std::vector<std::string> titles;
    for (const Sheet& sheet : spreadsheet.Sheets())
        if (sheet.RepeatedRows())
            titles.push_back(QuotedSheetName(sheet.Name()) + "!Print_Titles");
    const std::size_t sheets = spreadsheet.Sheets().size();
    std::string out;
    out += kDeclaration;
    out += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
           "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "<Application>ZOVA Proposal "
           "Software</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
           "<HeadingPairs><vt:vector size=\"";
    AppendInt(out, titles.empty() ? 2 : 4);
    out +=
        "\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>";
    AppendInt(out, static_cast<long long>(sheets));
    out += "</vt:i4></vt:variant>";
    if (!titles.empty()) {
        out += "<vt:variant><vt:lpstr>Named Ranges</vt:lpstr></vt:variant><vt:variant><vt:i4>";
        AppendInt(out, static_cast<long long>(titles.size()));
        out += "</vt:i4></vt:variant>";
    }
    out += "</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"";
    AppendInt(out, static_cast<long long>(sheets + titles.size()));
    out += "\" baseType=\"lpstr\">";
    for (const Sheet& sheet : spreadsheet.Sheets()) {
        out += "<vt:lpstr>";
        AppendXml(out, sheet.Name());
        out += "</vt:lpstr>";
    }
    for (const std::string& title : titles) {
        out += "<vt:lpstr>";
        AppendXml(out, title);
        out += "</vt:lpstr>";
    }
    out += "</vt:vector></TitlesOfParts><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
           "<HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion></Properties>";
    return out;
}

// Part names in overrides are absolute, hence the leading "/". Pass officeType false for a content
// type that does not start with kTypePrefix, as the core properties' type does.
void AppendOverride(std::string& out, std::string_view part, std::string_view type, bool officeType = true) {
    out += "<Override PartName=\"/";
    out += part;
    out += "\" ContentType=\"";
    if (officeType)
        out += kTypePrefix;
    out += type;
    out += "\"/>";
}

Package BuildPackage(const Spreadsheet& spreadsheet) {
    // A workbook without sheets is copied with one empty "Sheet1" added and built again; that copy
    // has a sheet, so the recursion happens only once.
    if (spreadsheet.Sheets().empty()) {
        // A workbook holds at least one sheet.
        Spreadsheet withSheet = spreadsheet;
        withSheet.AddSheet("Sheet1");
        return BuildPackage(withSheet);
    }
    const auto& sheets = spreadsheet.Sheets();
    // An active sheet index out of range falls back to the first sheet.
    const int active =
        spreadsheet.ActiveSheet() >= 0 && static_cast<std::size_t>(spreadsheet.ActiveSheet()) < sheets.size()
            ? spreadsheet.ActiveSheet()
            : 0;

    std::string types;
    types.reserve(4096);
    types += kDeclaration;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"";
    types += kRelationshipsContentType;
    types += "\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    AppendOverride(types, "docProps/app.xml", "extended-properties+xml");
    AppendOverride(types, "docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml",
                   false);
    AppendOverride(types, "xl/workbook.xml", "spreadsheetml.sheet.main+xml");
    AppendOverride(types, "xl/styles.xml", "spreadsheetml.styles+xml");

    // Shared strings fill up while the worksheets are rendered, so strings.Empty() and
    // strings.Part() are read only after the loop over sheets.
    SharedStrings strings;
    std::vector<std::pair<std::string, std::string>> workbookRelationships;
    std::vector<std::pair<std::string, std::string>> sheetParts;
    std::vector<std::pair<std::string, std::string>> drawingParts;
    std::size_t sheetNumber = 0;
    std::size_t drawingNumber = 0;
    std::size_t chartNumber = 0;
    for (const Sheet& sheet : sheets) {
        ++sheetNumber;
        const std::string number = std::to_string(sheetNumber);
        const std::string name = "xl/worksheets/sheet" + number + ".xml";
        // Only sheets with charts get a drawing, and the worksheet's <drawing r:id="rId1"/> points
        // at the single relationship created for it below.
        const bool drawing = !sheet.Charts().empty();
        sheetParts.emplace_back(name, WorksheetPart({sheet, spreadsheet.Styles().size(), strings,
                                                     static_cast<int>(sheetNumber - 1) == active, drawing}));
        AppendOverride(types, name, "spreadsheetml.worksheet+xml");
        workbookRelationships.emplace_back(std::string(kRelTypes) + "worksheet",
                                           "worksheets/sheet" + number + ".xml");
        if (!drawing)
            continue;
        // Drawing numbers count only sheets with charts, while chart numbers run across the whole
        // workbook. With two charts on sheet 1 and one on sheet 3, drawing1 holds charts 1 and 2
        // and drawing2 holds chart 3.
        const std::string drawingName = "drawings/drawing" + std::to_string(++drawingNumber) + ".xml";
        drawingParts.emplace_back(
            "xl/worksheets/_rels/sheet" + number + ".xml.rels",
            RelationshipsPart({{std::string(kRelTypes) + "drawing", "../" + drawingName}}));
        // chartNumber + 1 is the number the chart loop below gives this sheet's first chart, so
        // the "Chart N" names match the chart part numbers.
        drawingParts.emplace_back("xl/" + drawingName, DrawingPart(sheet, chartNumber + 1));
        AppendOverride(types, "xl/" + drawingName, "drawing+xml");
        std::vector<std::pair<std::string, std::string>> chartRelationships;
        std::vector<std::pair<std::string, std::string>> charts;
        for (const GanttChart& chart : sheet.Charts()) {
            const std::string chartName = "charts/chart" + std::to_string(++chartNumber) + ".xml";
            chartRelationships.emplace_back(std::string(kRelTypes) + "chart", "../" + chartName);
            charts.emplace_back("xl/" + chartName, ChartPart(sheet, chart, chartNumber));
            AppendOverride(types, "xl/" + chartName, "drawingml.chart+xml");
        }
        // This drawing's relationships list its charts in the order DrawingPart numbered its
        // r:ids.
        drawingParts.emplace_back("xl/drawings/_rels/drawing" + std::to_string(drawingNumber) + ".xml.rels",
                                  RelationshipsPart(chartRelationships));
        for (auto& chart : charts)
            drawingParts.push_back(std::move(chart));
    }
    // Styles and shared strings come after all worksheets, so the worksheets keep rId1 to rIdN.
    workbookRelationships.emplace_back(std::string(kRelTypes) + "styles", "styles.xml");
    if (!strings.Empty()) {
        workbookRelationships.emplace_back(std::string(kRelTypes) + "sharedStrings", "sharedStrings.xml");
        AppendOverride(types, "xl/sharedStrings.xml", "spreadsheetml.sharedStrings+xml");
    }
    types += "</Types>";

    Package package;
    package.SetPartBytes(std::string(kContentTypesPart), std::move(types));
    package.SetPartBytes(
        "_rels/.rels",
        RelationshipsPart({{std::string(kRelTypes) + "officeDocument", "xl/workbook.xml"},
                           {"http://schemas.openxmlformats.org/package/2006/relationships/"
                            "metadata/core-properties",
                            "docProps/core.xml"},
                           {std::string(kRelTypes) + "extended-properties", "docProps/app.xml"}}));
    package.SetPartBytes("docProps/app.xml", AppPart(spreadsheet));
    package.SetPartBytes("docProps/core.xml", CorePart());
    package.SetPartBytes("xl/_rels/workbook.xml.rels", RelationshipsPart(workbookRelationships));
    package.SetPartBytes("xl/workbook.xml", WorkbookPart(spreadsheet, active));
    package.SetPartBytes("xl/styles.xml", StylesPart(spreadsheet.Styles()));
    for (auto& [name, bytes] : sheetParts)
        package.SetPartBytes(name, std::move(bytes));
    if (!strings.Empty())
        package.SetPartBytes("xl/sharedStrings.xml", strings.Part());
    for (auto& [name, bytes] : drawingParts)
        package.SetPartBytes(name, std::move(bytes));
    return package;
}

} // namespace

// Builds the package and returns its saved bytes without touching the file system.
std::string SpreadsheetBytes(const Spreadsheet& spreadsheet) {
    return BuildPackage(spreadsheet).SaveToBytes();
}

// Builds the same package as SpreadsheetBytes and has Package write it to `path`.
void SaveSpreadsheet(const Spreadsheet& spreadsheet, const std::filesystem::path& path) {
    BuildPackage(spreadsheet).SaveToFile(path);
}

} // namespace zova::office
