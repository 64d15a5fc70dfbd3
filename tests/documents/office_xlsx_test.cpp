// The workbook writer: a spreadsheet in memory refuses what a spreadsheet cannot hold, is written as
// a sound package (every part well-formed, typed and related, worksheet children in the order
// readers expect), and reads back as it was filled: texts with markup and control characters,
// numbers to the last bit, styles, panes, merges, print titles and the Gantt chart. LibreOffice, a
// second reader, agrees.

#include "documents/office/office_error.h"
#include "documents/office/package.h"
#include "documents/office/spreadsheet.h"
#include "documents/office/validate.h"
#include "model/file_errors.h"
#include "office_fixtures/libreoffice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace zova::office {
namespace {

namespace fs = std::filesystem;

class XlsxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test binaries running at once apart, and the test name keeps
        // the tests of one run apart; removing the directory before creating it clears what a
        // crashed earlier run left behind.
        dir_ = fs::temp_directory_path() / ("zovaps_xlsx_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Runs after every test, failed or not, so no package or LibreOffice output outlives the test
    // that made it.
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps the zip bytes exactly as saved; streaming the whole buffer copies the file
    // in one step.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Lists only the top level of the test directory, not what is inside folders; the order of
    // directory_iterator is unspecified, which is why the checks compare against lists of a single
    // name.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

// Turns the outcome of an action into a string the tests search: the message of a Workbook-kind
// OfficeError, "wrong kind" for an OfficeError of any other kind, or "no error" when the action
// returns. Neither fallback contains an expected phrase, so a missing or wrong error fails the
// substring check. Exceptions of other types are not caught and fail the test on their own.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const OfficeError& error) {
        return error.kind() == OfficeErrorKind::Workbook ? error.what() : "wrong kind";
    }
    return "no error";
}

// The names of an element's child elements, in order.
std::vector<std::string> ChildNames(pugi::xml_node node) {
    // Text, comment and other non-element nodes are skipped, so whitespace between elements cannot
    // change the order being compared.
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            names.emplace_back(child.name());
    return names;
}

// A workbook of two sheets and a chart, with one style of every kind.
Spreadsheet SampleBook() {
    // The heading style sets every flag and size so the styles part must write a font, a fill, a
    // border and an alignment for it. Because it is registered first, it gets style index 1, which
    // the package test reads as the second cellXfs entry.
    Spreadsheet book;
    CellStyle heading;
    heading.Bold = true;
    heading.Wrap = true;
    heading.Border = true;
    heading.Top = true;
    heading.Align = HorizontalAlign::Center;
    heading.Fill = 0xD9D9D9;
    heading.FontSize = 14;
    CellStyle money;
    money.NumberFormat = "#,##0.00";
    money.Italic = true;
    const int headingStyle = book.Style(heading);
    const int moneyStyle = book.Style(money);
    Sheet& schedule = book.AddSheet("Work Schedule");
    schedule.SetText(1, 1, "Stages", headingStyle);
    schedule.SetText(4, 5, "Person-days", headingStyle);
    // The fields run first row, first column, last row, last column: this is E4 to H4, one row of
    // four columns.
    schedule.Merge({4, 5, 4, 8});
    schedule.SetNumber(6, 5, 1106274.08, moneyStyle);
    // The stored result 2212548.16 is twice E6; the writer keeps the given value as the cached
    // result.
    schedule.SetFormula(6, 6, "=E6*2", 2212548.16, moneyStyle);
    schedule.SetColumnWidth(1, 1, 40);
    schedule.SetColumnWidth(2, 4, 6);
    schedule.SetRowHeight(1, 20);
    schedule.SetRowHeight(9, 30); // a row with a height and no cells
    // Names the first cell that scrolls, E6: rows 1 to 5 and columns A to D stay in place, written
    // as ySplit 5 and xSplit 4.
    schedule.Freeze(6, 5);
    schedule.SetLandscape();
    // Becomes the defined name _xlnm.Print_Titles with the text 'Work Schedule'!$4:$5.
    schedule.RepeatRowsWhenPrinted(4, 5);
    Sheet& chart = book.AddSheet("Chart");
    // Stages sit on rows 6, 8 and 10, with starts 1, 13 and 25 and a length of 12 each. Rows 7 and
    // 9 stay empty, so the chart caches must skip indexes 1 and 3.
    for (int k = 0; k < 3; ++k) {
        chart.SetText(6 + 2 * k, 1, "Stage " + std::to_string(k + 1));
        chart.SetNumber(6 + 2 * k, 2, 1 + 12 * k);
        chart.SetNumber(6 + 2 * k, 3, 12);
    }
    // The chart reads rows 6 to 10, labels from column A, starts from B and lengths from C.
    // ValueMax 37 is the last start plus its length, 25 + 12, so the last bar ends at the axis
    // edge.
    GanttChart gantt;
    gantt.FirstRow = 6;
    gantt.LastRow = 10;
    gantt.LabelColumn = 1;
    gantt.StartColumn = 2;
    gantt.LengthColumn = 3;
    gantt.Title = "Work plan <by month>";
    gantt.StartName = "Start";
    gantt.LengthName = "Months";
    gantt.AnchorRow = 13;
    // Doubles the chart's standard width; the drawing test checks this as 960 pixels.
    gantt.XScale = 2;
    gantt.ValueMin = 1;
    gantt.ValueMax = 37;
    chart.AddChart(gantt);
    return book;
}

// ---- the model ---------------------------------------------------------------------------------------

