/*
 * Checks the 2.0 writer and reader and the layers under them. Proposals of every kind are saved
 * and loaded back, and the saved bytes must equal the separate fftest::WriteLayout spelling, even
 * for random awkward values. The shipped examples must be rewritten unchanged. Further tests cover
 * line breaks, the Windows-1251 conversion, the XOR-scrambled length-prefixed records and their
 * number and integer shortcuts (checked against FormatNumber, std::to_string and ParseNumber), key
 * and size limits, and embedded documents read through libgsf. Random inputs come from a
 * fixed-seed linear congruential step, so a failure repeats on every run.
 */
#include "file_format_fixtures.h"
#include "file_format_layouts.h"

#include "model/compound_file.h"
#include "model/cp1251.h"
#include "model/empty_docx.h"
#include "model/file_format.h"
#include "model/numbers.h"
#include "model/record_stream.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace zova {
namespace {

using fftest::DecodeRecords;
using fftest::MakeRichProposal;

// All five kinds, FF included.
constexpr ProposalStages kAllKinds[] = {ProposalStages::SF, ProposalStages::FF, ProposalStages::CA,
                                        ProposalStages::PP, ProposalStages::PA};

// Saves with the completeness mark off, then loads into a fresh project. p is taken by non-const
// reference because saving sets its FVersion to "2.0".
tZOVAProject RoundTrip(tZOVAProject& p, std::string_view key = "ZOVA") {
    const std::string bytes = SaveProposalToBytes(p, key, false);
    tZOVAProject back;
    LoadProposalFromBytes(bytes, key, back);
    return back;
}

TEST(FileRoundTrip, EveryKindKeepsEveryFieldItStores) {
    for (ProposalStages kind : kAllKinds) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p = MakeRichProposal(kind);
        p.FVersion = "1.7"; // the writer always writes 2.0
        tZOVAProject back = RoundTrip(p);
        EXPECT_EQ(p.FVersion, "2.0");
        fftest::ExpectSameProposal(p, back);
    }
}

TEST(FileRoundTrip, WriterFollowsTheVersionTwoLayoutRecordForRecord) {
    // An independent spelling-out of the layout must give the very same bytes.
    for (ProposalStages kind : kAllKinds) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p = MakeRichProposal(kind);
        // Save takes the key as UTF-8 while WriteLayout is given its Windows-1251 bytes, so equal
        // output shows the writer converts the key before scrambling.
        EXPECT_EQ(SaveProposalToBytes(p, "Ключ", false), fftest::WriteLayout(p, "2.0", Utf8ToCp1251("Ключ")));
    }
}

TEST(FileRoundTrip, WriterFollowsTheLayoutWithAwkwardValues) {
    // Texts of every length with line breaks, letters and faulty bytes at every offset (the
    // converter goes eight bytes at a time), zeros broken by other figures, dates of odd widths.
    const std::string pieces[] = {"a", "Zq7", " ", "\n",   "\r\n", "ї", "Ґ",
                                  "ґ", "€",   "№", "\xFF", "\xD0", "😀", "é"};
    const double figures[] = {0, 0, 0, -0.0, 0.5, 1e-7, 123456.78, 3, 99, 100, -1, 1e14};
    const Date dates[] = {{0, 0, 0}, {99999, 123, -4}, {2024, 2, 29}, {5, 5, 5}, {-1, 1, 1}};
    // A fixed-seed linear congruential step. Its upper bits, taken modulo n, pick an index below
    // n.
    std::uint64_t state = 7;
    auto next = [&state](std::size_t n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state >> 33) % n;
    };
    auto text = [&] {
        std::string t;
        // Up to 23 pieces, so texts run from empty to long, with every piece landing at varied
        // offsets.
        for (std::size_t count = next(24); count > 0; --count)
            t += pieces[next(std::size(pieces))];
        return t;
    };
    for (ProposalStages kind : kAllKinds) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject p = MakeRichProposal(kind);
        for (auto& s : p.FScientists) {
            for (std::size_t l = 0; l < kLanguageCount; ++l)
                s->FFirstName[l] = text(), s->FMiddleName[l] = text(), s->FLastName[l] = text();
            s->FPosition = text();
            s->FOtherProjectsText = text();
            s->FBirthDate = dates[next(std::size(dates))];
            s->FIntPassport.FExpiresOn = dates[next(std::size(dates))];
            for (double& d : s->FDays)
                d = figures[next(std::size(figures))];
        }
        for (auto& b : p.FBudgets) {
            b.FDescription = text();
            b.FAnticipatedUse = text();
            for (double& a : b.FQuarterAmounts)
                a = figures[next(std::size(figures))];
        }
        EXPECT_EQ(SaveProposalToBytes(p, "Ключ", false), fftest::WriteLayout(p, "2.0", Utf8ToCp1251("Ключ")));
    }
}

