// zovaps-cli templates: lists and extracts the built-in templates.

#include "cli/cli.h"
#include "documents/templates/template_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace zova::cli {
namespace {

namespace fs = std::filesystem;

TEST(TemplatesCommand, ExtractWritesEveryTemplateAndListNamesThem) {
    // The target is two levels under the temporary folder, has a space in its name and does not
    // exist yet, so extraction must create the missing parents; the process ID keeps parallel runs
    // apart.
    fs::path dir = fs::temp_directory_path() / ("zovaps_tplcli_" + std::to_string(::getpid())) / "new folder";
    std::ostringstream out, err;
    ASSERT_EQ(cli::Run({"templates", "--extract", dir.string()}, out, err), 0) << err.str();
    std::ostringstream list;
    ASSERT_EQ(cli::Run({"templates", "--list"}, list, err), 0);
    std::string expectedList;
    for (std::string_view name : templates::TemplateNames()) {
        expectedList += std::string(name) + "\n";
        std::ifstream in(dir / (std::string(name) + ".docx"), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Each extracted file must hold exactly the built-in template's bytes, and --list prints
        // the names one per line in TemplateNames order.
        EXPECT_EQ(bytes, std::string(*templates::BuiltInTemplate(name))) << name;
    }
    EXPECT_EQ(list.str(), expectedList);
    // Removes the per-process folder, which holds the extraction folder.
    fs::remove_all(dir.parent_path());
}

TEST(TemplatesCommand, UsageAndUnwritableFolder) {
    std::ostringstream out, err;
    // Exit code 2 marks a usage error, with no option or with --extract lacking a folder; 1 marks
    // a failure to write, which also prints a message.
    EXPECT_EQ(cli::Run({"templates"}, out, err), 2);
    EXPECT_EQ(cli::Run({"templates", "--extract"}, out, err), 2);
    // Folders cannot be created under /proc, so this fails at run time, not while the arguments
    // are parsed.
    EXPECT_EQ(cli::Run({"templates", "--extract", "/proc/zovaps-no-such-place"}, out, err), 1);
    EXPECT_FALSE(err.str().empty());
}

TEST(TemplatesCommand, AFileThatCannotBeWrittenIsNamedWithTheSystemsReason) {
    const fs::path dir = fs::temp_directory_path() / ("zovaps_tplcli_fail_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A folder (not empty) where a template goes: the template cannot replace it.
    const fs::path taken = dir / (std::string(templates::TemplateNames().front()) + ".docx");
    fs::create_directories(taken);
    std::ofstream(taken / "kept") << "kept";
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run({"templates", "--extract", dir.string()}, out, err), 1);
    EXPECT_NE(err.str().find(taken.string()), std::string::npos) << err.str();
    // The message names the blocked path and gives the system's text for EISDIR, the error of
    // opening a folder as a file.
    EXPECT_NE(err.str().find(std::strerror(EISDIR)), std::string::npos) << err.str();
    // The folder in the way is left untouched.
    EXPECT_TRUE(fs::exists(taken / "kept"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary file
    fs::remove_all(dir);
}

} // namespace
} // namespace zova::cli
