/*
 * Builds a ZIP archive in memory. For each part, LocalHeader reserves a local header and writes
 * the name into out_, and the data follows. Entry then fills that header and appends the matching
 * central-directory record to directory_, once the method, CRC and sizes are known. Finish appends
 * the directory and the end record and resets the writer for reuse. Offsets and sizes must fit 32
 * bits, and counts and name lengths 16 bits; anything larger goes through TooLarge, which throws
 * OfficeError of kind CannotPack.
 */
#include "documents/office/zip_writer.h"

#include "documents/office/office_error.h"

#include <libdeflate.h>

#include <limits>

namespace zova::office {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint16_t kVersionNeeded = 20; // 2.0: deflate
constexpr std::uint16_t kUtf8Names = 1u << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::size_t kLocalHeaderSize = 30;
// Largest value a 32-bit ZIP field holds; no ZIP64 records are ever written.
constexpr std::uint64_t kMaxField = std::numeric_limits<std::uint32_t>::max();

// Put16, Put32, Set16 and Set32 all write little-endian, the byte order of every ZIP field.
void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void Set16(std::string& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

void Set32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        out[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

// Bit 11 marks the name as UTF-8; a name that is pure ASCII gets no flag.
std::uint16_t NameFlags(std::string_view name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return kUtf8Names;
        }
    }
    return 0;
}

[[noreturn]] void TooLarge(std::string_view what) {
    throw OfficeError(OfficeErrorKind::CannotPack,
                      "cannot write the document: " + std::string(what) + " is too large for the archive");
}

std::uint32_t Crc(std::string_view data) {
    return libdeflate_crc32(0, data.data(), data.size());
}

} // namespace

// Packs the UTC time into DOS fields: hour in bits 11-15, minute in 5-10, seconds halved in 0-4,
// so 14:30:45 gives (14<<11)|(30<<5)|22 = 29654. The date holds years since 1980 in bits 9-15,
// month 1-12 in bits 5-8 and day in bits 0-4.
ZipWriter::ZipWriter(int level, std::time_t modified) : level_(level) {
    std::tm utc{};
    if (gmtime_r(&modified, &utc) != nullptr && utc.tm_year >= 80) {
        dosTime_ = static_cast<std::uint16_t>((utc.tm_hour << 11) | (utc.tm_min << 5) | (utc.tm_sec / 2));
        dosDate_ =
            static_cast<std::uint16_t>(((utc.tm_year - 80) << 9) | ((utc.tm_mon + 1) << 5) | utc.tm_mday);
    } else {
        // Before 1980, or when gmtime_r fails, dosTime_ stays 0, so entries are dated midnight.
        dosDate_ = (1 << 5) | 1; // 1980-01-01, the earliest date the format holds
    }
}

ZipWriter::~ZipWriter() {
    if (compressor_ != nullptr) {
        libdeflate_free_compressor(compressor_);
    }
}

// Returns the offset of the reserved header. Every check runs before anything is written, so a
// throw leaves out_ unchanged. The entry limit keeps the 16-bit counts in the end record exact.
std::size_t ZipWriter::LocalHeader(std::string_view name) {
    if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
        TooLarge("the name of part " + std::string(name.substr(0, 64)));
    }
    if (entries_ >= std::numeric_limits<std::uint16_t>::max()) {
        TooLarge("the number of parts");
    }
    const std::size_t header = out_.size();
    if (header > kMaxField) {
        TooLarge("the document");
    }
    out_.resize(header + kLocalHeaderSize); // filled by Entry once the sizes are known
    out_.append(name);
    return header;
}