TEST(FileRoundTrip, ExamplesAreWrittenBackByteForByte) {
    for (const char* kind : {"sf", "ff", "ca", "pp", "pa"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path path =
            std::filesystem::path(ZOVAPS_SOURCE_DIR) / "examples" / ("example." + std::string(kind));
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as bytes; an empty result means the example was not found.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty());
        tZOVAProject p;
        LoadProposalFromBytes(bytes, kDefaultFileKey, p);
        // Record 3 is the completeness mark, and passing its value back to the writer lets the
        // saved bytes match exactly.
        const bool incomplete = DecodeRecords(bytes, kDefaultFileKey).records.at(3) == "yes";
        // Comparing through EXPECT_TRUE keeps a failure from printing both whole files.
        EXPECT_TRUE(SaveProposalToBytes(p, kDefaultFileKey, incomplete) == bytes);
    }
}

TEST(FileRoundTrip, NewProposalComesBackWithItsManagerRenumberedNowhere) {
    tZOVAProject p;
    tZOVAProject back = RoundTrip(p);
    ASSERT_EQ(back.FOrganizations.size(), 1u);
    EXPECT_TRUE(back.FOrganizations[0].FIsLead); // the only organisation becomes the lead
    ASSERT_EQ(back.FScientists.size(), 1u);
    // The manager of a new proposal comes back with the same identifier, 101.
    EXPECT_EQ(back.FScientists[0]->FID, 101);
    // Read as a separate object; the window links managers again.
    EXPECT_NE(back.FScientists[0].get(), back.FOrganizations[0].FManager.get());
}

TEST(FileRoundTrip, LineBreaksSurviveOnlyInTheFullFormGeneralTexts) {
    tZOVAProject p;
    // Full-form general texts keep their breaks; a CR LF in memory reads back as a single line
    // feed.
    p.FFFGeneral.FSummary[0] = "one\ntwo\r\nthree";
    p.FFFGeneral.FTitle[1] = "\n";
    p.FOrganizations[0].FFullName[0] = "Line\none";
    auto& stage = p.FStages.emplace_back(101);
    stage.FName[2] = "a\r\nb\nc";
    const std::string bytes = SaveProposalToBytes(p, "ZOVA", false);
    // In the file every break is CR LF.
    auto file = DecodeRecords(bytes, "ZOVA");
    // The summary's mixed breaks are all stored as CR LF.
    EXPECT_NE(std::find(file.records.begin(), file.records.end(), "one\r\ntwo\r\nthree"), file.records.end());
    tZOVAProject back;
    LoadProposalFromBytes(bytes, "ZOVA", back);
    EXPECT_EQ(back.FFFGeneral.FSummary[0], "one\ntwo\nthree");
    EXPECT_EQ(back.FFFGeneral.FTitle[1], "\n");
    // Outside the general texts each break becomes one blank; "a\r\nb\nc" gives "a b c", with CR
    // LF counting as one break.
    EXPECT_EQ(back.FOrganizations[0].FFullName[0], "Line one");
    EXPECT_EQ(back.FStages[0].FName[2], "a b c");
}

TEST(FileRoundTrip, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    tZOVAProject p;
    p.FOrganizations[0].FFullName = {"Zürich ½ €", "Ґанок Їжак №1 «»", "日本 \xF0\x9F\x98\x80 ok \xFF"};
    tZOVAProject back = RoundTrip(p);
    // ü and ½ are not in Windows-1251; the euro sign, Ukrainian letters, № and guillemets are.
    EXPECT_EQ(back.FOrganizations[0].FFullName[0], "Z?rich ? €");
    EXPECT_EQ(back.FOrganizations[0].FFullName[1], "Ґанок Їжак №1 «»");
    // Each character outside the code page gives one '?', including the four-byte emoji and the
    // stray byte \xFF.
    EXPECT_EQ(back.FOrganizations[0].FFullName[2], "?? ? ok ?");
}

