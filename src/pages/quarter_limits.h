#pragma once
// The quarter counts a page works with, kept within the arrays of the model whatever a file or the
// duration holds.

#include "model/context.h"
#include "model/types.h"

#include <algorithm>

namespace zova {

// Quarters 1..this are processed (QuarterCount).
inline int ProcessedQuarters(const tContext& ctx) {
    return std::clamp(ctx.QuarterCount, 0, kMaxQuarters);
}

// Quarters 1..this are visible and may hold values (ProjectQuarters); 0 for a proposal without a
// duration.
inline int VisibleQuarters(const tContext& ctx) {
    return std::clamp(ctx.ProjectQuarters, 0, kMaxQuarters);
}

// The highest begin or end quarter a substage may have: ProjectQuarters, at least 1.
inline int LastPlannableQuarter(const tContext& ctx) {
    return std::max(1, VisibleQuarters(ctx));
}

} // namespace zova
