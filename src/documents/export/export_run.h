#pragma once
// Running an export plan, one document at a time: the window runs it off its own thread, shows
// each step's caption and may stop between documents; zovaps-cli runs it to the end. A document
// that fails reports its own message and the run goes on with the next one.

#include "documents/common/document_source.h"
#include "documents/export/export_plan.h"
#include "model/durable_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zova {

// What every export does before its questions: run the checks (the error list decides the
// watermarks), bring the stage totals of the work schedule up to date from their substages, and,
// for the kinds with a budget workbook, clear the stages' days beyond the project's quarters.
void PrepareExport(tZOVAProject& project, tContext& ctx);

// The numbered sub-folder of `chosen` for the plan, or `fixed` used as it is when not empty (the
// window's "-o"). Throws tExportError.
std::filesystem::path ExportFolder(const rExportPlan& plan, const std::filesystem::path& chosen,
                                   const std::filesystem::path& fixed = {});

struct rStepResult {
    bool Ok = true;
    bool Skipped = false; // the document's routine is not available in this version
    std::vector<std::filesystem::path> Written;
    std::string Message; // the routine's own failure message, as the user sees it
    std::string Detail;  // what failed, for the command line and reports
};

// The failure message of a step's routine.
std::string_view FailureMessage(ExportDocument document);

class tExportRun {
public:
    // The source and the plan must outlive the run; the proposal must not change meanwhile.
    tExportRun(const tDocumentSource& source, const rExportPlan& plan, std::filesystem::path folder);

    bool Done() const { return FNext >= FPlan->Steps.size(); }
    std::size_t NextIndex() const { return FNext; }
    std::size_t StepCount() const { return FPlan->Steps.size(); }
    // The step RunNext will make. Only while !Done().
    const rExportStep& NextStep() const { return FPlan->Steps.at(FNext); }
    // Makes the next document; never throws for a document's failure.
    rStepResult RunNext();

    // Brings the documents written so far to the disk: they are written without a flush each.
    // Call once the run stops (RunExport does). Returns the failure's message, which FlushFailure
    // keeps; empty when it succeeded.
    std::string Finish();
    const std::string& FlushFailure() const { return FFlushFailure; }

    const std::filesystem::path& Folder() const { return FFolder; }
    bool AnyFailed() const { return FFailed; }
    // The kind's closing message with the folder, once every step ran.
    std::string FinalMessage() const;

private:
    const tDocumentSource* FSource;
    const rExportPlan* FPlan;
    std::filesystem::path FFolder;
    std::size_t FNext = 0;
    bool FFailed = false;
    tDeferredFlush FFlush;
    std::string FFlushFailure;
};

struct rExportProgress {
    std::function<void(const rExportStep&, std::size_t index, std::size_t count)> Started; // before a step
    std::function<void(const rExportStep&, const rStepResult&)> Finished;                  // after it
    std::function<bool()> Cancelled; // asked between documents
};

// Runs the remaining steps; returns false when it was cancelled before the end.
bool RunExport(tExportRun& run, const rExportProgress& progress = {});

} // namespace zova
