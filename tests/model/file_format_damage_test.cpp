// Damaged and hostile files: every failure is a ReadError that says what and where, never a crash
// or an allocation the file cannot back.

#include "file_format_fixtures.h"
#include "file_format_layouts.h"

#include "model/compound_file.h"
#include "model/file_format.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

namespace zova {
namespace {

using fftest::DecodeRecords;
using fftest::RecordFile;

std::string Save(tZOVAProject& p) {
    return SaveProposalToBytes(p, "ZOVA", false);
}

ReadError ExpectReadError(const std::string& bytes) {
    tZOVAProject p;
    try {
        LoadProposalFromBytes(bytes, "ZOVA", p);
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "Error reading ZOVA PS File");
        EXPECT_LE(e.offset(), bytes.size());
        return e;
    }
    ADD_FAILURE() << "read did not fail";
    return ReadError(ReadErrorKind::CannotRead, "", "", 0);
}

TEST(DamagedFile, EveryTruncationIsAReadError) {
    tZOVAProject p = fftest::MakeRichProposal(ProposalStages::PA);
    // One of everything keeps the loop short: each cut reads the whole prefix again.
    p.FCollaborators.resize(1);
    p.FStages.resize(1);
    p.FBanks.resize(1);
    p.FOrganizations.resize(1);
    p.FScientists = {p.FScientists[0], p.FScientists[2]};
    p.FBudgets = {p.FBudgets[0], p.FBudgets[4]};
    for (auto& doc : p.FDescriptionDocs)
        doc.FData = "doc"; // kept byte for byte
    const std::string bytes = Save(p);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Each prefix in a heap block of exactly its size, so the address sanitizer stops a read
        // past the cut (a view into the whole file would let it read on unnoticed).
        const auto prefix = std::make_unique_for_overwrite<char[]>(n);
        std::copy_n(bytes.data(), n, prefix.get());
        tZOVAProject back;
        try {
            LoadProposalFromBytes(std::string_view(prefix.get(), n), "ZOVA", back);
            ADD_FAILURE() << "a file cut to " << n << " of " << bytes.size() << " bytes was read";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.kind(), ReadErrorKind::Truncated) << n << ": " << e.detail();
            EXPECT_LE(e.offset(), n);
        }
    }
}

TEST(DamagedFile, OverlongRecordUnknownKindAndHugeListsAreRefused) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    const std::string good = Save(p);
    {
        std::string bytes = good;
        const std::size_t at = 4 + 3;                             // after the version record "2.0"
        bytes.replace(at, 4, std::string("\x40\xE2\x01\x00", 4)); // 123456
        ReadError e = ExpectReadError(bytes);
        EXPECT_EQ(e.kind(), ReadErrorKind::RecordTooLong);
        EXPECT_EQ(e.offset(), at);
    }
    {
        RecordFile file = DecodeRecords(good, "ZOVA");
        file.records[1] = "fx";
        ReadError e = ExpectReadError(file.Encode("ZOVA"));
        EXPECT_EQ(e.kind(), ReadErrorKind::BadValue);
        EXPECT_NE(e.detail().find("\"fx\""), std::string::npos) << e.detail();
        EXPECT_EQ(e.offset(), 7u);
    }
    for (const char* count : {"2000000000", "2147483647", "-2"}) {
        SCOPED_TRACE(count);
        // The scientists' "last index": read element by element, the file runs out first.
        RecordFile file = DecodeRecords(good, "ZOVA");
        // The manager's birth date follows 14 records of the scientist, which follow the count.
        auto it = std::find(file.records.begin(), file.records.end(), "01.01.1900");
        ASSERT_NE(it, file.records.end());
        const auto countAt = static_cast<std::size_t>(it - file.records.begin()) - 15;
        ASSERT_EQ(file.records[countAt], "0");
        file.records[countAt] = count;
        ExpectReadError(file.Encode("ZOVA"));
    }
}

