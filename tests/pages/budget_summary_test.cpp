/*
 * Tests the budget page's summary tables, the overhead and fee rate editors, the yearly chart, and
 * that the figures of the bundled examples equal the command-line summary of the saved files.
 * ShowSummary and BudgetYearChart take -1 for the whole proposal or an organisation id; the rate
 * editors take a tree filled from the same proposal and update the proposal, the tree row's editor
 * value and a refreshed summary view. The last test loads each example, computes page tables,
 * charts and PP payments, saves the file, runs the command on it and compares every figure through
 * CliSummary and ExpectSameFigures.
 */
#include "pages/budget_chart.h"
#include "pages/budget_partner.h"
#include "pages/budget_rates.h"
#include "pages/budget_summary.h"

#include "budget_fixture.h"
#include "cli/cli.h"
#include "model/file_format.h"
#include "model/numbers.h"
#include "pages/budget_item_edits.h"
#include "pages/budget_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace zova {
namespace {

using budget_test::Proposal;
namespace S = BudgetSummaryColumn;

// A summary has 13 rows; only a PA summary of the whole proposal adds two fee rows for 15, while
// PA organisation summaries and FF or CA ones keep 13.
TEST(ShowSummary, RowsFromTheTopWithoutSubcontractsAndFeeRowsForAgreements) {
    struct Case {
        ProposalStages kind;
        int key;
        std::size_t rows;
    };
    const Case cases[] = {{ProposalStages::FF, -1, 13},
                          {ProposalStages::CA, 1001, 13},
                          {ProposalStages::PA, -1, 15},
                          {ProposalStages::PA, 1001, 13},
                          {ProposalStages::PA, 4242, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(c.key));
        Proposal x(c.kind, 24);
        x.Org(1001, "ALPHA");
        // The subcontract is added only to show that it stays out of the summary rows and Total
        // Expenses.
        x.Item(1001, BudgetTypes::btSubcontracts, "From a file", {{1, 500}});
        x.Item(1001, BudgetTypes::btTravel, "Lviv", {{2, 120}}).FTravelType = 2;
        const auto table = ShowSummary(x.p, x.ctx, c.key);
        ASSERT_EQ(table->Rows().size(), c.rows);
        EXPECT_EQ(table->Text(0, S::Caption), "Grants - FWS");
        EXPECT_EQ(table->Text(5, S::Caption), "OtherDirectCosts");
        EXPECT_EQ(table->Text(12, S::Caption), "Total project cost");
        // 4242 is no organisation, so its summary keeps every row but holds zeros.
        const bool known = c.key != 4242;
        EXPECT_EQ(table->Text(8, S::Q1 + 1), known ? "120" : "0"); // Travel Domestic, quarter 2
        EXPECT_EQ(table->Text(10, S::Total), known ? "120" : "0"); // Total Expenses: no subcontract
        EXPECT_EQ(table->Header(S::Caption), "Item");
        // Quarter columns run at least to Q24 whatever the duration; QuarterOfColumn maps a column
        // back to its quarter number and gives 0 for the Total column.
        EXPECT_EQ(table->Header(S::Q1 + 11), "Q12");
        EXPECT_EQ(table->Text(0, S::Q1 + 12), ""); // beyond QuarterCount
        EXPECT_EQ(table->QuarterOfColumn(S::Q1 + 23), 24);
        EXPECT_EQ(table->QuarterOfColumn(S::Total), 0);
        // The sums stand out: grants total, travel total, expenses, project cost, cost with fee.
        std::vector<int> sums;
        // Group rows mark the sums: rows 2, 9, 10 and 12 in every case, plus 14 when the fee rows
        // are present.
        for (int r = 0; r < table->RowCount(); ++r)
            if (table->IsGroupRow(r))
                sums.push_back(r);
        const std::vector<int> expected =
            c.rows == 15 ? std::vector<int>{2, 9, 10, 12, 14} : std::vector<int>{2, 9, 10, 12};
        EXPECT_EQ(sums, expected);
    }
}

TEST(ShowSummary, FeeRowsOfAnAgreementRoundTheFeeToEven) {
    Proposal x(ProposalStages::PA, 12);
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btEquipment, "Reactor", {{1, 123457}});
    x.p.FPPGeneral.FBudget.FFeeRate = 15;
    const auto table = ShowSummary(x.p, x.ctx, -1);
    ASSERT_EQ(table->RowCount(), 15);
    EXPECT_EQ(table->Text(13, S::Caption), "ZOVA Fee - 15%");
    // 15% of 123457 is 18518.55; the fee row has only a total, so its quarter cells stay empty.
    EXPECT_EQ(table->Text(13, S::Total), "18519"); // 18518.55
    EXPECT_EQ(table->Text(13, S::Q1), "");
    EXPECT_EQ(table->Text(14, S::Caption), "Total Cost With Fee");
    // 123457 + 18518.55 = 141975.55, shown as the whole amount 141976.
    EXPECT_EQ(table->Text(14, S::Total), "141976");
}

