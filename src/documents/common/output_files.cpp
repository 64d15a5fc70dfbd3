/*
 * Saves a finished document's bytes through WriteFileDurably.
 */
#include "documents/common/output_files.h"

#include "model/durable_file.h"

namespace zova {

void SaveBytes(const std::filesystem::path& path, std::string_view bytes) {
    WriteFileDurably(path, bytes);
}

} // namespace zova