TEST(SpreadsheetNames, ColumnsCellsAndQuotedSheets) {
    // Column letters count without a zero digit: 26 is Z and 27 is AA, 702 is ZZ and 703 is AAA.
    // 16384, XFD, is the last column a sheet has.
    const std::pair<int, const char*> columns[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
                                                   {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [column, name] : columns) {
        SCOPED_TRACE(column);
        EXPECT_EQ(ColumnName(column), name);
    }
    EXPECT_EQ(CellName(5, 2), "B5");
    EXPECT_EQ(RangeName(6, 5, 6, 16), "E6:P6");
    EXPECT_EQ(QuotedSheetName("Financial Summary"), "'Financial Summary'");
    // A sheet name is put in apostrophes, and each apostrophe inside it is doubled.
    EXPECT_EQ(QuotedSheetName("Bob's 'plan'"), "'Bob''s ''plan'''");
}

// The four accepted names sit on the limits: exactly 31 characters, 31 Cyrillic characters in more
// than 31 bytes, and an apostrophe that is neither first nor last. Each refused name must name its
// reason. The final count of four proves that no refused call added a sheet.
TEST(Spreadsheet, RefusesSheetNamesASpreadsheetCannotHold) {
    Spreadsheet book;
    book.AddSheet("Data");
    book.AddSheet(std::string(31, 'x'));
    // The limit counts characters, not bytes.
    book.AddSheet("Фінансовий підсумок (9) і ще 31"); // 31 characters, 52 bytes
    book.AddSheet("Bob's");
    const struct {
        const char* label;
        std::string name;
        const char* expected;
    } cases[] = {
        {"empty", "", "is empty"},
        {"32 characters", std::string(32, 'x'), "longer than 31"},
        {"32 Cyrillic characters", "Фінансовий підсумок (9) і ще 312", "longer than 31"},
        {"slash", "a/b", "characters []:*?/\\"},
        {"bracket", "a[1]", "characters []:*?/\\"},
        {"question mark", "why?", "characters []:*?/\\"},
        {"control character", "a\tb", "control character"},
        {"leading apostrophe", "'a", "apostrophe"},
        {"trailing apostrophe", "a'", "apostrophe"},
        {"taken", "Data", "already in use"},
        {"taken in another case", "DATA", "already in use"},
        {"invalid UTF-8", "a\xFF", "not valid UTF-8"},
    };
    // "DATA" is refused because "Data" exists, so names are compared without regard to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string error = ErrorOf([&] { book.AddSheet(c.name); });
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    EXPECT_EQ(book.Sheets().size(), 4u);
}

TEST(Spreadsheet, RefusesCellsOutsideTheSheet) {
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Data");
    // Rows and columns start at 1. Zero, negatives and one past kMaxRows or kMaxColumns are
    // refused, both by writes of values and by styling.
    const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {-1, 5}, {kMaxRows + 1, 1}, {1, kMaxColumns + 1}};
    for (const auto& [row, column] : outside) {
        SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
        EXPECT_NE(ErrorOf([&] { sheet.SetNumber(row, column, 1); }).find("outside the sheet"),
                  std::string::npos);
        EXPECT_NE(ErrorOf([&] { sheet.SetStyle(row, column, 1); }).find("outside the sheet"),
                  std::string::npos);
    }
    // The far corner itself is accepted. The count of one shows that the refused calls stored
    // nothing.
    sheet.SetNumber(kMaxRows, kMaxColumns, 7);
    EXPECT_EQ(sheet.Find(kMaxRows, kMaxColumns)->Value, 7);
    EXPECT_EQ(sheet.Cells().size(), 1u);
}

