// The letters of project agreements and five-pages forms, and the scientist questionnaire.

#include "documents/common/open_template.h"
#include "documents/letters/letters.h"
#include "documents/office/validate.h"
#include "export_fixtures.h"
#include "model/file_errors.h"
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zova {
namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;

// Makes a collaborator of role 0, which is the partner role these letters list by organisation and
// country.
tCollaborator Partner(tZOVAProject& project, std::string organisation, std::string country) {
    tCollaborator partner(project.NextID());
    partner.FPartnerType = 0;
    partner.FOrganization = std::move(organisation);
    partner.FCountry = std::move(country);
    return partner;
}

class LettersTest : public testing::Test {
protected:
    // A PA project with a Georgian and a Ukrainian organisation, a total cost of 120000.5 and two
    // partners.
    void SetUp() override {
        project_ = test::Generated(ProposalStages::PA, {test::kGeorgia, test::kUkraine});
        project_.FPPGeneral.FBudget.FTotalCost = 120000.5;
        project_.FCollaborators = {Partner(project_, "Fund A", "Norway"),
                                   Partner(project_, "Fund B", "Japan")};
    }
    tZOVAProject project_;
    tContext context_;
    // These values appear in the letters as the project P-77, as "No. 12/3" and as "Date:
    // 01.02.2027".
    rLetterDetails details_{"P-77", "12/3", "01.02.2027"};
    tDocumentOptions options_;
};

TEST_F(LettersTest, PartnerLetterNamesEveryPartnerAndTheProject) {
    auto doc = OpenTemplate("olPartnerUS", options_);
    FillPartnerLetter(doc, project_, details_);
    const auto text = doc.MainText();
    const std::string partners = "Fund A, Norway; Fund B, Japan";
    // Partners are joined as "organisation, country" with "; " between them. Only Georgia is named
    // as the recipients' country.
    EXPECT_NE(text.find(partners + " has expressed its interest in financing the project P-77, \"" +
                        at(project_.FFFGeneral.FTitle, EN) +
                        "\", to be carried out by institutions of Georgia."),
              std::string::npos);
    EXPECT_NE(text.find("Partner:\t" + partners + " \n"), std::string::npos);
    EXPECT_NE(text.find("Country of the recipient institutions:\tGeorgia \n"), std::string::npos);
    // 120000.5 is shown as 120000, a half rounded to even.
    EXPECT_NE(text.find("(USD):\t120000 \n"), std::string::npos);
    EXPECT_NE(text.find("Duration:\t24 months"), std::string::npos);
    EXPECT_NE(text.find("review of the government of Georgia,"), std::string::npos);
    for (std::string_view placeholder : {"Partner1", "PCountry", "OCountry", "Pweapon", "PBudget"})
        EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder;

    // With no partners the field stays empty, followed only by its trailing space.
    project_.FCollaborators.clear();
    auto none = OpenTemplate("olPartnerUS", options_);
    FillPartnerLetter(none, project_, details_);
    EXPECT_NE(none.MainText().find("Partner:\t \n"), std::string::npos);
}

// The share is the percentage of scientists whose code is not 12, rounded to a whole number. With
// 1 of 6 it is 16.67, shown as 17, and with 3 of 6 it is 50.
TEST_F(LettersTest, WeaponScientistShareInWholePerCent) {
    ASSERT_EQ(project_.FScientists.size(), 6U);
    for (auto& scientist : project_.FScientists)
        scientist->FWeaponCode = 12;
    EXPECT_EQ(WeaponScientistShare(project_), 0);
    project_.FScientists[0]->FWeaponCode = 1;
    EXPECT_EQ(WeaponScientistShare(project_), 17); // 16.67
    project_.FScientists[1]->FWeaponCode = 0;      // none chosen counts as not 12
    project_.FScientists[2]->FWeaponCode = 2;
    EXPECT_EQ(WeaponScientistShare(project_), 50);
    // The four left have codes 1, 0, 2 and 12.
    project_.FScientists.resize(4); // 3 of 4: 75
    EXPECT_EQ(WeaponScientistShare(project_), 75);
    // An empty list gives 0.
    project_.FScientists.clear();
    EXPECT_EQ(WeaponScientistShare(project_), 0);
}

TEST_F(LettersTest, ConcurrenceCarriesNumberProjectCountriesAndDate) {
    auto doc = OpenTemplate("olConsurr", options_);
    FillConcurrenceLetter(doc, project_, details_);
    const auto text = doc.MainText();
    EXPECT_NE(text.find("No. 12/3\n"), std::string::npos);
    EXPECT_NE(text.find("Date: 01.02.2027\n"), std::string::npos);
    // The concurrence lists only the partners' countries, joined with ", ".
    EXPECT_NE(text.find("in the project P-77 \"" + at(project_.FFFGeneral.FTitle, EN) +
                        "\", which is to be financed through the Centre by a partner from Norway, Japan."),
              std::string::npos);
}

// Nothing is written with an empty folder or for the FF, CA and SF kinds. PA and PP each write the
// partner letter and the concurrence, named after the project number.
TEST_F(LettersTest, ExportOnlyForProjectAgreementsAndFivePagesAndOnlyIntoAChosenFolder) {
    test::tTempFolder folder;
    EXPECT_TRUE(ExportLetters(project_, context_, {}, details_, options_).empty());
    for (auto kind : {ProposalStages::FF, ProposalStages::CA, ProposalStages::SF}) {
        project_.FKind = kind;
        EXPECT_TRUE(ExportLetters(project_, context_, folder.Path(), details_, options_).empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    for (auto kind : {ProposalStages::PA, ProposalStages::PP}) {
        project_.FKind = kind;
        const auto written = ExportLetters(project_, context_, folder.Path(), details_, options_);
        ASSERT_EQ(written.size(), 2U);
        EXPECT_GT(project_.FPPGeneral.FBudget.FTotalCost, 0); // brought up to date for the letter
        const auto budget = FormatNumber(RoundHalfEven(project_.FPPGeneral.FBudget.FTotalCost));
        EXPECT_NE(office::WordDocument::FromFile(written[0]).MainText().find("(USD):\t" + budget + " \n"),
                  std::string::npos);
        EXPECT_EQ(written[0], folder.Path() / "TF_P-77.docx");
        EXPECT_EQ(written[1], folder.Path() / "Concurr_P-77.docx");
        for (const auto& path : written)
            EXPECT_EQ(office::ValidatePackage(test::ReadBytes(path)), std::vector<std::string>{});
    }
}

// A folder standing where the concurrence goes: the partner letter written first is taken back,
// a new one removed and an earlier one restored, and the error says so.
TEST_F(LettersTest, WhenTheSecondLetterFailsNeitherIsLeftBehind) {
    // A non-empty folder named like the concurrence blocks writing it. The run is made once with a
    // partner letter already in place and once without.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier letter" : "no earlier letter");
        test::tTempFolder folder;
        const auto letter = folder.Path() / "TF_P-77.docx";
        std::filesystem::create_directories(folder.Path() / "Concurr_P-77.docx" / "taken");
        if (earlier)
            std::ofstream(letter, std::ios::binary) << "the earlier letter";
        try {
            ExportLetters(project_, context_, folder.Path(), details_, options_);
            // Reaching this line means ExportLetters returned without throwing WriteError.
            ADD_FAILURE() << "no error";
        } catch (const WriteError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("Concurr_P-77.docx"), std::string::npos) << what;
            EXPECT_NE(what.find(earlier ? "the earlier TF_P-77.docx was put back"
                                        : "TF_P-77.docx, written first, was removed again"),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find("neither letter was written"), std::string::npos) << what;
        }
        // The partner letter remains only when it was there before, and then with its original
        // bytes.
        EXPECT_EQ(std::filesystem::exists(letter), earlier);
        if (earlier) {
            EXPECT_EQ(test::ReadBytes(letter), "the earlier letter");
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        // The blocking folder always remains, and the earlier letter is the second entry when it
        // existed.
        EXPECT_EQ(names.size(), earlier ? 2U : 1U); // no temporary file either
    }
}

// An empty proposal path gives no questionnaire. Otherwise it is written in the proposal's folder
// under kQuestionnaireFileName.
TEST_F(LettersTest, QuestionnaireBesideTheProposalAndNothingWhenNeverSaved) {
    test::tTempFolder folder;
    EXPECT_FALSE(ExportQuestionnaire({}, options_).has_value());
    const auto written = ExportQuestionnaire(folder.Path() / "mine.pa", options_);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, folder.Path() / kQuestionnaireFileName);
    EXPECT_TRUE(std::filesystem::exists(*written));
}

} // namespace
} // namespace zova
