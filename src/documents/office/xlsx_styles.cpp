// The styles part: each CellStyle becomes one cell format, fonts, fills and number formats shared.

#include "documents/office/xlsx_parts.h"
#include "documents/office/xlsx_xml.h"
#include "documents/office/xml_text.h"

#include <algorithm>

namespace zova::office::xlsx {
namespace {

// The largest font a spreadsheet shows; larger ones (and NaN) fall back to the default.
constexpr double kMaxFontPoints = 409;

// A font is identified by bold, italic and size only; fonts equal in all three are written once.
struct FontKey {
    bool Bold = false;
    bool Italic = false;
    double Size = 11;
    bool operator==(const FontKey&) const = default;
};

// Returns the position of value in list, appending it first if absent, so equal values share one
// index; the search is linear.
template <typename T> std::size_t IndexOf(std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        return static_cast<std::size_t>(it - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

} // namespace

std::string StylesPart(const std::vector<CellStyle>& styles) {
    // Font 0 is the regular 11-point font, shared by every style that is neither bold nor italic
    // and has no usable size.
    std::vector<FontKey> fonts{FontKey{}};
    std::vector<std::uint32_t> fills; // solid fills after the two that every workbook reserves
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
        // A size of 0, 500 or NaN fails the check and uses 11.
        xf.Font = IndexOf(fonts, FontKey{style.Bold, style.Italic, sized ? style.FontSize : 11});
        if (style.Fill != kNoFill)
            xf.Fill = 2 + IndexOf(fills, style.Fill & 0xFFFFFFu);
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
    // Two reserved fills plus one per distinct solid fill.
    AppendInt(out, static_cast<long long>(fills.size() + 2));
    out += "\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill>";
    for (const std::uint32_t rgb : fills) {
        out += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF";
        AppendHex(out, rgb, 6);
        out += "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    }
    // Border 0 is none and border 1 a thin line on all four sides; a style has either no border or
    // that one.
    out += "</fills><borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\"><color "
           "auto=\"1\"/></right>"
           "<top style=\"thin\"><color auto=\"1\"/></top><bottom style=\"thin\"><color auto=\"1\"/></bottom>"
           "<diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"";
    // One xf per CellStyle, in the same order, so a cell's s attribute is its CellStyle's index.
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
        // The apply flags are written only for the parts the style sets.
        if (xf.Format != 0)
            out += " applyNumberFormat=\"1\"";
        if (xf.Font != 0)
            out += " applyFont=\"1\"";
        if (xf.Fill != 0)
            out += " applyFill=\"1\"";
        if (style.Border)
            out += " applyBorder=\"1\"";
        // An alignment element is written only when the style departs from general horizontal
        // alignment, the default vertical alignment or no wrapping; otherwise the xf closes
        // itself.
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

} // namespace zova::office::xlsx
