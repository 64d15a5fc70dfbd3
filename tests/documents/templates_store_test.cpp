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

// The non-empty check keeps the loop from passing with nothing to test. Each name must load, and
// ValidatePackage must report an empty list of problems.
TEST(TemplateStore, EveryBuiltInTemplateIsASoundPackage) {
    ASSERT_FALSE(TemplateNames().empty());
    for (std::string_view name : TemplateNames()) {
        SCOPED_TRACE(std::string(name));
        auto bytes = LoadTemplate(name);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(office::ValidatePackage(*bytes), std::vector<std::string>{});
    }
}

// std::binary_search needs a sorted range, so the is_sorted check also makes the lookup of each
// required name below meaningful.
TEST(TemplateStore, NamesAreSortedAndHoldEveryRequiredTemplate) {
    auto names = TemplateNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (std::string_view required : kRequired)
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), required)) << required;
}

// Each process gets its own temporary folder, created before and removed after every test, so
// files written by one test never reach another.
class TemplateOverride : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("zovaps_tpl_override_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // Creates or overwrites the file in the folder with exactly these bytes.
    void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(folder / file, std::ios::binary) << bytes;
    }
};

TEST_F(TemplateOverride, FileOfTheSameNameWins) {
    // olPPEN's bytes are stored under the name olPMG, so a result equal to them can only have come
    // from the folder and not from the built-in olPMG.
    const std::string replacement(*BuiltInTemplate("olPPEN"));
    Write("olPMG.docx", replacement);
    std::string notice;
    EXPECT_EQ(LoadTemplate("olPMG", folder, &notice), replacement);
    // A replacement that is used leaves the notice empty.
    EXPECT_EQ(notice, "");
    // Other templates still come from the program.
    EXPECT_EQ(LoadTemplate("olPPEN", folder), std::string(*BuiltInTemplate("olPPEN")));
    // Every built-in template is a document a replacement may be.
    for (std::string_view name : TemplateNames()) {
        // The same `notice` string is reused for every name, and each call is expected to leave it
        // empty.
        Write(std::string(name) + ".docx", std::string(*BuiltInTemplate(name)));
        EXPECT_EQ(LoadTemplate(name, folder, &notice), std::string(*BuiltInTemplate(name))) << name;
        EXPECT_EQ(notice, "") << name;
    }
}

TEST_F(TemplateOverride, AReplacementThatIsNoDocumentIsNotUsedAndSaysWhy) {
    // The bytes are no zip package, so the built-in olPMG must be returned instead. The notice
    // must name the file and the reason.
    Write("olPMG.docx", "random bytes, no document");
    std::string notice;
    EXPECT_EQ(LoadTemplate("olPMG", folder, &notice), std::string(*BuiltInTemplate("olPMG")));
    EXPECT_NE(notice.find("olPMG.docx is not used (it is no .docx document)"), std::string::npos) << notice;
}

TEST_F(TemplateOverride, FallsBackWhereTheFolderCannotServe) {
    // An empty file, a directory carrying a template's file name, and a folder that does not exist
    // must each fall back to the built-in bytes.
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
