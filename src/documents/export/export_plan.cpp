/*
 * Works out which documents an export writes, and in what order. PlanExport sets the captions,
 * folder name and final message by the proposal's stage, and has a tPlanBuilder append one step
 * per document for the chosen languages. A step is marked incomplete when the context holds a
 * non-warning error in its language. OfferLanguages feeds the language dialog from the countries
 * of the participants' organisations, and LanguagesAfterDialog turns the dialog's ticks into the
 * chosen languages.
 */
#include "documents/export/export_plan.h"

#include "documents/export/export_folder.h"
#include "documents/letters/guidelines.h"
#include "documents/partner/five_pages.h"
#include "model/checks.h"

#include <filesystem>

namespace zova {

namespace {

constexpr ProposalLanguages EN = ProposalLanguages::EN;
constexpr ProposalLanguages UA = ProposalLanguages::UA;
constexpr ProposalLanguages RU = ProposalLanguages::RU;
constexpr int kUkraine = 1;
constexpr int kNoCountry = -1;

// Captions name the file as written (.docx, .xlsx): one character more than the .doc and .xls
// names the limits were made for.
constexpr std::size_t kDocumentCaptionLimit = 20;
constexpr std::size_t kWorkbookCaptionLimit = 27;

bool Chosen(const LanguageFlags& flags, ProposalLanguages lang) {
    return flags[static_cast<std::size_t>(idx(lang))];
}

// The country of the manager of each participant's organisation, for participants whose
// organisation is set and found.
template <typename Visit> void ForEachParticipantCountry(const tZOVAProject& project, Visit visit) {
    for (const auto& scientist : project.FScientists) {
        // A null entry, an organisation ID of -1, an unknown organisation or one without a manager
        // skips the participant, so that participant counts towards no language.
        if (!scientist || scientist->FOrganizationID == -1)
            continue;
        const tOrganization* org = project.FindOrganization(scientist->FOrganizationID);
        if (org == nullptr || !org->FManager)
            continue;
        visit(org->FManager->FAddress.FCountry);
    }
}

// Appends steps in call order, which becomes the order of the plan. FProject and FContext are
// public so that the Plan* functions can read the proposal.
class tPlanBuilder {
public:
    // The project number is made safe for file names once, so every caption and file name uses the
    // same text; an empty number gives "unnamed".
    tPlanBuilder(const tZOVAProject& project, const tContext& ctx, rExportPlan& plan)
        : FProject(project), FContext(ctx), FPlan(plan),
          FNumber(SafeNamePart(project.FFFGeneral.FProjectNumber)) {}

    const std::string& Number() const { return FNumber; }

    // Returns the new step so that callers can set Variant or BaseName right after adding it.
    rExportStep& Add(ExportDocument document, std::string caption, std::string fileName,
                     ProposalLanguages lang) {
        rExportStep& step = FPlan.Steps.emplace_back();
        step.Document = document;
        step.Caption = std::move(caption);
        step.FileName = std::move(fileName);
        step.Language = lang;
        step.Incomplete = IsIncomplete(FContext, lang);
        return step;
    }

    void Template(std::string caption, std::string_view templateName, std::string fileName,
                  ProposalLanguages lang = EN) {
        rExportStep& step = Add(ExportDocument::TemplateCopy, std::move(caption), std::move(fileName), lang);
        step.TemplateName = templateName;
    }

    // The caption carries the kind word (FF, CA, PA), while the file name carries C at the CA
    // stage and P otherwise. For number 1234 in Ukrainian at FF, the caption is
    // "1234-FF-budgetUA.xlsx" and the file is "1234-P-budgetUA.xlsx".
    void Workbook(ProposalLanguages lang, std::string_view kindCaption) {
        const char letter = FProject.FKind == ProposalStages::CA ? 'C' : 'P';
        const std::string language(LanguageName(lang));
        Add(ExportDocument::BudgetWorkbook,
            CutCaption(FNumber + "-" + std::string(kindCaption) + "-budget" + language + ".xlsx",
                       kWorkbookCaptionLimit),
            FNumber + "-" + letter + "-budget" + language + ".xlsx", lang);
    }

