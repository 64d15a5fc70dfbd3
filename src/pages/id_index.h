#pragma once
// Identifier -> position lookups built once per refill. Identifiers handed out by a counter are
// nearly dense, so a flat table serves them without a hash node per entry; scattered identifiers
// (a damaged file, identifiers near the ends of the int range) fall back to a hash map.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zova {

class tIdIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // ids[i] -> i, the first position of each identifier winning.
    explicit tIdIndex(const std::vector<int>& ids);

    // The first position of the identifier, or npos.
    std::size_t Find(int id) const;

private:
    std::int64_t FMin = 0;
    std::vector<std::uint32_t> FFlat; // position + 1; 0 for an absent identifier
    std::unordered_map<int, std::size_t> FMap;
    bool FUseFlat = false;
};

} // namespace zova