TEST(Cp1251, EveryByteSurvivesTheTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Every byte value, all 256, must come back unchanged through UTF-8.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {{0xC0, "А"}, {0xFF, "я"}, {0xA8, "Ё"}, {0xB8, "ё"}, {0xA5, "Ґ"}, {0xB4, "ґ"},
                 {0xAA, "Є"}, {0xBA, "є"}, {0xAF, "Ї"}, {0xBF, "ї"}, {0xB2, "І"}, {0xB3, "і"},
                 {0x88, "€"}, {0xB9, "№"}, {0x96, "–"}, {0x97, "—"}, {0x85, "…"}, {0xA0, "\xC2\xA0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    }
}

TEST(Cp1251, TextsConvertPieceByPieceWhateverTheOffsets) {
    // The converter takes plain ASCII eight bytes at a time: everything else must be found at any
    // offset. No piece starts with a continuation byte, so each converts on its own.
    const struct {
        const char* utf8;
        const char* crlf; // with line feeds as CR LF
        const char* lf;
    } pieces[] = {{"a", "a", "a"},          {"Zq7 ", "Zq7 ", "Zq7 "}, {"\n", "\r\n", "\n"},
                  {"\r\n", "\r\n", "\r\n"}, {"ї", "\xBF", "\xBF"},    {"Ґ", "\xA5", "\xA5"},
                  {"Я", "\xDF", "\xDF"},    {"€", "\x88", "\x88"},    {"\xFF", "?", "?"},
                  {"\xD0", "?", "?"},       {"😀", "?", "?"},          {"é", "?", "?"}};
    std::uint64_t state = 3;
    for (int round = 0; round < 3000; ++round) {
        std::string utf8, crlf, lf;
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Each round joins 0 to 29 random pieces, so every piece meets every offset within the
        // eight-byte steps.
        for (auto count = (state >> 40) % 30; count > 0; --count) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const auto& piece = pieces[(state >> 33) % std::size(pieces)];
            utf8 += piece.utf8, crlf += piece.crlf, lf += piece.lf;
        }
        // withCrlf starts with "x" to show AppendCp1251 appends to the text already there.
        std::string withCrlf = "x", withLf;
        AppendCp1251(withCrlf, utf8, true);
        AppendCp1251(withLf, utf8, false);
        // A lone "\n" becomes CR LF, while an existing "\r\n" stays as it is and is not doubled.
        ASSERT_EQ(withCrlf, "x" + crlf) << utf8;
        ASSERT_EQ(withLf, lf) << utf8;
    }
}

TEST(Records, ScramblingStartsWithTheLastKeyCharacter) {
    RecordWriter w("ABCD");
    w.Text("");
    w.Text("\x01\x02\x03\x04\x05");
    const std::string out = w.Take();
    // Empty text: a length of 0 and nothing else. Then byte 0 ^ 'D', byte 1 ^ 'A', byte 2 ^ 'B', ...
    const std::string expected{"\0\0\0\0\5\0\0\0", 8};
    EXPECT_EQ(out.substr(0, 8), expected);
    EXPECT_EQ(out.substr(8), std::string({'D' ^ 1, 'A' ^ 2, 'B' ^ 3, 'C' ^ 4, 'D' ^ 5}));
}

TEST(Records, TheKeyCycleRestartsWithEveryRecordWhateverTheLengths) {
    // Keys that do and do not divide the writer's unrolled cycle, records shorter and longer than it.
    const std::string keys[] = {"ABCD", "xyz", "Ключ", std::string(70, 'k') + "q"};
    const std::size_t lengths[] = {0, 1, 3, 63, 64, 65, 127, 200, 1000, 1025, 2047, 2048, 2049, 5000};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // The writer scrambles with the key's Windows-1251 bytes, so the expected bytes use them
        // too.
        const std::string cp = Utf8ToCp1251(key);
        RecordWriter w(key);
        std::string expected;
        std::vector<std::string> texts;
        for (std::size_t length : lengths) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>('a' + (i * 7 + length) % 26);
            w.Text(text);
            texts.push_back(text);
            const auto n = static_cast<std::uint32_t>(length);
            // Little-endian length. Only the lower two bytes can be nonzero, since every length
            // here is below 65536.
            expected += {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF), '\0', '\0'};
            for (std::size_t i = 0; i < length; ++i)
                expected += static_cast<char>(text[i] ^ cp[(i + cp.size() - 1) % cp.size()]);
        }
        const std::string out = w.Take();
        ASSERT_EQ(out, expected);
        // Reading with the same key must give every text back and leave nothing over.
        RecordReader r(out, key);
        for (const std::string& text : texts)
            EXPECT_EQ(r.Text(), text);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(Records, NumbersAreWrittenInTheGeneralFifteenDigitForm) {
    // The writer's fast paths must agree with FormatNumber for every magnitude and digit count.
    std::vector<double> values{0.0,       -0.0,    1e-5, 9.99999e-6,        1e15,   999999999999999.0,
                               0.1 + 0.2, 1.0 / 3, -2.5, 123456789012345.6, 1e-300, 1e300};
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The upper 53 bits scaled to a fraction below 1, then spread over the exponents -20 to
        // 19.
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((state >> 3) % 40) - 20;
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
        // Two decimals on values up to 10000, e.g. 1234.56.
        values.push_back(std::round(mantissa * 1e6) / 100); // cents
        // Up to four decimals with up to 15 digits before them, across the shortcut's bounds.
        const double whole = std::pow(10.0, static_cast<int>((state >> 20) % 16));
        const double tenths = std::pow(10.0, static_cast<int>((state >> 30) % 5));
        values.push_back((i % 2 ? -1 : 1) * std::round(mantissa * whole * tenths) / tenths);
    }
    for (double v : values) {
        RecordWriter fast("ZOVA"), general("ZOVA");
        fast.Number(v);
        // The reference: FormatNumber's text written as an ordinary text record.
        general.Text(FormatNumber(v));
        ASSERT_EQ(fast.Take(), general.Take()) << FormatNumber(v);
    }
}

