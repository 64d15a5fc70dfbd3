/*
 * Recomputes each top-level stage's begin, end and per-quarter days from its substages in three
 * passes: give each distinct stage identifier a sum slot, add every substage into its parent's
 * slot, then write the slots back while noting whether a stored value differed. Sums are kept in
 * long long and clamped only when written back. A second function zeroes days past the project's
 * last quarter.
 */
#include "model/stages.h"

#include "model/field_values.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace zova {

bool RecomputeStages(tZOVAProject& project, const tContext& ctx) {
    // QuarterCount is held to 0..kMaxQuarters, the range the sums hold; a negative count sums no
    // quarters.
    const int quarters = std::clamp(ctx.QuarterCount, 0, kMaxQuarters);
    struct Sums {
        std::array<long long, kMaxQuarters + 1> days{};
        int begin;
        int end;
    };
    auto& list = project.FStages;
    // One sum per stage identifier, the first stage with it owning the slot.
    std::unordered_map<int, std::size_t> slotOf;
    slotOf.reserve(list.size());
    std::vector<Sums> sums;
    for (const tStage& s : list)
        if (!s.IsSubstage() && slotOf.try_emplace(s.FID, sums.size()).second)
            sums.push_back(Sums{{}, quarters, 1});
    for (const tStage& sub : list) {
        if (!sub.IsSubstage())
            continue;
        const auto slot = slotOf.find(sub.FParentID);
        // A substage whose parent identifier names no stage adds to no sum.
        if (slot == slotOf.end())
            continue;
        Sums& sum = sums[slot->second];
        for (int k = 1; k <= quarters; ++k) {
            sum.days[static_cast<std::size_t>(k)] += sub.FDays[static_cast<std::size_t>(k)];
            sum.days[0] += sub.FDays[static_cast<std::size_t>(k)];
        }
        sum.begin = std::min<int>(sum.begin, sub.FBeginQuarter);
        sum.end = std::max<int>(sum.end, sub.FEndQuarter);
    }
    bool changed = false;
    for (tStage& stage : list) {
        if (stage.IsSubstage())
            continue;
        // at() finds every slot, since the first pass entered each stage's identifier.
        const Sums& sum = sums[slotOf.at(stage.FID)];
        changed |= Assign(stage.FBeginQuarter, ClampToQuarterByte(sum.begin));
        changed |= Assign(stage.FEndQuarter, ClampToQuarterByte(sum.end));
        // The total in [0] is not saved: it changes nothing a file would keep.
        stage.FDays[0] = ClampToInt(sum.days[0]);
        for (int k = 1; k <= quarters; ++k)
            changed |= Assign(stage.FDays[static_cast<std::size_t>(k)],
                              ClampToInt(sum.days[static_cast<std::size_t>(k)]));
    }
    return changed;
}

bool ClearStageDaysAfterProject(tZOVAProject& project, const tContext& ctx) {
    bool changed = false;
    // A ProjectQuarters of 0 or less clears from quarter 1; the total in [0] is never touched.
    const int first = std::max(ctx.ProjectQuarters + 1, 1);
    for (tStage& stage : project.FStages)
        for (int q = first; q <= kMaxQuarters; ++q)
            changed |= Assign(stage.FDays[static_cast<std::size_t>(q)], 0);
    return changed;
}

} // namespace zova
