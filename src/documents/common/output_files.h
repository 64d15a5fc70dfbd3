#pragma once
// Writing a finished document into the export folder.

#include <filesystem>
#include <string_view>

namespace zova {

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so that a failure
// never leaves a half-written file under the final name. Throws office::OfficeError with the
// system's reason.
void SaveBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace zova
