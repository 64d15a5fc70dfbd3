// The export plan: which languages are offered, which documents are made in which order and with
// which names, the watermark decision per language, and the export folder.

#include "documents/export/export_folder.h"
#include "documents/export/export_plan.h"
#include "documents/export/export_plan_steps.h"
#include "documents/export/export_run.h"
#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/templates/template_store.h"
#include "export_fixtures.h"
#include "model/checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zova {
namespace {

namespace fs = std::filesystem;

using test::Generated;
using test::kGeorgia;
using test::kUkraine;

// The arguments follow idx order (English, Ukrainian, Russian), the same order in which
// c.incomplete is indexed further down.
LanguageFlags Flags(bool en, bool ua, bool ru) {
    return {en, ua, ru};
}

// Keeps the plan's order, so comparing with an expected list also checks the order of the
// documents.
std::vector<std::string> FileNames(const rExportPlan& plan) {
    std::vector<std::string> names;
    for (const rExportStep& step : plan.Steps)
        names.push_back(step.FileName);
    return names;
}

// Only language and severity are set; the cases below show these two alone decide IsIncomplete.
tProjectError Entry(ProposalLanguages lang, SeverityLevels severity) {
    tProjectError e;
    e.FInfo.Language = lang;
    e.FInfo.Severity = severity;
    return e;
}

// Each test gets a folder named after the process id and the test, emptied before and removed
// after, so the numbered folders counted in it start from nothing.
class ExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zovaps_plan_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The table reads: Ukrainian is preselected and enabled with a Ukrainian organisation, Russian
// with a Georgian one, English always, and the target question is asked unless a Georgian
// organisation takes part. With {kUkraine, kGeorgia} all three are ticked and no question is
// asked; with country -1 only English is. allOffered enables every box for a full form but only
// the needed ones for a project agreement, preselecting English alone in both.
TEST(ExportLanguages, TheOfferFollowsTheParticipantsOrganisations) {
    const struct {
        const char* label;
        ProposalStages kind;
        std::vector<int> countries;
        bool allOffered; // "-ff"
        LanguageFlags preselected;
        LanguageFlags enabled;
        bool asksTarget;
    } cases[] = {
        {"Ukrainian organisations only",
         ProposalStages::FF,
         {kUkraine, kUkraine},
         false,
         Flags(1, 1, 0),
         Flags(1, 1, 0),
         true},
        {"a Georgian partner",
         ProposalStages::FF,
         {kUkraine, kGeorgia},
         false,
         Flags(1, 1, 1),
         Flags(1, 1, 1),
         false},
        {"Georgian only", ProposalStages::FF, {kGeorgia}, false, Flags(1, 0, 1), Flags(1, 0, 1), false},
        {"no country: neither", ProposalStages::FF, {-1}, false, Flags(1, 0, 0), Flags(1, 0, 0), true},
        {"-ff: English only, every box enabled",
         ProposalStages::FF,
         {kUkraine},
         true,
         Flags(1, 0, 0),
         Flags(1, 1, 1),
         true},
        {"project agreement: English only, boxes by need",
         ProposalStages::PA,
         {kUkraine},
         true,
         Flags(1, 0, 0),
         Flags(1, 1, 0),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const tZOVAProject project = Generated(c.kind, c.countries);
        const rLanguageOffer offer = OfferLanguages(project, c.allOffered);
        EXPECT_EQ(offer.Preselected, c.preselected);
        EXPECT_EQ(offer.Enabled, c.enabled);
        EXPECT_EQ(AsksTargetQuestion(project), c.asksTarget);
    }
}

// With the dialog accepted, an enabled box takes the user's tick and a disabled one keeps its
// preselection; a cancel returns the preselection. Traced: preselected (1,1,0), enabled (1,0,0),
// ticks (0,0,1) give English 0 from the tick, Ukrainian 1 and Russian 0 from the preselection, so
// (0,1,0).
TEST(ExportLanguages, ADisabledBoxKeepsThePreselectionAndCancelKeepsEverything) {
    rLanguageOffer offer;
    offer.Preselected = Flags(1, 1, 0);
    offer.Enabled = Flags(1, 0, 0); // Ukrainian ticked but disabled, as with "-ff" turned around
    EXPECT_EQ(LanguagesAfterDialog(offer, Flags(0, 0, 1), true), Flags(0, 1, 0));
    EXPECT_EQ(LanguagesAfterDialog(offer, Flags(0, 0, 0), false), Flags(1, 1, 0));
    offer.Enabled = Flags(1, 1, 1);
    // With every box enabled the ticks pass through unchanged.
    EXPECT_EQ(LanguagesAfterDialog(offer, Flags(0, 0, 1), true), Flags(0, 0, 1));
}

// A language is marked incomplete when the error list holds an Error or FatalError entry in that
// language; warnings of any language never mark, and an English error marks English only.
TEST(ExportLanguages, TheWatermarkIsDecidedPerLanguage) {
    using S = SeverityLevels;
    const auto EN = ProposalLanguages::EN, UA = ProposalLanguages::UA, RU = ProposalLanguages::RU;
    const struct {
        const char* label;
        std::vector<tProjectError> errors;
        LanguageFlags incomplete;
    } cases[] = {
        {"no entries", {}, Flags(0, 0, 0)},
        {"a warning and a missing Ukrainian title",
         {Entry(EN, S::ZOVAPS_Warning), Entry(UA, S::ZOVAPS_Error)},
         Flags(0, 1, 0)},
        {"a missing common title", {Entry(EN, S::ZOVAPS_Error)}, Flags(1, 0, 0)},
        {"a Russian fatal error", {Entry(RU, S::ZOVAPS_FatalError)}, Flags(0, 0, 1)},
        {"warnings alone never mark",
         {Entry(UA, S::ZOVAPS_Warning), Entry(RU, S::ZOVAPS_Warning)},
         Flags(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tContext ctx;
        ctx.ErrorList = c.errors;
        for (ProposalLanguages lang : {EN, UA, RU})
            EXPECT_EQ(IsIncomplete(ctx, lang), c.incomplete[static_cast<std::size_t>(idx(lang))])
                << LanguageName(lang);
    }

    // The same through the checks: a full form whose only problem is its missing Ukrainian title.
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine});
    // The proposal is checked first to show English starts complete; the Ukrainian title is
    // changed after Check, so the mark on the Ukrainian steps has to come from PrepareExport.
    tContext ctx = ContextFor(project);
    Check(project, ctx);
    ASSERT_FALSE(IsIncomplete(ctx, EN)) << "the generated proposal should be complete";
    project.FFFGeneral.FTitle[idx(UA)] = "Enter data here in Ukrainian"; // as the page leaves an empty text
    PrepareExport(project, ctx);
    rExportChoices choices;
    choices.Languages = Flags(1, 1, 0);
    // Every step is checked, so the English ones must stay unmarked while each Ukrainian one is
    // marked.
    for (const rExportStep& step : PlanExport(project, ctx, choices).Steps) {
        SCOPED_TRACE(step.FileName);
        EXPECT_EQ(step.Incomplete, step.Language == UA);
    }
}

TEST(ExportPreparation, StageTotalsComeFromTheSubstagesAndNoDaysStayBeyondTheProject) {
    for (ProposalStages kind : {ProposalStages::FF, ProposalStages::PP}) {
        SCOPED_TRACE(std::string(KindName(kind)));
        // 18 months give 6 project quarters, so FDays[8] of the second substage lies beyond the
        // project.
        tZOVAProject project = Generated(kind, {kUkraine}, 18); // 6 project quarters of 12
        project.FStages.clear();
        tStage& stage = project.FStages.emplace_back(500);
        stage.FNumber = "1";
        stage.FDays[3] = 99; // stale: replaced by the substages' sum
        tStage& first = project.FStages.emplace_back(501);
        first.FParentID = 500;
        first.FNumber = "1.1";
        first.FBeginQuarter = 2;
        first.FEndQuarter = 3;
        first.FDays[2] = 10;
        first.FDays[3] = 5;
        tStage& second = project.FStages.emplace_back(502);
        second.FParentID = 500;
        second.FNumber = "1.2";
        second.FBeginQuarter = 3;
        second.FEndQuarter = 8;
        second.FDays[3] = 7;
        second.FDays[8] = 4; // beyond the project's quarters
        // Stage 500 is the total of substages 501 and 502. Expected after PrepareExport: quarter 2
        // holds 10 (from 1.1 only), quarter 3 holds 5+7=12 in place of the stale 99, and the span
        // runs from the smallest begin 2 to the largest end 8.
        tContext ctx = ContextFor(project);
        PrepareExport(project, ctx);
        // Index 0 is still the total, so PrepareExport keeps the stages in their order and leaves
        // the substage numbers as written.
        const tStage& total = project.FStages[0];
        EXPECT_EQ(total.FDays[2], 10);
        EXPECT_EQ(total.FDays[3], 12);
        EXPECT_EQ(total.FBeginQuarter, 2);
        EXPECT_EQ(total.FEndQuarter, 8);
        // The full form clears days past the project's last quarter; the five-pages form keeps the
        // 4.
        EXPECT_EQ(project.FStages[2].FDays[8], kind == ProposalStages::FF ? 0 : 4);
        EXPECT_EQ(project.FStages[1].FNumber, "1.1");
    }
}

TEST(ExportPlan, AFullFormMakesItsDocumentsLanguageByLanguage) {
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine, kGeorgia});
    tContext ctx = ContextFor(project);
    rExportChoices choices;
    choices.Languages = Flags(1, 1, 1);
    const rExportPlan plan = PlanExport(project, ctx, choices);
    EXPECT_EQ(plan.KindCaption, "Saving Proposal Documents ...");
    // The folder name ends in a space; ExportFolder appends the counter to it as is, which the
    // folder test shows as "1234 Proposal Documents 0".
    EXPECT_EQ(plan.FolderName, "1234 Proposal Documents ");
    EXPECT_EQ(plan.FinalMessage, "You can find all Proposal files in following folder - ");
    // Common documents come first, then for Ukrainian, Russian and English in turn the evaluation
    // report (none for English), the proposal and the budget workbook, and last the guidelines in
    // Russian and English only.
    const std::vector<std::string> expected{"LSDSSMES.docx",
                                            "Resume.docx",
                                            "ER.docx",
                                            "PMG.docx",
                                            "PPER_UA.docx",
                                            "1234_P_UA.docx",
                                            "1234-P-budgetUA.xlsx",
                                            "PPER_RU.docx",
                                            "1234_P_RU.docx",
                                            "1234-P-budgetRU.xlsx",
                                            "1234_P_EN.docx",
                                            "1234-P-budgetEN.xlsx",
                                            "ZOVA_Sustainability_Guidelines_(Russian).docx",
                                            "ZOVA_Sustainability_Guidelines_(English).docx"};
    EXPECT_EQ(FileNames(plan), expected);
    std::vector<std::string> captions;
    for (const rExportStep& step : plan.Steps)
        captions.push_back(step.Caption);
    // Captions are compared verbatim as one list, so any change in their wording, including those
    // that differ from the file names, fails here.
    const std::vector<std::string> expectedCaptions{"Saving LSDSSMES.docx ...",
                                                    "Saving LSDSSMES.docx ...",
                                                    "Saving ER.docx ...",
                                                    "PMG.docx ...",
                                                    "PPER_UA.docx ...",
                                                    "1234_P_UA.docx",
                                                    "1234-FF-budgetUA.xlsx",
                                                    "PPER_RU.docx ...",
                                                    "1234_P_RU.docx",
                                                    "1234-FF-budgetRU.xlsx",
                                                    "1234_P_EN.docx",
                                                    "1234-FF-budgetEN.xlsx",
                                                    "ZOVA_Sustainability_Guidelines_(Russian).docx",
                                                    "ZOVA_Sustainability_Guidelines_(English).docx"};
    EXPECT_EQ(captions, expectedCaptions);
    // These are the letter and conclusion templates that a target project swaps for their TG
    // versions.
    EXPECT_EQ(plan.Steps[0].TemplateName, "olLSD");
    EXPECT_EQ(plan.Steps[1].TemplateName, "OleContainer1");