TEST(Spreadsheet, CellsComeInRowOrderWhateverTheOrderOfFilling) {
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Data");
    // {2, 7} is written twice and stays one cell. Seven distinct cells, plus the styled blank made
    // at {3, 3}, give the eight expected positions.
    const std::pair<int, int> writes[] = {{5, 3}, {2, 7}, {5, 1}, {2, 2}, {9, 1}, {1, 4}, {5, 2}, {2, 7}};
    for (const auto& [row, column] : writes)
        sheet.SetNumber(row, column, row * 100 + column);
    // Text written over a number replaces it, and the cell's kind changes with it.
    sheet.SetText(5, 2, "text");
    sheet.SetStyle(9, 1, 3); // a style keeps what the cell holds
    sheet.SetStyle(3, 3, 2); // and makes a styled blank of an empty cell

    std::vector<std::pair<int, int>> order;
    // Cells() yields positions ordered by row, then by column, no matter the order in which they
    // were filled.
    for (const auto& [where, cell] : sheet.Cells())
        order.push_back(where);
    const std::vector<std::pair<int, int>> expected = {{1, 4}, {2, 2}, {2, 7}, {3, 3},
                                                       {5, 1}, {5, 2}, {5, 3}, {9, 1}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(sheet.Cells().size(), expected.size());
    EXPECT_EQ(sheet.Find(5, 2)->Text, "text");
    EXPECT_EQ(sheet.Find(5, 2)->Type, SheetCell::Kind::Text);
    // 901 is 9 * 100 + 1, written before SetStyle, so styling kept the value.
    EXPECT_EQ(sheet.Find(9, 1)->Value, 901);
    EXPECT_EQ(sheet.Find(9, 1)->Style, 3);
    EXPECT_EQ(sheet.Find(3, 3)->Type, SheetCell::Kind::Blank);
    // Positions that are empty, whether between cells, beside them or past the last row, give a
    // null pointer, not a blank cell.
    EXPECT_EQ(sheet.Find(4, 1), nullptr);
    EXPECT_EQ(sheet.Find(2, 3), nullptr);
    EXPECT_EQ(sheet.Find(10, 1), nullptr);
}

// ---- the package -------------------------------------------------------------------------------------

TEST(WorkbookWriter, ThePackageIsSoundAndItsPartsInTheOrderReadersExpect) {
    Spreadsheet book = SampleBook();
    // The index is zero-based: 1 is the "Chart" sheet, which is checked as activeTab 1 and as
    // tabSelected on sheet2.
    book.SetActiveSheet(1);
    const std::string bytes = SpreadsheetBytes(book);
    // ValidatePackage returns a list of problems; an empty list means it found none.
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});

    Package package = Package::FromBytes(bytes);
    for (const char* part :
         {"xl/workbook.xml", "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
          "xl/worksheets/sheet2.xml", "xl/drawings/drawing1.xml", "xl/charts/chart1.xml", "docProps/core.xml",
          "docProps/app.xml"}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(package.ContentType(part).empty());
    }
    EXPECT_EQ(package.ContentType("xl/charts/chart1.xml"),
              "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    EXPECT_EQ(
        package.RelatedPart("xl/worksheets/sheet2.xml",
                            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing"),
        "xl/drawings/drawing1.xml");
    EXPECT_EQ(
        package.RelatedPart("xl/drawings/drawing1.xml",
                            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart"),
        "xl/charts/chart1.xml");
    // The first sheet has no drawing, so the writer gives it no relationships part at all, not
    // even an empty one.
    EXPECT_FALSE(package.HasPart("xl/worksheets/_rels/sheet1.xml.rels")); // no chart, no drawing

    const pugi::xml_node schedule = package.ReadXml("xl/worksheets/sheet1.xml").document_element();
    // The element order is checked as a whole because readers expect worksheet children in this
    // sequence.
    EXPECT_EQ(ChildNames(schedule),
              (std::vector<std::string>{"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols",
                                        "sheetData", "mergeCells", "pageMargins", "pageSetup"}));
    EXPECT_EQ(ChildNames(package.ReadXml("xl/worksheets/sheet2.xml").document_element()).back(), "drawing");
    // The dimension runs from A1 to the furthest cell: H from the merge's styled blanks and 6 from
    // the numbers. Row 9 has only a height and no cells, so it does not extend the dimension.
    EXPECT_EQ(std::string(schedule.child("dimension").attribute("ref").value()), "A1:H6");
    EXPECT_EQ(std::string(schedule.child("pageSetup").attribute("orientation").value()), "landscape");
    EXPECT_EQ(std::string(schedule.child("pageSetup").attribute("paperSize").value()), "9");
    EXPECT_EQ(std::string(schedule.child("pageSetup").attribute("fitToHeight").value()), "0");
    EXPECT_TRUE(schedule.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool());
    EXPECT_EQ(std::string(package.ReadXml("xl/worksheets/sheet2.xml")
                              .document_element()
                              .child("pageSetup")
                              .attribute("orientation")
                              .value()),
              "portrait");

    const pugi::xml_node workbook = package.ReadXml("xl/workbook.xml").document_element();
    EXPECT_EQ(ChildNames(workbook),
              (std::vector<std::string>{"workbookPr", "bookViews", "sheets", "definedNames", "calcPr"}));
    EXPECT_EQ(workbook.child("bookViews").child("workbookView").attribute("activeTab").as_int(), 1);
    // The sheet that is not active has no tabSelected attribute at all, rather than one set to
    // false.
    EXPECT_FALSE(schedule.child("sheetViews").child("sheetView").attribute("tabSelected"));
    EXPECT_TRUE(package.ReadXml("xl/worksheets/sheet2.xml")
                    .document_element()
                    .child("sheetViews")
                    .child("sheetView")
                    .attribute("tabSelected")
                    .as_bool());
    const pugi::xml_node printTitles = workbook.child("definedNames").child("definedName");
    EXPECT_EQ(std::string(printTitles.attribute("name").value()), "_xlnm.Print_Titles");
    // localSheetId 0 ties the print titles to the first sheet; the text quotes the name because it
    // contains a space.
    EXPECT_EQ(printTitles.attribute("localSheetId").as_int(), 0);
    EXPECT_EQ(std::string(printTitles.text().get()), "'Work Schedule'!$4:$5");

    const pugi::xml_node styles = package.ReadXml("xl/styles.xml").document_element();
    EXPECT_EQ(ChildNames(styles),
              (std::vector<std::string>{"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
                                        "cellStyles", "dxfs", "tableStyles"}));
    // The count is one xf per style in the book, the default included.
    EXPECT_EQ(styles.child("cellXfs").attribute("count").as_uint(), book.Styles().size());
    // The second xf is index 1, the heading, since the heading was the first style registered.
    const pugi::xml_node heading = *std::next(styles.child("cellXfs").children("xf").begin());
    EXPECT_EQ(std::string(heading.child("alignment").attribute("horizontal").value()), "center");
    EXPECT_EQ(std::string(heading.child("alignment").attribute("vertical").value()), "top");
    EXPECT_TRUE(heading.child("alignment").attribute("wrapText").as_bool());
    EXPECT_EQ(heading.attribute("borderId").as_int(), 1);
    // fillId and fontId are positions in the fills and fonts lists, so std::next walks that many
    // elements to reach the referenced entry.
    const pugi::xml_node fill =
        *std::next(styles.child("fills").children("fill").begin(), heading.attribute("fillId").as_int());
    // The colour 0xD9D9D9 is written as ARGB with an opaque FF alpha in front.
    EXPECT_EQ(std::string(fill.child("patternFill").child("fgColor").attribute("rgb").value()), "FFD9D9D9");
    const pugi::xml_node font =
        *std::next(styles.child("fonts").children("font").begin(), heading.attribute("fontId").as_int());
    EXPECT_TRUE(font.child("b"));
    EXPECT_EQ(font.child("sz").attribute("val").as_double(), 14);
    EXPECT_EQ(std::string(styles.child("numFmts").child("numFmt").attribute("formatCode").value()),
              "#,##0.00");
}

// Freeze(row, column) names the first scrolling cell, so xSplit is column - 1 and ySplit is row -
// 1. A split of zero is left out: Freeze(5, 1) writes only ySplit 4 and a bottomLeft pane, and
// Freeze(1, 3) writes only xSplit 2 and a topRight pane.
TEST(WorkbookWriter, FrozenPanesMergesWidthsAndHeights) {
    const struct {
        int row;
        int column;
        const char* xSplit;
        const char* ySplit;
        const char* topLeft;
        const char* activePane;
    } panes[] = {
        {6, 5, "4", "5", "E6", "bottomRight"},
        {5, 1, "", "4", "A5", "bottomLeft"},
        {1, 3, "2", "", "C1", "topRight"},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(std::string(p.topLeft));
        Spreadsheet book;
        Sheet& sheet = book.AddSheet("Data");
        // A value gives the sheet content besides its pane.
        sheet.SetNumber(1, 1, 1);
        sheet.Freeze(p.row, p.column);
        Package package = Package::FromBytes(SpreadsheetBytes(book));
        const pugi::xml_node pane = package.ReadXml("xl/worksheets/sheet1.xml")
                                        .document_element()
                                        .child("sheetViews")
                                        .child("sheetView")
                                        .child("pane");
        EXPECT_EQ(std::string(pane.attribute("xSplit").value()), p.xSplit);
        EXPECT_EQ(std::string(pane.attribute("ySplit").value()), p.ySplit);
        EXPECT_EQ(std::string(pane.attribute("topLeftCell").value()), p.topLeft);
        EXPECT_EQ(std::string(pane.attribute("activePane").value()), p.activePane);
        EXPECT_EQ(std::string(pane.attribute("state").value()), "frozen");
    }

    Package package = Package::FromBytes(SpreadsheetBytes(SampleBook()));
    const pugi::xml_node sheet = package.ReadXml("xl/worksheets/sheet1.xml").document_element();
    // Widths as the file stores them: the characters and the cell padding.
    std::vector<std::string> cols;
    for (pugi::xml_node col : sheet.child("cols").children("col"))
        cols.push_back(std::string(col.attribute("min").value()) + "-" + col.attribute("max").value() + ":" +
                       col.attribute("width").value());
    // Each width gains 0.7109375: 40 becomes 40.7109375 and 6 becomes 6.7109375. The range of
    // columns 2 to 4 stays a single col element.
    EXPECT_EQ(cols, (std::vector<std::string>{"1-1:40.7109375", "2-4:6.7109375"}));
    std::vector<std::string> rows;
    for (pugi::xml_node row : sheet.child("sheetData").children("row"))
        rows.push_back(std::string(row.attribute("r").value()) + ":" + row.attribute("ht").value());
    // Row 1 has its height of 20. Rows 4 and 6 hold cells at the default height, so they have no
    // ht. Row 9 has a height but no cells and still gets a row. Rows 2, 3, 5, 7 and 8 are not
    // written.
    EXPECT_EQ(rows, (std::vector<std::string>{"1:20", "4:", "6:", "9:30"}));
    // The merged range's other cells carry its first cell's style, so the borders run across it.
    std::vector<std::string> merged;
    for (pugi::xml_node c : sheet.child("sheetData").find_child_by_attribute("row", "r", "4").children("c"))
        merged.push_back(std::string(c.attribute("r").value()) + "/" + c.attribute("s").value());
    // E4 holds the text. F4 to H4 are styled blanks with style 1, the heading.
    EXPECT_EQ(merged, (std::vector<std::string>{"E4/1", "F4/1", "G4/1", "H4/1"}));
    EXPECT_EQ(std::string(sheet.child("mergeCells").child("mergeCell").attribute("ref").value()), "E4:H4");
}

TEST(WorkbookWriter, WhatAReaderWouldRefuseIsMendedOnTheWay) {
    // A workbook of no sheets gets an empty one: readers refuse a workbook without sheets.
    Package empty = Package::FromBytes(SpreadsheetBytes(Spreadsheet{}));
    EXPECT_EQ(std::string(empty.ReadXml("xl/workbook.xml")
                              .document_element()
                              .child("sheets")
                              .child("sheet")
                              .attribute("name")
                              .value()),
              "Sheet1");

    // Merged ranges with their corners swapped are put in order; a "range" of one cell is no merge.
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Data");
    // The corners D3 and B2 come out as B2:D3.
    sheet.Merge({3, 4, 2, 2});
    // A one-cell merge is dropped, so the count below is 1.
    sheet.Merge({5, 5, 5, 5});
    Package package = Package::FromBytes(SpreadsheetBytes(book));
    const pugi::xml_node merges =
        package.ReadXml("xl/worksheets/sheet1.xml").document_element().child("mergeCells");
    EXPECT_EQ(merges.attribute("count").as_int(), 1);
    EXPECT_EQ(std::string(merges.child("mergeCell").attribute("ref").value()), "B2:D3");

    // Sizes no spreadsheet shows are brought within its bounds, never written as "inf" or "nan".
    const double odd[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                          -5, 1e6};
    Spreadsheet sizes;
    Sheet& data = sizes.AddSheet("Data");
    CellStyle huge;
    huge.FontSize = odd[0];
    data.SetNumber(1, 1, 1, sizes.Style(huge));
    for (int i = 0; i < 4; ++i) {
        // Columns 1, 3, 5 and 7 get the odd widths, and rows 2 to 5 get the odd heights, one value
        // each.
        data.SetColumnWidth(2 * i + 1, 2 * i + 1, odd[i]);
        data.SetRowHeight(i + 2, odd[i]);
    }
    data.SetText(3, 1, "Stage");
    data.SetNumber(3, 2, 1);
    data.SetNumber(3, 3, 2);
    GanttChart gantt;
    // A one-row chart whose infinite and NaN scales must still give finite anchor positions in the
    // drawing part.
    gantt.FirstRow = gantt.LastRow = 3;
    gantt.LabelColumn = 1;
    gantt.StartColumn = 2;
    gantt.LengthColumn = 3;
    gantt.XScale = odd[0];
    gantt.YScale = odd[1];
    data.AddChart(gantt);
    Package bounded = Package::FromBytes(SpreadsheetBytes(sizes));
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/drawings/drawing1.xml"}) {
        SCOPED_TRACE(part);
        const std::string& xml = bounded.PartBytes(part);
        // A plain substring search of the raw part text: any spelling of infinity or NaN would
        // contain these letters.
        EXPECT_EQ(xml.find("inf"), std::string::npos);
        EXPECT_EQ(xml.find("nan"), std::string::npos);
    }
    for (pugi::xml_node col :
         bounded.ReadXml("xl/worksheets/sheet1.xml").document_element().child("cols").children("col"))
        EXPECT_LE(col.attribute("width").as_double(), 256);
}

