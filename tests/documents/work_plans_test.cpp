// Annex I work plans of contract and project agreements: sections, labels of each language, the
// description appended, the Russian plan of a project agreement not made.

#include "documents/common/open_template.h"
#include "documents/common/people.h"
#include "documents/office/validate.h"
#include "documents/work_plans/work_plan_ca.h"
#include "documents/work_plans/work_plan_pa.h"
#include "model/file_format.h"
#include "model/helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zova {
namespace {

// Loads an example proposal from the source tree's examples folder with the default file key into
// a freshly constructed project.
tZOVAProject LoadExample(const char* name) {
    tZOVAProject project;
    LoadProposalFile(std::filesystem::path(ZOVAPS_SOURCE_DIR) / "examples" / name, kDefaultFileKey, project);
    return project;
}

// The text between two headings (exclusive).
std::string Between(const std::string& text, std::string_view from, std::string_view to) {
    // The search for `to` starts at `begin`, so an occurrence of `to` before `from` is skipped.
    // For example, text "A:x\nB:" with from "A:" and to "B:" gives begin 0, end 4 and returns
    // substr(2, 2), which is "x\n".
    const auto begin = text.find(from);
    const auto end = text.find(to, begin == std::string::npos ? 0 : begin);
    // "<missing>" is not blank, so a heading that is absent makes OnlyBlanks false and cannot pass
    // as an empty section.
    if (begin == std::string::npos || end == std::string::npos)
        return "<missing>";
    return text.substr(begin + from.size(), end - begin - from.size());
}

// True for empty text as well as for text made only of spaces, newlines and tabs.
bool OnlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \n\t") == std::string_view::npos;
}

class WorkPlanTest : public testing::Test {
protected:
    // Fills doc2 as a contract-agreement plan. The English description template is passed for
    // every language, and the main text is returned.
    std::string FilledCA(tZOVAProject& project, ProposalLanguages language) {
        auto doc = OpenTemplate("doc2", options_);
        auto description = OpenTemplate("oleRPDescriptionCAEN", options_);
        FillWorkPlanCA(doc, &description, project, language, options_);
        return doc.MainText();
    }
    // No description document is passed here, so only the plan itself is filled.
    std::string FilledPA(tZOVAProject& project, ProposalLanguages language, int variant) {
        auto doc = OpenTemplate("doc2", options_);
        FillWorkPlanPA(doc, nullptr, project, language, variant, options_);
        return doc.MainText();
    }
    // Default-constructed per test; a test may change these options before later exports, as the
    // export test does.
    tDocumentOptions options_ = [] {
        tDocumentOptions options;
        return options;
    }();
};

