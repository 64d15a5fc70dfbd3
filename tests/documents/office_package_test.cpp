// The package container, the structural checker and the normalising comparer.

#include "documents/office/office_error.h"
#include "documents/office/ooxml_names.h"
#include "documents/office/package.h"
#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/office_fixtures/docx_builder.h"
#include "model/file_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>

namespace zova::office {
namespace {

using fixtures::ZipEntries;

// Minimal content-types part: only the rels and xml extensions have defaults, so any other
// extension added to a package needs its own content type.
const std::string kTypes =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";
// Root relationships naming word/document.xml under a placeholder type "t", unlike the no-body
// case below, which uses the real office-document relationship type.
const std::string kRootRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="t" Target="word/document.xml"/></Relationships>)";
// Smallest main document: a w:document with an empty w:body in the wordprocessing namespace.
const std::string kDocument =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body/></w:document>)";

// Targets resolve against the source part's folder, so an empty source (the package root) resolves
// to the target as given.
TEST(OfficePackage, ResolvesRelationshipTargets) {
    struct Case {
        const char* source;
        const char* target;
        const char* part;
    };
    // Each row is source part, relationship target, expected part name: a relative target joins
    // the source's folder, ".." climbs out of word/, a leading "/" starts again from the root, and
    // "./" stays in word/.
    const Case cases[] = {
        {"", "word/document.xml", "word/document.xml"},
        {"word/document.xml", "media/image1.png", "word/media/image1.png"},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"word/document.xml", "/word/header1.xml", "word/header1.xml"},
        {"word/document.xml", "./styles.xml", "word/styles.xml"},
    };
    for (const Case& c : cases) {
        // Tags any failing expectation with the pair being resolved, because all the cases share
        // one assertion line.
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        EXPECT_EQ(Package::ResolveTarget(c.source, c.target), c.part);
    }
    // The root's relationships live in _rels/.rels, and a part's live in a _rels folder beside it,
    // named after the part plus ".rels".
    EXPECT_EQ(Package::RelationshipsPartName(""), "_rels/.rels");
    EXPECT_EQ(Package::RelationshipsPartName("word/document.xml"), "word/_rels/document.xml.rels");
    EXPECT_EQ(Package::RelativeTarget("word/document.xml", "word/media/a.png"), "media/a.png");
    // customXml/item1.xml is not under word/, so the relative target falls back to an absolute one
    // with a leading slash.
    EXPECT_EQ(Package::RelativeTarget("word/document.xml", "customXml/item1.xml"), "/customXml/item1.xml");
}

