/*
 * Maps each identifier of a list to its first position. The constructor picks a flat table indexed
 * by identifier minus the smallest one, or a hash map, and Find reads whichever was built.
 */
#include "pages/id_index.h"

#include <algorithm>
#include <limits>

namespace zova {

tIdIndex::tIdIndex(const std::vector<int>& ids) {
    if (ids.empty())
        return;
    const auto [lo, hi] = std::minmax_element(ids.begin(), ids.end());
    // Computed in 64 bits, since the difference of two ints can overflow int.
    const std::int64_t span = static_cast<std::int64_t>(*hi) - *lo + 1;
    // A flat table of at most four slots per identifier plus a little, and positions that fit.
    FUseFlat = span <= static_cast<std::int64_t>(4 * ids.size() + 1024) &&
               ids.size() < std::numeric_limits<std::uint32_t>::max();
    if (FUseFlat) {
        FMin = *lo;
        FFlat.assign(static_cast<std::size_t>(span), 0);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            std::uint32_t& slot = FFlat[static_cast<std::size_t>(ids[i] - FMin)];
            // Example: ids {5, 7, 5} give FMin 5 and table {1, 0, 2}; the second 5 finds its slot
            // taken, so Find(5) is 0 and Find(6) npos.
            if (slot == 0)
                slot = static_cast<std::uint32_t>(i + 1);
        }
    } else {
        FMap.reserve(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            FMap.try_emplace(ids[i], i);
    }
}

std::size_t tIdIndex::Find(int id) const {
    if (FUseFlat) {
        const std::int64_t at = static_cast<std::int64_t>(id) - FMin;
        if (at < 0 || at >= static_cast<std::int64_t>(FFlat.size()))
            return npos;
        const std::uint32_t slot = FFlat[static_cast<std::size_t>(at)];
        return slot == 0 ? npos : slot - 1;
    }
    const auto found = FMap.find(id);
    return found == FMap.end() ? npos : found->second;
}

} // namespace zova
