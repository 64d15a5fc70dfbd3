// The Gantt charts of a sheet: the drawing that places them and one chart part each.

#include "documents/office/xlsx_parts.h"
#include "documents/office/xlsx_xml.h"
#include "documents/office/xml_text.h"

#include <algorithm>
#include <cmath>

namespace zova::office::xlsx {
namespace {

// The size of a chart at scale 1, and the drawing's unit.
constexpr double kChartWidthPixels = 480;
// With the width, a chart at scale 1 covers 480 by 288 pixels.
constexpr double kChartHeightPixels = 288;
// 914400 EMU per inch divided by 96 pixels per inch.
constexpr double kEmuPerPixel = 9525;
constexpr double kMaxChartScale = 100;

// Zero, negative and NaN scales (NaN fails the comparison) give 1, and larger ones are capped.
// Example: 2.5 stays 2.5, 0 becomes 1, and 250 becomes 100.
double ChartScale(double scale) {
    return scale > 0 ? std::min(scale, kMaxChartScale) : 1;
}

// Where a chart's corner falls: a column or row and the offset into it in EMU.
struct AnchorPoint {
    int Column = 0; // 0-based, as drawings count
    long long ColumnOffset = 0;
    int Row = 0;
    long long RowOffset = 0;
};

// Uses the sheet's column widths and row heights. From the anchor cell it subtracts whole columns
// while the remaining width still covers the next one; the rest becomes the offset into the column
// where the chart ends. Example: anchor column 2, columns of 64 pixels, width 480. Seven columns
// take 448, leaving 32 in column 9, which gives Column 8 and ColumnOffset 32 × 9525 = 304800. Rows
// are walked the same way.
AnchorPoint FarCorner(const Sheet& sheet, const GanttChart& chart) {
    AnchorPoint point;
    double x = kChartWidthPixels * ChartScale(chart.XScale);
    int column = std::clamp(chart.AnchorColumn, 1, kMaxColumns);
    // The loop stops at the last column, so an oversized chart ends there with an offset wider
    // than that column.
    for (int pixels = ColumnPixels(sheet, column); x >= pixels && column < kMaxColumns;
         pixels = ColumnPixels(sheet, ++column))
        x -= pixels;
    double y = kChartHeightPixels * ChartScale(chart.YScale);
    int row = std::clamp(chart.AnchorRow, 1, kMaxRows);
    for (double pixels = RowPixels(sheet, row); y >= pixels && row < kMaxRows;
         pixels = RowPixels(sheet, ++row))
        y -= pixels;
    // Turns 1-based sheet numbers into the 0-based numbers that drawings use.
    point.Column = column - 1;
    point.ColumnOffset = std::llround(x * kEmuPerPixel);
    point.Row = row - 1;
    point.RowOffset = std::llround(y * kEmuPerPixel);
    return point;
}

void AppendRangeFormula(std::string& out, const std::string& quotedSheet, int firstRow, int lastRow,
                        int column) {
    out += "<c:f>";
    std::string formula = quotedSheet + "!";
    AppendAbsoluteCell(formula, firstRow, column);
    formula += ':';
    AppendAbsoluteCell(formula, lastRow, column);
    // The formula is built whole and then escaped once, so quotes in the sheet name pass through
    // AppendXml with the rest.
    AppendXml(out, formula);
    out += "</c:f>";
}

// A series of the Gantt chart: its values from `valueColumn`, its categories the stage labels, the
// cells' current contents as the cache that readers show before recalculating.
void AppendSeries(std::string& out, const Sheet& sheet, const GanttChart& chart, int index, int valueColumn,
                  const std::string& name, bool visible) {
    const std::string quoted = QuotedSheetName(sheet.Name());
    // Zero when LastRow is before FirstRow; the caches then declare no points and list none.
    const int count = std::max(0, chart.LastRow - chart.FirstRow + 1);
    out += "<c:ser><c:idx val=\"";
    AppendInt(out, index);
    out += "\"/><c:order val=\"";
    AppendInt(out, index);
    out += "\"/><c:tx><c:v>";
    AppendXml(out, SanitizeXmlText(name));
    out += "</c:v></c:tx><c:spPr>";
    // Only the length series is filled, in the low 24 bits of BarColor as six hex digits. The
    // start series gets neither fill nor outline, so it takes up space without showing.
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
    // Missing, blank and empty-text label cells are skipped, so idx is the row's offset from
    // FirstRow and the indices can have gaps. Numeric labels are written as numbers, and a
    // non-finite one leaves an empty c:v.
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
    // Only finite numbers and formula results go into the value cache; other rows are left out and
    // show as gaps, as dispBlanksAs asks.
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
constexpr std::string_view kTitleFont = "<a:defRPr sz=\"1400\" b=\"1\"/>";
constexpr std::string_view kChartFont =
    "<c:txPr><a:bodyPr/><a:lstStyle/><a:p><a:pPr><a:defRPr sz=\"1000\"><a:latin typeface=\"Calibri\"/>"
    "</a:defRPr></a:pPr><a:endParaRPr lang=\"en-US\"/></a:p></c:txPr>";

} // namespace

// Writes one two-cell anchor per chart, in the order of sheet.Charts(). The top-left corner is the
// anchor cell at offset 0, and the bottom-right corner comes from FarCorner. The frame of the Nth
// chart (N from 1) gets cNvPr id N+1, the name "Chart firstChartNumber+N-1" and relationship id
// rIdN. The drawing's relationships must therefore list the chart parts in this same order as
// rId1, rId2 and so on.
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
        AppendInt(out, static_cast<long long>(index + 1));
        out += "\" name=\"Chart ";
        AppendInt(out, static_cast<long long>(firstChartNumber + index - 1));
        out += "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/>"
               "<a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm><a:graphic>"
               "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
               "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" xmlns:r=\"";
        out += kOfficeRelNs;
        out += "\" r:id=\"rId";
        AppendInt(out, static_cast<long long>(index));
        out += "\"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>";
    }
    out += "</xdr:wsDr>";
    return out;
}

// A horizontal stacked bar chart whose first series (the start offsets) is invisible, so that only
// the lengths show as bars.
std::string ChartPart(const Sheet& sheet, const GanttChart& chart, std::size_t number) {
    // The axis ids come from the chart number: chart 3 uses 50000031 for the category axis and
    // 50000032 for the value axis. Charts with different numbers thus never share ids.
    const long long categoryAxis = 50000000 + static_cast<long long>(number) * 10 + 1;
    const long long valueAxis = categoryAxis + 1;
    std::string out;
    out.reserve(4096);
    out += kDeclaration;
    out += "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"";
    out += kOfficeRelNs;
    out += "\"><c:lang val=\"en-US\"/><c:chart>";
    // Without a title, autoTitleDeleted is 1, so no automatic title is drawn either.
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
    // The order matters: stacking puts the visible length bar after the invisible start bar.
    // Example: start 5 and length 3 draw a bar from 5 to 8.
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
    // Bounds are written only when set and finite; otherwise the reader chooses the scale itself.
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

} // namespace zova::office::xlsx
