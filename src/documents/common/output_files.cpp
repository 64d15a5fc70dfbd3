#include "documents/common/output_files.h"

#include "documents/office/office_error.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace zova {

void SaveBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::random_device random;
    const std::filesystem::path temporary =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(random()) + ".tmp");
    std::error_code ignored;
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            const int reason = errno;
            std::filesystem::remove(temporary, ignored);
            throw office::OfficeError(
                "cannot write " + path.string() +
                (reason != 0 ? ": " + std::generic_category().message(reason) : std::string()));
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        throw office::OfficeError("cannot write " + path.string() + ": " + error.message());
    }
}

} // namespace zova