    choices.Languages = Flags(0, 0, 0);
    EXPECT_TRUE(PlanExport(project, ctx, choices).Steps.empty()); // an empty folder and the final message
}

TEST(ExportPlan, ATargetProjectGetsTheTargetLetterAndConclusion) {
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine});
    tContext ctx = ContextFor(project);
    rExportChoices choices;
    choices.Languages = Flags(0, 1, 0);
    // The Ukrainian-only proposal asks the target question, as the language table shows, so this
    // answer switches the first two templates.
    choices.TargetProject = true;
    rExportPlan plan = PlanExport(project, ctx, choices);
    EXPECT_EQ(plan.Steps[0].TemplateName, "olLSDTG");
    EXPECT_EQ(plan.Steps[1].TemplateName, "OleContainerTG");
    // The answer counts only where the question is asked.
    project.FOrganizations[0].FManager->FAddress.FCountry = kGeorgia;
    plan = PlanExport(project, ctx, choices);
    EXPECT_EQ(plan.Steps[0].TemplateName, "olLSD");
}

// Expected order: a contract agreement makes contract, three annexes and workbook per language,
// English before Russian; a partner agreement puts the workbooks first, then the Ukrainian
// documents, then the English ones in reverse order; GP needs a programme for any document; the
// five-pages form names its folder after the proposal file; a short form plans neither folder nor
// files.
TEST(ExportPlan, AgreementsAndFivePagesForms) {
    const struct {
        const char* label;
        ProposalStages kind;
        LanguageFlags languages;
        PartnerAgreementForm form;
        PartnerProgramme programme;
        const char* folder;
        std::vector<std::string> files;
    } cases[] = {
        {"contract agreement, English and Russian",
         ProposalStages::CA,
         Flags(1, 0, 1),
         PartnerAgreementForm::None,
         PartnerProgramme::None,
         "1234 Agreement Documents",
         {"ContractEN1234.docx", "Annex1_e.docx", "Annex2_e.docx", "Annex3_e.docx", "1234-C-budgetEN.xlsx",
          "ContractRU1234.docx", "Annex1_r.docx", "Annex2_r.docx", "Annex3_r.docx", "1234-C-budgetRU.xlsx"}},
        {"project agreement, NGP",
         ProposalStages::PA,
         Flags(1, 1, 0),
         PartnerAgreementForm::NGP,
         PartnerProgramme::None,
         "1234 Partner Agreement Documents",
         {"1234-P-budgetUA.xlsx", "1234-P-budgetEN.xlsx", "Agre 1234 NGP Ukr.docx", "Annex1 1234 NGP u.docx",
          "Annex2 NGP u.docx", "Annex3 NGP u.docx", "Annex2 NGP.docx", "Annex3 NGP.docx",
          "Annex1 1234 NGP.docx", "Agre 1234 NGP Eng.docx"}},
        {"project agreement, GP without a programme: only the workbooks",
         ProposalStages::PA,
         Flags(1, 0, 0),
         PartnerAgreementForm::GP,
         PartnerProgramme::None,
         "1234 Partner Agreement Documents",
         {"1234-P-budgetEN.xlsx"}},
        {"project agreement, GP energy and climate in English",
         ProposalStages::PA,
         Flags(1, 0, 0),
         PartnerAgreementForm::GP,
         PartnerProgramme::Energy,
         "1234 Partner Agreement Documents",
         {"1234-P-budgetEN.xlsx", "Agre 1234 BERR Eng.docx", "Annex1 1234 GP.docx", "Annex2 GP.docx",
          "Annex3 GP.docx", "Annex4 BERR.docx"}},
        {"five-pages form with Ukrainian",
         ProposalStages::PP,
         Flags(1, 1, 0),
         PartnerAgreementForm::None,
         PartnerProgramme::None,
         "offer Partner Proposal Documents",
         {"LSDSSMES.docx", "ER.docx", "Resume.docx", "PMG.docx", "5-pages Eng.docx", "5-pages Ukr.docx",
          "PPER_UA.docx"}},
        {"short form",
         ProposalStages::SF,
         Flags(1, 1, 1),
         PartnerAgreementForm::None,
         PartnerProgramme::None,
         "",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tZOVAProject project = Generated(c.kind, {kUkraine});
        tContext ctx = ContextFor(project);
        rExportChoices choices;
        choices.Languages = c.languages;
        choices.Agreement = c.form;
        choices.Programme = c.programme;
        // Its stem "offer" is what the five-pages case expects in its folder name; the other kinds
        // use the project number.
        choices.ProposalFile = "/home/user/offer.pp";
        const rExportPlan plan = PlanExport(project, ctx, choices);
        EXPECT_EQ(plan.FolderName, c.folder);
        EXPECT_EQ(FileNames(plan), c.files);
    }
}

// For each step IsAgreementStep accepts, RunAgreementStep must write exactly the one file the plan
// names, as a package that validates, with no "<enter" placeholder or "{" left in the main text.
TEST(ExportPlan, EveryAgreementStepWritesTheFileThePlanNames) {
    const struct {
        ProposalStages kind;
        PartnerAgreementForm form;
        PartnerProgramme programme;
        int documents; // steps that IsAgreementStep takes
    } cases[] = {
        {ProposalStages::CA, PartnerAgreementForm::None, PartnerProgramme::None, 6},
        {ProposalStages::PA, PartnerAgreementForm::NGP, PartnerProgramme::None, 4},
        {ProposalStages::PA, PartnerAgreementForm::GP, PartnerProgramme::IPP, 4},
        {ProposalStages::PA, PartnerAgreementForm::GP, PartnerProgramme::ARS, 4},
        {ProposalStages::PA, PartnerAgreementForm::GP, PartnerProgramme::EPA, 4},
        {ProposalStages::PA, PartnerAgreementForm::GP, PartnerProgramme::Energy, 4},
        {ProposalStages::PA, PartnerAgreementForm::GP, PartnerProgramme::Basic, 4},
        {ProposalStages::PP, PartnerAgreementForm::None, PartnerProgramme::None, 2},
    };
    test::tTempFolder folder;
    for (const auto& c : cases) {
        // Kind and programme packed into one number so a failure shows which case it came from.
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + static_cast<int>(c.programme));
        tZOVAProject project = Generated(c.kind, {kUkraine, kGeorgia});
        tContext ctx = ContextFor(project);
        rExportChoices choices;
        // Russian is added only for the contract agreement.
        choices.Languages = Flags(1, 1, c.kind == ProposalStages::CA);
        choices.Agreement = c.form;
        choices.Programme = c.programme;
        choices.ProposalFile = "/home/user/offer.pp";
        const rExportPlan plan = PlanExport(project, ctx, choices);
        const tDocumentSource source(project, ctx);
        // Emptied per case, so each case starts writing into an empty folder.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        int documents = 0;
        for (const rExportStep& step : plan.Steps) {
            if (!IsAgreementStep(step))
                continue;
            SCOPED_TRACE(step.FileName);
            ++documents;
            const auto written = RunAgreementStep(source, step, folder.Path());
            ASSERT_EQ(written, std::vector<fs::path>{folder.Path() / step.FileName});
            // ValidatePackage lists the problems it finds in the package; an empty list means
            // none.
            EXPECT_EQ(office::ValidatePackage(test::ReadBytes(written.front())), std::vector<std::string>{});
            const auto text = office::WordDocument::FromFile(written.front()).MainText();
            EXPECT_EQ(text.find("<enter"), std::string::npos);
            EXPECT_EQ(text.find("{"), std::string::npos);
            // The five-pages proposal must carry "offer", the stem of ProposalFile.
            if (step.Document == ExportDocument::FivePagesProposal) {
                EXPECT_NE(text.find("offer"), std::string::npos);
            }
        }
        EXPECT_EQ(documents, c.documents);
    }
    // A budget workbook step is not taken as an agreement step, so the counts above leave the
    // workbooks out.
    rExportStep workbook;
    workbook.Document = ExportDocument::BudgetWorkbook;
    EXPECT_FALSE(IsAgreementStep(workbook));
}

