#include "documents/export/export_plan_steps.h"

#include "documents/contract/contract.h"
#include "documents/partner/agreements.h"
#include "documents/partner/five_pages.h"
#include "documents/work_plans/work_plan_ca.h"
#include "documents/work_plans/work_plan_pa.h"

#include <stdexcept>

namespace zova {

// Make in export_run.cpp sends a step to RunAgreementStep only when this returns true, so each
// document listed here needs a case there, or the step fails with invalid_argument.
bool IsAgreementStep(const rExportStep& step) {
    switch (step.Document) {
    case ExportDocument::Contract:
    case ExportDocument::WorkPlanCA:
    case ExportDocument::WorkPlanPA:
    case ExportDocument::ProgrammeAgreement:
    case ExportDocument::PartnerAgreement:
    case ExportDocument::FivePagesProposal:
        return true;
    default:
        return false;
    }
}

std::vector<std::filesystem::path> RunAgreementStep(const tDocumentSource& source, const rExportStep& step,
                                                    const std::filesystem::path& folder) {
    const tZOVAProject& project = source.Project();
    tDocumentOptions options;
    options.Incomplete = step.Incomplete;
    options.ProtectionPassword = source.Settings().ProtectionPassword;
    options.TemplatesFolder = source.Settings().TemplatesFolder;
    const tContext& context = source.Context();
    // Only the last three cases use this path. The first three receive the folder, and
    // step.FileName appears for them only in an error message.
    const auto file = folder / step.FileName;
    switch (step.Document) {
    case ExportDocument::Contract:
        return {ExportContract(project, source.QuarterTotal(), context, folder, step.Language, options)};
    case ExportDocument::WorkPlanCA:
        return {ExportWorkPlanCA(project, context, folder, step.Language, options)};
    case ExportDocument::WorkPlanPA: {
        const auto written = ExportWorkPlanPA(project, context, folder, step.Language, step.Variant, options);
        // An empty optional becomes an empty list, so the step counts as a success that wrote no
        // file.
        return written ? std::vector{*written} : std::vector<std::filesystem::path>{};
    }
    case ExportDocument::ProgrammeAgreement:
        ExportProgrammeAgreement(project, source.QuarterTotal(), context.QuarterCount, file, step.Variant,
                                 step.Language, options);
        return {file};
    case ExportDocument::PartnerAgreement:
        ExportPartnerAgreement(project, source.QuarterTotal(), context.QuarterCount, file, step.Variant,
                               step.Language, options);
        return {file};
    case ExportDocument::FivePagesProposal:
        WriteFivePages(project, context, file, step.Language, step.BaseName, options);
        return {file};
    default:
        throw std::invalid_argument(step.FileName + " is no agreement document");
    }
}

} // namespace zova
