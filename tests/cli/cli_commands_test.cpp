#include "cli/cli.h"
#include "documents/templates/template_store.h"
#include "model/compound_file.h"
#include "model/file_format.h"
#include "pages/description.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zova::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

class CliCommands : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               (std::string("zovaps_cli_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Runs a command that must succeed and returns its output.
    std::string Ok(std::vector<std::string> args) const {
        Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    fs::path dir_;
};

TEST_F(CliCommands, GeneratedFileDumpsWithTheRequestedCounts) {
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
        LoadProposalFile(Path(std::string("g.") + kind), kDefaultFileKey, back);
        auto expected = InitialDescriptionDocs(back.FKind);
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ(back.FDescriptionDocs[i].FData, expected[i].FData);
    }
}

TEST_F(CliCommands, TheTemplatesFolderReplacesABuiltInDescription) {
    const std::string replacement(*templates::BuiltInTemplate("doc2"));
    Write("oleRPDescriptionEN.docx", replacement);
    ::setenv("ZOVAPS_TEMPLATES_FOLDER", dir_.c_str(), 1);
    Result r = RunCli({"generate", Path("t.ff"), "--kind", "ff"});
    ::unsetenv("ZOVAPS_TEMPLATES_FOLDER");
    ASSERT_EQ(r.status, 0) << r.err;
    tZOVAProject back;
    LoadProposalFile(Path("t.ff"), kDefaultFileKey, back);
    EXPECT_EQ(ExtractPackage(back.FDescriptionDocs[0].FData), replacement);
    EXPECT_EQ(ExtractPackage(back.FDescriptionDocs[1].FData),
              std::string(*templates::BuiltInTemplate("oleRPDescriptionUA")));
}

TEST_F(CliCommands, BuildOfADumpDumpsTheSame) {
    for (const char* kind : {"sf", "ff", "ca", "pp", "pa"}) {
        SCOPED_TRACE(kind);
        std::string file = Ok({"generate", Path("g"), "--kind", kind, "--orgs", "3", "--scientists", "8",
                               "--items", "20", "--stages", "5"});
        file.pop_back();
        std::string first = Ok({"dump", file});
        Write("model.json", first);
        std::string rebuilt = Ok({"build", Path("model.json"), Path("rebuilt")});
        rebuilt.pop_back();
        EXPECT_EQ(fs::path(rebuilt).extension(), std::string(".") + kind);
        EXPECT_EQ(Ok({"dump", rebuilt}), first);

        std::string converted = Ok({"convert", rebuilt, Path("converted.sf")});
        converted.pop_back();
        EXPECT_EQ(Ok({"dump", converted}), first);
    }
}

TEST_F(CliCommands, ReportsFailuresWithExitStatusAndMessage) {
    Write("bad.json", R"({"FBudgets": [{"FBudgetType": "btFood"}]})");
    Write("notjson.json", "{");
    Write("garbage.ff", "this is no proposal");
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
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(fs::exists(Path("x.ff")));
}

// Packaging and scripts ask the program which version it is.
TEST(CliVersion, PrintsNameAndVersionOnStandardOutput) {
    Result r = RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_TRUE(r.out.starts_with("zovaps-cli ")) << r.out;
    const std::string version = r.out.substr(std::string("zovaps-cli ").size());
    EXPECT_TRUE(!version.empty() && version.back() == '\n' &&
                std::isdigit(static_cast<unsigned char>(version[0])))
        << version;
    EXPECT_EQ(RunCli({"--version", "dump"}).status, 2); // a stray word is a usage error, not a version
}

} // namespace
} // namespace zova::cli
