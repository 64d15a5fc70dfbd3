#include "documents/office/spreadsheet.h"

#include "documents/office/office_error.h"
#include "documents/office/package.h"
#include "documents/office/xlsx_workbook.h"
#include "documents/office/xml_text.h"

#include <xlsxwriter.h>

#include <charconv>

namespace zova::office {

// ---- the model -----------------------------------------------------------------------------------

SheetCell& Sheet::At(int row, int column) {
    if (row < 1 || column < 1)
        throw OfficeError(OfficeErrorKind::Workbook, "cell (" + std::to_string(row) + ", " +
                                                         std::to_string(column) + ") of sheet \"" + name_ +
                                                         "\" is outside the sheet");
    return cells_[{row, column}];
}

void Sheet::SetNumber(int row, int column, double value, int style) {
    SheetCell& cell = At(row, column);
    cell = {SheetCell::Kind::Number, value, {}, style};
}

void Sheet::SetText(int row, int column, std::string text, int style) {
    SheetCell& cell = At(row, column);
    cell = {SheetCell::Kind::Text, 0, SanitizeXmlText(text), style};
}

void Sheet::SetFormula(int row, int column, std::string formula, double result, int style) {
    SheetCell& cell = At(row, column);
    cell = {SheetCell::Kind::Formula, result, std::move(formula), style};
}

void Sheet::SetStyle(int row, int column, int style) {
    At(row, column).Style = style;
}

const SheetCell* Sheet::Find(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? nullptr : &it->second;
}

void Sheet::SetColumnWidth(int firstColumn, int lastColumn, double width) {
    for (int c = firstColumn; c <= lastColumn; ++c)
        widths_[c] = width;
}

void Sheet::SetRowHeight(int row, double points) {
    heights_[row] = points;
}

Spreadsheet::Spreadsheet() : styles_(1) {}

Sheet& Spreadsheet::AddSheet(std::string name) {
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

int Spreadsheet::Style(const CellStyle& style) {
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == style)
            return static_cast<int>(i);
    styles_.push_back(style);
    return static_cast<int>(styles_.size() - 1);
}

std::string ColumnName(int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

std::string CellName(int row, int column) {
    return ColumnName(column) + std::to_string(row);
}

std::string RangeName(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return CellName(firstRow, firstColumn) + ":" + CellName(lastRow, lastColumn);
}

// ---- writing -------------------------------------------------------------------------------------

namespace {

XlsxFormat MakeFormat(XlsxWorkbook& workbook, const CellStyle& style) {
    XlsxFormat format = workbook.AddFormat();
    if (style.Bold)
        format.Bold();
    if (style.Italic)
        format.Italic();
    if (style.Wrap)
        format.Wrap();
    if (style.Border)
        format.Border();
    if (style.Top)
        format.Align(LXW_ALIGN_VERTICAL_TOP);
    switch (style.Align) {
    case HorizontalAlign::General:
        break;
    case HorizontalAlign::Left:
        format.Align(LXW_ALIGN_LEFT);
        break;
    case HorizontalAlign::Center:
        format.Align(LXW_ALIGN_CENTER);
        break;
    case HorizontalAlign::Right:
        format.Align(LXW_ALIGN_RIGHT);
        break;
    }
    if (!style.NumberFormat.empty())
        format.NumberFormat(style.NumberFormat);
    if (style.Fill != kNoFill)
        format.Fill(style.Fill);
    if (style.FontSize > 0)
        format.FontSize(style.FontSize);
    return format;
}

void WriteChart(XlsxWorkbook& workbook, XlsxWorksheet& worksheet, const GanttChart& gantt) {
    XlsxChart chart = workbook.AddChart(LXW_CHART_BAR_STACKED);
    lxw_chart_series* offsets =
        chart.AddSeries(worksheet.Name(), gantt.FirstRow - 1, gantt.LastRow - 1, gantt.LabelColumn - 1,
                        gantt.StartColumn - 1, gantt.StartName);
    lxw_chart_fill none{};
    none.none = 1;
    lxw_chart_line noLine{};
    noLine.none = 1;
    chart_series_set_fill(offsets, &none);
    chart_series_set_line(offsets, &noLine);
    lxw_chart_series* lengths =
        chart.AddSeries(worksheet.Name(), gantt.FirstRow - 1, gantt.LastRow - 1, gantt.LabelColumn - 1,
                        gantt.LengthColumn - 1, gantt.LengthName);
    lxw_chart_fill bars{};
    bars.color = gantt.BarColor;
    chart_series_set_fill(lengths, &bars);
    chart.SetTitle(gantt.Title);
    chart.HideLegend();
    // In a bar chart the categories run up the y axis: reversed, the first stage is on top, as in the
    // table beside the chart. The values run along the x axis.
    chart_axis_set_reverse(chart.Get()->y_axis);
    if (gantt.ValueMin)
        chart_axis_set_min(chart.Get()->x_axis, *gantt.ValueMin);
    if (gantt.ValueMax)
        chart_axis_set_max(chart.Get()->x_axis, *gantt.ValueMax);
    worksheet.InsertChart(gantt.AnchorRow - 1, gantt.AnchorColumn - 1, chart, gantt.XScale, gantt.YScale);
}

} // namespace

void SaveSpreadsheet(const Spreadsheet& spreadsheet, const std::filesystem::path& path) {
    XlsxWorkbook workbook(path);
    std::vector<XlsxFormat> formats(spreadsheet.Styles().size());
    for (std::size_t i = 1; i < formats.size(); ++i)
        formats[i] = MakeFormat(workbook, spreadsheet.Styles()[i]);
    const auto format = [&](int style) {
        return style > 0 && static_cast<std::size_t>(style) < formats.size()
                   ? formats[static_cast<std::size_t>(style)]
                   : XlsxFormat{};
    };

    int index = 0;
    for (const Sheet& sheet : spreadsheet.Sheets()) {
        XlsxWorksheet worksheet = workbook.AddWorksheet(sheet.Name());
        for (const auto& [column, width] : sheet.ColumnWidths())
            worksheet.SetColumnWidth(column - 1, column - 1, width);
        for (const auto& [row, height] : sheet.RowHeights())
            worksheet.SetRowHeight(row - 1, height);
        for (const CellRange& range : sheet.Merges()) {
            const SheetCell* first = sheet.Find(range.FirstRow, range.FirstColumn);
            worksheet.MergeRange(range.FirstRow - 1, range.FirstColumn - 1, range.LastRow - 1,
                                 range.LastColumn - 1, "", format(first ? first->Style : 0));
        }
        for (const auto& [where, cell] : sheet.Cells()) {
            const int row = where.first - 1;
            const int column = where.second - 1;
            switch (cell.Type) {
            case SheetCell::Kind::Number:
                worksheet.WriteNumber(row, column, cell.Value, format(cell.Style));
                break;
            case SheetCell::Kind::Text:
                worksheet.WriteText(row, column, cell.Text, format(cell.Style));
                break;
            case SheetCell::Kind::Formula:
                worksheet.WriteFormula(row, column, cell.Text, cell.Value, format(cell.Style));
                break;
            case SheetCell::Kind::Blank:
                if (cell.Style > 0)
                    worksheet.WriteBlank(row, column, format(cell.Style));
                break;
            }
        }
        if (const auto frozen = sheet.Frozen())
            worksheet.FreezePanes(frozen->first - 1, frozen->second - 1);
        if (sheet.Landscape())
            worksheet.SetLandscape();
        worksheet.FitToPageWidth();
        if (const auto repeated = sheet.RepeatedRows())
            worksheet.RepeatRows(repeated->first - 1, repeated->second - 1);
        for (const GanttChart& chart : sheet.Charts())
            WriteChart(workbook, worksheet, chart);
        if (index == spreadsheet.ActiveSheet())
            worksheet.Activate();
        ++index;
    }
    workbook.Close();
}

// ---- reading back --------------------------------------------------------------------------------

namespace {

constexpr std::string_view kSharedStringsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

// The text of a string item or inline string: its own <t> or those of its runs.
std::string AllText(pugi::xml_node node) {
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

double ParseStoredNumber(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::map<std::string, StoredSheet> ReadSpreadsheetCells(std::string_view xlsx) {
    Package package = Package::FromBytes(std::string(xlsx));
    const std::string workbookPart = "xl/workbook.xml";
    if (!package.HasPart(workbookPart))
        throw OfficeError(OfficeErrorKind::MissingPart, "the package holds no workbook");
    std::vector<std::string> shared;
    const std::string sharedPart = package.RelatedPart(workbookPart, kSharedStringsType);
    if (!sharedPart.empty())
        for (pugi::xml_node si : package.ReadXml(sharedPart).document_element().children("si"))
            shared.push_back(AllText(si));

    std::map<std::string, StoredSheet> result;
    for (pugi::xml_node sheet :
         package.ReadXml(workbookPart).document_element().child("sheets").children("sheet")) {
        const std::string part = package.RelationshipTarget(workbookPart, sheet.attribute("r:id").value());
        if (part.empty() || !package.HasPart(part))
            throw OfficeError(OfficeErrorKind::MissingPart,
                              std::string("sheet \"") + sheet.attribute("name").value() + "\" has no part");
        StoredSheet& cells = result[sheet.attribute("name").value()];
        for (pugi::xml_node row :
             package.ReadXml(part).document_element().child("sheetData").children("row")) {
            for (pugi::xml_node c : row.children("c")) {
                const auto where = ParseCellName(c.attribute("r").value());
                if (where.first == 0)
                    continue;
                StoredCell cell;
                cell.Formula = c.child("f").text().get();
                const std::string_view type = c.attribute("t").value();
                const std::string_view value = c.child("v").text().get();
                if (type == "s") {
                    cell.IsText = true;
                    const auto index = static_cast<std::size_t>(ParseStoredNumber(value));
                    if (index < shared.size())
                        cell.Text = shared[index];
                } else if (type == "str" || type == "e") {
                    cell.IsText = true;
                    cell.Text = std::string(value);
                } else if (type == "inlineStr") {
                    cell.IsText = true;
                    cell.Text = AllText(c.child("is"));
                } else if (!value.empty()) {
                    cell.Number = ParseStoredNumber(value);
                } else if (cell.Formula.empty()) {
                    continue; // a styled blank
                }
                cells[where] = std::move(cell);
            }
        }
    }
    return result;
}

} // namespace zova::office