TEST(Records, IntegersAreWrittenInDecimalAcrossTheWritersShortcuts) {
    // Ready-made records below 100, eight characters put together at once, the rest.
    const std::int64_t values[] = {0,         9,      10,        99,        100,       -1,
                                   -9,        -10,    12345678,  99999999,  100000000, -9999999,
                                   -10000000, 130140, INT64_MAX, INT64_MIN, -99999999, 1234567890123};
    for (std::int64_t v : values) {
        RecordWriter fast("Ключ"), general("Ключ");
        fast.Int(v);
        general.Text(std::to_string(v));
        EXPECT_EQ(fast.Take(), general.Take()) << v;
    }
}

TEST(Records, NumberShortcutReadsWhatParseNumberReads) {
    std::vector<std::string> texts{"0",
                                   "-0",
                                   "007",
                                   "1.",
                                   ".5",
                                   "-.5",
                                   "-",
                                   ".",
                                   "+5",
                                   " 5",
                                   "5 ",
                                   "1e5",
                                   "1.2.3",
                                   "--1",
                                   "12,5",
                                   "",
                                   "0.1",
                                   "0.3",
                                   "-2.5",
                                   "1.0000000000000001",
                                   "999999999999999",
                                   "9999999999999999",
                                   "123456.789012345",
                                   "0.000000000000001"};
    std::uint64_t state = 99;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Up to eleven digits, with a point at a random place or none, and a minus sign half the
        // time.
        std::string t = std::to_string(state % 100000000000u);
        const auto point = static_cast<std::size_t>((state >> 40) % (t.size() + 1));
        if (point < t.size())
            t.insert(point, ".");
        texts.push_back((state >> 60) % 2 ? "-" + t : t);
    }
    for (const auto& t : texts) {
        const auto fast = ParseRecordNumber(t);
        const auto full = ParseNumber(t);
        // Both must refuse the same texts and agree on the value, even on the sign of zero, as
        // with "-0".
        ASSERT_EQ(fast.has_value(), full.has_value()) << t;
        if (fast) {
            ASSERT_EQ(*fast, *full) << t;
            ASSERT_EQ(std::signbit(*fast), std::signbit(*full)) << t;
        }
    }
}

TEST(Records, EmptyKeyIsRefused) {
    tZOVAProject p;
    EXPECT_THROW(SaveProposalToBytes(p, "", false), std::invalid_argument);
    // Refused before the bytes are looked at.
    EXPECT_THROW(LoadProposalFromBytes("abc", "", p), std::invalid_argument);
}

TEST(Records, TextAboveTheRecordLimitIsRefusedNotCut) {
    tZOVAProject p;
    // Exactly kMaxRecordLength bytes is still allowed.
    p.FFFGeneral.FSummary[0] = std::string(kMaxRecordLength, 'x');
    EXPECT_NO_THROW(SaveProposalToBytes(p, "ZOVA", false));
    // Two bytes per Cyrillic letter in memory, one in the file: the file's size is what counts.
    p.FFFGeneral.FSummary[0] = std::string(kMaxRecordLength - 1, 'x') + "\n";
    EXPECT_THROW(SaveProposalToBytes(p, "ZOVA", false), WriteError);
}

TEST(Records, CompletenessMarkIsWrittenAndSkipped) {
    tZOVAProject p;
    for (bool incomplete : {true, false}) {
        auto file = DecodeRecords(SaveProposalToBytes(p, "ZOVA", incomplete), "ZOVA");
        ASSERT_GT(file.records.size(), 4u);
        EXPECT_EQ(file.records[3], incomplete ? "yes" : "no");
        tZOVAProject back;
        // The reader ignores what record 3 holds, so any text there loads.
        file.records[3] = "anything";
        EXPECT_NO_THROW(LoadProposalFromBytes(file.Encode("ZOVA"), "ZOVA", back));
    }
}

