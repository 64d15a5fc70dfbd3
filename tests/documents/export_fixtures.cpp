/*
 * Supplies the proposals, file reads, run counts and scratch folders the export tests share.
 * Generated fills a proposal through the command-line generator and then sets the managers'
 * countries, the project number and the travel items of type 0; tTempFolder gives each test a
 * folder of its own and deletes it when destroyed.
 */
#include "export_fixtures.h"

#include "cli/generate.h"
#include "model/file_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zova::test {

namespace fs = std::filesystem;

tZOVAProject Generated(ProposalStages kind, const std::vector<int>& countries, int months) {
    cli::GenerateOptions options;
    options.kind = kind;
    options.organizations = static_cast<int>(countries.size());
    options.scientists = 3 * static_cast<int>(countries.size());
    options.months = months;
    tZOVAProject project = cli::GenerateProposal(options);
    // Organisation i gets countries[i], which relies on the generator making one organisation per
    // entry.
    for (std::size_t i = 0; i < countries.size(); ++i)
        project.FOrganizations[i].FManager->FAddress.FCountry = countries[i];
    project.FFFGeneral.FProjectNumber = "1234";
    for (tBudget& item : project.FBudgets)
        if (item.FBudgetType == BudgetTypes::btTravel && item.FTravelType == 0)
            item.FTravelType = 1;
    return project;
}

tZOVAProject LoadExample(std::string_view name) {
    tZOVAProject project;
    LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / std::string(name), kDefaultFileKey, project);
    return project;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::pair<int, int> RunsAndRed(office::WordDocument& doc, std::string_view text) {
    int runs = 0;
    int red = 0;
    for (auto node : doc.Body().select_nodes(".//w:r")) {
        std::string runText;
        // A phrase split across two runs is counted in neither, and a run without w:color counts
        // as not red.
        for (auto t : node.node().children("w:t"))
            runText += t.text().get();
        if (runText.find(text) == std::string::npos)
            continue;
        ++runs;
        auto color = node.node().child("w:rPr").child("w:color");
        red += std::string_view(color.attribute("w:val").value()) == "FF0000" ? 1 : 0;
    }
    return {runs, red};
}

tTempFolder::tTempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zovaps_") + info->test_suite_name() + "_" + info->name();
    // Slashes from parameterised test names would make subfolders; the process id keeps parallel
    // test processes apart.
    for (char& c : name)
        if (c == '/')
            c = '_';
    path_ = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

tTempFolder::~tTempFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace zova::test
