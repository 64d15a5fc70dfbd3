/*
 * Builds a zip archive from named in-memory byte strings, deflating each entry at level 9 and
 * giving every entry the same fixed DOS timestamp, so repeated runs give identical bytes. Failures
 * come back as a message string, and the partly built archive is discarded.
 */
#include "package.h"

#include <zip.h>

namespace zova::tplc {

namespace {

// 1 January 2026, 00:00, in MS-DOS form; set directly so the local time zone plays no part.
constexpr zip_uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

std::string ZipMessage(zip_t* zip) {
    return zip_strerror(zip);
}

} // namespace

std::string WritePackage(const std::filesystem::path& file,
                         const std::vector<std::pair<std::string, std::string>>& parts) {
    std::error_code ec;
    // Removing any old file first lets ZIP_CREATE | ZIP_EXCL succeed; a missing file only sets ec,
    // which is ignored.
    std::filesystem::remove(file, ec);
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) {
        // Opening failed without a zip_t, so the message comes from the bare error code.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string message = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return "cannot create " + file.string() + ": " + message;
    }
    for (const auto& [name, data] : parts) {
        // The source borrows the bytes; `parts` outlives zip_close.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        if (!source) {
            std::string message = ZipMessage(zip);
            zip_discard(zip);
            return message;
        }
        zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A failed zip_file_add leaves the source with the caller, so it must be freed here.
            zip_source_free(source);
            std::string message = ZipMessage(zip);
            zip_discard(zip);
            return message;
        }
        auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(zip, i, kDosTime, kDosDate, 0) != 0) {
            std::string message = ZipMessage(zip);
            zip_discard(zip);
            return message;
        }
    }
    // Data is compressed and written only at close, so late failures surface here.
    if (zip_close(zip) != 0) {
        std::string message = ZipMessage(zip);
        zip_discard(zip);
        return "cannot write " + file.string() + ": " + message;
    }
    return {};
}

} // namespace zova::tplc