// ---- embedded documents -------------------------------------------------------------------------

std::string ReadZipEntry(const std::string& zip, const char* name) {
    // FALSE leaves the bytes owned by zip, which outlives input here. "<missing>" is returned when
    // the archive or the entry cannot be opened.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(zip.data()),
                                           static_cast<gsf_off_t>(zip.size()), FALSE);
    GError* error = nullptr;
    GsfInfile* archive = gsf_infile_zip_new(input, &error);
    std::string out = "<missing>";
    if (archive) {
        std::vector<std::string> parts;
        // Splits the slash-separated name into path components, e.g. "word/document.xml" into
        // "word" and "document.xml".
        for (std::string_view rest = name; !rest.empty();) {
            const auto slash = rest.find('/');
            parts.emplace_back(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        std::vector<const char*> path;
        for (const auto& part : parts)
            path.push_back(part.c_str());
        // The component list must end with a null pointer. The c_str pointers stay valid because
        // parts is no longer changed.
        path.push_back(nullptr);
        if (GsfInput* entry = gsf_infile_child_by_aname(archive, path.data())) {
            const auto size = static_cast<std::size_t>(gsf_input_size(entry));
            out.assign(size, '\0');
            // An empty entry skips the read and comes back as an empty string.
            if (size && !gsf_input_read(entry, size, reinterpret_cast<guint8*>(out.data())))
                out = "<unreadable>";
            g_object_unref(entry);
        }
        g_object_unref(archive);
    }
    if (error)
        g_error_free(error);
    g_object_unref(input);
    return out;
}

TEST(EmbeddedDocuments, UneditedDescriptionIsStoredAsAnEmptyDocxPackage) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    tZOVAProject back = RoundTrip(p);
    // Each unedited description document of an FF proposal holds the empty DOCX package after a
    // round trip.
    for (const auto& doc : back.FDescriptionDocs) {
        auto package = ExtractPackage(doc.FData);
        ASSERT_TRUE(package.has_value());
        EXPECT_EQ(*package, EmptyDocx());
    }
    const std::string& docx = EmptyDocx();
    // The empty package must be a real document: content types, a relationship pointing to
    // word/document.xml, and a body.
    EXPECT_NE(ReadZipEntry(docx, "[Content_Types].xml").find("wordprocessingml.document.main+xml"),
              std::string::npos);
    EXPECT_NE(ReadZipEntry(docx, "_rels/.rels").find("Target=\"word/document.xml\""), std::string::npos);
    EXPECT_NE(ReadZipEntry(docx, "word/document.xml").find("<w:body>"), std::string::npos);
}

TEST(EmbeddedDocuments, PackageRoundTripsAndForeignCompoundFilesHaveNone) {
    const std::string docx(70000, 'd'); // more than one big block chain
    EXPECT_EQ(ExtractPackage(MakeCompoundWithPackage(docx)), docx);
    // A compound file holding an empty package gives "", while bytes that are no compound file
    // give no package at all.
    EXPECT_EQ(ExtractPackage(MakeCompoundWithPackage("")), "");
    EXPECT_FALSE(ExtractPackage("not a compound file").has_value());

    // Builds a compound file whose only stream is "WordDocument", so ExtractPackage must find no
    // package in it.
    gsf_init();
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    GsfOutput* stream = gsf_outfile_new_child(ole, "WordDocument", FALSE);
    gsf_output_write(stream, 4, reinterpret_cast<const guint8*>("\xEC\xA5\xC1\x00"));
    gsf_output_close(stream);
    g_object_unref(stream);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    // Copies the bytes before the sink is released.
    const std::string binary(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
        static_cast<std::size_t>(gsf_output_size(sink)));
    g_object_unref(sink);
    EXPECT_FALSE(ExtractPackage(binary).has_value());

    // Kept byte for byte through a save and a load.
    tZOVAProject p;
    // Such a document is stored and read back unchanged, together with its draw aspect.
    p.FKind = ProposalStages::PA;
    p.FDescriptionDocs[1].FData = binary;
    p.FDescriptionDocs[1].FDrawAspect = 4;
    tZOVAProject back = RoundTrip(p);
    EXPECT_EQ(back.FDescriptionDocs[1].FData, binary);
    EXPECT_EQ(back.FDescriptionDocs[1].FDrawAspect, 4);
}

} // namespace
} // namespace zova