TEST(WorkbookWriter, TheGanttChartHidesItsFirstSeriesAndCachesTheCells) {
    Package package = Package::FromBytes(SpreadsheetBytes(SampleBook()));
    const pugi::xml_node chart = package.ReadXml("xl/charts/chart1.xml").document_element().child("c:chart");
    EXPECT_EQ(
        std::string(chart.child("c:title").first_element_by_path("c:tx/c:rich/a:p/a:r/a:t").text().get()),
        "Work plan <by month>");
    const pugi::xml_node bars = chart.child("c:plotArea").child("c:barChart");
    EXPECT_EQ(std::string(bars.child("c:barDir").attribute("val").value()), "bar");
    EXPECT_EQ(std::string(bars.child("c:grouping").attribute("val").value()), "stacked");
    std::vector<pugi::xml_node> series;
    for (pugi::xml_node s : bars.children("c:ser"))
        series.push_back(s);
    // Stacked horizontal bars: the first series holds the starts and has no fill, so each visible
    // bar of the second series, the lengths, begins at its start value.
    ASSERT_EQ(series.size(), 2u);
    EXPECT_TRUE(series[0].child("c:spPr").child("a:noFill"));
    EXPECT_EQ(
        std::string(series[1].first_element_by_path("c:spPr/a:solidFill/a:srgbClr").attribute("val").value()),
        "4472C4");
    // References are absolute and quote the sheet name. They span rows 6 to 10, blank rows
    // included.
    EXPECT_EQ(std::string(series[0].first_element_by_path("c:cat/c:strRef/c:f").text().get()),
              "'Chart'!$A$6:$A$10");
    EXPECT_EQ(std::string(series[1].first_element_by_path("c:val/c:numRef/c:f").text().get()),
              "'Chart'!$C$6:$C$10");
    std::vector<std::string> labels;
    for (pugi::xml_node pt : series[0].first_element_by_path("c:cat/c:strRef/c:strCache").children("c:pt"))
        labels.push_back(std::string(pt.attribute("idx").value()) + "=" + pt.child("c:v").text().get());
    // Cache indexes count from FirstRow: row 6 is 0, row 8 is 2 and row 10 is 4. The empty rows 7
    // and 9 get no point.
    EXPECT_EQ(labels, (std::vector<std::string>{"0=Stage 1", "2=Stage 2", "4=Stage 3"}));
    std::vector<std::string> starts;
    for (pugi::xml_node pt : series[0].first_element_by_path("c:val/c:numRef/c:numCache").children("c:pt"))
        starts.push_back(pt.child("c:v").text().get());
    // The starts are 1 + 12 * k for k = 0, 1 and 2, the values written in SampleBook.
    EXPECT_EQ(starts, (std::vector<std::string>{"1", "13", "25"}));
    // The first stage on top: the category axis runs from top to bottom.
    EXPECT_EQ(std::string(chart.first_element_by_path("c:plotArea/c:catAx/c:scaling/c:orientation")
                              .attribute("val")
                              .value()),
              "maxMin");
    // With no theme in the package, the lines and the font are the chart's own, or readers draw
    // neither axes nor gridlines.
    for (const char* path :
         {"c:plotArea/c:catAx/c:spPr/a:ln/a:solidFill", "c:plotArea/c:valAx/c:spPr/a:ln/a:solidFill",
          "c:plotArea/c:valAx/c:majorGridlines/c:spPr/a:ln/a:solidFill"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(chart.first_element_by_path(path));
    }
    EXPECT_TRUE(chart.parent().first_element_by_path("c:txPr/a:p/a:pPr/a:defRPr/a:latin"));
    const pugi::xml_node scaling = chart.first_element_by_path("c:plotArea/c:valAx/c:scaling");
    // The axis bounds come from ValueMin and ValueMax.
    EXPECT_EQ(scaling.child("c:min").attribute("val").as_double(), 1);
    EXPECT_EQ(scaling.child("c:max").attribute("val").as_double(), 37);

    // The chart spans twice the standard width from column A of row 13, measured in the sheet's
    // default columns of 64 pixels: 960 pixels end 0 pixels into column P (0-based 15).
    const pugi::xml_node anchor =
        package.ReadXml("xl/drawings/drawing1.xml").document_element().child("xdr:twoCellAnchor");
    // The anchor rows are zero-based: 12 is sheet row 13, the AnchorRow.
    EXPECT_EQ(anchor.first_element_by_path("xdr:from/xdr:row").text().as_int(), 12);
    // 960 pixels over columns of 64 pixels is exactly 15 columns, so the chart ends at column 15
    // with an offset of 0.
    EXPECT_EQ(anchor.first_element_by_path("xdr:to/xdr:col").text().as_int(), 15);
    EXPECT_EQ(anchor.first_element_by_path("xdr:to/xdr:colOff").text().as_int(), 0);
    // 288 pixels of rows of 20 pixels: 14 rows and 8 pixels.
    EXPECT_EQ(anchor.first_element_by_path("xdr:to/xdr:row").text().as_int(), 12 + 14);
    // Offsets are in EMU, 9525 to a pixel, so the 8 pixels left over after 14 rows of 20 pixels
    // (280 of the 288) are 76200.
    EXPECT_EQ(anchor.first_element_by_path("xdr:to/xdr:rowOff").text().as_int(), 8 * 9525);
}

// ---- reading back ------------------------------------------------------------------------------------

TEST(WorkbookWriter, TextsReadBackAsTheyWereWritten) {
    // The literal holds an embedded NUL; building the string with sizeof - 1 keeps the NUL and
    // drops only the terminator.
    static constexpr char kControls[] = "bell\x07, nul\0, escape\x1B, vertical tab\x0B.";
    const struct {
        const char* label;
        std::string text;
        std::string expected; // when the text cannot come back as it was
    } cases[] = {
        {"markup", "<a href=\"x\">&amp; 'quoted'</a>", ""},
        {"control characters", std::string(kControls, sizeof kControls - 1), ""},
        {"carriage return", "line one\r\nline two", ""},
        {"tab and line feed", "\tindented\nnext", ""},
        {"an escape written literally", "_x0041_ stays _x0041_", ""},
        {"an escaped underscore written literally", "_x005F_", ""},
        {"almost an escape", "_x004_ _xGGGG_ _x0041 x0041_ _X0041_", ""},
        {"Cyrillic", "Стадія і Ї, ещё", ""},
        {"outside the basic plane", "\xF0\x9F\x93\x88 chart", ""},
        {"non-characters", "a\xEF\xBF\xBE b\xEF\xBF\xBF", ""},
        {"leading and trailing blanks", "  padded  ", ""},
        {"invalid UTF-8", "caf\xE9 \xC0\xAF", "caf\xEF\xBF\xBD \xEF\xBF\xBD"},
    };
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Texts");
    int row = 0;
    for (const auto& c : cases)
        sheet.SetText(++row, 2, c.text);
    // An empty text stores nothing, so row 13 must be absent after reading.
    sheet.SetText(++row, 2, ""); // an empty text is an empty cell
    const std::string bytes = SpreadsheetBytes(book);
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    // ReadSpreadsheetCells maps sheet names to cells keyed by (row, column).
    const StoredSheet cells = ReadSpreadsheetCells(bytes).at("Texts");
    row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ++row;
        ASSERT_EQ(cells.count({row, 2}), 1u);
        EXPECT_TRUE(cells.at({row, 2}).IsText);
        EXPECT_EQ(cells.at({row, 2}).Text, c.expected.empty() ? c.text : c.expected);
    }
    EXPECT_EQ(cells.count({row + 1, 2}), 0u);

    // In the file, the escapes are spelled as other readers expect them.
    Package package = Package::FromBytes(bytes);
    const std::string& shared = package.PartBytes("xl/sharedStrings.xml");
    // Control characters, the carriage return and the non-characters FFFE and FFFF are written as
    // _xHHHH_, while the line feed stays literal. A literal escape has its underscore written as
    // _x005F_, so it does not decode to A. Markup is XML-escaped, turning &amp; into &amp;amp;.
    // Edge spaces are kept by xml:space. _X0041_, with a capital X, is not an escape and stays as
    // it is.
    for (const char* spelled : {"_x0007_", "_x0000_", "_x000B_", "line one_x000D_\n", "_x005F_x0041_ stays",
                                "_x005F_x005F_", "_xFFFE_", "_xFFFF_", "&lt;a href=\"x\"&gt;&amp;amp;",
                                "<t xml:space=\"preserve\">  padded  </t>", "_X0041_"}) {
        SCOPED_TRACE(spelled);
        EXPECT_NE(shared.find(spelled), std::string::npos);
    }
}

