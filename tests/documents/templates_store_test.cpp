// The built-in template store: every template is a sound package, and an installation's templates
// folder replaces a template of the same name.

#include "documents/office/validate.h"
#include "documents/templates/template_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zova::templates {
namespace {

namespace fs = std::filesystem;

// Names the document routines ask for; a missing source file would drop one silently.
constexpr std::string_view kRequired[] = {"Areas",
                                          "OleContainer1",
                                          "OleContainerTG",
                                          "OleQuest",
                                          "doc2",
                                          "olConsurr",
                                          "olER",
                                          "olLSD",
                                          "olLSDTG",
                                          "olOrgEN",
                                          "olOrgEN72",
                                          "olOrgRU",
                                          "olOrgRU72",
                                          "olOrgUA",
                                          "olOrgUA72",
                                          "olPMG",
                                          "olPPEN",
                                          "olPPRU",
                                          "olPPRU72",
                                          "olPPUA",
                                          "olPPUA72",
                                          "olPartnerUS",
                                          "olPlan",
                                          "olPlanEN",
                                          "olPrepRU",
                                          "olPrepUA",
                                          "oleRPDescriptionCAEN",
                                          "oleRPDescriptionCARU",
                                          "oleRPDescriptionCAUA",
                                          "oleRPDescriptionEN",
                                          "oleRPDescriptionPAEN",
                                          "oleRPDescriptionPARU",
                                          "oleRPDescriptionPAUA",
                                          "oleRPDescriptionRU",
                                          "oleRPDescriptionUA"};

TEST(TemplateStore, EveryBuiltInTemplateIsASoundPackage) {
    ASSERT_FALSE(TemplateNames().empty());
    for (std::string_view name : TemplateNames()) {
        SCOPED_TRACE(std::string(name));
        auto bytes = LoadTemplate(name);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(office::ValidatePackage(*bytes), std::vector<std::string>{});
    }
}

TEST(TemplateStore, NamesAreSortedAndHoldEveryRequiredTemplate) {
    auto names = TemplateNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (std::string_view required : kRequired)
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), required)) << required;
}

class TemplateOverride : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("zovaps_tpl_override_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(folder / file, std::ios::binary) << bytes;
    }
};

TEST_F(TemplateOverride, FileOfTheSameNameWins) {
    Write("olPMG.docx", "replacement bytes");
    EXPECT_EQ(LoadTemplate("olPMG", folder), "replacement bytes");
    // Other templates still come from the program.
    EXPECT_EQ(LoadTemplate("olPPEN", folder), std::string(*BuiltInTemplate("olPPEN")));
}

TEST_F(TemplateOverride, FallsBackWhereTheFolderCannotServe) {
    Write("olPMG.docx", "");
    fs::create_directories(folder / "olPPEN.docx"); // a folder, not a file
    Write("notATemplate.docx", "bytes");
    EXPECT_EQ(LoadTemplate("olPMG", folder), std::string(*BuiltInTemplate("olPMG")));
    EXPECT_EQ(LoadTemplate("olPPEN", folder), std::string(*BuiltInTemplate("olPPEN")));
    EXPECT_EQ(LoadTemplate("olPMG", folder / "missing"), std::string(*BuiltInTemplate("olPMG")));
    // Only built-in names are looked up, so no name reaches outside the folder.
    EXPECT_FALSE(LoadTemplate("notATemplate", folder));
    EXPECT_FALSE(LoadTemplate("../olPMG", folder));
    EXPECT_FALSE(LoadTemplate(""));
}

} // namespace
} // namespace zova::templates
