#pragma once
// The work schedule's stage totals: a stage holds the sums of its substages.

#include "model/context.h"
#include "model/project.h"

namespace zova {

// Every stage's days (quarters 1..QuarterCount and total), begin and end from its substages; a stage
// without substages gets zeros, begin QuarterCount and end 1. Sums beyond the range of int stop at
// its ends; stages that repeat an identifier share the first one's substages. Returns whether a
// stored value changed.
bool RecomputeStages(tZOVAProject& project, const tContext& ctx);

// Zeroes every stage's days in the quarters after the project's last one (ctx.ProjectQuarters), which
// the budget workbook does not show. Returns whether a stored value changed.
bool ClearStageDaysAfterProject(tZOVAProject& project, const tContext& ctx);

} // namespace zova