// Opens a built document and saves it unchanged; the save must pass the checker, compare equal to
// its input and keep the image byte-for-byte.
TEST(OfficePackage, UnchangedSaveKeepsEveryPartAndCopiesBinariesUntouched) {
    fixtures::DocxSpec layout;
    layout.Body = fixtures::P("hello");
    layout.Extras.push_back({"word/media/image1.png", "", "rIdImg", "image", fixtures::TinyPng()});
    const std::string original = fixtures::MakeDocx(layout);
    Package package = Package::FromBytes(original);
    const std::string saved = package.SaveToBytes();
    // An empty list means the checker found no problem; the comparer below uses the same
    // convention for "no differences".
    EXPECT_EQ(ValidatePackage(saved), std::vector<std::string>{});
    EXPECT_EQ(ComparePackages(original, saved), std::vector<std::string>{});
    Package reopened = Package::FromBytes(saved);
    EXPECT_EQ(reopened.PartBytes("word/media/image1.png"), fixtures::TinyPng());
    // The content-types part comes first among the part names after a save.
    EXPECT_EQ(reopened.PartNames().front(), "[Content_Types].xml");
    EXPECT_EQ(reopened.ContentType("word/media/image1.png"), "image/png");
    EXPECT_EQ(reopened.ContentType("word/document.xml"),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
}

// A copy shares the archive's bytes and nothing else: edits stay on their side, and the content
// key tells parts apart exactly when their bytes differ.
TEST(OfficePackage, CopiesAreIndependentAndKeyedByContent) {
    // The styles part is given so that an unread part exists alongside the image and the edited
    // document.
    fixtures::DocxSpec layout;
    layout.Body = fixtures::P("hello");
    layout.Styles = R"(<w:style w:type="paragraph" w:styleId="Normal"/>)";
    layout.Extras.push_back({"word/media/image1.png", "", "rIdImg", "image", fixtures::TinyPng()});
    const std::string original = fixtures::MakeDocx(layout);
    Package package = Package::FromBytes(original);
    package.Xml("word/document.xml").document_element().child("w:body").append_child("w:p");
    // Both copies are taken after the document edit, so each starts with the extra paragraph.
    Package copy = package.Copy();
    Package other = package.Copy();

    // Unread and read-only parts keep the archive's key in every copy; a fresh read is another archive.
    EXPECT_EQ(copy.ContentKey("word/styles.xml"), package.ContentKey("word/styles.xml"));
    EXPECT_EQ(copy.ContentKey("word/styles.xml"), other.ContentKey("word/styles.xml"));
    // Different parts of one archive never share a key, even while both are unread.
    EXPECT_NE(copy.ContentKey("word/styles.xml"), copy.ContentKey("word/media/image1.png"));
    // Reading the same bytes again makes a new archive, so an unread part's key differs from the
    // one in the earlier package.
    EXPECT_NE(Package::FromBytes(original).ContentKey("word/styles.xml"),
              package.ContentKey("word/styles.xml"));
    // An edited part is keyed by its bytes.
    EXPECT_EQ(copy.ContentKey("word/document.xml"), other.ContentKey("word/document.xml"));
    // Editing styles.xml in one copy moves it from the archive's key to a byte key, which then
    // differs from both unedited sides.
    copy.Xml("word/styles.xml").document_element().append_child("w:style");
    EXPECT_NE(copy.ContentKey("word/styles.xml"), other.ContentKey("word/styles.xml"));
    EXPECT_NE(copy.ContentKey("word/styles.xml"), package.ContentKey("word/styles.xml"));

    // Changes made only through `other`; the assertions after it show the original and the first
    // copy are unaffected.
    other.SetPartBytes("word/media/image1.png", "changed");
    other.Xml("word/document.xml").document_element().child("w:body").append_child("w:tbl");
    EXPECT_EQ(package.PartBytes("word/media/image1.png"), fixtures::TinyPng());
    EXPECT_EQ(copy.PartBytes("word/media/image1.png"), fixtures::TinyPng());
    // The table appended in `other` must not appear in the package it was copied from.
    EXPECT_FALSE(package.Xml("word/document.xml").document_element().child("w:body").child("w:tbl"));

    // Each saves whole, with the edit the original had before it was copied.
    for (Package* saved : {&package, &copy, &other}) {
        // Each package is saved, checked and reopened on its own, so a fault in one copy cannot
        // hide behind another.
        const std::string bytes = saved->SaveToBytes();
        EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
        Package reopened = Package::FromBytes(bytes);
        // Counts only w:p children of the body: the "hello" paragraph plus the one appended before
        // copying gives 2, and the w:tbl added to `other` is not counted.
        int paragraphs = 0;
        for ([[maybe_unused]] pugi::xml_node p :
             reopened.ReadXml("word/document.xml").document_element().child("w:body").children("w:p")) {
            ++paragraphs;
        }
        EXPECT_EQ(paragraphs, 2);
    }
    // The raw bytes set on `other` reach its saved archive while the other two keep the original
    // image, as checked above.
    EXPECT_EQ(Package::FromBytes(other.SaveToBytes()).PartBytes("word/media/image1.png"), "changed");
}

// Copies share the archive they read their parts from; each may be read and saved on its own thread.
TEST(OfficePackage, CopiesReadAndSaveOnTheirOwnThreads) {
    fixtures::DocxSpec layout;
    layout.Body = fixtures::P("hello");
    layout.Styles = R"(<w:style w:type="paragraph" w:styleId="Normal"/>)";
    layout.Extras.push_back({"word/media/image1.png", "", "rIdImg", "image", fixtures::TinyPng()});
    // const, so the copies come from a package nothing else edits while the threads run.
    const Package original = Package::FromBytes(fixtures::MakeDocx(layout));
    std::vector<Package> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(original.Copy());
    }
    std::vector<std::string> saved(copies.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // Each thread touches only copies[i] and saved[i], with i captured by value, so the only
        // thing the threads share is the archive the copies read from.
        threads.emplace_back([&, i] {
            // Twenty rounds of binary read, XML read and save on each copy, so that reads and
            // saves on different threads overlap.
            for (int round = 0; round < 20; ++round) {
                copies[i].PartBytes("word/media/image1.png");
                copies[i].ReadXml("word/styles.xml");
                saved[i] = copies[i].SaveToBytes();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Every copy's last save must still be a valid package holding the untouched image.
    for (const std::string& bytes : saved) {
        EXPECT_EQ(ValidatePackage(bytes), std::vector<std::string>{});
        EXPECT_EQ(Package::FromBytes(bytes).PartBytes("word/media/image1.png"), fixtures::TinyPng());
    }
}

TEST(OfficePackage, NewPartsGetContentTypesAndUniqueRelationshipIds) {
    // Starts from the three-part minimal package, whose content types know only rels and xml.
    Package package = Package::FromBytes(ZipEntries(
        {{"[Content_Types].xml", kTypes}, {"_rels/.rels", kRootRels}, {"word/document.xml", kDocument}}));
    package.SetPartBytes("word/media/image1.png", "png");
    package.EnsureDefaultContentType("PNG", "image/png");
    package.CreateXml("word/extra.xml", "application/x-extra+xml", "x", {});
    // Three relationships added to one source in a row must get three distinct ids.
    const std::string first = package.AddRelationship("word/document.xml", "t/image", "media/image1.png");
    const std::string second = package.AddRelationship("word/document.xml", "t/extra", "extra.xml");
    // The trailing true marks the target as external, so it is a link and not a part name.
    const std::string third =
        package.AddRelationship("word/document.xml", "t/link", "https://example.org", true);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // The internal target "extra.xml" comes back resolved against word/, while the external one
    // gives an empty string.
    EXPECT_EQ(package.RelationshipTarget("word/document.xml", second), "word/extra.xml");
    EXPECT_EQ(package.RelationshipTarget("word/document.xml", third), ""); // external
    // word/media/image1.png already exists, so the first free name with that prefix and suffix is
    // image2.png.
    EXPECT_EQ(package.UniquePartName("word/media/image", ".png"), "word/media/image2.png");
    package.CreateXml("word/gone.xml", "application/x-gone+xml", "x", {});
    package.RemovePart("word/gone.xml");
    EXPECT_FALSE(package.HasPart("word/gone.xml"));
    const std::string saved = package.SaveToBytes();
    EXPECT_EQ(ValidatePackage(saved), std::vector<std::string>{});
    Package reopened = Package::FromBytes(saved);
    // The default was registered as "PNG", yet the reopened .png part still reads image/png.
    EXPECT_EQ(reopened.ContentType("word/media/image1.png"), "image/png");
    EXPECT_EQ(reopened.ContentType("word/extra.xml"), "application/x-extra+xml");
    // The count includes the external link: three relationships, all from word/document.xml.
    EXPECT_EQ(reopened.Relationships("word/document.xml").size(), 3u);
}

TEST(OfficePackage, EachFailureHasItsKind) {
    // A part whose compressed bytes were damaged: it still inflates, but not to its CRC.
    std::string noise;
    // Fills about 4000 bytes with letters from a simple linear recurrence, giving data that
    // deflate cannot shrink to almost nothing, so offset 100 of the entry's data still lies inside
    // its compressed stream.
    for (unsigned x = 1; noise.size() < 4000; x = x * 1103515245u + 12345u) {
        noise += static_cast<char>('a' + (x >> 16) % 26);
    }
    std::string damaged = ZipEntries({{"[Content_Types].xml", kTypes}, {"data.bin", noise}});
    // find hits the name in the local header first; skipping its 8 characters moves past the name,
    // and 100 more bytes lands in the compressed data, where XOR with 0x55 corrupts it.
    damaged[damaged.find("data.bin") + 8 + 100] ^= 0x55;
    const std::string brokenXml = ZipEntries({{"[Content_Types].xml", kTypes}, {"broken.xml", "<a><b></a>"}});
    // A real office-document relationship points at a document element that has no w:body.
    const std::string noBody =
        ZipEntries({{"[Content_Types].xml", kTypes},
                    {"_rels/.rels",
                     R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                     R"(<Relationship Id="rId1" Target="word/document.xml" Type=")" +
                         std::string(ooxml::kRelOfficeDocument) + R"("/></Relationships>)"},
                    {"word/document.xml", R"(<w:document xmlns:w="x"/>)"}});
    struct Case {
        const char* what;
        std::function<void()> action;
        OfficeErrorKind kind;
    };
    // Each case pairs an action with the error kind it must throw; reading happens only when a
    // part is asked for, so the damage and broken-XML cases must read the part themselves.
    const Case cases[] = {
        {"no zip", [] { Package::FromBytes("not a zip"); }, OfficeErrorKind::NotAPackage},
        {"no content types",
         [] {
             Package::FromBytes(ZipEntries({{"word/document.xml", kDocument}}));
         },
         OfficeErrorKind::NotAPackage},
        {"no file", [] { Package::FromFile("/proc/zovaps-no-such-file.docx"); },
         OfficeErrorKind::CannotReadFile},
        {"damaged part", [&] { Package::FromBytes(damaged).PartBytes("data.bin"); },
         OfficeErrorKind::DamagedPart},
        {"broken XML", [&] { Package::FromBytes(brokenXml).Xml("broken.xml"); }, OfficeErrorKind::BadXml},
        {"missing part", [] { Package().PartBytes("missing.xml"); }, OfficeErrorKind::MissingPart},
        {"no main document",
         [] {
             // A valid package with content types but no main-document relationship is a package
             // yet not a Word document.
             WordDocument::FromBytes(ZipEntries({{"[Content_Types].xml", kTypes}}));
         },
         OfficeErrorKind::NotAWordDocument},
        {"no body", [&] { WordDocument::FromBytes(noBody); }, OfficeErrorKind::NotAWordDocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An action that returns normally reaches ADD_FAILURE; a throw of a type other than
        // OfficeError escapes the loop and fails the test.
        try {
            c.action();
            ADD_FAILURE() << "no failure";
        } catch (const OfficeError& e) {
            // Prints the message with a wrong kind, since the message names the part that failed.
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
    }
}

TEST(OfficePackage, SavingToAFileReplacesItWholeOrNotAtAll) {
    // The process id in the folder name keeps parallel runs of this test from sharing files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zovaps_office_save_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "out.docx";
    // The target already exists with other contents and its own mode, so the save has to replace a
    // file, not create one.
    std::ofstream(target) << "old contents";
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    Package package = Package::FromBytes(ZipEntries(
        {{"[Content_Types].xml", kTypes}, {"_rels/.rels", kRootRels}, {"word/document.xml", kDocument}}));
    package.SaveToFile(target);
    // Exactly one entry in the folder means the save left no temporary file beside the target.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(Package::FromFile(target).PartNames().size(), 3u);
    // The replaced file keeps the 0640 mode that the old file had.
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    // A file that cannot be written is the durable write's failure, with the system's reason.
    try {
        package.SaveToFile(folder / "missing" / "out.docx");
        ADD_FAILURE() << "saved";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.kind(), WriteErrorKind::CreateTemp);
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOENT)), std::string::npos) << e.what();
    }
    // The failed save also leaves the folder at one entry, so nothing half-written remains.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

TEST(OfficePackage, DamagedDocumentsFailWithAMessage) {
    fixtures::DocxSpec layout;
    // The text repeats "dov" so the replace below has matches, and is long enough to compress; a
    // header gives a second part to damage.
    layout.Body = fixtures::P("dov and more text to compress, dov again");
    layout.Headers = {fixtures::P("header")};
    const std::string good = fixtures::MakeDocx(layout);
    struct Damage {
        std::string what;
        std::string bytes;
        bool mustFail; // a cut always loses the central directory; a changed byte may miss what is read
    };
    std::vector<Damage> damaged;
    // Every prefix of the file in steps of 97 bytes, from empty up to just short of whole.
    for (std::size_t length = 0; length < good.size(); length += 97) {
        damaged.push_back({"cut to " + std::to_string(length), good.substr(0, length), true});
    }
    // XOR with 0x5A on every 53rd byte, one byte per copy, so the damage lands in headers,
    // compressed data and the central directory in turn.
    for (std::size_t at = 0; at < good.size(); at += 53) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        damaged.push_back({"byte " + std::to_string(at) + " changed", flipped, false});
    }
    for (const Damage& damage : damaged) {
        SCOPED_TRACE(damage.what);
        // The checker must report problems in its list, whatever the damage.
        EXPECT_NO_THROW(ValidatePackage(damage.bytes)); // reports, never throws
        std::string saved;
        try {
            // Reads, edits and saves, so that damage in any part the edits touch is reached.
            WordDocument doc = WordDocument::FromBytes(damage.bytes);
            doc.ReplaceAll("dov", "1234");
            doc.AddWatermark("x", 1);
            saved = doc.SaveToBytes();
        } catch (const OfficeError& e) {
            // What failed and why: "cannot read part word/header1.xml: the data is damaged".
            const std::string message = e.what();
            // The message must be "what: why", with the last ": " at neither end, so both halves
            // are non-empty.
            const auto reason = message.rfind(": ");
            ASSERT_NE(reason, std::string::npos) << message;
            EXPECT_GT(reason, 0u) << message;
            EXPECT_LT(reason + 2, message.size()) << message;
            continue;
        }
        // Reaching this line means nothing threw, which is allowed only for a changed byte, never
        // for a cut.
        EXPECT_FALSE(damage.mustFail) << "a damaged document was read";
        // Damage that nothing reported must not reach the result either (a part copied as it came
        // is checked too).
        EXPECT_EQ(ValidatePackage(saved), std::vector<std::string>{});
    }
}

// Rewrites the uncompressed size that the local and the central header of `name` declare.
void SetDeclaredSize(std::string& zip, const std::string& name, std::uint32_t size) {
    // Writes the size little-endian at `at`; 0xF0000000 becomes the bytes 00 00 00 F0.
    const auto put = [&](std::size_t at) {
        for (std::size_t i = 0; i < 4; ++i) {
            zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        }
    };
    // A matching file name is patched in both of its headers.
    int patched = 0;
    for (const auto& [signature, nameAt, sizeAt] :
         {std::tuple{"PK\x03\x04", 30, 22}, std::tuple{"PK\x01\x02", 46, 24}}) {
        // Resumes 4 bytes past each hit, the length of the signature, so the search never finds
        // the same header twice.
        for (auto at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4)) {
            // Compares the name at its fixed offset within the header, so the signature alone is
            // not enough to be patched.
            if (zip.compare(at + nameAt, name.size(), name) == 0) {
                put(at + sizeAt);
                ++patched;
            }
        }
    }
    // Exactly one local and one central header must match; any other count means the archive is
    // not laid out as expected.
    ASSERT_EQ(patched, 2);
}