    // Any language other than UA gets the Russian name; the function is called only with UA and
    // RU.
    void PersonnelFile(ProposalLanguages lang) {
        const std::string name = lang == UA ? "PPER_UA.docx" : "PPER_RU.docx";
        Add(ExportDocument::PersonnelFile, name + " ...", name, lang);
    }

    void PMG(ProposalLanguages flagLanguage) {
        Add(ExportDocument::PMG, "PMG.docx ...", "PMG.docx", flagLanguage);
    }

    const tZOVAProject& FProject;
    const tContext& FContext;

private:
    rExportPlan& FPlan;
    std::string FNumber;
};

// Ukrainian adds its templates, PMG and personnel file besides the proposal and workbook; Russian
// adds only its personnel file, proposal and workbook; English adds the proposal, the workbook and
// one template step per guideline handout. The target variants of the templates are used only when
// choices.TargetProject is set and AsksTargetQuestion holds.
void PlanFullForm(tPlanBuilder& b, const rExportChoices& choices) {
    const std::string& number = b.Number();
    if (Chosen(choices.Languages, UA)) {
        const bool target = choices.TargetProject && AsksTargetQuestion(b.FProject);
        b.Template("Saving LSDSSMES.docx ...", target ? "olLSDTG" : "olLSD", "LSDSSMES.docx", UA);
        b.Template("Saving LSDSSMES.docx ...", target ? "OleContainerTG" : "OleContainer1", "Resume.docx",
                   UA);
        b.Template("Saving ER.docx ...", "olER", "ER.docx", UA);
        b.PMG(UA);
        b.PersonnelFile(UA);
        b.Add(ExportDocument::ProposalUARU, CutCaption(number + "_P_UA.docx", kDocumentCaptionLimit),
              number + "_P_UA.docx", UA);
        b.Workbook(UA, "FF");
    }
    if (Chosen(choices.Languages, RU)) {
        b.PersonnelFile(RU);
        b.Add(ExportDocument::ProposalUARU, CutCaption(number + "_P_RU.docx", kDocumentCaptionLimit),
              number + "_P_RU.docx", RU);
        b.Workbook(RU, "FF");
    }
    if (Chosen(choices.Languages, EN)) {
        b.Add(ExportDocument::ProposalEN, CutCaption(number + "_P_EN.docx", kDocumentCaptionLimit),
              number + "_P_EN.docx", EN);
        b.Workbook(EN, "FF");
        for (const rTemplateHandout& guide : GuidelineDocuments())
            b.Template(std::string(guide.FileName), guide.TemplateName, std::string(guide.FileName), EN);
    }
}

// For each chosen language, in the order EN, UA, RU: the contract, the Annex 1 work plan, two
// annex templates and the workbook. Template names get no suffix in English and "_u" or "_r"
// otherwise, so Ukrainian reads "olAnnex2_u" and writes "Annex2_u.docx".
void PlanContractAgreement(tPlanBuilder& b, const rExportChoices& choices) {
    const std::string& number = b.Number();
    for (ProposalLanguages lang : {EN, UA, RU}) {
        if (!Chosen(choices.Languages, lang))
            continue;
        const std::string language(LanguageName(lang));
        const std::string letter = lang == EN ? "e" : lang == UA ? "u" : "r";
        const std::string suffix = lang == EN ? "" : "_" + letter;
        b.Add(ExportDocument::Contract, "Contract" + language + ".docx",
              "Contract" + language + number + ".docx", lang);
        b.Add(ExportDocument::WorkPlanCA, "Annex1_" + letter + ".docx", "Annex1_" + letter + ".docx", lang);
        b.Template("Annex2_" + letter + ".docx", "olAnnex2" + suffix, "Annex2_" + letter + ".docx", lang);
        b.Template("Annex3_" + letter + ".docx", "olAnnex3" + suffix, "Annex3_" + letter + ".docx", lang);
        b.Workbook(lang, "CA");
    }
}

// One row per partner programme; Basic has no Annex 4, so both of its Annex4 fields are nullptr.
struct rProgrammeForms {
    PartnerProgramme Programme;
    int Variant;            // of the programme agreement, or of the basic-forms partner agreement
    const char* Suffix;     // of the agreement's file name
    const char* Annex4;     // template of the English Annex 4, or nullptr
    const char* Annex4Name; // its file name
};

constexpr rProgrammeForms kProgrammes[] = {
    {PartnerProgramme::IPP, 1, "IPP", "olIPPAn4", "Annex4 IPP.docx"},
    {PartnerProgramme::ARS, 2, "ARS", "olARSAn4", "Annex4 ARS.docx"},
    {PartnerProgramme::EPA, 3, "EPA", "olEPAAn4", "Annex4 EPA.docx"},
    {PartnerProgramme::Energy, 4, "BERR", "olDTIAn4", "Annex4 BERR.docx"},
    {PartnerProgramme::Basic, 2, "GP", nullptr, nullptr},
};

// Workbooks come first, in the order UA, RU, EN. Russian gets nothing else, because agreements and
// annexes are planned only in Ukrainian and English.
void PlanProjectAgreement(tPlanBuilder& b, const rExportChoices& choices) {
    const std::string& number = b.Number();
    for (ProposalLanguages lang : {UA, RU, EN})
        if (Chosen(choices.Languages, lang))
            b.Workbook(lang, "PA");

    const bool ukrainian = Chosen(choices.Languages, UA);
    const bool english = Chosen(choices.Languages, EN);
    // Variant 0 gives the NGP work plan and any other variant the GP one: number 1234 in Ukrainian
    // with variant 0 gives "Annex1 1234 NGP u.docx" under the caption "Annex1_u.docx".
    const auto workPlan = [&](ProposalLanguages lang, int variant) {
        const std::string form = variant == 0 ? " NGP" : " GP";
        const std::string name = "Annex1 " + number + form + (lang == UA ? " u" : "") + ".docx";
        b.Add(ExportDocument::WorkPlanPA, lang == UA ? "Annex1_u.docx" : "Annex1.docx", name, lang).Variant =
            variant;
    };
    // The caption equals the file name, for example "Agre 1234 IPP Eng.docx" for the English IPP
    // agreement.
    const auto agreement = [&](ExportDocument document, ProposalLanguages lang, int variant,
                               const char* suffix) {
        const std::string name = "Agre " + number + " " + suffix + (lang == UA ? " Ukr" : " Eng") + ".docx";
        b.Add(document, name, name, lang).Variant = variant;
    };

    // In the NGP form, the Ukrainian agreement comes before its annexes and the English annexes
    // come before the agreement; both use partner agreement variant 1.
    if (choices.Agreement == PartnerAgreementForm::NGP) {
        if (ukrainian) {
            agreement(ExportDocument::PartnerAgreement, UA, 1, "NGP");
            workPlan(UA, 0);
            b.Template("Annex2 NGP u.docx", "olppAn2ua", "Annex2 NGP u.docx", UA);
            b.Template("Annex3 NGP u.docx", "olppAn3ua", "Annex3 NGP u.docx", UA);
        }
        if (english) {
            b.Template("Annex2 NGP.docx", "olppAn2", "Annex2 NGP.docx", EN);
            b.Template("Annex3 NGP.docx", "olppAn3", "Annex3 NGP.docx", EN);
            workPlan(EN, 0);
            agreement(ExportDocument::PartnerAgreement, EN, 1, "NGP");
        }
        return;
    }
    // Any form other than NGP and GP yields only the workbooks.
    if (choices.Agreement != PartnerAgreementForm::GP)
        return;
    for (const rProgrammeForms& forms : kProgrammes) {
        if (forms.Programme != choices.Programme)
            continue;
        // Basic uses the partner agreement with variant 2 from its row and work plan variant 5;
        // other programmes use the programme agreement, with one variant for both. Only English
        // adds the Annex 4 template.
        const ExportDocument document = forms.Programme == PartnerProgramme::Basic
                                            ? ExportDocument::PartnerAgreement
                                            : ExportDocument::ProgrammeAgreement;
        const int workPlanVariant = forms.Programme == PartnerProgramme::Basic ? 5 : forms.Variant;
        if (ukrainian) {
            agreement(document, UA, forms.Variant, forms.Suffix);
            workPlan(UA, workPlanVariant);
            b.Template("Annex2 GP u.docx", "olIPPAn2ua", "Annex2 GP u.docx", UA);
            b.Template("Annex3 GP u.docx", "olIPPAn3ua", "Annex3 GP u.docx", UA);
        }
        if (english) {
            agreement(document, EN, forms.Variant, forms.Suffix);
            workPlan(EN, workPlanVariant);
            b.Template("Annex2 GP.docx", "olIPPAn2", "Annex2 GP.docx", EN);
            b.Template("Annex3 GP.docx", "olIPPAn3", "Annex3 GP.docx", EN);
            if (forms.Annex4 != nullptr)
                b.Template(forms.Annex4Name, forms.Annex4, forms.Annex4Name, EN);
        }
    }
}

// The Ukrainian templates, PMG and the English five-pages proposal are added whatever languages
// were chosen. The Ukrainian five-pages proposal and personnel file need Ukrainian to be chosen.
// Both proposals carry the proposal file's base name.
void PlanFivePagesForm(tPlanBuilder& b, const rExportChoices& choices) {
    b.Template("Saving LSDSSMES.docx ...", "olLSD", "LSDSSMES.docx", UA);
    b.Template("Saving ER.docx ...", "olER", "ER.docx", UA);
    b.Template("Saving ER.docx ...", "OleContainer1", "Resume.docx", UA);
    b.PMG(UA);
    const std::string baseName = ProposalBaseName(choices.ProposalFile);
    b.Add(ExportDocument::FivePagesProposal, "5-pages Eng.docx", "5-pages Eng.docx", EN).BaseName = baseName;
    if (Chosen(choices.Languages, UA)) {
        b.Add(ExportDocument::FivePagesProposal, "5-pages Ukr.docx", "5-pages Ukr.docx", UA).BaseName =
            baseName;
        b.PersonnelFile(UA);
    }
}

} // namespace

rLanguageNeed WorkOutLanguageNeed(const tZOVAProject& project) {
    rLanguageNeed need;
    // Ukraine asks for Ukrainian and any other set country asks for Russian, so participants in
    // both ask for both.
    ForEachParticipantCountry(project, [&](int country) {
        if (country == kUkraine)
            need.Ukrainian = true;
        else if (country != kNoCountry)
            need.Russian = true;
    });
    return need;
}

// English is always enabled and preselected. With allOffered false, or at the PA stage, Ukrainian
// and Russian are enabled only when needed; otherwise both are enabled. They are preselected by
// need only with allOffered false and a stage other than PA. For example, an FF proposal with only
// Ukrainian participants preselects English and Ukrainian and disables Russian.
rLanguageOffer OfferLanguages(const tZOVAProject& project, bool allOffered) {
    rLanguageOffer offer;
    offer.Preselected[idx(EN)] = offer.Enabled[idx(EN)] = true;
    const rLanguageNeed need = WorkOutLanguageNeed(project);
    const bool needFromCommandLine = !allOffered || project.FKind == ProposalStages::PA;
    offer.Enabled[idx(UA)] = needFromCommandLine ? need.Ukrainian : true;
    offer.Enabled[idx(RU)] = needFromCommandLine ? need.Russian : true;
    if (!allOffered && project.FKind != ProposalStages::PA) {
        offer.Preselected[idx(UA)] = need.Ukrainian;
        offer.Preselected[idx(RU)] = need.Russian;
    }
    return offer;
}

// A cancelled dialog keeps the preselection. After OK, English follows its tick, and Ukrainian or
// Russian follow theirs only when enabled; a disabled language keeps its preselected value.
LanguageFlags LanguagesAfterDialog(const rLanguageOffer& offer, const LanguageFlags& ticked, bool ok) {
    if (!ok)
        return offer.Preselected;
    LanguageFlags chosen = offer.Preselected;
    chosen[idx(EN)] = ticked[idx(EN)];
    for (ProposalLanguages lang : {UA, RU})
        if (offer.Enabled[static_cast<std::size_t>(idx(lang))])
            chosen[static_cast<std::size_t>(idx(lang))] = ticked[static_cast<std::size_t>(idx(lang))];
    return chosen;
}

// True when no participant's set country is other than Ukraine, which includes a project whose
// participants have no country or that has none.
bool AsksTargetQuestion(const tZOVAProject& project) {
    bool abroad = false;
    ForEachParticipantCountry(
        project, [&](int country) { abroad = abroad || (country != kNoCountry && country != kUkraine); });
    return !abroad;
}

// Warnings never make a document incomplete; an error of any other severity in the same language
// does.
bool IsIncomplete(const tContext& ctx, ProposalLanguages lang) {
    for (const tProjectError& e : ctx.ErrorList)
        if (e.FInfo.Language == lang && e.FInfo.Severity != SeverityLevels::ZOVAPS_Warning)
            return true;
    return false;
}

// Counts characters by their first UTF-8 byte and cuts before character limit + 1.
// "1234_P_UA.docx" has 14 characters and stays whole under 20, while a 25-character caption keeps
// its first 20.
std::string CutCaption(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == limit)
                return std::string(text.substr(0, i));
            ++characters;
        }
    }
    return std::string(text);
}

