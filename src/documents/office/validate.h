#pragma once
// Structural checks of generated packages, and a comparer for reference outputs, for tests.

#include <string>
#include <string_view>
#include <vector>

namespace zova::office {

// Problems of a package, one sentence each; empty when it is sound. Checks that every XML part is
// well-formed with its namespace prefixes declared, every part has a content type (and every
// override names a part), every relationship's source and internal target exist, relationship ids
// are unique in their part, and every relationship id that a part uses is one of its own.
std::vector<std::string> ValidatePackage(std::string_view bytes);

struct CompareOptions {
    std::vector<std::string> IgnoredParts;
    // "element@attribute" pairs whose values may differ (salts, random ids).
    std::vector<std::string> IgnoredAttributes = {"w:documentProtection@w:hash",
                                                  "w:documentProtection@w:salt", "w:nsid@w:val"};
};

// Differences between two packages, one sentence each; empty when they match: the same entries,
// XML compared element by element (attribute order, whitespace-only text and the creation and
// modification times of the document properties do not count), other parts byte for byte.
std::vector<std::string> ComparePackages(std::string_view expected, std::string_view actual,
                                         const CompareOptions& options = {});

} // namespace zova::office
