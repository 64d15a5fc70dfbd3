#include "documents/export/export_run.h"

#include "documents/export/export_folder.h"
#include "documents/export/export_plan_steps.h"
#include "documents/letters/guidelines.h"
#include "documents/proposal/personnel.h"
#include "documents/proposal/pmg.h"
#include "documents/proposal/proposal_en.h"
#include "documents/proposal/proposal_uaru.h"
#include "documents/workbook/budget_workbook.h"
#include "model/checks.h"
#include "model/stages.h"

#include <algorithm>
#include <exception>

namespace zova {

namespace {

constexpr std::string_view kWordMessage =
    "Transmission error. It's impossible to transmit data to Microsoft Word "
    "from ZOVA Full Form application. Perhaps you have already opened the "
    "ZOVA Report";
constexpr std::string_view kEnglishProposalMessage =
    "Transmission Error: There is a problem connecting to Word. Maybe it is already open?";
constexpr std::string_view kUkrainianProposalMessage = "Помилка передачі данних. Неможливо передати дані до "
                                                       "Microsoft Word з ZOVA Full Form application. Perhaps "
                                                       "you have already opened the ZOVA Report";
constexpr std::string_view kContractMessage =
    "Помилка передачі данних. Неможливо передати дані до Microsoft Word "
    "з ZOVA PS. Perhaps you have already opened the ZOVA Report";
constexpr std::string_view kWorkbookMessage =
    "Transmission error. It's impossible to transmit data to Microsoft Excel from ZOVA Full Form application";

} // namespace

void PrepareExport(tZOVAProject& project, tContext& ctx) {
    Check(project, ctx);
    RecomputeStages(project, ctx);
    // The kinds with a budget workbook keep no stage days beyond the project's quarters, as the
    // workbook shows none.
    if (project.FKind != ProposalStages::FF && project.FKind != ProposalStages::CA &&
        project.FKind != ProposalStages::PA)
        return;
    const int first = std::max(ctx.ProjectQuarters + 1, 1);
    for (tStage& stage : project.FStages)
        for (int q = first; q <= kMaxQuarters; ++q)
            stage.FDays[static_cast<std::size_t>(q)] = 0;
}

std::filesystem::path ExportFolder(const rExportPlan& plan, const std::filesystem::path& chosen,
                                   const std::filesystem::path& fixed) {
    if (!fixed.empty())
        return UseFixedFolder(fixed);
    return CreateNumberedFolder(chosen, plan.FolderName);
}

std::string_view FailureMessage(ExportDocument document) {
    switch (document) {
    case ExportDocument::ProposalEN:
        return kEnglishProposalMessage;
    case ExportDocument::ProposalUARU:
        return kUkrainianProposalMessage;
    case ExportDocument::Contract:
        return kContractMessage;
    case ExportDocument::BudgetWorkbook:
        return kWorkbookMessage;
    default:
        return kWordMessage;
    }
}

tExportRun::tExportRun(const tDocumentSource& source, const rExportPlan& plan, std::filesystem::path folder)
    : FSource(&source), FPlan(&plan), FFolder(std::move(folder)) {}

rStepResult tExportRun::RunNext() {
    const rExportStep& step = NextStep();
    ++FNext;
    rStepResult result;
    const tDeferredFlush::tScope deferred(FFlush);
    try {
        switch (step.Document) {
        case ExportDocument::TemplateCopy:
            result.Written.push_back(HandOutTemplate(*FSource, step.TemplateName, FFolder, step.FileName));
            break;
        case ExportDocument::BudgetWorkbook:
            ExportBudgetWorkbook(*FSource, FFolder / step.FileName, step.Language);
            result.Written.push_back(FFolder / step.FileName);
            break;
        case ExportDocument::PMG:
            ExportPMG(*FSource, FFolder / step.FileName, step.Incomplete);
            result.Written.push_back(FFolder / step.FileName);
            break;
        case ExportDocument::PersonnelFile:
            ExportPersonnelFile(*FSource, FFolder / step.FileName, step.Language, step.Incomplete);
            result.Written.push_back(FFolder / step.FileName);
            break;
        case ExportDocument::ProposalEN:
            ExportProposalEN(*FSource, FFolder / step.FileName, step.Incomplete);
            result.Written.push_back(FFolder / step.FileName);
            break;
        case ExportDocument::ProposalUARU:
            ExportProposalUARU(*FSource, FFolder / step.FileName, step.Language, step.Incomplete);
            result.Written.push_back(FFolder / step.FileName);
            break;
        default:
            if (IsAgreementStep(step)) {
                result.Written = RunAgreementStep(*FSource, step, FFolder);
                break;
            }
            result.Skipped = true;
            result.Detail = step.FileName + " is not available in this version";
            break;
        }
    } catch (const std::exception& error) {
        result.Ok = false;
        result.Message = FailureMessage(step.Document);
        result.Detail = step.FileName + ": " + error.what();
        FFailed = true;
    }
    return result;
}

std::string tExportRun::Finish() {
    FFlushFailure.clear();
    try {
        FFlush.Flush();
    } catch (const std::exception& error) {
        FFailed = true;
        FFlushFailure = error.what();
    }
    return FFlushFailure;
}

std::string tExportRun::FinalMessage() const {
    return FPlan->FinalMessage.empty() ? std::string() : FPlan->FinalMessage + FFolder.string();
}

bool RunExport(tExportRun& run, const rExportProgress& progress) {
    while (!run.Done()) {
        if (progress.Cancelled && progress.Cancelled()) {
            run.Finish();
            return false;
        }
        const rExportStep& step = run.NextStep();
        if (progress.Started)
            progress.Started(step, run.NextIndex(), run.StepCount());
        const rStepResult result = run.RunNext();
        if (progress.Finished)
            progress.Finished(step, result);
    }
    run.Finish();
    return true;
}

} // namespace zova