// The SF stage leaves the plan with only its Kind set and no steps. The PP stage names the folder
// after the proposal file's stem, not after the project number.
rExportPlan PlanExport(const tZOVAProject& project, const tContext& ctx, const rExportChoices& choices) {
    rExportPlan plan;
    plan.Kind = project.FKind;
    tPlanBuilder builder(project, ctx, plan);
    const std::string& number = builder.Number();
    switch (project.FKind) {
    case ProposalStages::SF:
        break;
    case ProposalStages::FF:
        plan.KindCaption = "Saving Proposal Documents ...";
        plan.FolderName = number + " Proposal Documents ";
        plan.FinalMessage = "You can find all Proposal files in following folder - ";
        PlanFullForm(builder, choices);
        break;
    case ProposalStages::CA:
        plan.KindCaption = "Saving Agreement Documents ...";
        plan.FolderName = number + " Agreement Documents";
        plan.FinalMessage = "You can find all Agreement files in following folder - ";
        PlanContractAgreement(builder, choices);
        break;
    case ProposalStages::PA:
        plan.KindCaption = "Saving Partner Agreement Documents ...";
        plan.FolderName = number + " Partner Agreement Documents";
        plan.FinalMessage = "You can find all Partner files in following folder - ";
        PlanProjectAgreement(builder, choices);
        break;
    case ProposalStages::PP:
        plan.KindCaption = "Saving Partner Proposal Documents ...";
        plan.FolderName = SafeNamePart(std::filesystem::path(choices.ProposalFile).stem().string()) +
                          " Partner Proposal Documents";
        plan.FinalMessage = "You can find all Proposal files in following folder - ";
        PlanFivePagesForm(builder, choices);
        break;
    }
    return plan;
}

} // namespace zova
