/*
 * Prints the cost summary of a whole proposal or of one organisation, by quarters or by years, as
 * tab-separated text or as JSON. Once the arguments are read, the file is loaded and the
 * organisation is checked. All fourteen summary rows are then built and every figure is checked to
 * be finite. For a single organisation the fee rows are dropped before printing. An organisation
 * key of -1 means the whole proposal.
 */
#include "cli/commands.h"
#include "cli/proposal_io_util.h"

#include "model/context.h"
#include "model/file_format.h"
#include "model/numbers.h"
#include "model/summaries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

namespace zova::cli {

namespace {

constexpr const char* kUsage = "usage: zovaps-cli summary FILE [--org FID] [--years] [--json]\n";

int Usage(CommandContext& c, const std::string& problem) {
    c.err << "zovaps-cli summary: " << problem << "\n" << kUsage;
    return 2;
}

// Values[i] of a row is the figure under columns[i]; the last column, Total, comes from the row's
// Total.
struct Table {
    std::vector<std::string> columns; // "Q1".. or "Y1".., then "Total"
    std::vector<rSummaryRow> rows;
};

// Captions are the program's fixed ASCII texts, but escape anyway so the output stays valid JSON.
std::string JsonString(std::string_view text) {
    // Only quotes and backslashes are escaped; any other character is copied unchanged.
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

void PrintTsv(std::ostream& out, const Table& t) {
    out << "Item";
    for (const auto& col : t.columns)
        out << '\t' << col;
    out << '\n';
    // The last column is printed from row.Total, so only the columns before it read Values.
    const std::size_t valueColumns = t.columns.size() - 1;
    for (const auto& row : t.rows) {
        out << row.Caption;
        for (std::size_t i = 0; i < valueColumns; ++i) {
            out << '\t';
            // A row with fewer values than columns gets empty cells, so every line has the same
            // number of tabs.
            if (i < row.Values.size())
                out << FormatNumber(row.Values[i]);
        }
        out << '\t' << FormatNumber(row.Total) << '\n';
    }
}

// overheadRate: the proposal's overall rate, which only the quarterly total computes.
void PrintJson(std::ostream& out, const Table& t, int key, bool years, double overheadRate) {
    out << "{\n  \"organization\": " << key << ",\n  \"period\": " << (years ? "\"years\"" : "\"quarters\"");
    // The rate is printed only for the quarterly summary of the whole proposal.
    if (key == -1 && !years)
        out << ",\n  \"overheadRate\": " << FormatNumber(overheadRate);
    out << ",\n  \"columns\": [";
    // Example: the columns Q1, Q2 and Total print as ["Q1", "Q2", "Total"].
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        out << (i ? ", " : "") << JsonString(t.columns[i]);
    out << "],\n  \"rows\": [";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const rSummaryRow& row = t.rows[r];
        // Every row after the first is preceded by a comma, which keeps the array valid JSON.
        out << (r ? ",\n" : "\n") << "    {\"row\": " << row.Row
            << ", \"caption\": " << JsonString(row.Caption) << ", \"values\": [";
        for (std::size_t i = 0; i < row.Values.size(); ++i)
            out << (i ? ", " : "") << FormatNumber(row.Values[i]);
        out << "], \"total\": " << FormatNumber(row.Total) << "}";
    }
    out << "\n  ]\n}\n";
}

} // namespace

int CmdSummary(CommandContext& c) {
    std::string file;
    // -1 stands for the whole proposal; --org replaces it with the identifier given.
    int key = -1;
    bool years = false;
    bool json = false;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.args[i];
        if (a == "--org") {
            // A missing value, or one ParseInteger rejects, is a usage error.
            std::optional<std::int32_t> id =
                i + 1 < c.args.size() ? ParseInteger(c.args[i + 1]) : std::optional<std::int32_t>{};
            if (!id)
                return Usage(c, "--org takes an organisation identifier");
            key = *id;
            ++i;
        } else if (a == "--years") {
            years = true;
        } else if (a == "--json") {
            json = true;
        } else if (a.starts_with("--") || !file.empty()) {
            return Usage(c, "unexpected argument \"" + a + "\"");
        } else {
            file = a;
        }
    }
    if (file.empty())
        return Usage(c, "no file given");

    tZOVAProject project;
    if (!LoadForCommand(file, c, project))
        return 1;
    // An identifier that matches no organisation fails with status 1 before any summary is
    // computed.
    if (key != -1 && std::none_of(project.FOrganizations.begin(), project.FOrganizations.end(),
                                  [key](const tOrganization& org) { return org.FID == key; })) {
        c.err << "zovaps-cli: " << file << ": no organisation has the identifier " << key << "\n";
        return 1;
    }
    const tContext ctx = ContextFor(project);
    Table t;
    // Example: with a QuarterCount of 8, the columns are Q1 to Q8 followed by Total.
    const int count = years ? ctx.YearCount : ctx.QuarterCount;
    for (int i = 1; i <= count; ++i)
        t.columns.push_back((years ? "Y" : "Q") + std::to_string(i));
    t.columns.push_back("Total");
    // All fourteen rows, Subcontracts included, so that scripts see every figure.
    if (years)
        t.rows = SummaryRows(project, GetYearSummary(project, ctx, key), count, {}, true);
    else
        t.rows = SummaryRows(project, GetQuarterSummary(project, ctx, key), count, {}, true);
    // A figure that overflowed would print as 0; the reader bounds every figure, so this is a guard.
    for (const rSummaryRow& row : t.rows)
        if (!std::isfinite(row.Total) ||
            std::any_of(row.Values.begin(), row.Values.end(), [](double v) { return !std::isfinite(v); })) {
            // The first row with a non-finite figure stops the command, and nothing has been
            // printed to the output by then.
            c.err << "zovaps-cli: " << file << ": the sums of \"" << row.Caption
                  << "\" overflow; the file carries figures no proposal can hold\n";
            return 1;
        }
    // The organisation's table has no fee rows.
    if (key != -1)
        std::erase_if(t.rows, [](const rSummaryRow& r) { return r.Row < 0; });

    if (json)
        PrintJson(c.out, t, key, years, project.FOverhead);
    else
        PrintTsv(c.out, t);
    return 0;
}

} // namespace zova::cli
