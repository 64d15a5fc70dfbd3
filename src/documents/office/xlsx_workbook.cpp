/*
 * Wraps libxlsxwriter behind small classes that take 0-based rows and columns, check them against
 * the library's limits and turn each library error code they check into an OfficeError naming the
 * cell, range or sheet concerned. XlsxWorkbook owns the library workbook, which writes into a
 * dot-named temporary file beside the target. AddWorksheet, AddFormat and AddChart hand out
 * handles to objects the library keeps inside that workbook, and XlsxWorksheet, XlsxFormat and
 * XlsxChart forward their calls to them. Close must come last: it writes the file under a
 * process-wide lock, renames it over the target and notes it for the deferred flush, after which
 * AddWorksheet, AddFormat, AddChart and Close throw.
 */
#include "documents/office/xlsx_workbook.h"

#include "documents/office/office_error.h"
#include "model/durable_file.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <mutex>
#include <random>
#include <system_error>

namespace zova::office {

namespace {

// Builds an A1-style name from a 0-based row and column: column 25 is Z, and 26 gives c = 27,
// hence A, then c = 1, hence another A, so AA; row 0 is 1.
std::string CellName(int row, int column) {
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

// Rows below 0 or at LXW_ROW_MAX and above throw; the message gives the row counted from 1.
lxw_row_t Row(int row) {
    if (row < 0 || row >= static_cast<int>(LXW_ROW_MAX))
        throw OfficeError(OfficeErrorKind::Workbook,
                          "row " + std::to_string(row + 1) + ": " +
                              lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    return static_cast<lxw_row_t>(row);
}

lxw_col_t Column(int column) {
    if (column < 0 || column >= static_cast<int>(LXW_COL_MAX))
        throw OfficeError(OfficeErrorKind::Workbook,
                          "column " + std::to_string(column + 1) + ": " +
                              lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    return static_cast<lxw_col_t>(column);
}

} // namespace

// Turns a library error code into an OfficeError whose message starts with what, the place it
// concerns; LXW_NO_ERROR passes.
void CheckXlsx(int error, std::string_view what) {
    if (error != LXW_NO_ERROR)
        throw OfficeError(OfficeErrorKind::Workbook,
                          std::string(what) + ": " + lxw_strerror(static_cast<lxw_error>(error)));
}

// ---- formats -------------------------------------------------------------------------------------

XlsxFormat& XlsxFormat::Bold() {
    format_set_bold(format_);
    return *this;
}

XlsxFormat& XlsxFormat::Italic() {
    format_set_italic(format_);
    return *this;
}

XlsxFormat& XlsxFormat::FontSize(double points) {
    format_set_font_size(format_, points);
    return *this;
}

XlsxFormat& XlsxFormat::NumberFormat(const std::string& format) {
    format_set_num_format(format_, format.c_str());
    return *this;
}

XlsxFormat& XlsxFormat::Align(std::uint8_t alignment) {
    format_set_align(format_, alignment);
    return *this;
}

XlsxFormat& XlsxFormat::Wrap() {
    format_set_text_wrap(format_);
    return *this;
}

// The solid pattern makes the background colour the cell's fill.
XlsxFormat& XlsxFormat::Fill(std::uint32_t rgb) {
    format_set_pattern(format_, LXW_PATTERN_SOLID);
    format_set_bg_color(format_, rgb);
    return *this;
}

XlsxFormat& XlsxFormat::Border() {
    format_set_border(format_, LXW_BORDER_THIN);
    return *this;
}

// ---- charts --------------------------------------------------------------------------------------

lxw_chart_series* XlsxChart::AddSeries(const std::string& sheet, int firstRow, int lastRow,
                                       int categoryColumn, int valueColumn, const std::string& name) {
    // Null ranges add an empty series whose categories and values are then set by row and column,
    // over the same rows from categoryColumn and valueColumn; a null series is reported as an
    // allocation failure.
    lxw_chart_series* series = chart_add_series(chart_, nullptr, nullptr);
    if (series == nullptr)
        throw OfficeError(OfficeErrorKind::Workbook,
                          "chart series: " + std::string(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    chart_series_set_categories(series, sheet.c_str(), Row(firstRow), Column(categoryColumn), Row(lastRow),
                                Column(categoryColumn));
    chart_series_set_values(series, sheet.c_str(), Row(firstRow), Column(valueColumn), Row(lastRow),
                            Column(valueColumn));
    chart_series_set_name(series, name.c_str());
    return series;
}

void XlsxChart::SetTitle(const std::string& title) {
    chart_title_set_name(chart_, title.c_str());
}

void XlsxChart::HideLegend() {
    chart_legend_set_position(chart_, LXW_CHART_LEGEND_NONE);
}

// ---- worksheets ----------------------------------------------------------------------------------

std::string XlsxWorksheet::Where(int row, int column) const {
    return "cell " + CellName(row, column) + " of sheet \"" + name_ + "\"";
}

void XlsxWorksheet::WriteNumber(int row, int column, double value, XlsxFormat format) {
    CheckXlsx(worksheet_write_number(sheet_, Row(row), Column(column), value, format.Get()),
              Where(row, column));
}

void XlsxWorksheet::WriteText(int row, int column, std::string_view text, XlsxFormat format) {
    // The library takes a NUL-terminated string, which a string_view does not promise, so the text
    // is copied first.
    const std::string copy(text);
    CheckXlsx(worksheet_write_string(sheet_, Row(row), Column(column), copy.c_str(), format.Get()),
              Where(row, column));
}

void XlsxWorksheet::WriteFormula(int row, int column, const std::string& formula, double result,
                                 XlsxFormat format) {
    CheckXlsx(
        worksheet_write_formula_num(sheet_, Row(row), Column(column), formula.c_str(), format.Get(), result),
        Where(row, column));
}

void XlsxWorksheet::WriteBlank(int row, int column, XlsxFormat format) {
    CheckXlsx(worksheet_write_blank(sheet_, Row(row), Column(column), format.Get()), Where(row, column));
}

void XlsxWorksheet::MergeRange(int firstRow, int firstColumn, int lastRow, int lastColumn,
                               std::string_view text, XlsxFormat format) {
    const std::string copy(text);
    CheckXlsx(worksheet_merge_range(sheet_, Row(firstRow), Column(firstColumn), Row(lastRow),
                                    Column(lastColumn), copy.c_str(), format.Get()),
              "range " + CellName(firstRow, firstColumn) + ":" + CellName(lastRow, lastColumn) +
                  " of sheet \"" + name_ + "\"");
}

void XlsxWorksheet::SetColumnWidth(int firstColumn, int lastColumn, double width) {
    CheckXlsx(worksheet_set_column(sheet_, Column(firstColumn), Column(lastColumn), width, nullptr),
              "columns of sheet \"" + name_ + "\"");
}

void XlsxWorksheet::SetRowHeight(int row, double points) {
    CheckXlsx(worksheet_set_row(sheet_, Row(row), points, nullptr), "rows of sheet \"" + name_ + "\"");
}

void XlsxWorksheet::FreezePanes(int row, int column) {
    worksheet_freeze_panes(sheet_, Row(row), Column(column));
}

void XlsxWorksheet::InsertChart(int row, int column, const XlsxChart& chart, double xScale, double yScale) {
    // Value-initialised so every other option stays at its default; only the scales are set.
    lxw_chart_options options{};
    options.x_scale = xScale;
    options.y_scale = yScale;
    CheckXlsx(worksheet_insert_chart_opt(sheet_, Row(row), Column(column), chart.Get(), &options),
              "chart of sheet \"" + name_ + "\"");
}

void XlsxWorksheet::SetLandscape() {
    worksheet_set_landscape(sheet_);
}

void XlsxWorksheet::FitToPageWidth() {
    constexpr std::uint8_t kPaperA4 = 9;
    worksheet_set_paper(sheet_, kPaperA4);
    // One page wide, with the page count down left unlimited.
    worksheet_fit_to_pages(sheet_, 1, 0);
}

void XlsxWorksheet::RepeatRows(int firstRow, int lastRow) {
    CheckXlsx(worksheet_repeat_rows(sheet_, Row(firstRow), Row(lastRow)),
              "print titles of sheet \"" + name_ + "\"");
}

void XlsxWorksheet::Activate() {
    worksheet_activate(sheet_);
}

// ---- the workbook ----------------------------------------------------------------------------------

void XlsxWorkbook::Deleter::operator()(lxw_workbook* workbook) const {
    lxw_workbook_free(workbook);
}

XlsxWorkbook::XlsxWorkbook(std::filesystem::path path) : path_(std::move(path)) {
    std::random_device random;
    // The temporary file sits in the target's directory, so the final rename stays within one file
    // system; the leading dot and random number keep it out of sight and apart from other writers
    // of the same target.
    temporary_ =
        path_.parent_path() / ("." + path_.filename().string() + "." + std::to_string(random()) + ".tmp");
    workbook_.reset(workbook_new(temporary_.string().c_str()));
    if (!workbook_)
        throw OfficeError(OfficeErrorKind::Workbook, "cannot start workbook " + path_.string() + ": " +
                                                         lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
}

XlsxWorkbook::~XlsxWorkbook() = default;

// Close empties workbook_, so each call routed through here afterwards throws instead of reaching
// a freed workbook.
lxw_workbook* XlsxWorkbook::Checked() const {
    if (!workbook_)
        throw OfficeError(OfficeErrorKind::Workbook, "workbook " + path_.string() + " is already closed");
    return workbook_.get();
}

XlsxWorksheet XlsxWorkbook::AddWorksheet(const std::string& name) {
    lxw_workbook* workbook = Checked();
    // Validated first: for a refused name the library only prints a warning and returns nothing.
    CheckXlsx(workbook_validate_sheet_name(workbook, name.c_str()), "sheet name \"" + name + "\"");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
    if (sheet == nullptr)
        throw OfficeError(OfficeErrorKind::Workbook,
                          "sheet \"" + name + "\": " + lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    return XlsxWorksheet(sheet, name);
}

XlsxFormat XlsxWorkbook::AddFormat() {
    lxw_format* format = workbook_add_format(Checked());
    if (format == nullptr)
        throw OfficeError(OfficeErrorKind::Workbook,
                          "format: " + std::string(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    return XlsxFormat(format);
}

XlsxChart XlsxWorkbook::AddChart(std::uint8_t type) {
    lxw_chart* chart = workbook_add_chart(Checked(), type);
    if (chart == nullptr)
        throw OfficeError(OfficeErrorKind::Workbook,
                          "chart: " + std::string(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    return XlsxChart(chart);
}

void XlsxWorkbook::Close() {
    lxw_workbook* workbook = Checked();
    workbook_.release(); // workbook_close frees it, whatever the outcome
    lxw_error error = LXW_NO_ERROR;
    int systemError = 0;
    {
        // The library dates the workbook's properties through gmtime's one shared buffer: one
        // workbook is written at a time in the process.
        static std::mutex closing;
        const std::lock_guard lock(closing);
        // errno is cleared first and read right after, inside the lock, so a system error from
        // writing can accompany the library's error.
        errno = 0;
        error = workbook_close(workbook);
        systemError = errno;
    }
    std::error_code ignored;
    if (error != LXW_NO_ERROR) {
        // The partial temporary file is removed, ignoring failures, and CheckXlsx then throws with
        // the cause.
        std::filesystem::remove(temporary_, ignored);
        std::string what = "cannot write " + path_.string();
        if (systemError != 0)
            what += " (" + std::generic_category().message(systemError) + ")";
        CheckXlsx(error, what);
    }
    std::error_code renamed;
    // The finished file replaces the target only now, so a failed write leaves any earlier file at
    // path_ as it was; a failed rename removes the temporary file and throws.
    std::filesystem::rename(temporary_, path_, renamed);
    if (renamed) {
        std::filesystem::remove(temporary_, ignored);
        throw OfficeError(OfficeErrorKind::Workbook,
                          "cannot write " + path_.string() + ": " + renamed.message());
    }
    // In an export, its flush brings the workbook to the disk with the documents.
    tDeferredFlush::Note(path_);
}

} // namespace zova::office