// Must follow LocalHeader for the same name, with the data already appended. The header offset
// goes into the directory record so a reader can find the local header from the directory.
void ZipWriter::Entry(std::string_view name, std::size_t header, std::uint16_t method, std::uint32_t crc,
                      std::uint64_t compressedSize, std::uint64_t size) {
    if (compressedSize > kMaxField || size > kMaxField) {
        TooLarge("part " + std::string(name));
    }
    const std::uint16_t flags = NameFlags(name);
    Set32(out_, header, kLocalHeaderSignature);
    Set16(out_, header + 4, kVersionNeeded);
    Set16(out_, header + 6, flags);
    Set16(out_, header + 8, method);
    Set16(out_, header + 10, dosTime_);
    Set16(out_, header + 12, dosDate_);
    Set32(out_, header + 14, crc);
    Set32(out_, header + 18, static_cast<std::uint32_t>(compressedSize));
    Set32(out_, header + 22, static_cast<std::uint32_t>(size));
    Set16(out_, header + 26, static_cast<std::uint16_t>(name.size()));
    Set16(out_, header + 28, 0);

    Put32(directory_, kDirectorySignature);
    Put16(directory_, kVersionNeeded); // made by: MS-DOS attributes, version 2.0
    Put16(directory_, kVersionNeeded);
    Put16(directory_, flags);
    Put16(directory_, method);
    Put16(directory_, dosTime_);
    Put16(directory_, dosDate_);
    Put32(directory_, crc);
    Put32(directory_, static_cast<std::uint32_t>(compressedSize));
    Put32(directory_, static_cast<std::uint32_t>(size));
    Put16(directory_, static_cast<std::uint16_t>(name.size()));
    Put16(directory_, 0); // extra field
    Put16(directory_, 0); // comment
    Put16(directory_, 0); // disk
    Put16(directory_, 0); // internal attributes
    Put32(directory_, 0); // external attributes
    Put32(directory_, static_cast<std::uint32_t>(header));
    directory_.append(name);
    ++entries_;
}

// The CRC is taken over the raw data before compression. If the compressor cannot be allocated,
// the reserved header and name are cut off again, so no half-written entry remains.
void ZipWriter::Add(std::string_view name, std::string_view data) {
    if (data.size() > kMaxField) {
        TooLarge("part " + std::string(name));
    }
    const std::size_t header = LocalHeader(name);
    const std::size_t start = out_.size();
    const std::uint32_t crc = Crc(data);
    if (compressor_ == nullptr && (compressor_ = libdeflate_alloc_compressor(level_)) == nullptr) {
        out_.resize(header);
        throw OfficeError(OfficeErrorKind::CannotPack, "cannot write the document: out of memory");
    }
    // Room for one byte less than the data: what does not shrink is stored as it is.
    out_.resize(start + data.size());
    // A buffer of data.size() - 1 bytes makes libdeflate return 0 unless the result is strictly
    // smaller, so a 100-byte part that only deflates to 100 bytes is stored. Empty data skips the
    // compressor and is stored with size 0.
    std::size_t compressed = data.empty() ? 0
                                          : libdeflate_deflate_compress(compressor_, data.data(), data.size(),
                                                                        out_.data() + start, data.size() - 1);
    std::uint16_t method = kDeflated;
    if (compressed == 0) {
        // The scratch area is already exactly data.size() bytes long, so the raw bytes overwrite
        // it in place.
        out_.replace(start, data.size(), data);
        compressed = data.size();
        method = kStored;
    } else {
        out_.resize(start + compressed);
    }
    Entry(name, header, method, crc, compressed, data.size());
}

// Copies the bytes unchanged; the method, CRC and size are written as given, without being checked
// against the bytes.
void ZipWriter::AddCompressed(std::string_view name, std::uint16_t method, std::uint32_t crc,
                              std::uint64_t size, std::string_view compressed) {
    const std::size_t header = LocalHeader(name);
    out_.append(compressed);
    Entry(name, header, method, crc, compressed.size(), size);
}

std::string ZipWriter::Finish() {
    const std::size_t directoryOffset = out_.size();
    if (directoryOffset > kMaxField || directory_.size() > kMaxField) {
        TooLarge("the document");
    }
    out_.append(directory_);
    Put32(out_, kEndSignature);
    Put16(out_, 0); // this disk
    Put16(out_, 0); // the disk of the directory
    Put16(out_, static_cast<std::uint16_t>(entries_));
    Put16(out_, static_cast<std::uint16_t>(entries_));
    Put32(out_, static_cast<std::uint32_t>(directory_.size()));
    Put32(out_, static_cast<std::uint32_t>(directoryOffset));
    Put16(out_, 0); // comment
    std::string archive = std::move(out_);
    // Clearing puts the moved-from string into a known empty state before the writer is reused.
    out_.clear();
    directory_.clear();
    entries_ = 0;
    return archive;
}

} // namespace zova::office
