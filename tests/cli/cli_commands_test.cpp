/*
 * Tests the command-line front end by calling Run in-process with string streams in place of
 * standard output and standard error, so each case sees the exit status and both texts without
 * starting a process. A fixture gives every test its own folder under the gtest temporary
 * directory, named after the test and emptied before and after it. Most tests chain commands:
 * generate writes a proposal and prints its path, dump turns a file into JSON, build turns that
 * JSON back into a file, and convert, check, summary and export read files. The cases show 0 for
 * success, 1 when the work itself fails, and 2 for a malformed command line.
 */
#include "cli/cli.h"
#include "documents/templates/template_store.h"
#include "model/compound_file.h"
#include "model/file_format.h"
#include "pages/description.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace zova::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Exit status of Run together with everything it wrote to each stream.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// The vector starts with the command word, with no program name in front; the args vector is
// passed on unchanged.
Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

class CliCommands : public testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the test keeps tests in one binary from sharing files, and
        // remove_all clears whatever an earlier interrupted run left behind.
        dir_ = fs::path(testing::TempDir()) /
               (std::string("zovaps_cli_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before the next command reads it; binary mode keeps the bytes exactly as given.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Runs a command that must succeed and returns its output.
    std::string Ok(std::vector<std::string> args) const {
        Result r = RunCli(args);
        // EXPECT rather than ASSERT, so a failing command reports its error text and the test
        // still gets the output and goes on.
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    fs::path dir_;
};

TEST_F(CliCommands, GeneratedFileDumpsWithTheRequestedCounts) {
    // generate prints the path it wrote followed by a newline.
    std::string written = Ok({"generate", Path("big"), "--kind", "ca", "--orgs", "4", "--scientists", "33",
                              "--items", "27", "--stages", "11", "--months", "60"});
    EXPECT_EQ(written, Path("big.ca") + "\n"); // the extension comes from the kind
    json j = json::parse(Ok({"dump", Path("big.ca")}));
    EXPECT_EQ(j["FKind"], "CA");
    EXPECT_EQ(j["FOrganizations"].size(), 4u);
    EXPECT_EQ(j["FScientists"].size(), 33u);
    EXPECT_EQ(j["FBudgets"].size(), 27u);
    EXPECT_EQ(j["FStages"].size(), 11u);
    EXPECT_EQ(j["FBanks"].size(), 4u);
    EXPECT_EQ(j["FFFGeneral"]["FDuration"], 60);
    // 60 months make 20 quarters, and index 20 is the last of them because quarter 0 of FDays is
    // kept for the total.
    EXPECT_EQ(j["FScientists"][0]["FDays"][20].get<double>() > 0, true); // quarter 20 of a 60-month project
}

// A dump is the fixed point of build: building it again and dumping gives the same text. Every kind,
// so that each kind's conditional records travel through the file.
TEST_F(CliCommands, WrittenFilesCarryTheDescriptionTemplatesOfTheirKind) {
    for (const char* kind : {"ff", "ca", "pa"}) {
        SCOPED_TRACE(kind);
        Result r = RunCli({"generate", Path(std::string("g.") + kind), "--kind", kind});
        ASSERT_EQ(r.status, 0) << r.err;
        tZOVAProject back;
        // Reads the generated file back to see which description documents it actually carries.
        LoadProposalFile(Path(std::string("g.") + kind), kDefaultFileKey, back);
        // The expected documents come from the kind read back, so a file saved under the wrong
        // kind fails here too.
        auto expected = InitialDescriptionDocs(back.FKind);
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ(back.FDescriptionDocs[i].FData, expected[i].FData);
    }
}

TEST_F(CliCommands, TheTemplatesFolderReplacesABuiltInDescription) {
    // A valid built-in package saved under the English description's file name, so only the folder
    // lookup can put this content into the proposal.
    const std::string replacement(*templates::BuiltInTemplate("doc2"));
    Write("oleRPDescriptionEN.docx", replacement);
    ::setenv("ZOVAPS_TEMPLATES_FOLDER", dir_.c_str(), 1);
    Result r = RunCli({"generate", Path("t.ff"), "--kind", "ff"});
    ::unsetenv("ZOVAPS_TEMPLATES_FOLDER");
    ASSERT_EQ(r.status, 0) << r.err;
    tZOVAProject back;
    LoadProposalFile(Path("t.ff"), kDefaultFileKey, back);
    // Index 0 is compared with the replacement and index 1 with the Ukrainian built-in, so only
    // the document with the matching file name is replaced.
    EXPECT_EQ(ExtractPackage(back.FDescriptionDocs[0].FData), replacement);
    EXPECT_EQ(ExtractPackage(back.FDescriptionDocs[1].FData),
              std::string(*templates::BuiltInTemplate("oleRPDescriptionUA")));
}

TEST_F(CliCommands, AnUnusableReplacementTemplateGivesWayToTheBuiltInOneWithAWarning) {
    // Each case builds one kind of unusable file under the English template's name, together with
    // the reason the warning must give.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    } cases[] = {
        {"random bytes",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "PK\x03\x04 not a zip"; }, "no .docx"},
        {"a zip without a document",
         [](const fs::path& f) {
             // Four signature bytes followed by 18 zero bytes; the zeros need the count
             // constructor because a string literal would stop at the first of them.
             std::ofstream(f, std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
         },
         "no .docx"},
        {"too large",
         [](const fs::path& f) {
             // An empty file is grown to one byte past the limit; resize_file pads with zeros, so
             // the size check fires without writing that much data by hand.
             std::ofstream(f).close();
             fs::resize_file(f, templates::kMaxTemplateSize + 1);
         },
         "larger than"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all rather than remove, since the previous case may have left a folder or a large
        // file at this name.
        fs::remove_all(dir_ / "oleRPDescriptionEN.docx");
        c.make(dir_ / "oleRPDescriptionEN.docx");
        ::setenv("ZOVAPS_TEMPLATES_FOLDER", dir_.c_str(), 1);
        // A bad template does not fail generate: the status stays 0, and the warning names the
        // file and the reason.
        Result r = RunCli({"generate", Path("t.ff"), "--kind", "ff"});
        ::unsetenv("ZOVAPS_TEMPLATES_FOLDER");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("oleRPDescriptionEN.docx is not used"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        tZOVAProject back;
        LoadProposalFile(Path("t.ff"), kDefaultFileKey, back);
        EXPECT_EQ(ExtractPackage(back.FDescriptionDocs[0].FData),
                  std::string(*templates::BuiltInTemplate("oleRPDescriptionEN")));
    }
}

TEST_F(CliCommands, BuildOfADumpDumpsTheSame) {
    for (const char* kind : {"sf", "ff", "ca", "pp", "pa"}) {
        SCOPED_TRACE(kind);
        // Path("g") has no extension; generate adds the one for the kind and prints the full path
        // with a trailing newline.
        std::string file = Ok({"generate", Path("g"), "--kind", kind, "--orgs", "3", "--scientists", "8",
                               "--items", "20", "--stages", "5"});
        // Drops that newline so the printed path can be passed to the next command.
        file.pop_back();
        std::string first = Ok({"dump", file});
        Write("model.json", first);
        // A dump gives every key, so the strict build takes it too.
        std::string rebuilt = Ok({"build", Path("model.json"), Path("rebuilt"), "--strict"});
        rebuilt.pop_back();
        // build picks the extension from the kind recorded in the JSON, not from the output name
        // it was given.
        EXPECT_EQ(fs::path(rebuilt).extension(), std::string(".") + kind);
        EXPECT_EQ(Ok({"dump", rebuilt}), first);

        // Whatever name convert gives its output, the path it prints is dumped and must match the
        // first dump, so the conversion loses nothing.
        std::string converted = Ok({"convert", rebuilt, Path("converted.sf")});
        converted.pop_back();
        EXPECT_EQ(Ok({"dump", converted}), first);
    }
}

TEST_F(CliCommands, DamagedContractDocumentsAreReportedAndNotConvertedSilently) {
    ASSERT_EQ(RunCli({"generate", Path("g.ca"), "--kind", "ca"}).status, 0);
    std::ifstream in(Path("g.ca"), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The last "BDOC" marker is taken as the Russian document's; keeping 100 bytes past it cuts
    // that document and everything after it.
    const std::size_t russian = bytes.rfind("BDOC");
    ASSERT_NE(russian, std::string::npos);
    Write("cut.ca", bytes.substr(0, russian + 100));
    // Reading commands only warn: both finish with status 0 and name the damaged document.
    for (const char* command : {"dump", "check"}) {
        SCOPED_TRACE(command);
        Result r = RunCli({command, Path("cut.ca")});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("warning: " + Path("cut.ca") + ": the Russian description document is damaged"),
                  std::string::npos)
            << r.err;
    }
    // convert refuses with status 1, tells the user about --force and writes no output file.
    Result refused = RunCli({"convert", Path("cut.ca"), Path("out.ca")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(Path("out.ca")));
    // With --force the same damaged input is converted and the output exists.
    Result forced = RunCli({"convert", Path("cut.ca"), Path("out.ca"), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(fs::exists(Path("out.ca")));
}

// Codes outside their tables, as a damaged or hostile file carries them. The reader keeps each one;
// `check` names the field and raises the check that asks for a choice where there is one; `convert`
// keeps the value; `build` refuses the dump of it, naming the field; and every document exports
// (the sanitizer build stops at any read past a table).
TEST_F(CliCommands, CodesOutsideTheirTablesAreKeptNamedCheckedAndExported) {
    ASSERT_EQ(RunCli({"generate", Path("g.pa"), "--kind", "pa", "--orgs", "2", "--scientists", "3", "--items",
                      "15"})
                  .status,
              0);
    tZOVAProject base;
    LoadProposalFile(Path("g.pa"), kDefaultFileKey, base);
    // Each check the table raises must be absent before: every travel item gets its type.
    for (tBudget& b : base.FBudgets)
        if (b.FBudgetType == BudgetTypes::btTravel)
            b.FTravelType = 1;
    // Saved over g.pa, so the clean baseline and every case start from the same file.
    SaveProposalFile(Path("g.pa"), base, kDefaultFileKey, false);
    // Index of the first budget item of the given type; the EXPECT reports a generated proposal
    // that lacks that type.
    auto item = [&base](BudgetTypes type) {
        const auto it = std::ranges::find(base.FBudgets, type, &tBudget::FBudgetType);
        EXPECT_NE(it, base.FBudgets.end());
        return static_cast<std::size_t>(it - base.FBudgets.begin());
    };
    const std::size_t material = item(BudgetTypes::btMaterials);
    const std::size_t other = item(BudgetTypes::btOtherDirectCosts);
    const std::size_t travel = item(BudgetTypes::btTravel);
    // The field paths as the warnings spell them, using the positions found above.
    const std::string m = "FBudgets[" + std::to_string(material) + "]";
    const std::string o = "FBudgets[" + std::to_string(other) + "]";
    const std::string t = "FBudgets[" + std::to_string(travel) + "]";
    struct Case {
        std::string problem; // the field and its value as the warning names them
        std::function<void(tZOVAProject&)> set;
        int check; // the catalogue code that asks for a choice; 0 for none
    };
    // Each case sets one field outside its table, including negatives and the int limits, and
    // names the catalogue check it should raise.
    const Case cases[] = {
        {"FScientists[0].FWeaponCode: 13", [](tZOVAProject& p) { p.FScientists[0]->FWeaponCode = 13; }, 94},
        {"FScientists[0].FWeaponCode: -2", [](tZOVAProject& p) { p.FScientists[0]->FWeaponCode = -2; }, 94},
        {"FScientists[0].FWeaponCode: 2147483647",
         [](tZOVAProject& p) { p.FScientists[0]->FWeaponCode = std::numeric_limits<int>::max(); }, 94},
        {"FScientists[1].FProjectCodes[0]: 13",
         [](tZOVAProject& p) { p.FScientists[1]->FProjectCodes = {13}; }, 95},
        {"FScientists[1].FProjectCodes[1]: -2147483648",
         [](tZOVAProject& p) {
             // The bad value sits after a valid 0, so the warning must name index 1, not the first
             // element.
             p.FScientists[1]->FProjectCodes = {0, std::numeric_limits<int>::min()};
         },
         0},
        {"FScientists[2].FVCode: 255", [](tZOVAProject& p) { p.FScientists[2]->FVCode = 255; }, 0},
        {"FFFGeneral.FPrimaryArea: 42", [](tZOVAProject& p) { p.FFFGeneral.FPrimaryArea = 42; }, 138},
        {"FFFGeneral.FSecondaryAreas[0]: -5", [](tZOVAProject& p) { p.FFFGeneral.FSecondaryAreas = {-5}; },
         40},
        {"FOrganizations[0].FHead.FAddress.FCountry: 6",
         [](tZOVAProject& p) { p.FOrganizations[0].FHead.FAddress.FCountry = 6; }, 59},
        {"FOrganizations[0].FManager.FAddress.FCountry: -9",
         [](tZOVAProject& p) { p.FOrganizations[0].FManager->FAddress.FCountry = -9; }, 73},
        {"FBanks[0].FAddress.FCountry: 12", [](tZOVAProject& p) { p.FBanks[0].FAddress.FCountry = 12; }, 0},
        {"FCollaborators[0].FPartnerType: 3", [](tZOVAProject& p) { p.FCollaborators[0].FPartnerType = 3; },
         0},
        {m + ".FMaterialType: 6", [material](tZOVAProject& p) { p.FBudgets[material].FMaterialType = 6; },
         173},
        {o + ".FOtherCostType: 255", [other](tZOVAProject& p) { p.FBudgets[other].FOtherCostType = 255; },
         174},
        {t + ".FTravelType: 3", [travel](tZOVAProject& p) { p.FBudgets[travel].FTravelType = 3; }, 125},
        {m + ".FVCode: 3", [material](tZOVAProject& p) { p.FBudgets[material].FVCode = 3; }, 0},
        {"FBudgets[0].FPCode: 2", [](tZOVAProject& p) { p.FBudgets[0].FPCode = 2; }, 0},
    };
    // Output of check on the unchanged file, used to prove that each expected check line is new.
    const std::string clean = Ok({"check", Path("g.pa")});
    // Collects every case's change, so the export at the end meets all the bad codes in one
    // proposal.
    tZOVAProject hostile;
    LoadProposalFile(Path("g.pa"), kDefaultFileKey, hostile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        tZOVAProject p;
        // Each case starts again from g.pa, so only its own change is present in row.pa.
        LoadProposalFile(Path("g.pa"), kDefaultFileKey, p);
        c.set(p);
        c.set(hostile);
        SaveProposalFile(Path("row.pa"), p, kDefaultFileKey, false);
        const std::string warning = "warning: " + Path("row.pa") + ": " + c.problem + " is outside its table";

        // check still succeeds and puts the outside-table warning on standard error.
        Result checked = RunCli({"check", Path("row.pa")});
        EXPECT_EQ(checked.status, 0);
        EXPECT_NE(checked.err.find(warning), std::string::npos) << checked.err;
        if (c.check != 0) {
            // check lines start with the code and a tab; prefixing "\n" also matches the first
            // line and anchors the code, so 94 looks for "\n94\t" and cannot match "194\t".
            const std::string line = "\n" + std::to_string(c.check) + "\t";
            EXPECT_EQ(("\n" + clean).find(line), std::string::npos);
            EXPECT_NE(("\n" + checked.out).find(line), std::string::npos) << checked.out;
        }

        const std::string dumped = Ok({"dump", Path("row.pa")});
        // Dumping the converted copy must give the same text, so convert keeps the value as read.
        ASSERT_EQ(RunCli({"convert", Path("row.pa"), Path("converted.pa")}).status, 0);
        EXPECT_EQ(Ok({"dump", Path("converted.pa")}), dumped);

        Write("row.json", dumped);
        // Even without --strict, build refuses the dump with status 1 and names the field,
        // prefixed by the JSON file's path.
        Result built = RunCli({"build", Path("row.json"), Path("built")});
        EXPECT_EQ(built.status, 1);
        EXPECT_NE(built.err.find(Path("row.json") + ": " + c.problem + " is outside its table"),
                  std::string::npos)
            << built.err;
    }
    // Every code at once through every document, as a contract and as a full form.
    for (ProposalStages kind : {ProposalStages::PA, ProposalStages::FF}) {
        SCOPED_TRACE(std::string(KindName(kind)));
        // The same hostile project is saved once as each kind; the returned path carries the
        // extension chosen for that kind.
        hostile.FKind = kind;
        const std::string file = SaveProposalFile(Path("hostile"), hostile, kDefaultFileKey, false).string();
        Result exported =
            RunCli({"export", file, "-o", Path("out" + std::string(KindName(kind))), "--lang", "EN"});
        // Export must succeed with every bad code present.
        EXPECT_EQ(exported.status, 0) << exported.err;
    }
}

TEST_F(CliCommands, ReportsFailuresWithExitStatusAndMessage) {
    Write("bad.json", R"({"FBudgets": [{"FBudgetType": "btFood"}]})");
    Write("notjson.json", "{");
    Write("garbage.ff", "this is no proposal");
    // The largest finite double; the loop below adds 22 zeros to these three values, 25 entries in
    // all, and the message must name entry 2.
    std::string amounts = "0, 0, 1.7976931348623157e308";
    for (int q = 3; q <= 24; ++q)
        amounts += ", 0";
    Write("huge.json", R"({"FBudgets": [{"FQuarterAmounts": [)" + amounts + "]}]}");
    ASSERT_EQ(RunCli({"generate", Path("g.ff"), "--kind", "ff", "--orgs", "2"}).status, 0);
    // One byte more than the 100000-byte limit the message names.
    Write("long.json", R"({"FReserved": ")" + std::string(100001, 'a') + "\"}");
    // area.json and subtype.json each carry one code outside its table, so build must refuse them.
    Write("area.json", R"({"FFFGeneral": {"FPrimaryArea": 9}})");
    Write("subtype.json", R"({"FBudgets": [{"FOtherCostType": 10}]})");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"dump", Path("missing.ff")}, 1, "Error reading ZOVA PS File"},
        {{"dump", Path("garbage.ff")}, 1, "Error reading ZOVA PS File"},
        {{"convert", Path("missing.ff"), Path("x")}, 1, "Error reading ZOVA PS File"},
        {{"build", Path("missing.json"), Path("x")}, 1, "cannot read"},
        {{"build", Path("bad.json"), Path("x")}, 1, "FBudgets[0].FBudgetType: unknown name \"btFood\""},
        {{"build", Path("notjson.json"), Path("x")}, 1, "notjson.json: "},
        {{"generate", Path("no_such_dir/x"), "--kind", "ff"}, 1, "zovaps-cli: "},
        {{"build", Path("huge.json"), Path("x")}, 1, "FBudgets[0].FQuarterAmounts[2]: number beyond"},
        {{"build", Path("long.json"), Path("x")},
         1,
         "long.json: FReserved: text longer than the 100000 bytes"},
        {{"build", Path("bad.json"), Path("x"), "--strict"}, 1, "missing key"},
        {{"build", Path("area.json"), Path("x")}, 1, "FFFGeneral.FPrimaryArea: 9 is outside its table"},
        {{"build", Path("subtype.json"), Path("x")},
         1,
         "FBudgets[0].FOtherCostType: 10 is outside its table"},
        {{"dump", "/dev/zero"}, 1, "not a regular file"},
        {{"dump", dir_.string()}, 1, "is a folder"},
        {{"summary", Path("g.ff"), "--org", "4711"}, 1, "no organisation has the identifier 4711"},
        {{"dump"}, 2, "usage"},
        {{"dump", "a", "b"}, 2, "usage"},
        {{"build", Path("bad.json")}, 2, "usage"},
        {{"convert", "in"}, 2, "usage"},
        {{"generate", "--kind", "ff"}, 2, "no output file"},
        {{"generate", Path("x"), "--kind", "zz"}, 2, "unknown kind"},
        {{"generate", Path("x"), "--orgs", "0"}, 2, "--orgs takes a whole number"},
        {{"generate", Path("x"), "--items", "1e3"}, 2, "--items takes a whole number"},
        {{"generate", Path("x"), "--stages"}, 2, "--stages needs a value"},
        {{"generate", Path("x"), "--colour", "red"}, 2, "unknown option --colour"},
    };
    for (const Case& c : cases) {
        // The trace shows the command and its first argument, or nothing after the command if
        // there is none.
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A failing command writes nothing to standard output, so its output can be used as a list
        // of written paths.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // None of the failed builds left a file behind under the output name they were given.
    EXPECT_FALSE(fs::exists(Path("x.ff")));
}

// getline does not yield an empty last element for a trailing newline, so a line count equals the
// number of paths printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(CliCommands, ExportWritesEveryDocumentIntoANewNumberedFolderAndNamesEachFile) {
    const std::string example = std::string(ZOVAPS_SOURCE_DIR) + "/examples/example.ff";
    // --out names a parent folder; export makes a numbered folder inside it and prints one path
    // per document written.
    Result first = RunCli({"export", example, "--out", dir_.string(), "--lang", "en,ua"});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> written = Lines(first.out);
    ASSERT_EQ(written.size(), 11u); // Ukrainian: 7, English: 4; Russian left out
    for (const std::string& file : written) {
        EXPECT_EQ(fs::path(file).parent_path(), dir_ / "ZV-2417 Proposal Documents 0");
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_NE(first.err.find("You can find all Proposal files in following folder - " +
                             (dir_ / "ZV-2417 Proposal Documents 0").string()),
              std::string::npos);
    Result second = RunCli({"export", example, "--out", dir_.string(), "--lang", "EN"});
    ASSERT_EQ(second.status, 0) << second.err;
    // Folder 0 already exists from the first run, so the next export takes number 1.
    EXPECT_EQ(fs::path(Lines(second.out).front()).parent_path(), dir_ / "ZV-2417 Proposal Documents 1");

    // "-o" writes into the folder itself.
    Result fixed = RunCli({"export", example, "-o", Path("fixed"), "--lang", "EN"});
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(fs::path(Lines(fixed.out).front()).parent_path(), dir_ / "fixed");
}

TEST_F(CliCommands, ExportGoesOnAfterAFailedDocumentAndExitsWithOne) {
    // A folder stands where PMG.docx goes: that document fails, the others are written.
    const fs::path out = dir_ / "out";
    // The file inside makes PMG.docx a non-empty folder, so that document cannot be written there,
    // and the check below shows export leaves it in place.
    fs::create_directories(out / "PMG.docx" / "taken");
    Result r = RunCli({"export", std::string(ZOVAPS_SOURCE_DIR) + "/examples/example.ff", "-o", out.string(),
                       "--lang", "UA"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Transmission error. It's impossible to transmit data to Microsoft Word"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("PMG.docx"), std::string::npos);
    // The Ukrainian export writes 7 documents; with PMG.docx failing, 6 paths are printed.
    EXPECT_EQ(Lines(r.out).size(), 6u);
    EXPECT_TRUE(fs::is_directory(out / "PMG.docx" / "taken"));
    EXPECT_TRUE(fs::exists(out / "ZV-2417_P_UA.docx"));
}

TEST_F(CliCommands, ExportRefusesWhatItCannotDo) {
    const std::string example = std::string(ZOVAPS_SOURCE_DIR) + "/examples/example.ff";
    // An empty regular file, used below where a folder is required.
    Write("file", "");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"export", example}, 2, "give either --out DIR or -o DIR"},
        {{"export", example, "--out", "a", "-o", "b"}, 2, "give either --out DIR or -o DIR"},
        {{"export", "--out", "a"}, 2, "no file given"},
        {{"export", example, "--out", "a", "--lang", "EN,XX"}, 2, "--lang takes languages"},
        {{"export", example, "--out", "a", "--variant", "7"}, 2, "--variant takes a number from 0 to 6"},
        {{"export", example, "--out", "a", "--colour"}, 2, "unexpected argument"},
        {{"export", Path("missing.ff"), "--out", dir_.string()}, 1, "Error reading ZOVA PS File"},
        {{"export", example, "--out", Path("missing")}, 1, "does not exist"},
        {{"export", example, "-o", Path("file")}, 1, "Cannot use the folder"},
    };
    for (const Case& c : cases) {
        // The third argument where there is one, else the last, tells the cases apart in the
        // trace.
        SCOPED_TRACE(c.args.size() > 2 ? c.args[2] : c.args.back());
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // A language the organisations do not call for is left out, and a question not asked is not
    // answered; both are said.
    Result generated = RunCli({"generate", Path("g"), "--kind", "ff"}); // organisations in Ukraine only
    ASSERT_EQ(generated.status, 0);
    // RU is dropped with a note on standard error, and no printed path contains its file suffix.
    Result partial = RunCli({"export", Path("g.ff"), "-o", Path("out"), "--lang", "EN,RU"});
    EXPECT_NE(partial.err.find("RU is left out"), std::string::npos) << partial.err;
    EXPECT_EQ(partial.out.find("_P_RU"), std::string::npos);
    // --target is accepted but ignored, and a note says so.
    Result target = RunCli({"export", example, "-o", Path("out2"), "--lang", "EN", "--target"});
    EXPECT_NE(target.err.find("--target is ignored"), std::string::npos) << target.err;
}

// Packaging and scripts ask the program which version it is.
TEST(CliVersion, PrintsNameAndVersionOnStandardOutput) {
    Result r = RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The version follows "zovaps-cli " and must start with a digit and end with a newline.
    ASSERT_TRUE(r.out.starts_with("zovaps-cli ")) << r.out;
    const std::string version = r.out.substr(std::string("zovaps-cli ").size());
    EXPECT_TRUE(!version.empty() && version.back() == '\n' &&
                std::isdigit(static_cast<unsigned char>(version[0])))
        << version;
    EXPECT_EQ(RunCli({"--version", "dump"}).status, 2); // a stray word is a usage error, not a version
}

} // namespace
} // namespace zova::cli