// Value keeps the exact figure while Text rounds it: 2469.5 and 2470.5 both show 2470, as rounding
// half to even gives, and 0.25 shows 0.
TEST(ShowSummary, CellsShowWholeAmountsOfTheExactFigures) {
    Proposal x(ProposalStages::FF, 12);
    x.Org(1001, "ALPHA");
    x.Scientist(1001, 0, {{1, 2469.5}, {2, 2470.5}, {3, 0.25}});
    const auto table = ShowSummary(x.p, x.ctx, 1001);
    EXPECT_EQ(table->Text(0, S::Q1), "2470");
    EXPECT_EQ(table->Text(0, S::Q1 + 1), "2470");
    EXPECT_EQ(table->Text(0, S::Q1 + 2), "0");
    EXPECT_EQ(*table->Value(0, S::Q1 + 2), 0.25);
    EXPECT_EQ(*table->Value(0, S::Total), 4940.25);
    EXPECT_EQ(table->Text(0, S::Total), "4940");
    // The caption column has no value at all.
    EXPECT_FALSE(table->Value(0, S::Caption));
}

// Rates outside 0 to 50 are clamped (75 gives 50, -3 gives 0); text that is not a plain number,
// such as abc, a comma decimal, the overflowing 1e400 or NaN, sets 0; 12.5 is kept.
TEST(OverheadRate, ClampedToZeroToFiftyAndTheOrganisationsSummaryShown) {
    struct Case {
        const char* text;
        double rate;
        const char* shown;
    };
    const Case cases[] = {{"10", 10, "10"},  {"12.5", 12.5, "12.5"}, {"", 0, "0"},    {"50", 50, "50"},
                          {"75", 50, "50"},  {"-3", 0, "0"},         {"abc", 0, "0"}, {"12,5", 0, "0"},
                          {"1e400", 0, "0"}, {"NaN", 0, "0"}};
    for (ProposalStages kind : {ProposalStages::FF, ProposalStages::PA}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + c.text);
            Proposal x(kind, 24);
            x.Org(1001, "ALPHA");
            x.Org(1002, "BETA").FOverhead = 7;
            x.Item(1002, BudgetTypes::btMaterials, "Wire", {{1, 80000}});
            rBudgetTree tree = FillBudgetTree(x.p);
            // Rows are 0 root, 1 ALPHA, 2 to 5 ALPHA's four type rows, so BETA is row 6.
            const int row = 6; // BETA
            const rRateEdit edit = SetOverheadRate(x.p, x.ctx, tree, row, c.text);
            EXPECT_EQ(x.p.FOrganizations[1].FOverhead, c.rate);
            // Changed compares with BETA's starting rate of 7.
            EXPECT_EQ(edit.Changed, c.rate != 7);
            EXPECT_EQ(edit.Text, c.shown);
            EXPECT_EQ(tree.Rows[row].EditorValue, c.rate);
            EXPECT_EQ(edit.View.Content, BudgetContent::OrganizationSummary);
            EXPECT_EQ(edit.View.OrganizationID, 1002);
            EXPECT_EQ(edit.View.TypeColumnCaption, "Budget of");
            EXPECT_FALSE(edit.View.TypeColumnVisible);
            // Overhead row: rate x 80000 spread evenly over eight quarters.
            EXPECT_EQ(*edit.View.Summary->Value(11, S::Total), c.rate * 800);
        }
    }
}

