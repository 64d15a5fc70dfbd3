// Stage totals from their substages.
#include "model/stages.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zova;

namespace {

// Appends a stage under the given parent. Begin and end are narrowed to uint8_t, so callers keep
// them within 0..255.
tStage& Add(tZOVAProject& p, int id, int parent, int begin = 1, int end = 1) {
    tStage& s = p.FStages.emplace_back();
    s.FID = id;
    s.FParentID = parent;
    s.FBeginQuarter = static_cast<std::uint8_t>(begin);
    s.FEndQuarter = static_cast<std::uint8_t>(end);
    return s;
}

} // namespace

TEST(RecomputeStages, SumsSpansAndTheStagesWithoutSubstages) {
    tZOVAProject p;
    tContext ctx;
    ctx.QuarterCount = 12;
    Add(p, 1, -1);
    tStage& a = Add(p, 2, 1, 2, 3);
    // FDays[0] holds the total, and quarter q is kept at index q.
    a.FDays[2] = 5;
    a.FDays[3] = 7;
    tStage& b = Add(p, 3, 1, 4, 6);
    b.FDays[3] = 1;
    b.FDays[13] = 100;                  // beyond QuarterCount: not summed
    Add(p, 4, -1).FDays[5] = 9;         // no substages: zeros, begin QuarterCount, end 1
    Add(p, 5, 99, 1, 12).FDays[1] = 50; // an orphan counts nowhere
    Add(p, 1, -1);                      // repeats stage 1's identifier: shares its sums

    // Trace for stage 1: quarter 2 gets 5, quarter 3 gets 7 + 1 = 8, and the total is 5 + 8 = 13.
    // The 100 in quarter 13 is left out. Begin is min(2, 4) = 2 and end is max(3, 6) = 6.
    EXPECT_TRUE(RecomputeStages(p, ctx));
    for (std::size_t at : {0u, 5u}) {
        SCOPED_TRACE(at);
        const tStage& s = p.FStages[at];
        EXPECT_EQ(s.FDays[0], 13);
        EXPECT_EQ(s.FDays[2], 5);
        EXPECT_EQ(s.FDays[3], 8);
        EXPECT_EQ(s.FBeginQuarter, 2);
        EXPECT_EQ(s.FEndQuarter, 6);
    }
    // Stage 4 has no substages. Its 9 days are cleared, and its span is the starting point of the
    // min/max search, which no substage narrowed: begin QuarterCount and end 1.
    const tStage& lone = p.FStages[3];
    EXPECT_EQ(lone.FDays[0], 0);
    EXPECT_EQ(lone.FDays[5], 0);
    EXPECT_EQ(lone.FBeginQuarter, 12);
    EXPECT_EQ(lone.FEndQuarter, 1);
    // The second run finds nothing to change, which shows that the return value reports changes.
    EXPECT_FALSE(RecomputeStages(p, ctx)); // nothing left to change
}

TEST(RecomputeStages, SumsStopAtTheEndsOfInt) {
    tZOVAProject p;
    tContext ctx;
    Add(p, 1, -1);
    Add(p, 2, 1).FDays[1] = std::numeric_limits<int>::max();
    Add(p, 3, 1).FDays[1] = std::numeric_limits<int>::max();
    RecomputeStages(p, ctx);
    // Two int maximums saturate at the maximum instead of wrapping to a negative number.
    EXPECT_EQ(p.FStages[0].FDays[1], std::numeric_limits<int>::max());
    // The total saturates in the same way.
    EXPECT_EQ(p.FStages[0].FDays[0], std::numeric_limits<int>::max());
}

TEST(ClearStageDaysAfterProject, KeepsTheProjectsQuartersAndTheTotal) {
    tZOVAProject p;
    tContext ctx;
    ctx.ProjectQuarters = 8;
    tStage& s = Add(p, 1, -1);
    s.FDays[0] = 40;
    s.FDays[8] = 3;
    s.FDays[9] = 4;
    // FDays reaches index kMaxQuarters, the last entry this clearing covers.
    s.FDays[kMaxQuarters] = 5;

    EXPECT_TRUE(ClearStageDaysAfterProject(p, ctx));
    EXPECT_EQ(s.FDays[0], 40);
    // Quarter 8 is the project's last quarter, so it is kept; clearing starts at quarter 9.
    EXPECT_EQ(s.FDays[8], 3);
    EXPECT_EQ(s.FDays[9], 0);
    EXPECT_EQ(s.FDays[kMaxQuarters], 0);
    // Nothing is left to clear, so the call reports no change.
    EXPECT_FALSE(ClearStageDaysAfterProject(p, ctx));

    ctx.ProjectQuarters = 0; // no quarters: every quarter goes, the total stays
    EXPECT_TRUE(ClearStageDaysAfterProject(p, ctx));
    EXPECT_EQ(s.FDays[8], 0);
    // The total is not recomputed from the cleared quarters. It stays as stored.
    EXPECT_EQ(s.FDays[0], 40);
}
