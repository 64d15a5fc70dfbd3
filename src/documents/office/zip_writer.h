#pragma once
// Writes a ZIP archive into memory, for packages we save. Each part is deflated as a whole buffer by
// one compressor that the writer keeps (setting a compressor up per part costs more than deflating
// most parts); parts taken unchanged from another archive are copied in their compressed form.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace zova::office {

class ZipWriter {
public:
    // `level` is the deflate level (1 fastest to 12 smallest); `modified` dates every entry (UTC).
    explicit ZipWriter(int level = 1, std::time_t modified = std::time(nullptr));
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Deflates `data`, or stores it when deflating does not make it smaller. Throws OfficeError
    // (CannotPack) for an archive that would need 64-bit sizes or a name over 65,535 bytes.
    void Add(std::string_view name, std::string_view data);
    // An entry compressed elsewhere: `method` (0 stored, 8 deflated), the CRC-32 and size of the
    // uncompressed data, and the compressed bytes as they were.
    void AddCompressed(std::string_view name, std::uint16_t method, std::uint32_t crc, std::uint64_t size,
                       std::string_view compressed);
    // The archive with its central directory; the writer is empty afterwards.
    std::string Finish();

private:
    std::size_t LocalHeader(std::string_view name);
    void Entry(std::string_view name, std::size_t header, std::uint16_t method, std::uint32_t crc,
               std::uint64_t compressedSize, std::uint64_t size);

    libdeflate_compressor* compressor_ = nullptr; // made for the first part that is deflated
    int level_;
    std::uint16_t dosTime_ = 0;
    std::uint16_t dosDate_ = 0;
    std::string out_;
    std::string directory_;
    std::size_t entries_ = 0;
};

} // namespace zova::office