TEST(DamagedFile, DocumentWithAnotherSignatureFailsExceptInContractFiles) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    std::string bytes = Save(p);
    RecordFile file = DecodeRecords(bytes, "ZOVA");
    // Break the second document's signature.
    const std::size_t second = 12 + fftest::GetU32(file.tail, 8);
    file.tail[second] = 'X';
    EXPECT_EQ(ExpectReadError(file.Encode("ZOVA")).kind(), ReadErrorKind::BadDocument);

    // A contract's documents that cannot be read leave the containers as they were.
    p.FKind = ProposalStages::CA;
    p.FAgreementAmounts = {1, 2, 3};
    file = DecodeRecords(Save(p), "ZOVA");
    file.tail[second] = 'X';
    tZOVAProject back;
    for (auto& doc : back.FDescriptionDocs)
        doc.FData = "before";
    EXPECT_NO_THROW(LoadProposalFromBytes(file.Encode("ZOVA"), "ZOVA", back));
    EXPECT_NE(back.FDescriptionDocs[0].FData, "before");
    EXPECT_EQ(back.FDescriptionDocs[1].FData, "before");
    EXPECT_EQ(back.FDescriptionDocs[2].FData, "before");
    EXPECT_EQ(back.FAgreementAmounts, (std::array<double, 3>{1, 2, 3}));
}

