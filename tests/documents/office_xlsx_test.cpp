// The workbook writer: libxlsxwriter's errors as exceptions with its own words, nothing written
// on failure, and a spreadsheet that reads back as it was filled.

#include "documents/office/office_error.h"
#include "documents/office/spreadsheet.h"
#include "documents/office/validate.h"
#include "documents/office/xlsx_workbook.h"
#include "office_fixtures/libreoffice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace zova::office {
namespace {

namespace fs = std::filesystem;

class XlsxTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zovaps_xlsx_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const OfficeError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(XlsxTest, LibraryErrorsBecomeExceptionsWithTheLibrarysText) {
    XlsxWorkbook workbook(dir_ / "a.xlsx");
    XlsxWorksheet sheet = workbook.AddWorksheet("Data");
    const struct {
        const char* label;
        std::function<void()> action;
        const char* expected;
    } cases[] = {
        {"name too long", [&] { workbook.AddWorksheet(std::string(32, 'x')); },
         "Worksheet name exceeds Excel's limit of 31 characters."},
        {"bad character", [&] { workbook.AddWorksheet("a/b"); },
         "Worksheet name cannot contain invalid characters"},
        {"name taken", [&] { workbook.AddWorksheet("Data"); }, "Worksheet name is already in use."},
        {"string too long", [&] { sheet.WriteText(4, 1, std::string(40000, 'a')); },
         "cell B5 of sheet \"Data\": String exceeds Excel's limit of 32,767 characters."},
        {"row outside the sheet", [&] { sheet.WriteNumber(1 << 21, 0, 1); }, "row 2097153"},
        {"negative column", [&] { sheet.WriteNumber(0, -1, 1); }, "column 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NE(ErrorOf(c.action).find(c.expected), std::string::npos) << ErrorOf(c.action);
    }
    // The workbook is still usable after refused calls.
    sheet.WriteNumber(0, 0, 5);
    workbook.Close();
    EXPECT_TRUE(ValidatePackage(ReadAll(dir_ / "a.xlsx")).empty());
}

TEST_F(XlsxTest, AFailedCloseLeavesNothingBehindAndAnUnclosedWorkbookWritesNothing) {
    {
        XlsxWorkbook workbook(dir_ / "missing folder" / "a.xlsx");
        workbook.AddWorksheet("Data").WriteNumber(0, 0, 1);
        EXPECT_NE(ErrorOf([&] { workbook.Close(); }).find("Error creating output xlsx file"),
                  std::string::npos);
        EXPECT_NE(ErrorOf([&] { workbook.AddWorksheet("More"); }).find("already closed"), std::string::npos);
    }
    {
        XlsxWorkbook workbook(dir_ / "b.xlsx");
        workbook.AddWorksheet("Data").WriteNumber(0, 0, 1);
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(XlsxTest, ClosingReplacesAnExistingFile) {
    std::ofstream(dir_ / "a.xlsx") << "old";
    XlsxWorkbook workbook(dir_ / "a.xlsx");
    workbook.AddWorksheet("Data").WriteText(0, 0, "new");
    workbook.Close();
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.xlsx"});
    auto cells = ReadSpreadsheetCells(ReadAll(dir_ / "a.xlsx"));
    EXPECT_EQ(cells["Data"][std::make_pair(1, 1)].Text, "new");
}

TEST(SpreadsheetNames, ColumnsAndCells) {
    const std::pair<int, const char*> columns[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
                                                   {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [column, name] : columns) {
        SCOPED_TRACE(column);
        EXPECT_EQ(ColumnName(column), name);
    }
    EXPECT_EQ(CellName(5, 2), "B5");
    EXPECT_EQ(RangeName(6, 5, 6, 16), "E6:P6");
}

TEST_F(XlsxTest, ASpreadsheetReadsBackAsItWasFilled) {
    Spreadsheet book;
    CellStyle boldStyle;
    boldStyle.Bold = true;
    CellStyle moneyStyle;
    moneyStyle.NumberFormat = "#,##0.00";
    const int bold = book.Style(boldStyle);
    const int money = book.Style(moneyStyle);
    EXPECT_NE(bold, money);
    EXPECT_EQ(book.Style(boldStyle), bold); // equal styles are shared
    Sheet& sheet = book.AddSheet("Work Schedule");
    sheet.SetText(1, 1, "Стадія \x01 one", bold); // a control character never reaches the file
    sheet.SetNumber(2, 1, 1106274.08, money);
    sheet.SetNumber(2, 2, 0.1);
    sheet.SetFormula(2, 3, "=A2+B2", 1106274.18, money);
    sheet.SetColumnWidth(1, 3, 14);
    sheet.Freeze(2, 2);
    Sheet& chart = book.AddSheet("Chart");
    chart.SetText(6, 1, "Stage 1");
    chart.SetNumber(6, 2, 1);
    chart.SetNumber(6, 3, 6);
    GanttChart gantt;
    gantt.FirstRow = gantt.LastRow = 6;
    gantt.LabelColumn = 1;
    gantt.StartColumn = 2;
    gantt.LengthColumn = 3;
    gantt.Title = "Stages";
    chart.AddChart(gantt);
    book.SetActiveSheet(0);
    SaveSpreadsheet(book, dir_ / "book.xlsx");

    const std::string bytes = ReadAll(dir_ / "book.xlsx");
    EXPECT_TRUE(ValidatePackage(bytes).empty());
    auto cells = ReadSpreadsheetCells(bytes);
    ASSERT_EQ(cells.size(), 2u);
    const StoredSheet& schedule = cells["Work Schedule"];
    EXPECT_EQ(schedule.at({1, 1}).Text, "Стадія  one");
    EXPECT_EQ(schedule.at({2, 1}).Number, 1106274.08);
    EXPECT_EQ(schedule.at({2, 2}).Number, 0.1);
    EXPECT_EQ(schedule.at({2, 3}).Formula, "A2+B2");
    EXPECT_EQ(schedule.at({2, 3}).Number, 1106274.18);
    EXPECT_EQ(cells["Chart"].at({6, 3}).Number, 6);
}

TEST_F(XlsxTest, LibreOfficeRecalculatesTheFormulasOnLoad) {
    // The harness itself: a stored result that disagrees with its formula is corrected, so tests that
    // compare recalculated workbooks with stored results can trust what they read.
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Spreadsheet book;
    Sheet& sheet = book.AddSheet("Data");
    sheet.SetNumber(1, 1, 2);
    sheet.SetFormula(1, 2, "=A1*3", 0);
    SaveSpreadsheet(book, dir_ / "wrong.xlsx");
    const fs::path recalculated = test::RecalculateWithLibreOffice(dir_ / "wrong.xlsx", dir_ / "lo");
    ASSERT_FALSE(recalculated.empty());
    EXPECT_EQ(ReadSpreadsheetCells(ReadAll(recalculated))["Data"].at({1, 2}).Number, 6);
}

} // namespace
} // namespace zova::office
