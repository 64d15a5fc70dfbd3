#pragma once
// Writing a finished document into the export folder.

#include <filesystem>
#include <string_view>

namespace zova {

// Writes the bytes through the one durable save, so that a failure never leaves a half-written file
// under the final name. Throws WriteError with the system's reason.
void SaveBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace zova
