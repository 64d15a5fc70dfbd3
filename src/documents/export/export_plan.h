#pragma once
// The export plan: from a proposal, the user's choices and the checks' error list, the ordered list
// of documents to write, each with its file name, progress caption, language and watermark
// decision. The window's dialogs and zovaps-cli both make their choices through the functions
// below and run the same plan (see export_run.h).

#include "model/context.h"
#include "model/project.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

using LanguageFlags = std::array<bool, kLanguageCount>; // indexed by ProposalLanguages

// Which translations the participants' organisations call for: a participant in an organisation
// whose manager lives in Ukraine needs Ukrainian, one whose manager has any other country set
// needs Russian.
struct rLanguageNeed {
    bool Ukrainian = false;
    bool Russian = false;
};
rLanguageNeed WorkOutLanguageNeed(const tZOVAProject& project);

// What the language dialog shows: the ticks it starts with and the boxes the user may change.
struct rLanguageOffer {
    LanguageFlags Preselected{};
    LanguageFlags Enabled{};
};
// English always; Ukrainian and Russian ticked and enabled as the need says. `allOffered` (the
// window's "-ff" after "-o") preselects English only and enables every box. A project agreement
// preselects English only whatever the command line holds.
rLanguageOffer OfferLanguages(const tZOVAProject& project, bool allOffered);
// The languages after the dialog: on OK English as ticked and each other language as ticked where
// its box is enabled, else as preselected; any other close keeps the preselection.
LanguageFlags LanguagesAfterDialog(const rLanguageOffer& offer, const LanguageFlags& ticked, bool ok);

// Whether a full form asks "regular or target project" before its Ukrainian documents: no
// participant belongs to an organisation whose manager's country is set and is not Ukraine.
bool AsksTargetQuestion(const tZOVAProject& project);

// The watermark decision for one language: the checks raised an error or a fatal error in it.
// Entries without a language count as English.
bool IsIncomplete(const tContext& ctx, ProposalLanguages lang);

enum class PartnerAgreementForm : std::uint8_t { None, NGP, GP };
enum class PartnerProgramme : std::uint8_t { None, IPP, ARS, EPA, Energy, Basic };

struct rExportChoices {
    LanguageFlags Languages{};  // as the language dialog left them
    bool TargetProject = false; // the answer to the target question, when it is asked
    PartnerAgreementForm Agreement = PartnerAgreementForm::None;
    PartnerProgramme Programme = PartnerProgramme::None;
    // The proposal's file: a five-pages form's folder is named after it (without folder and
    // extension).
    std::string ProposalFile;
};

// What one step of the plan makes.
enum class ExportDocument : std::uint8_t {
    TemplateCopy,       // a template handed out unchanged
    PMG,                // the project manager's declaration
    PersonnelFile,      // one page per former weapon scientist
    ProposalEN,         // the English proposal
    ProposalUARU,       // the Ukrainian or Russian proposal
    BudgetWorkbook,     // the budget workbook of one language
    Contract,           // the contract of a contract agreement
    WorkPlanCA,         // Annex I of a contract agreement
    WorkPlanPA,         // Annex I of a project agreement
    ProgrammeAgreement, // a partner programme's agreement
    PartnerAgreement,   // the partner agreement with a named partner
    FivePagesProposal,  // the five-pages partner proposal
};

struct rExportStep {
    ExportDocument Document = ExportDocument::TemplateCopy;
    std::string Caption;      // shown in the progress window while the step runs
    std::string FileName;     // the file the step writes into the export folder
    std::string TemplateName; // template copies: the template handed out
    ProposalLanguages Language = ProposalLanguages::EN;
    bool Incomplete = false; // the document gets the "Incomplete ... - Do Not Sign" watermark
    int Variant = 0;         // agreements and Annex I of project agreements: the form
    std::string BaseName;    // five-pages proposal: the proposal file's name its heading shows
};

struct rExportPlan {
    ProposalStages Kind = ProposalStages::SF;
    std::string KindCaption;  // "Saving Proposal Documents ..."; empty for a short form
    std::string FolderName;   // the sub-folder's name before its counter; empty for a short form
    std::string FinalMessage; // shown with the folder appended; empty for a short form
    std::vector<rExportStep> Steps;
};

// The documents of the proposal's kind in the order they are made. `ctx` holds the error list of
// the checks (PrepareExport runs them).
rExportPlan PlanExport(const tZOVAProject& project, const tContext& ctx, const rExportChoices& choices);

// A progress caption cut to `limit` characters (not bytes).
std::string CutCaption(std::string_view text, std::size_t limit);

} // namespace zova