// Separators, control characters and the characters Windows forbids each become '_', outer spaces
// are trimmed, a blank result becomes "unnamed" and Cyrillic text and "№" stay. Dots survive
// inside "12.3" but not in "../", and the trailing dot of " 12.3. " goes with the spaces. Traced:
// "../../etc" has six such characters before "etc", giving six underscores.
TEST(ExportNames, ProposalDataNeverLeavesTheFolderNorUpsetsTheFileSystem) {
    const struct {
        const char* text;
        const char* safe;
    } cases[] = {
        {"1234", "1234"},
        {"ZV-2417", "ZV-2417"},
        {"../../etc", "______etc"},
        {"a/b\\c", "a_b_c"},
        {"..", "__"},
        {"", "unnamed"},
        {"   ", "unnamed"},
        {"x\ty\nz\x7f", "x_y_z_"},
        {"C:*?\"<>|", "C_______"},
        {" 12.3. ", "12.3"},
        {"Проект №5", "Проект №5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SafeNamePart(c.text), c.safe);
    }
    // Long names are cut at a character boundary.
    const std::string cut = SafeNamePart(std::string(300, 'a') + "ї");
    EXPECT_LE(cut.size(), 100u);
    // "ї" takes two bytes in UTF-8: 99 'a' plus "ї" is 101 bytes, and a cut at 100 would split
    // "ї", so only the 99 'a' remain.
    EXPECT_EQ(SafeNamePart(std::string(99, 'a') + "ї").size(), 99u);

    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine});
    project.FFFGeneral.FProjectNumber = "../x";
    tContext ctx = ContextFor(project);
    rExportChoices choices;
    choices.Languages = Flags(1, 0, 0);
    const rExportPlan plan = PlanExport(project, ctx, choices);
    // The three characters of "../" become underscores and the rest of the folder name stays; no
    // step's file name may hold '/' either.
    EXPECT_EQ(plan.FolderName, "___x Proposal Documents ");
    for (const rExportStep& step : plan.Steps)
        EXPECT_EQ(step.FileName.find('/'), std::string::npos) << step.FileName;
}

