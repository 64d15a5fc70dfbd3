#pragma once
// Writes a zip package with fixed entry timestamps, so that equal parts give equal bytes.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zova::tplc {

// Writes the parts in the given order; returns an empty string on success, else the reason.
std::string WritePackage(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& parts);

} // namespace zova::tplc
