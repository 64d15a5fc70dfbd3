#pragma once
// Writes the C++ source that carries the built templates inside the program.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zova::tplc {

// `templates` are (name, .docx file) pairs; names become the template names, sorted.
// Returns an empty string on success, else the reason.
std::string WriteEmbeddedSource(const std::filesystem::path& out,
                                std::vector<std::pair<std::string, std::filesystem::path>> templates);

} // namespace zova::tplc
