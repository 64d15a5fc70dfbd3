#pragma once
// The data of the small chart beside the summary: the budget of every project year, stacked by
// grants, equipment, materials, other direct costs, travel and overhead, for the proposal or one
// organisation, taken from the yearly summary.

#include "model/context.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace zova {

struct rChartSeries {
    std::string Caption;
    int SummaryRow = -1;        // the row of the yearly summary it shows
    std::vector<double> Values; // one per year
};

struct rBudgetYearChart {
    int OrganizationID = -1;          // -1: the proposal
    std::vector<std::string> Years;   // "Y1", "Y2", ...: the years the project lasts
    std::vector<rChartSeries> Series; // bottom to top
    std::vector<double> Totals;       // per year: the stack's height, the year's total project cost
};

// The chart of organisation key (-1: the proposal); an identifier that is no organisation's gives
// zeros. Recomputes the summaries, so it reflects every edit made so far.
rBudgetYearChart BudgetYearChart(tZOVAProject& project, const tContext& ctx, int key);

} // namespace zova