TEST_F(WorkPlanTest, ContractAgreementSectionsInEveryLanguage) {
    auto project = LoadExample("example.ca");
    // At least two organisations are needed, because the second one's name is checked under
    // section 1.6.
    ASSERT_GE(project.FOrganizations.size(), 2u);
    struct Case {
        ProposalLanguages language;
        std::string_view title, manager, participating, facilities;
    };
    const Case cases[] = {
        {ProposalLanguages::EN, "Annex I   Work Plan", "1.5 Participating institution manager:",
         "1.6 Participating Institution:", "1.8 Project location and facilities:"},
        {ProposalLanguages::UA, "Додаток 1 Робочий план", "1.5 Керівник від організації-учасника:",
         "1.6 Організація-учасник:", "1.8 Місцезнаходження проекту та обладнання:"},
        {ProposalLanguages::RU, "Приложение 1 Рабочий план", "1.5 Руководитель от организации-участника:",
         "1.6 Организация-участник:", "1.8 Месторасположение проекта и оборудования:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.language)));
        const auto text = FilledCA(project, c.language);
        // rfind with position 0 only matches at the start, so the text must begin with the
        // translated title.
        EXPECT_EQ(text.rfind(c.title, 0), 0u);
        EXPECT_FALSE(OnlyBlanks(Between(text, c.manager, c.participating)));
        // The second organisation's full name in the plan's language is searched for after
        // FoldLetters is applied to it for that language.
        const auto second = at(project.FOrganizations[1].FFullName, c.language);
        EXPECT_NE(Between(text, c.participating, "1.7").find(FoldLetters(second, c.language)),
                  std::string::npos);
        EXPECT_EQ(text.find("::"), std::string::npos);
        // The description follows the plan.
        EXPECT_GT(text.size(), text.find(c.facilities) + 200);
    }
}

TEST_F(WorkPlanTest, OneOrganisationLeavesParticipatingSectionsEmpty) {
    auto project = LoadExample("example.ca");
    // Drops every organisation after the first, so nothing should fill sections 1.5 and 1.6.
    while (project.FOrganizations.size() > 1)
        project.FOrganizations.pop_back();
    const auto text = FilledCA(project, ProposalLanguages::EN);
    EXPECT_TRUE(OnlyBlanks(
        Between(text, "1.5 Participating institution manager:", "1.6 Participating Institution:")));
    EXPECT_TRUE(OnlyBlanks(Between(text, "1.6 Participating Institution:", "1.7 Foreign Collaborators:")));
}

TEST_F(WorkPlanTest, DefaultFacilitiesAndTitleReadUndefined) {
    auto project = LoadExample("example.ca");
    // The facilities are set to the TextPlaceholders values for Ukrainian and Russian. The filled
    // plan must show the given words on their own line right after the facilities heading.
    at(project.FFFGeneral.FFacilities, ProposalLanguages::UA) = std::string(TextPlaceholders[1]);
    at(project.FFFGeneral.FFacilities, ProposalLanguages::RU) = std::string(TextPlaceholders[2]);
    EXPECT_NE(FilledCA(project, ProposalLanguages::UA).find("обладнання:\nНе визначено\n"),
              std::string::npos);
    EXPECT_NE(FilledCA(project, ProposalLanguages::RU).find("оборудования:\nНе Определено\n"),
              std::string::npos);
}

TEST_F(WorkPlanTest, ManagerCountryFallbackLeavesTheProposalAlone) {
    auto project = LoadExample("example.ca");
    // A country of -1 must come out as ", -Select One-" in the text. The check that follows
    // requires the project to keep -1, so filling does not write its fallback back into the
    // project.
    project.FOrganizations[0].FManager->FAddress.FCountry = -1;
    const auto text = FilledCA(project, ProposalLanguages::EN);
    EXPECT_NE(text.find(", -Select One-"), std::string::npos);
    EXPECT_EQ(project.FOrganizations[0].FManager->FAddress.FCountry, -1);
}

TEST_F(WorkPlanTest, ProjectAgreementVariantsAndLanguages) {
    auto project = LoadExample("example.pa");
    // Variants 0 to 5 in English and Ukrainian. The "2.5 ARS Collaborator" section must appear for
    // variant 2 only, while the project number and the translated 2.4 heading appear in every
    // case.
    for (int variant = 0; variant <= 5; ++variant) {
        for (auto language : {ProposalLanguages::EN, ProposalLanguages::UA}) {
            SCOPED_TRACE(std::to_string(variant) + " " + std::string(LanguageName(language)));
            const auto text = FilledPA(project, language, variant);
            EXPECT_EQ(text.find("2.5 ARS Collaborator") != std::string::npos, variant == 2);
            EXPECT_NE(text.find(project.FFFGeneral.FProjectNumber), std::string::npos);
            EXPECT_NE(text.find(language == ProposalLanguages::EN
                                    ? "2.4 Technical Monitor (partner's designee"
                                    : "2.4. Куратор проекту"),
                      std::string::npos);
            EXPECT_EQ(text.find("::"), std::string::npos);
        }
    }
    // Variant 0 in English ends the file name in " NGP", and variant 3 in Ukrainian ends it in "
    // GP u".
    EXPECT_EQ(WorkPlanPAFileName(project, ProposalLanguages::EN, 0),
              "Annex1 " + project.FFFGeneral.FProjectNumber + " NGP.docx");
    EXPECT_EQ(WorkPlanPAFileName(project, ProposalLanguages::UA, 3),
              "Annex1 " + project.FFFGeneral.FProjectNumber + " GP u.docx");
}

TEST_F(WorkPlanTest, ExportsWriteTheirFilesAndNoRussianProjectAgreementPlan) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "work_plans";
    // Clearing the folder first keeps files left by an earlier run from upsetting the is_empty
    // check.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto pa = LoadExample("example.pa");
    const auto context = ContextFor(pa);
    // Exporting the Russian project-agreement plan returns no path and must write no file at all.
    EXPECT_FALSE(ExportWorkPlanPA(pa, context, folder, ProposalLanguages::RU, 0, options_).has_value());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Set only after the Russian check. The password must show up as a documentProtection element
    // in the exported settings.
    options_.Incomplete = true;
    options_.ProtectionPassword = "abcd";
    const auto written = ExportWorkPlanPA(pa, context, folder, ProposalLanguages::UA, 1, options_);
    ASSERT_TRUE(written.has_value());
    std::string bytes;
    {
        std::ifstream in(*written, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(office::ValidatePackage(bytes), std::vector<std::string>{});
    auto back = office::WordDocument::FromFile(*written);
    EXPECT_NE(back.MainText().find("Додаток 1 Робочий план"), std::string::npos);
    EXPECT_TRUE(back.Settings().select_node("//w:documentProtection").node());

    auto ca = LoadExample("example.ca");
    // The contract-agreement export returns its path directly, and the Russian plan is named
    // "Annex1_r.docx".
    const auto path = ExportWorkPlanCA(ca, ContextFor(ca), folder, ProposalLanguages::RU, options_);
    EXPECT_EQ(path.filename().string(), "Annex1_r.docx");
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace zova
