#include "pages/budget_chart.h"

#include "model/summaries.h"

#include <algorithm>
#include <array>

namespace zova {

namespace {

struct rSeriesOf {
    const char* Caption;
    int Row;
};

// Subcontracts are no part of the total expenses, so the stack leaves them out as well.
constexpr std::array<rSeriesOf, 6> kSeries{{{"Grants", SummaryRow::GrantsTotal},
                                            {"Equipment", SummaryRow::Equipment},
                                            {"Materials", SummaryRow::Materials},
                                            {"Other direct costs", SummaryRow::OtherDirectCosts},
                                            {"Travel", SummaryRow::TravelTotal},
                                            {"Overhead", SummaryRow::Overhead}}};

} // namespace

rBudgetYearChart BudgetYearChart(tZOVAProject& project, const tContext& ctx, int key) {
    const tFinSummaryY summary = GetYearSummary(project, ctx, key);
    // The years the project lasts: a 24-month project of a three-year proposal shows two.
    const int years = std::clamp(std::min(ctx.YearCount, (ctx.ProjectQuarters + 3) / 4), 0, kMaxYears);
    rBudgetYearChart chart;
    chart.OrganizationID = key;
    for (int y = 1; y <= years; ++y) {
        chart.Years.push_back("Y" + std::to_string(y));
        chart.Totals.push_back(summary.FValues[SummaryRow::TotalProjectCost][static_cast<std::size_t>(y)]);
    }
    for (const auto& s : kSeries) {
        rChartSeries series{s.Caption, s.Row, {}};
        const auto& values = summary.FValues[static_cast<std::size_t>(s.Row)];
        series.Values.assign(values.begin() + 1, values.begin() + 1 + years);
        chart.Series.push_back(std::move(series));
    }
    return chart;
}

} // namespace zova