// Only an organisation row takes the rate: the root, a type row, an item row and rows out of range
// are refused, as are ALPHA when editing is off and any row of a PP proposal.
TEST(OverheadRate, OnlyOnAnOrganisationRowWhileEditing) {
    Proposal x(ProposalStages::FF);
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btEquipment, "Pump");
    rBudgetTree tree = FillBudgetTree(x.p);
    for (int row : {0, 2, 3, -1, 50})
        EXPECT_FALSE(SetOverheadRate(x.p, x.ctx, tree, row, "10").Changed) << row;
    x.ctx.EditingEnabled = false;
    EXPECT_FALSE(SetOverheadRate(x.p, x.ctx, tree, 1, "10").Changed);
    EXPECT_EQ(x.p.FOrganizations[0].FOverhead, 0);
    Proposal pp(ProposalStages::PP);
    pp.Org(1001, "ALPHA");
    rBudgetTree ppTree = FillBudgetTree(pp.p);
    EXPECT_FALSE(SetOverheadRate(pp.p, pp.ctx, ppTree, 1, "10").Changed);
}

// Only agreements take a fee; the rate is clamped to 15, and empty, negative or non-numeric text
// leaves 0, so Changed is false there because the rate starts at 0.
TEST(FeeRate, ClampedToZeroToFifteenForAgreementsOnly) {
    struct Case {
        const char* text;
        double rate;
        bool changed;
    };
    const Case cases[] = {{"15", 15, true}, {"20", 15, true}, {"7.5", 7.5, true}, {"", 0, false},
                          {"-5", 0, false}, {"-", 0, false},  {"abc", 0, false},  {"0", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Proposal x(ProposalStages::PA, 12);
        x.Org(1001, "ALPHA");
        x.Item(1001, BudgetTypes::btEquipment, "Reactor", {{1, 123457}});
        rBudgetTree tree = FillBudgetTree(x.p);
        const rRateEdit edit = SetFeeRate(x.p, x.ctx, tree, c.text);
        EXPECT_EQ(x.p.FPPGeneral.FBudget.FFeeRate, c.rate);
        EXPECT_EQ(edit.Changed, c.changed);
        EXPECT_EQ(edit.Text, FormatNumber(c.rate));
        EXPECT_EQ(tree.Rows[0].EditorValue, c.rate);
        EXPECT_EQ(edit.View.Content, BudgetContent::ProposalSummary);
        // The fee row's caption follows the stored rate.
        EXPECT_EQ(edit.View.Summary->Text(13, S::Caption), "ZOVA Fee - " + FormatNumber(c.rate) + "%");
    }
    Proposal ff(ProposalStages::FF);
    ff.Org(1001, "ALPHA");
    rBudgetTree tree = FillBudgetTree(ff.p);
    // An FF proposal refuses the fee rate and keeps 0.
    EXPECT_FALSE(SetFeeRate(ff.p, ff.ctx, tree, "10").Changed);
    EXPECT_EQ(ff.p.FPPGeneral.FBudget.FFeeRate, 0);
}

TEST(BudgetYearChart, StacksTheYearlySummaryAndFollowsAmountEdits) {
    Proposal x(ProposalStages::FF, 24); // two project years of three
    x.Org(1001, "ALPHA").FOverhead = 10;
    x.Org(1002, "BETA");
    x.Scientist(1001, 12, {{1, 1000}, {5, 500}});
    x.Item(1001, BudgetTypes::btEquipment, "Lathe", {{2, 3000}});
    x.Item(1001, BudgetTypes::btTravel, "Kyiv", {{8, 400}}).FTravelType = 1;
    x.Item(1002, BudgetTypes::btOtherDirectCosts, "Licence", {{3, 70}});
    // Year y takes quarters 4y-3 to 4y, so year 2 sums quarters 5 to 8.
    for (auto& item : x.p.FBudgets) // as a file read back holds them
        for (int y = 1; y <= 2; ++y)
            for (int q = 4 * y - 3; q <= 4 * y; ++q)
                item.FYearAmounts[static_cast<std::size_t>(y)] +=
                    item.FQuarterAmounts[static_cast<std::size_t>(q)];

    rBudgetYearChart chart = BudgetYearChart(x.p, x.ctx, 1001);
    EXPECT_EQ(chart.Years, (std::vector<std::string>{"Y1", "Y2"}));
    // Series follow summary rows, grants first and overhead last, and each holds one value per
    // year.
    ASSERT_EQ(chart.Series.size(), 6u);
    EXPECT_EQ(chart.Series[0].Caption, "Grants");
    EXPECT_EQ(chart.Series[0].Values, (std::vector<double>{1000, 500}));
    EXPECT_EQ(chart.Series[1].Values, (std::vector<double>{3000, 0}));
    EXPECT_EQ(chart.Series[3].Values, (std::vector<double>{0, 0})); // BETA's licence is not ALPHA's
    EXPECT_EQ(chart.Series[4].Values, (std::vector<double>{0, 400}));
    // Overhead: 10% of 4900 = 490 over eight quarters, 2 x round(30.625) = 62 each.
    EXPECT_EQ(chart.Series[5].Values, (std::vector<double>{248, 248}));
    // Each year's stacked series add up exactly to that year's total.
    for (std::size_t y = 0; y < chart.Years.size(); ++y) {
        double stack = 0;
        for (const auto& s : chart.Series)
            stack += s.Values[y];
        EXPECT_EQ(stack, chart.Totals[y]);
    }
    // The whole proposal's chart (-1) does include BETA's 70 in year 1.
    EXPECT_EQ(BudgetYearChart(x.p, x.ctx, -1).Series[3].Values, (std::vector<double>{70, 0}));

    // An amount typed on the page shows in the chart at once.
    ASSERT_TRUE(SetBudgetQuarterAmount(x.p, x.ctx, 101, 6, "2000").Changed);
    chart = BudgetYearChart(x.p, x.ctx, 1001);
    EXPECT_EQ(chart.Series[1].Values, (std::vector<double>{3000, 2000}));
    // An unknown organisation gives zero totals for each year.
    EXPECT_EQ(BudgetYearChart(x.p, x.ctx, 4242).Totals, (std::vector<double>{0, 0}));
}

// ---- the figures of the bundled examples equal what zovaps-cli says of the saved file ------------

struct CliTable {
    // Column headers after the first cell, one per quarter or year, then the total.
    std::vector<std::string> columns;
    std::map<std::string, std::vector<std::string>> rows; // caption -> values, the total last
};

// Runs the command-line summary on a saved file with the default key and the given options,
// expects exit code 0, and splits its tab-separated output: the first line gives the headers past
// the caption cell, each later line is keyed by its caption. A caption that appears twice keeps
// only its last line.
CliTable CliSummary(const std::filesystem::path& file, const std::vector<std::string>& options) {
    std::vector<std::string> args{"--key", std::string(kDefaultFileKey), "summary", file.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run(args, out, err), 0) << err.str();
    CliTable table;
    std::istringstream lines(out.str());
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        if (header) {
            // The first header cell labels the caption column and is dropped.
            table.columns.assign(cells.begin() + 1, cells.end());
            header = false;
        } else {
            // A repeated caption overwrites the earlier line's values.
            table.rows[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
        }
    }
    return table;
}

// Every figure of the page's summary table against the command's row of the same caption: the exact
// figure, and the whole amount the cell shows.
void ExpectSameFigures(const tBudgetSummaryTable& page, const CliTable& cli, int quarterCount) {
    // The command prints one column per quarter and one for the total.
    ASSERT_EQ(static_cast<int>(cli.columns.size()), quarterCount + 1);
    EXPECT_EQ(page.RowCount(), static_cast<int>(cli.rows.size()) - 1); // the command also lists Subcontracts
    for (int r = 0; r < page.RowCount(); ++r) {
        const std::string caption = page.Text(r, S::Caption);
        SCOPED_TRACE(caption);
        ASSERT_TRUE(cli.rows.contains(caption));
        const std::vector<std::string>& cells = cli.rows.at(caption);
        for (int q = 1; q <= quarterCount; ++q) {
            const std::string& expected = cells[static_cast<std::size_t>(q - 1)];
            const std::optional<double> value = page.Value(r, S::Q1 + q - 1);
            // A cell without a value must be empty in the command's output; otherwise FormatNumber
            // of the exact figure must match.
            EXPECT_EQ(value ? FormatNumber(*value) : "", expected) << "Q" << q;
            // The shown cell must be the command's figure turned into a whole amount by
            // AmountText.
            EXPECT_EQ(page.Text(r, S::Q1 + q - 1),
                      expected.empty() ? "" : AmountText(*ParseNumber(expected)));
        }
        // The total is the last cell of the command's row.
        EXPECT_EQ(FormatNumber(*page.Value(r, S::Total)), cells.back());
    }
}

TEST(BudgetPageFigures, EqualTheSummaryOfTheSavedFileForEveryExample) {
    const std::filesystem::path examples = std::filesystem::path(ZOVAPS_SOURCE_DIR) / "examples";
    // Saved files go to a temporary directory, away from the examples.
    const std::filesystem::path work = std::filesystem::path(testing::TempDir()) / "budget_page_examples";
    std::filesystem::create_directories(work);
    // One example file per proposal kind.
    for (const char* kind : {"sf", "ff", "ca", "pp", "pa"}) {
        SCOPED_TRACE(kind);
        tZOVAProject p;
        LoadProposalFile(examples / ("example." + std::string(kind)), kDefaultFileKey, p);
        const tContext ctx = ContextFor(p);
        ASSERT_FALSE(p.FOrganizations.empty());

        // What the page shows: the proposal's summary, every organisation's, and the yearly charts.
        const auto total = ShowSummary(p, ctx, -1);
        std::vector<std::unique_ptr<tBudgetSummaryTable>> orgs;
        std::vector<rBudgetYearChart> charts{BudgetYearChart(p, ctx, -1)};
        for (const auto& org : p.FOrganizations) {
            orgs.push_back(ShowSummary(p, ctx, org.FID));
            charts.push_back(BudgetYearChart(p, ctx, org.FID));
        }
        // The five-pages panel shows the grants of the proposal and of every organisation as payments.
        std::vector<double> payments;
        // Only PP proposals have the partner panel; payments hold the whole proposal first, then
        // each organisation in order.
        if (p.FKind == ProposalStages::PP) {
            bool changed = false;
            payments.push_back(PartnerBudgetClick(p, ctx, -1, changed)[PartnerEdit::Payments].Value);
            for (const auto& org : p.FOrganizations)
                payments.push_back(PartnerBudgetClick(p, ctx, org.FID, changed)[PartnerEdit::Payments].Value);
        }
        // The command reads this saved file, so the page's figures must survive the save.
        const std::filesystem::path saved =
            SaveProposalFile(work / ("saved." + std::string(kind)), p, kDefaultFileKey, false);

        ExpectSameFigures(*total, CliSummary(saved, {}), ctx.QuarterCount);
        for (std::size_t i = 0; i < orgs.size(); ++i) {
            SCOPED_TRACE(p.FOrganizations[i].FID);
            ExpectSameFigures(*orgs[i], CliSummary(saved, {"--org", std::to_string(p.FOrganizations[i].FID)}),
                              ctx.QuarterCount);
        }
        // Index 0 is the whole proposal; index i above 0 is organisation i-1.
        for (std::size_t i = 0; i < payments.size(); ++i) {
            std::vector<std::string> options;
            if (i > 0)
                options = {"--org", std::to_string(p.FOrganizations[i - 1].FID)};
            // The panel's payments must equal the last cell, the total, of the command's grants
            // total row.
            EXPECT_EQ(FormatNumber(payments[i]), CliSummary(saved, options).rows.at("Grants total:").back());
        }
        for (std::size_t i = 0; i < charts.size(); ++i) {
            // Chart 0 is the whole proposal, so it gets -1 and no --org option.
            const int key = i == 0 ? -1 : p.FOrganizations[i - 1].FID;
            SCOPED_TRACE(key);
            std::vector<std::string> options{"--years"};
            if (key != -1)
                options.insert(options.end(), {"--org", std::to_string(key)});
            const CliTable years = CliSummary(saved, options);
            for (const rChartSeries& s : charts[i].Series) {
                // Each series is matched through its SummaryRow to the caption the command prints
                // for that row.
                const auto& cells =
                    years.rows.at(std::string(SummaryRowCaptions[static_cast<std::size_t>(s.SummaryRow)]));
                for (std::size_t y = 0; y < s.Values.size(); ++y)
                    EXPECT_EQ(FormatNumber(s.Values[y]), cells[y]) << s.Caption << " Y" << y + 1;
            }
        }
    }
}

} // namespace
} // namespace zova
