#pragma once
// Running an export plan: the documents are made several at a time on worker threads (each one a
// pure function of the const source); the window runs it off its own thread, shows each step's
// caption and may stop it between documents; zovaps-cli runs it to the end. A document that fails
// reports its own message and the run goes on with the others.

#include "documents/common/document_source.h"
#include "documents/export/export_plan.h"
#include "model/durable_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zova {

// What every export does before its questions, and every change the export makes to the proposal:
// run the checks (the error list decides the watermarks), bring the stage totals of the work
// schedule up to date from their substages, for the kinds with a budget workbook clear the stages'
// days beyond the project's quarters, and for a partner proposal bring its partner budgets and
// total person-days up to date. The documents then only read the proposal.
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

struct rExportProgress;

// How many documents an export makes at once on this machine: one per processor, at most 4.
unsigned ExportThreads();

class tExportRun {
public:
    // The source and the plan must outlive the run; the proposal must not change meanwhile.
    // `threads`: how many documents RunExport makes at once (1: one after the other, on the calling
    // thread).
    tExportRun(const tDocumentSource& source, const rExportPlan& plan, std::filesystem::path folder,
               unsigned threads = ExportThreads());

    bool Done() const { return FNext >= FPlan->Steps.size(); }
    std::size_t NextIndex() const { return FNext; }
    std::size_t StepCount() const { return FPlan->Steps.size(); }
    // The step RunNext will make. Only while !Done().
    const rExportStep& NextStep() const { return FPlan->Steps.at(FNext); }
    // Makes the next document; never throws for a document's failure.
    rStepResult RunNext();
    unsigned Threads() const { return FThreads; }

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
    friend bool RunExport(tExportRun& run, const rExportProgress& progress);
    // Makes step `index` after calling `making` (may be null); reads only the source and the plan,
    // so several may run at once.
    rStepResult Make(std::size_t index, const std::function<void(const rExportStep&)>* making);

    const tDocumentSource* FSource;
    const rExportPlan* FPlan;
    std::filesystem::path FFolder;
    unsigned FThreads;
    std::size_t FNext = 0;
    bool FFailed = false;
    tDeferredFlush FFlush;
    std::string FFlushFailure;
};

// The run's callbacks. Started, Finished and Cancelled are called on the thread that called
// RunExport, one at a time: Started before a step is handed to a worker, Finished for every started
// step in the plan's order, Cancelled before each step starts.
struct rExportProgress {
    std::function<void(const rExportStep&, std::size_t index, std::size_t count)> Started;
    std::function<void(const rExportStep&, const rStepResult&)> Finished;
    std::function<bool()> Cancelled; // true: no further step starts; those started finish
    // Called on the thread that makes the document, just before; it may run on several threads at
    // once.
    std::function<void(const rExportStep&)> Making;
};

// Runs the remaining steps, up to run.Threads() at once, and then brings them to the disk
// (Finish); returns false when it was cancelled before the end.
bool RunExport(tExportRun& run, const rExportProgress& progress = {});

} // namespace zova