TEST_F(ExportFolderTest, TwoExportsIntoOneFolderCountOnAndTheCounterStops) {
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine});
    tContext ctx = ContextFor(project);
    const rExportPlan plan = PlanExport(project, ctx, {});
    // ExportFolder appends the first free counter to FolderName: the first export gets 0, the
    // second finds it taken and gets 1. The contract agreement's name has no trailing space, so
    // its counter follows "Documents" directly.
    EXPECT_EQ(ExportFolder(plan, dir_), dir_ / "1234 Proposal Documents 0");
    EXPECT_EQ(ExportFolder(plan, dir_), dir_ / "1234 Proposal Documents 1");
    project.FKind = ProposalStages::CA;
    EXPECT_EQ(ExportFolder(PlanExport(project, ctx, {}), dir_), dir_ / "1234 Agreement Documents0");

    // "-o" uses its folder as it is, creating it when missing.
    EXPECT_EQ(ExportFolder(plan, dir_, dir_ / "fixed" / "out"), dir_ / "fixed" / "out");
    EXPECT_TRUE(fs::is_directory(dir_ / "fixed" / "out"));

    // kExportFolderAttempts is pinned at 1000. CreateNumberedFolder tries the prefix with 0 up to
    // one less than the attempts given: with x0 to x4 taken and five attempts it throws
    // tExportError naming the range, with six it makes x5.
    static_assert(kExportFolderAttempts == 1000);
    for (int n = 0; n < 5; ++n)
        fs::create_directory(dir_ / ("x" + std::to_string(n)));
    try {
        CreateNumberedFolder(dir_, "x", 5);
        ADD_FAILURE() << "no error after 5 taken names";
    } catch (const tExportError& error) {
        EXPECT_NE(std::string(error.what()).find("\"x0\" to \"x4\" all exist already"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(CreateNumberedFolder(dir_, "x", 6), dir_ / "x5");
    // A missing parent and a parent that is a file both throw instead of being created.
    EXPECT_THROW(CreateNumberedFolder(dir_ / "missing", "x"), tExportError);
    std::ofstream(dir_ / "file") << "a file, not a folder";
    EXPECT_THROW(CreateNumberedFolder(dir_ / "file", "x"), tExportError);
}

TEST_F(ExportFolderTest, TheRunHandsOutTemplatesUnchangedAndGoesOnAfterAFailure) {
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine});
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    // The plan has three steps with only a template and a file name set, the middle one naming a
    // template the store does not hold.
    rExportPlan plan;
    plan.FinalMessage = "You can find all Proposal files in following folder - ";
    rExportStep good;
    good.TemplateName = "olER";
    good.FileName = "ER.docx";
    rExportStep bad = good;
    bad.TemplateName = "noSuchTemplate";
    bad.FileName = "bad.docx";
    rExportStep later = good;
    later.TemplateName = "olPlanEN";
    later.FileName = "guide.docx";
    plan.Steps = {good, bad, later};
    const tDocumentSource source(project, ctx);

    tExportRun run(source, plan, dir_);
    std::vector<std::string> started;
    std::vector<rStepResult> results;
    rExportProgress progress;
    // Started receives a zero-based index and the step count, giving "ER.docx 0/3" for the first
    // step.
    progress.Started = [&](const rExportStep& step, std::size_t index, std::size_t count) {
        started.push_back(step.FileName + " " + std::to_string(index) + "/" + std::to_string(count));
    };
    progress.Finished = [&](const rExportStep&, const rStepResult& result) {
        results.push_back(result);
    };
    // RunExport returns true although a step failed; the failure shows in that step's result and
    // through AnyFailed, while a cancel below makes it return false.
    EXPECT_TRUE(RunExport(run, progress));
    EXPECT_EQ(started, (std::vector<std::string>{"ER.docx 0/3", "bad.docx 1/3", "guide.docx 2/3"}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].Ok);
    EXPECT_FALSE(results[1].Ok);
    // A failed step carries this fixed user message and the template name in its detail, and the
    // run still goes on to the third step.
    EXPECT_EQ(results[1].Message,
              "Transmission error. It's impossible to transmit data to Microsoft Word from "
              "ZOVA Full Form application. Perhaps you have already opened the ZOVA Report");
    EXPECT_NE(results[1].Detail.find("noSuchTemplate"), std::string::npos);
    EXPECT_TRUE(results[2].Ok);
    EXPECT_TRUE(run.AnyFailed());
    // The final message is the plan's text followed by the export folder.
    EXPECT_EQ(run.FinalMessage(), "You can find all Proposal files in following folder - " + dir_.string());
    std::ifstream in(dir_ / "ER.docx", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // With only a template named, the written file equals the stored template byte for byte.
    EXPECT_EQ(bytes.str(), *templates::LoadTemplate("olER"));

    // Cancelling between documents stops before the next one.
    tExportRun second(source, plan, dir_ / "none");
    int asked = 0;
    rExportProgress cancel;
    // The first call answers false, so ER.docx is written; the second answers true, so the run
    // stops with NextIndex 1 and RunExport returns false.
    cancel.Cancelled = [&] {
        return ++asked > 1;
    };
    EXPECT_FALSE(RunExport(second, cancel));
    EXPECT_EQ(second.NextIndex(), 1u);
}

} // namespace
} // namespace zova
