// The archive writer, read back by libzip as every package is read.

#include "documents/office/office_error.h"
#include "documents/office/package.h"
#include "documents/office/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace zova::office {
namespace {

// One archive entry as libzip reports it: Data holds the inflated bytes, Compressed the bytes
// exactly as stored, Method the zip compression method (0 stored, 8 deflated) and Crc the CRC-32
// the entry declares for Data.
struct StoredEntry {
    std::string Name;
    std::uint16_t Method = 0;
    std::string Data;
    std::string Compressed;
    std::uint32_t Crc = 0;
};

// Every entry of the archive, checked by libzip for consistency as the package reader does.
std::vector<StoredEntry> ReadArchive(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source is created with freep 0, so libzip never frees the string's memory and
    // `bytes` must outlive the archive; ZIP_CHECKCONS makes the open compare the central directory
    // with the local headers.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip =
        source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // When the open fails the source still belongs to the caller, so it is freed here; once the
    // open succeeds the archive owns it and zip_close releases it.
    if (zip == nullptr) {
        ADD_FAILURE() << zip_error_strerror(&error);
        zip_source_free(source);
        return {};
    }
    std::vector<StoredEntry> entries;
    // Entries come back in central-directory order, which the tests compare index by index with
    // the order the writer was given.
    for (zip_int64_t k = 0; k < zip_get_num_entries(zip, 0); ++k) {
        const auto index = static_cast<zip_uint64_t>(k);
        zip_stat_t stat;
        zip_stat_index(zip, index, 0, &stat);
        StoredEntry entry;
        entry.Name = stat.name;
        entry.Method = stat.comp_method;
        entry.Crc = stat.crc;
        // Two reads per entry: flags 0 yields the inflated bytes, ZIP_FL_COMPRESSED the raw stored
        // ones; each buffer is sized from the stat, so a short read fails the byte-count check
        // below.
        for (const zip_flags_t flags : {zip_flags_t{0}, zip_flags_t{ZIP_FL_COMPRESSED}}) {
            std::string& out = flags == 0 ? entry.Data : entry.Compressed;
            out.resize(flags == 0 ? stat.size : stat.comp_size);
            zip_file_t* file = zip_fopen_index(zip, index, flags);
            EXPECT_NE(file, nullptr) << entry.Name;
            if (file != nullptr) {
                EXPECT_EQ(zip_fread(file, out.data(), out.size()), static_cast<zip_int64_t>(out.size()));
                EXPECT_EQ(zip_fclose(file), 0) << entry.Name; // the CRC is checked on close
            }
        }
        entries.push_back(std::move(entry));
    }
    zip_close(zip);
    return entries;
}

TEST(ZipWriter, ArchiveReadsBackWithEveryEntryIntact) {
    // Seed 7 gives the same bytes on every run; random bytes do not shrink under deflate, so the
    // writer is expected to store them.
    std::mt19937 random(7);
    std::string noise(5000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    std::string xml;
    // 2000 near-identical paragraphs make a highly repetitive text, which the last check requires
    // to deflate below a fifth of its size.
    for (int k = 0; k < 2000; ++k) {
        xml += "<w:p><w:r><w:t>row " + std::to_string(k) + "</w:t></w:r></w:p>";
    }
    struct Part {
        std::string Name;
        std::string Data;
        std::uint16_t Method;
    };
    const std::vector<Part> parts = {
        {"[Content_Types].xml", xml, 8}, // compressible: deflated
        {"word/empty.xml", "", 0},       // nothing to deflate
        {"a", "ab", 0},                  // deflating would make it longer
        {"word/media/noise.bin", noise, 0},
        {"word/Документ.xml", "<x/>", 0}, // a name in UTF-8
    };
    // The writer decides per entry whether to deflate or store; the test only feeds names and data
    // and reads that choice back as Method.
    ZipWriter writer;
    for (const Part& part : parts) {
        writer.Add(part.Name, part.Data);
    }
    const auto entries = ReadArchive(writer.Finish());
    ASSERT_EQ(entries.size(), parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE(parts[k].Name);
        EXPECT_EQ(entries[k].Name, parts[k].Name);
        EXPECT_EQ(entries[k].Data, parts[k].Data);
        EXPECT_EQ(entries[k].Method, parts[k].Method);
    }
    EXPECT_LT(entries[0].Compressed.size(), xml.size() / 5);
}

// AddCompressed takes the name, method, CRC, inflated size and the already compressed bytes, so
// the copied entries must read back byte for byte as they were produced at level 9.
TEST(ZipWriter, CompressedEntriesAreCopiedAsTheyCame) {
    std::string text;
    for (int k = 0; k < 500; ++k) {
        text += "header " + std::to_string(k) + "\n";
    }
    ZipWriter first(9);
    first.Add("word/header1.xml", text);
    first.Add("small", "ab");
    const auto source = ReadArchive(first.Finish());
    ASSERT_EQ(source.size(), 2u);

    ZipWriter second;
    // Added first, so the copied entries land at indices 1 and 2, hence k + 1 below.
    second.Add("new.xml", "<new/>");
    for (const StoredEntry& entry : source) {
        second.AddCompressed(entry.Name, entry.Method, entry.Crc, entry.Data.size(), entry.Compressed);
    }
    const auto copied = ReadArchive(second.Finish());
    ASSERT_EQ(copied.size(), 3u);
    for (std::size_t k = 0; k < source.size(); ++k) {
        SCOPED_TRACE(source[k].Name);
        EXPECT_EQ(copied[k + 1].Data, source[k].Data);
        EXPECT_EQ(copied[k + 1].Compressed, source[k].Compressed); // level 9's bytes, not recompressed
    }
}

// A package saves the parts it did not change without inflating and deflating them again, and
// compresses the ones it changed.
TEST(ZipWriter, PackageCopiesUnchangedPartsAsTheyWereCompressed) {
    std::string styles;
    for (int k = 0; k < 300; ++k) {
        styles += "<w:style w:styleId=\"S" + std::to_string(k) + "\"/>";
    }
    ZipWriter writer(9);
    writer.Add("[Content_Types].xml",
               R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
               R"(<Default Extension="xml" ContentType="application/xml"/></Types>)");
    writer.Add("word/styles.xml", styles);
    writer.Add("word/document.xml", "<d>old</d>");
    const auto before = ReadArchive(writer.Finish());

    // The package is read from an archive rebuilt at level 9 from the inflated parts, and only
    // word/document.xml is then changed, so styles.xml must come out with the same compressed
    // bytes as `before`.
    Package package = Package::FromBytes([&] {
        ZipWriter again(9);
        for (const StoredEntry& entry : before) {
            again.Add(entry.Name, entry.Data);
        }
        return again.Finish();
    }());
    package.SetPartBytes("word/document.xml", "<d>new</d>");
    const auto after = ReadArchive(package.SaveToBytes());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].Name, "word/styles.xml");
    EXPECT_EQ(after[1].Compressed, before[1].Compressed);
    EXPECT_EQ(after[2].Data, "<d>new</d>");
}

// Finish must clear the entries it has written: the second archive may hold only "two".
TEST(ZipWriter, WriterStartsAfreshAfterFinish) {
    ZipWriter writer;
    writer.Add("one", "1111111111111111111111111111111111");
    const auto first = ReadArchive(writer.Finish());
    writer.Add("two", "2");
    const auto second = ReadArchive(writer.Finish());
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Name, "two");
}

// A zip entry's name length is a 16-bit field, so a 70000-byte name cannot be recorded and Add
// must throw OfficeError.
TEST(ZipWriter, NameTooLongForTheFormatIsRefused) {
    ZipWriter writer;
    EXPECT_THROW(writer.Add(std::string(70000, 'n'), "x"), OfficeError);
}

} // namespace
} // namespace zova::office