TEST(OfficePackage, DeclaredPartSizesAreNotTrusted) {
    // A few hundred bytes that claim almost four gigabytes: refused by name, with no more memory set
    // aside than the data needs (the office fuzz corpus keeps such a file to catch the allocation).
    fixtures::DocxSpec layout;
    layout.Body = fixtures::P("text");
    std::string bytes = fixtures::MakeDocx(layout);
    // Only the declared size changes; the stored data is the same few hundred bytes.
    SetDeclaredSize(bytes, "word/document.xml", 0xF0000000u);
    Package package = Package::FromBytes(bytes);
    // The second attempt must fail the same way, so the size is checked again and not taken from
    // an earlier try.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt); // a failed read is not kept as the part's bytes
        try {
            package.PartBytes("word/document.xml");
            ADD_FAILURE() << "the part was read";
        } catch (const OfficeError& e) {
            // The failure names the part it refused.
            EXPECT_NE(std::string(e.what()).find("word/document.xml"), std::string::npos) << e.what();
        }
    }
    // One bad part does not spoil the package: another part still reads.
    EXPECT_FALSE(package.PartBytes("_rels/.rels").empty()); // the other parts still read
}

TEST(OfficeValidate, ReportsEachKindOfBrokenPackage) {
    // Relationships from the document to media/a.png, which resolves to word/media/a.png; the
    // cases that use it do not include that part.
    const std::string documentRels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="t" Target="media/a.png"/></Relationships>)";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* problem; // a piece of the expected message
    };
    // Dropping the last 8 characters removes the closing "</Types>", so a png default can be
    // appended before closing the element again.
    const std::string typesWithPng =
        kTypes.substr(0, kTypes.size() - 8) + R"(<Default Extension="png" ContentType="image/png"/></Types>)";
    const Case cases[] = {
        {"malformed part",
         {{"[Content_Types].xml", kTypes}, {"_rels/.rels", kRootRels}, {"word/document.xml", "<w:document>"}},
         "not well-formed"},
        {"no content type",
         {{"[Content_Types].xml", kTypes},
          {"_rels/.rels", kRootRels},
          {"word/document.xml", kDocument},
          {"word/a.bin", "x"}},
         "word/a.bin: no content type"},
        {"missing target",
         {{"[Content_Types].xml", kTypes},
          {"_rels/.rels", kRootRels},
          {"word/document.xml", kDocument},
          {"word/_rels/document.xml.rels", documentRels}},
         "points to missing part word/media/a.png"},
        {"duplicate id",
         {{"[Content_Types].xml", typesWithPng},
          {"_rels/.rels", kRootRels},
          {"word/document.xml", kDocument},
          {"word/media/a.png", "png"},
          {"word/_rels/document.xml.rels",
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" Type="t" Target="media/a.png"/><Relationship Id="rId1" Type="t" Target="media/a.png"/></Relationships>)"}},
         "duplicate relationship id rId1"},
        {"undeclared prefix",
         {{"[Content_Types].xml", kTypes},
          {"_rels/.rels", kRootRels},
          {"word/document.xml", R"(<w:document xmlns:w="urn:w"><w:body><v:shape/></w:body></w:document>)"}},
         "prefix \"v\" is not declared"},
        {"unknown relationship id",
         {{"[Content_Types].xml", kTypes},
          {"_rels/.rels", kRootRels},
          {"word/document.xml",
           R"(<w:document xmlns:w="urn:w" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
           R"(<w:body><w:headerReference r:id="rId9"/></w:body></w:document>)"}},
         "relationship id \"rId9\" is not defined"},
        {"dangling override",
         {{"[Content_Types].xml",
           kTypes.substr(0, kTypes.size() - 8) +
               R"(<Override PartName="/word/gone.xml" ContentType="application/xml"/></Types>)"},
          {"_rels/.rels", kRootRels},
          {"word/document.xml", kDocument}},
         "override for missing part /word/gone.xml"},
        {"orphan relationships",
         {{"[Content_Types].xml", kTypes},
          {"_rels/.rels", kRootRels},
          {"word/document.xml", kDocument},
          {"word/_rels/gone.xml.rels", documentRels}},
         "source part word/gone.xml does not exist"},
        {"not a zip", {}, "not a valid package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with no entries is fed plain text instead of an archive.
        const std::string bytes = c.entries.empty() ? std::string("garbage") : ZipEntries(c.entries);
        // Only a fragment of one problem must match, so other problems in the same case are
        // allowed.
        const auto problems = ValidatePackage(bytes);
        bool found = false;
        for (const auto& problem : problems) {
            found = found || problem.find(c.problem) != std::string::npos;
        }
        // If nothing matched, the first problem found, or "no problems", is printed.
        EXPECT_TRUE(found) << (problems.empty() ? std::string("no problems") : problems.front());
    }
}

