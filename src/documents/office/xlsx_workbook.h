#pragma once
// A thin owner of a libxlsxwriter workbook: every lxw_error becomes an OfficeError with the
// library's own text, and the workbook, its sheets, formats and charts are freed exactly once.
//
// The workbook owns everything it hands out: an XlsxWorksheet, XlsxFormat or XlsxChart is a view
// that stays valid while its XlsxWorkbook lives and has not been closed. Rows and columns are
// 0-based, as in libxlsxwriter.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
struct lxw_chart;
struct lxw_chart_series;

namespace zova::office {

// Throws OfficeError("<what>: <library text>") when `error` is not LXW_NO_ERROR.
void CheckXlsx(int error, std::string_view what);

class XlsxFormat {
public:
    XlsxFormat() = default;
    explicit XlsxFormat(lxw_format* format) : format_(format) {}
    lxw_format* Get() const { return format_; }

    XlsxFormat& Bold();
    XlsxFormat& Italic();
    XlsxFormat& FontSize(double points);
    XlsxFormat& NumberFormat(const std::string& format);
    // LXW_ALIGN_* values (horizontal and vertical may both be set).
    XlsxFormat& Align(std::uint8_t alignment);
    XlsxFormat& Wrap();
    XlsxFormat& Fill(std::uint32_t rgb);
    XlsxFormat& Border();

private:
    lxw_format* format_ = nullptr; // nullptr: the default format
};

class XlsxChart {
public:
    explicit XlsxChart(lxw_chart* chart) : chart_(chart) {}
    lxw_chart* Get() const { return chart_; }

    // A series over a column of `sheet` (rows first..last) with its categories from another column.
    // Returns the series for further settings.
    lxw_chart_series* AddSeries(const std::string& sheet, int firstRow, int lastRow, int categoryColumn,
                                int valueColumn, const std::string& name);
    void SetTitle(const std::string& title);
    void HideLegend();

private:
    lxw_chart* chart_;
};

class XlsxWorksheet {
public:
    XlsxWorksheet(lxw_worksheet* sheet, std::string name) : sheet_(sheet), name_(std::move(name)) {}
    lxw_worksheet* Get() const { return sheet_; }
    const std::string& Name() const { return name_; }

    void WriteNumber(int row, int column, double value, XlsxFormat format = {});
    void WriteText(int row, int column, std::string_view text, XlsxFormat format = {});
    // A formula with the result the program computed, so readers that do not recalculate show it.
    void WriteFormula(int row, int column, const std::string& formula, double result, XlsxFormat format = {});
    void WriteBlank(int row, int column, XlsxFormat format);
    void MergeRange(int firstRow, int firstColumn, int lastRow, int lastColumn, std::string_view text,
                    XlsxFormat format = {});
    // Width in character units of the default font.
    void SetColumnWidth(int firstColumn, int lastColumn, double width);
    void SetRowHeight(int row, double points);
    // Rows above `row` and columns left of `column` stay in view.
    void FreezePanes(int row, int column);
    void InsertChart(int row, int column, const XlsxChart& chart, double xScale = 1, double yScale = 1);
    void SetLandscape();
    // A4 paper, all columns on the width of one page (as many pages down as needed).
    void FitToPageWidth();
    void RepeatRows(int firstRow, int lastRow);
    void Activate();

private:
    std::string Where(int row, int column) const;
    lxw_worksheet* sheet_;
    std::string name_;
};

class XlsxWorkbook {
public:
    // Starts a workbook that Close() writes to `path`. Nothing touches `path` before Close().
    explicit XlsxWorkbook(std::filesystem::path path);
    // Frees the workbook; when Close() was not called, no file is written.
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Throws OfficeError for a name that Excel refuses (too long, "[]:*?/\\", taken).
    XlsxWorksheet AddWorksheet(const std::string& name);
    XlsxFormat AddFormat();
    // LXW_CHART_* type.
    XlsxChart AddChart(std::uint8_t type);

    // Writes the package to a temporary file beside the target and renames it over the target, so
    // a failure never leaves a half-written workbook. Throws OfficeError; the workbook is released
    // either way and no further call is allowed.
    void Close();

private:
    struct Deleter {
        void operator()(lxw_workbook* workbook) const;
    };
    lxw_workbook* Checked() const;

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::unique_ptr<lxw_workbook, Deleter> workbook_;
};

} // namespace zova::office
