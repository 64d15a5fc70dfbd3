/*
 * Builds the bytes of a minimal word-processor package once per process and hands out the same
 * string on every call. StoredZip packs three fixed XML parts into a zip archive with uncompressed
 * entries, each carrying a CRC-32 from Crc32 and little-endian fields from Put16 and Put32. The
 * timestamp is fixed, so the bytes never depend on the clock. EmptyDescriptionCompound wraps that
 * package through MakeCompoundWithPackage, also built only once.
 */
#include "model/empty_docx.h"

#include "model/compound_file.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zova {

namespace {

// Gives the .rels and .xml extensions default types, and by override marks /word/document.xml as
// the main document part.
constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

constexpr std::string_view kRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/></Relationships>)";

constexpr std::string_view kDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:body><w:p/></w:body></w:document>)";

// Reflected CRC-32 with polynomial 0xEDB88320, the checksum zip headers carry. The 256-entry table
// is built on the first call. Each byte then costs one lookup: the low byte of crc XOR the input
// byte picks the entry, which is XOR-ed with crc shifted right by eight.
std::uint32_t Crc32(std::string_view data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : data)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian. Put16 keeps only the low 16 bits of v, and Put32 writes the low
// half and then the high half, so Put32(out, 0x04034B50) appends the bytes 50 4B 03 04.
void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A zip archive with stored (uncompressed) entries and a fixed timestamp, enough for a package.
std::string StoredZip(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    constexpr std::uint32_t kDosTime = 0;
    // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day in the
    // low bits: 0 << 9 | 1 << 5 | 1 is 33.
    constexpr std::uint32_t kDosDate = (1980 - 1980) << 9 | 1 << 5 | 1; // 01.01.1980
    std::string out;
    // Each entry's central directory record gathers here while its local header and data go to
    // out, because the whole directory must follow the last entry's data.
    std::string central;
    std::uint32_t count = 0;
    for (auto [name, data] : entries) {
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameLength = static_cast<std::uint32_t>(name.size());
        Put32(out, 0x04034B50);
        Put16(out, 20); // version needed
        Put16(out, 0);  // flags
        Put16(out, 0);  // stored
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, nameLength);
        Put16(out, 0);
        out += name;
        out += data;

        Put32(central, 0x02014B50);
        Put16(central, 20); // made by
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, nameLength);
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += name;
        ++count;
    }
    // The end record follows: disk numbers 0, the entry count for this disk and in total, the
    // directory's size and start offset, and an empty comment.
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, count);
    Put16(out, count);
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

} // namespace

const std::string& EmptyDocx() {
    static const std::string docx = StoredZip(
        {{"[Content_Types].xml", kContentTypes}, {"_rels/.rels", kRels}, {"word/document.xml", kDocument}});
    return docx;
}

const std::string& EmptyDescriptionCompound() {
    static const std::string compound = MakeCompoundWithPackage(EmptyDocx());
    return compound;
}

} // namespace zova