TEST(OfficeValidate, ComparerIgnoresLayoutAndTimestampsButNotContent) {
    // Builds a package whose document and modified date vary while the rest stays fixed.
    const auto package = [](const std::string& document, const std::string& modified) {
        return ZipEntries(
            {{"[Content_Types].xml", kTypes},
             {"word/document.xml", document},
             {"docProps/core.xml",
              R"(<cp:coreProperties xmlns:cp="urn:cp" xmlns:dcterms="urn:dc"><dcterms:modified>)" + modified +
                  "</dcterms:modified></cp:coreProperties>"}});
    };
    const std::string base = package(R"(<a x="1" y="2"><b>text</b></a>)", "2020-01-01");
    // Attribute order, indentation and the modified date all differ, yet the comparer finds no
    // difference.
    EXPECT_EQ(ComparePackages(base, package("<a y=\"2\" x=\"1\">\n  <b>text</b>\n</a>", "2026-12-12")),
              std::vector<std::string>{});
    // Changing only the text inside b gives exactly one difference.
    const auto changed = ComparePackages(base, package(R"(<a x="1" y="2"><b>other</b></a>)", "2020-01-01"));
    ASSERT_EQ(changed.size(), 1u);
    // The difference is located by a path to the changed text node, with 1-based positions.
    EXPECT_NE(changed[0].find("/a/b[1]/text()[1]"), std::string::npos);
    // Changing an attribute's value counts as a difference, unlike changing the order of
    // attributes.
    EXPECT_FALSE(ComparePackages(base, package(R"(<a x="1" y="3"><b>text</b></a>)", "2020-01-01")).empty());
    // A package that lacks the document and core parts differs from the base.
    EXPECT_FALSE(ComparePackages(base, ZipEntries({{"[Content_Types].xml", kTypes}})).empty());
}

} // namespace
} // namespace zova::office