// The limit counts UTF-16 units: 32,767 Cyrillic letters take one unit each despite two bytes, and
// fit. 16,384 characters outside the basic plane take 32,768 units, one unit over.
TEST(WorkbookWriter, ACellHoldsAtMost32767Characters) {
    const struct {
        const char* label;
        std::string text;
        bool fits;
    } cases[] = {
        {"32,767 letters", std::string(kMaxCellText, 'a'), true},
        {"32,768 letters", std::string(kMaxCellText + 1, 'a'), false},
        {"32,767 Cyrillic letters, twice as many bytes",
         [] {
             std::string text;
             for (std::size_t i = 0; i < kMaxCellText; ++i)
                 text += "ж";
             return text;
         }(),
         true},
        {"16,384 characters outside the basic plane, two units each",
         [] {
             std::string text;
             for (int i = 0; i < 16384; ++i)
                 text += "\xF0\x9F\x93\x88";
             return text;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Spreadsheet book;
        // SetText takes the over-long text; the refusal comes only when the workbook is written,
        // and it names the cell as B5, row 5 and column 2.
        book.AddSheet("Data").SetText(5, 2, c.text);
        if (c.fits) {
            EXPECT_EQ(ReadSpreadsheetCells(SpreadsheetBytes(book)).at("Data").at({5, 2}).Text, c.text);
        } else {
            const std::string error = ErrorOf([&] { SpreadsheetBytes(book); });
            EXPECT_NE(error.find("cell B5 of sheet \"Data\""), std::string::npos) << error;
            EXPECT_NE(error.find("32,767"), std::string::npos) << error;
        }
    }
}

TEST(WorkbookWriter, NumbersReadBackToTheLastBit) {
    // The numbers test the round trip: -0.0 keeps its sign, 5e-324 is the smallest subnormal, and
    // 9007199254740993.0 rounds to 2^53 as a literal. 0.1 + 0.2 needs 17 significant digits to
    // come back unchanged.
    const double numbers[] = {0.1,        1e-7,      -0.0,    123456789.01, 1e15,   0,
                              1106274.08, -2.5,      1.0 / 3, 1e300,        5e-324, 9007199254740993.0,
                              184250.75,  0.1 + 0.2, -1e-300};
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Numbers");
    int row = 0;
    for (const double number : numbers) {
        ++row;
        sheet.SetNumber(row, 1, number);
        // Each formula's cached result equals the number; on reading, the formula comes back
        // without its leading "=".
        sheet.SetFormula(row, 2, "=A" + std::to_string(row), number);
    }
    // NaN as a value, and infinity as a formula's result, have no numeric spelling in a workbook.
    sheet.SetNumber(++row, 1, std::numeric_limits<double>::quiet_NaN());
    sheet.SetFormula(row, 2, "=1/0", std::numeric_limits<double>::infinity());
    const std::string bytes = SpreadsheetBytes(book);
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    const StoredSheet cells = ReadSpreadsheetCells(bytes).at("Numbers");
    row = 0;
    for (const double number : numbers) {
        SCOPED_TRACE(number);
        ++row;
        // Exact double equality cannot tell -0.0 from 0, so the sign bit is compared separately.
        EXPECT_EQ(cells.at({row, 1}).Number, number);
        EXPECT_EQ(std::signbit(cells.at({row, 1}).Number), std::signbit(number));
        EXPECT_EQ(cells.at({row, 2}).Number, number);
        EXPECT_EQ(cells.at({row, 2}).Formula, "A" + std::to_string(row));
    }
    // A value that has no spelling in a workbook becomes the error a spreadsheet shows for it.
    ++row;
    EXPECT_EQ(cells.at({row, 1}).Text, "#NUM!");
    EXPECT_EQ(cells.at({row, 2}).Text, "#NUM!");
    EXPECT_EQ(cells.at({row, 2}).Formula, "1/0");
}

// ---- files -------------------------------------------------------------------------------------------

TEST_F(XlsxTest, SavingReplacesAFileWholeAndAFailureLeavesNothingBehind) {
    // A file to be replaced, so the test can check that the save overwrites it whole.
    std::ofstream(dir_ / "a.xlsx") << "old";
    Spreadsheet book;
    book.AddSheet("Data").SetText(1, 1, "new");
    SaveSpreadsheet(book, dir_ / "a.xlsx");
    // Only the target name remains, so saving leaves no temporary file beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.xlsx"});
    EXPECT_EQ(ReadSpreadsheetCells(ReadAll(dir_ / "a.xlsx"))["Data"][std::make_pair(1, 1)].Text, "new");

    // A missing parent folder is a WriteError.
    EXPECT_THROW(SaveSpreadsheet(book, dir_ / "missing folder" / "b.xlsx"), WriteError);
    Spreadsheet tooLong;
    tooLong.AddSheet("Data").SetText(1, 1, std::string(kMaxCellText + 1, 'x'));
    // An over-long cell fails while the workbook is being built, and the file saved before keeps
    // its content, with no stray files beside it.
    EXPECT_THROW(SaveSpreadsheet(tooLong, dir_ / "a.xlsx"), OfficeError);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.xlsx"});
    EXPECT_EQ(ReadSpreadsheetCells(ReadAll(dir_ / "a.xlsx"))["Data"][std::make_pair(1, 1)].Text, "new");
}

TEST_F(XlsxTest, ASpreadsheetReadsBackAsItWasFilled) {
    Spreadsheet book = SampleBook();
    Sheet& more = book.AddSheet("Bob's");
    // A reference to another sheet, with the name quoted as formulas need it.
    more.SetFormula(1, 1, "=" + QuotedSheetName("Work Schedule") + "!E6", 1106274.08);
    more.RepeatRowsWhenPrinted(1, 1);
    SaveSpreadsheet(book, dir_ / "book.xlsx");

    const std::string bytes = ReadAll(dir_ / "book.xlsx");
    EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
    auto cells = ReadSpreadsheetCells(bytes);
    ASSERT_EQ(cells.size(), 3u);
    const StoredSheet& schedule = cells["Work Schedule"];
    EXPECT_EQ(schedule.at({1, 1}).Text, "Stages");
    EXPECT_EQ(schedule.at({6, 5}).Number, 1106274.08);
    EXPECT_EQ(schedule.at({6, 6}).Formula, "E6*2");
    EXPECT_EQ(schedule.at({6, 6}).Number, 2212548.16);
    // The merge's styled blanks carry no value, so reading returns no cell for them.
    EXPECT_EQ(schedule.count({4, 6}), 0u); // a merged range's styled blanks hold nothing
    // Row 10, column 3 is the length of the third stage.
    EXPECT_EQ(cells["Chart"].at({10, 3}).Number, 12);
    EXPECT_EQ(cells["Bob's"].at({1, 1}).Formula, "'Work Schedule'!E6");
    Package package = Package::FromBytes(bytes);
    // The print titles of the third sheet double the apostrophe in its name.
    EXPECT_NE(package.PartBytes("xl/workbook.xml").find("'Bob''s'!$1:$1"), std::string::npos);
}

// ---- a second reader ---------------------------------------------------------------------------------

TEST_F(XlsxTest, LibreOfficeRecalculatesTheFormulasOnLoad) {
    // The harness itself: a stored result that disagrees with its formula is corrected, so tests that
    // compare recalculated workbooks with stored results can trust what they read.
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Data");
    sheet.SetNumber(1, 1, 2);
    // The cached result 0 is deliberately wrong; a recalculated file must show 6, that is 2 * 3.
    sheet.SetFormula(1, 2, "=A1*3", 0);
    SaveSpreadsheet(book, dir_ / "wrong.xlsx");
    // An empty path means the recalculation did not produce a file.
    const fs::path recalculated = test::RecalculateWithLibreOffice(dir_ / "wrong.xlsx", dir_ / "lo");
    ASSERT_FALSE(recalculated.empty());
    EXPECT_EQ(ReadSpreadsheetCells(ReadAll(recalculated))["Data"].at({1, 2}).Number, 6);
}

TEST_F(XlsxTest, LibreOfficeReadsTextsNumbersAndSheetReferencesAsWritten) {
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Spreadsheet book;
    Sheet& data = book.AddSheet("Bob's data");
    const std::string texts[] = {"<&>\"'", "_x0041_ literally", "Стадія і Ї", "bell\x07 and tab\t",
                                 "  padded  "};
    // 1e15 goes to B4, which the SUM below leaves out by summing B1:B3 and B5.
    const double numbers[] = {0.1, 1e-7, 123456789.01, 1e15, 1106274.08};
    for (int i = 0; i < 5; ++i) {
        data.SetText(i + 1, 1, texts[i]);
        data.SetNumber(i + 1, 2, numbers[i]);
    }
    Sheet& sums = book.AddSheet("Sums");
    // LibreOffice keeps 15 significant digits of a result: the sum leaves out 1e15.
    sums.SetFormula(
        1, 1, "=SUM(" + QuotedSheetName("Bob's data") + "!B1:B3," + QuotedSheetName("Bob's data") + "!B5)",
        0);
    SaveSpreadsheet(book, dir_ / "texts.xlsx");
    const fs::path recalculated = test::RecalculateWithLibreOffice(dir_ / "texts.xlsx", dir_ / "lo");
    ASSERT_FALSE(recalculated.empty());
    auto cells = ReadSpreadsheetCells(ReadAll(recalculated));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells["Bob's data"].at({i + 1, 1}).Text, texts[i]);
        EXPECT_EQ(cells["Bob's data"].at({i + 1, 2}).Number, numbers[i]);
    }
    // The tolerance allows for the digits LibreOffice drops from the sum.
    EXPECT_NEAR(cells["Sums"].at({1, 1}).Number, 0.1 + 1e-7 + 123456789.01 + 1106274.08, 1e-6);
}