// Damage a reader may read past is still reported: which documents were lost, which one is no
// compound file, what follows the last record. A sound file reads without a word.
TEST(DamagedFile, DamageReadPastIsReportedAsWarnings) {
    auto save = [](ProposalStages kind) {
        tZOVAProject p;
        p.FKind = kind;
        p.FAgreementAmounts = {1, 2, 3};
        return DecodeRecords(Save(p), "ZOVA");
    };
    const RecordFile ca = save(ProposalStages::CA);
    const std::size_t second = 12 + fftest::GetU32(ca.tail, 8);
    const struct {
        const char* name;
        RecordFile file;
        std::function<void(RecordFile&)> damage;
        std::vector<std::string> expected; // a word each warning must hold
    } cases[] = {
        {"sound contract", ca, [](RecordFile&) {}, {}},
        {"sound short form", save(ProposalStages::SF), [](RecordFile&) {}, {}},
        {"contract cut inside its first document",
         ca,
         [](RecordFile& f) { f.tail.resize(40); },
         {"English", "Ukrainian", "Russian"}},
        {"contract with a broken second signature",
         ca,
         [second](RecordFile& f) { f.tail[second] = 'X'; },
         {"Ukrainian", "Russian"}},
        {"contract whose first document is no compound file",
         ca,
         [](RecordFile& f) { f.tail[12] ^= 0x55; },
         {"English"}},
        {"full form whose third document is no compound file",
         save(ProposalStages::FF),
         [](RecordFile& f) {
             const std::size_t secondAt = 12 + fftest::GetU32(f.tail, 8);
             const std::size_t thirdAt = secondAt + 12 + fftest::GetU32(f.tail, secondAt + 8);
             f.tail[thirdAt + 12] = 0;
         },
         {"Russian"}},
        {"short form with bytes after its last record",
         save(ProposalStages::SF),
         [](RecordFile& f) { f.tail += "xyz"; },
         {"3 bytes after the last record"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFile file = c.file;
        c.damage(file);
        tZOVAProject back;
        rLoadReport report;
        try {
            report = LoadProposalFromBytes(file.Encode("ZOVA"), "ZOVA", back);
        } catch (const ReadError& e) {
            FAIL() << e.detail();
        }
        ASSERT_EQ(report.Warnings.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NE(report.Warnings[i].find(c.expected[i]), std::string::npos) << report.Warnings[i];
    }
}

TEST(DamagedFile, LibraryDiagnosticsStayOffStandardError) {
    InitCompoundFiles();
    std::string damaged("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    damaged.resize(4096, '\xFF');
    testing::internal::CaptureStderr();
    g_log("libgsf:msole", G_LOG_LEVEL_CRITICAL, "%s", "gsf_input_read: assertion 'input != NULL' failed");
    g_log("GLib-GObject", G_LOG_LEVEL_WARNING, "%s", "invalid cast");
    EXPECT_FALSE(ExtractPackage(damaged).has_value());
    // A stream whose size was cut below the small-stream limit: its blocks are looked for where
    // there are none, and libgsf warns without a domain.
    std::string shrunk = MakeCompoundWithPackage(std::string(5000, 'x'));
    const std::size_t entry = shrunk.find(std::string("P\0a\0c\0k\0a\0g\0e\0", 14));
    ASSERT_NE(entry, std::string::npos);
    shrunk[entry + 0x78] = '\x58';
    shrunk[entry + 0x79] = '\x01'; // 344 bytes
    EXPECT_FALSE(ExtractPackage(shrunk).has_value());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DamagedFile, FuzzCorpusFilesReadOrFailCleanly) {
    // The seeds, named with a kind's extension, are files of the writer, so every one of them must
    // read; the files the fuzzer found (named by their hash) read or are refused with a ReadError.
    const std::filesystem::path corpus =
        std::filesystem::path(ZOVAPS_SOURCE_DIR) / "fuzz/corpus/read_proposal";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        tZOVAProject p;
        if (entry.path().has_extension()) {
            EXPECT_NO_THROW(LoadProposalFromBytes(bytes, kDefaultFileKey, p));
            ++seeds;
        } else {
            try {
                LoadProposalFromBytes(bytes, kDefaultFileKey, p);
            } catch (const ReadError&) {
            }
        }
    }
    EXPECT_GT(seeds, 0);
}

// Odd number texts planted in one field each. Every outcome is defined: a value, a fallback, or a
// ReadError naming the field.
TEST(DamagedFile, OddNumberTextsHaveADefinedOutcome) {
    tZOVAProject p;
    p.FFFGeneral.FDuration = 4711;                      // strict whole number
    p.FSFGeneral.FNonFWSCount = 77;                     // byte
    p.FPPGeneral.FBudget.FFeeRate = 4.75;               // strict number
    p.FOrganizations[0].FOverhead = 47.5;               // read only if it converts
    p.FOrganizations[0].FHead.FAddress.FCountry = 4715; // 0 when no number
    tStage& stage = p.FStages.emplace_back(150);
    stage.FDays[1] = 4714; // 0 when no number
    tScientist& s = *p.FScientists[0];
    s.FDailyRate = 47.25; // first ten characters, comma retry
    s.FBirthDate = {1971, 3, 4};
    tBudget& item = p.FBudgets.emplace_back(160);
    item.FOrganizationID = 101;
    item.FBudgetType = BudgetTypes::btTravel;
    item.FPersons = 4713; // rounded number
    item.FQuantity = 4.5; // stays 1 when no number

    using Check = std::function<void(const tZOVAProject&)>;
    const Check fails;
    struct Case {
        const char* sentinel;
        const char* text;
        Check check; // empty: the read fails
    };
    const auto duration = [](int v) {
        return Check([v](const tZOVAProject& r) { EXPECT_EQ(r.FFFGeneral.FDuration, v); });
    };
    const auto fee = [](double v) {
        return Check([v](const tZOVAProject& r) {
            EXPECT_EQ(r.FPPGeneral.FBudget.FFeeRate, v);
            EXPECT_FALSE(std::signbit(r.FPPGeneral.FBudget.FFeeRate));
        });
    };
    const auto persons = [](int v) {
        return Check([v](const tZOVAProject& r) { EXPECT_EQ(r.FBudgets.at(0).FPersons, v); });
    };
    const auto rate = [](double v) {
        return Check([v](const tZOVAProject& r) { EXPECT_EQ(r.FScientists.at(0)->FDailyRate, v); });
    };
    const auto stageDay = [](int v) {
        return Check([v](const tZOVAProject& r) { EXPECT_EQ(r.FStages.at(0).FDays[1], v); });
    };
    const auto quantity = [](double v) {
        return Check([v](const tZOVAProject& r) {
            if (v > 0)
                EXPECT_EQ(r.FBudgets.at(0).FQuantity, v);
            else
                EXPECT_TRUE(r.FBudgets.empty()); // removed: no positive quantity
        });
    };
    const Case cases[] = {
        // Whole numbers: strict, within 32 bits.
        {"4711", "1e400", fails},
        {"4711", "nan", fails},
        {"4711", "inf", fails},
        {"4711", "-0", duration(0)},
        {"4711", "99999999999", fails},
        {"4711", "2147483647", duration(std::numeric_limits<int>::max())},
        {"4711", "12.0", fails},
        {"4711", " 36 ", duration(36)},
        {"4711", "", fails}, // what a read past the end used to give
        // Bytes: 0..255.
        {"77", "255", Check([](const tZOVAProject& r) { EXPECT_EQ(r.FSFGeneral.FNonFWSCount, 255); })},
        {"77", "256", fails},
        {"77", "-1", fails},
        {"77", "1e2", fails},
        // Numbers: finite, "." only.
        {"4.75", "1e400", fails},
        {"4.75", "-1e400", fails},
        {"4.75", "NaN", fails},
        {"4.75", "-inf", fails},
        {"4.75", "-0", fee(0)},
        {"4.75", "1e-400", fee(0)},
        {"4.75", "99999999999", fee(99999999999.0)},
        {"4.75", "1,5", fails},
        // A rate that does not convert leaves the overhead at 0.
        {"47.5", "inf", Check([](const tZOVAProject& r) { EXPECT_EQ(r.FOrganizations.at(0).FOverhead, 0); })},
        // Fallback to 0.
        {"4715", "nan",
         Check([](const tZOVAProject& r) { EXPECT_EQ(r.FOrganizations.at(0).FHead.FAddress.FCountry, 0); })},
        {"4714", "1e400", stageDay(0)},
        {"4714", "99999999999", stageDay(0)},
        {"4714", "-0", stageDay(0)},
        // Persons: a number rounded half to even, clamped to 32 bits.
        {"4713", "1e400", fails},
        {"4713", "nan", fails},
        {"4713", "99999999999", persons(std::numeric_limits<int>::max())},
        {"4713", "-1e30", persons(std::numeric_limits<int>::min())},
        {"4713", "0.5", persons(0)},
        // Scientists' figures: the whole text, else its first ten characters.
        {"47.25", "1e400", fails},
        {"47.25", "inf", fails},
        {"47.25", "nan", fails},
        {"47.25", "-0", rate(0)},
        {"47.25", "99999999999", rate(99999999999.0)},
        {"47.25", "1.2345678E14", rate(1.2345678E14)},
        {"47.25", "1.2345678E20", fails}, // beyond the bound of every figure
        {"47.25", "12.5000000xyz", rate(12.5)},
        {"47.25", "3,25", rate(3.25)},
        {"47.25", "7.5abcdefghij", fails},
        // Quantity: stays 1 when no number.
        {"4.5", "nan", quantity(1)},
        {"4.5", "1e400", quantity(1)},
        {"4.5", "-0", quantity(0)},
        // Dates must be real calendar days.
        {"04.03.1971", "31.02.1971", fails},
        {"04.03.1971", "", fails},
        {"04.03.1971", "1971-03-04", fails},
        // Booleans in their own forms.
        {"False", "maybe", fails},
        {"False", "TRUE",
         Check([](const tZOVAProject& r) { EXPECT_TRUE(r.FScientists.at(0)->FOtherProjects); })},
    };
    const std::string bytes = Save(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sentinel) + " -> \"" + c.text + "\"");
        RecordFile file = DecodeRecords(bytes, "ZOVA");
        ASSERT_TRUE(file.Replace(c.sentinel, c.text));
        tZOVAProject back;
        if (c.check) {
            ASSERT_NO_THROW(LoadProposalFromBytes(file.Encode("ZOVA"), "ZOVA", back));
            c.check(back);
        } else {
            ReadError e = ExpectReadError(file.Encode("ZOVA"));
            EXPECT_EQ(e.kind(), ReadErrorKind::BadValue);
            EXPECT_NE(e.detail().find(std::string("\"") + c.text), std::string::npos) << e.detail();
        }
    }
}

} // namespace
} // namespace zova