TEST_F(XlsxTest, LibreOfficeConvertsAWorkbookWithItsChartToPdf) {
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    SaveSpreadsheet(SampleBook(), dir_ / "chart.xlsx");
    // The PDF takes the input's name, so chart.xlsx becomes pdf/chart.pdf.
    ASSERT_TRUE(test::ConvertWithLibreOffice({dir_ / "chart.xlsx"}, "pdf", dir_ / "pdf"));
    const std::string pdf = ReadAll(dir_ / "pdf" / "chart.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Converted back to a workbook, the chart is still there with its two series.
    ASSERT_TRUE(test::ConvertWithLibreOffice({dir_ / "chart.xlsx"}, "xlsx", dir_ / "again"));
    Package package = Package::FromFile(dir_ / "again" / "chart.xlsx");
    bool chart = false;
    for (const std::string& part : package.PartNames()) {
        // rfind with position 0 is a prefix test: only parts under xl/charts/chart count, and
        // their relationship parts are skipped.
        if (part.rfind("xl/charts/chart", 0) != 0 || part.find("_rels") != std::string::npos)
            continue;
        chart = true;
        const std::string& xml = package.PartBytes(part);
        EXPECT_NE(xml.find("barDir val=\"bar\""), std::string::npos);
        std::size_t series = 0;
        // Counts the literal opening tags, stepping one character past each match so that none is
        // counted twice.
        for (std::size_t at = xml.find("<c:ser>"); at != std::string::npos; at = xml.find("<c:ser>", at + 1))
            ++series;
        EXPECT_EQ(series, 2u);
    }
    // At least one chart part has to survive the conversion back to a workbook.
    EXPECT_TRUE(chart);
}

} // namespace
} // namespace zova::office
