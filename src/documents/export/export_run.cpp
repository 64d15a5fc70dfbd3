/*
 * Prepares a proposal for export, picks the export folder and runs an export plan's steps, either
 * on the calling thread or on a small pool of worker threads. tExportRun holds the source, the
 * plan, the folder and FNext, the index of the next step to start. Make writes one step's document
 * and turns any exception into a failed result carrying the routine's message. RunExport, a
 * friend, advances FNext, hands indexes to tExportWorkers and reports the results in the plan's
 * order. Files are written under FFlush's deferred scope, and Finish brings them to disk at the
 * end, also after a cancel.
 */
#include "documents/export/export_run.h"

#include "documents/export/export_folder.h"
#include "documents/export/export_plan_steps.h"
#include "documents/letters/guidelines.h"
#include "documents/partner/five_pages.h"
#include "documents/proposal/personnel.h"
#include "documents/proposal/pmg.h"
#include "documents/proposal/proposal_en.h"
#include "documents/proposal/proposal_uaru.h"
#include "documents/workbook/budget_workbook.h"
#include "model/checks.h"
#include "model/stages.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // The checks run first, so the error list exists before the export's questions and before
    // PlanExport decides the watermarks from it.
    Check(project, ctx);
    RecomputeStages(project, ctx);
    switch (project.FKind) {
    case ProposalStages::FF:
    case ProposalStages::CA:
    case ProposalStages::PA:
        // The kinds with a budget workbook keep no stage days beyond the project's quarters, as
        // the workbook shows none.
        ClearStageDaysAfterProject(project, ctx);
        break;
    case ProposalStages::PP:
        PreparePartnerProposal(project, ctx);
        break;
    case ProposalStages::SF:
        break;
    }
}

std::filesystem::path ExportFolder(const rExportPlan& plan, const std::filesystem::path& chosen,
                                   const std::filesystem::path& fixed) {
    // A non-empty fixed folder wins, and `chosen` and the plan's folder name are then ignored.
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
    // Template copies, the declaration, personnel files and the agreement steps other than the
    // contract all fall back to the general Word message.
    default:
        return kWordMessage;
    }
}

unsigned ExportThreads() {
    // hardware_concurrency may return 0 when it cannot tell, which the clamp turns into 1. Eight
    // processors give 4, and two give 2.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

namespace {

// A document is built from many short-lived blocks of up to a few megabytes. By default glibc hands
// freed memory at the top of the heap, and every block above its mmap threshold, back to the system
// at once, so that each document faults the same pages in again (about a tenth of an export's
// time). An export keeps them for the next document instead.
void KeepFreedMemoryForReuse() {
#ifdef __GLIBC__
    static std::once_flag once;
    // The settings are process-wide, so they are applied once, by the first run, and later runs
    // leave them as they are. 64 << 20 is 64 MiB of free top before trimming, 16 << 20 pads each
    // heap growth by 16 MiB, and blocks under 32 MiB come from the heap rather than mmap.
    std::call_once(once, [] {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_TOP_PAD, 16 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    });
#endif
}

} // namespace

tExportRun::tExportRun(const tDocumentSource& source, const rExportPlan& plan, std::filesystem::path folder,
                       unsigned threads)
    : FSource(&source), FPlan(&plan), FFolder(std::move(folder)), FThreads(std::max(threads, 1u)) {
    KeepFreedMemoryForReuse();
}

rStepResult tExportRun::RunNext() {
    // FNext moves on before the step is made, so a failed step is not retried by the next call.
    // Make reads the step with at() before its try, so a call once Done() throws
    // std::out_of_range.
    rStepResult result = Make(FNext++, nullptr);
    if (!result.Ok)
        FFailed = true;
    return result;
}

rStepResult tExportRun::Make(std::size_t index, const std::function<void(const rExportStep&)>* making) {
    const rExportStep& step = FPlan->Steps.at(index);
    rStepResult result;
    // While this scope lives, the step's files are written without their own flush and left to
    // FFlush, which Finish brings to disk.
    const tDeferredFlush::tScope deferred(FFlush);
    try {
        // The callback runs inside the try, so an exception from it fails this step like a failure
        // of the document itself.
        if (making != nullptr && *making)
            (*making)(step);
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
            // A document with no routine here is reported as skipped, with Ok left true, so it
            // does not mark the run as failed.
            result.Skipped = true;
            result.Detail = step.FileName + " is not available in this version";
            break;
        }
    } catch (const std::exception& error) {
        result.Ok = false;
        result.Message = FailureMessage(step.Document);
        result.Detail = step.FileName + ": " + error.what();
    } catch (...) {
        result.Ok = false;
        result.Message = FailureMessage(step.Document);
        result.Detail = step.FileName + ": an unknown failure";
    }
    return result;
}

std::string tExportRun::Finish() {
    // The message is cleared first, so it reflects only this flush; the step failures already
    // recorded in FFailed stay.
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
    // The folder is appended directly with no separator, and a plan without a final message, such
    // as a short form, gives an empty string.
    return FPlan->FinalMessage.empty() ? std::string() : FPlan->FinalMessage + FFolder.string();
}

namespace {

// The workers of one run: they take step indexes from a queue and leave each result in its slot.
class tExportWorkers {
public:
    tExportWorkers(std::size_t steps, unsigned threads, const std::function<rStepResult(std::size_t)>& make)
        : FResults(steps) {
        for (unsigned i = 0; i < threads; ++i)
            FThreads.emplace_back([this, make] { Work(make); });
    }
    // Also when the caller's callback threw: the steps started finish, none queued starts.
    ~tExportWorkers() {
        {
            const std::lock_guard lock(FGuard);
            FStopping = true;
            // Clearing the queue means a waiting worker wakes to an empty queue and returns. The
            // jthreads, destroyed first as the last member, then join the workers still making a
            // step.
            FQueue.clear();
        }
        FToWorkers.notify_all();
    }
    tExportWorkers(const tExportWorkers&) = delete;
    tExportWorkers& operator=(const tExportWorkers&) = delete;

    void Start(std::size_t index) {
        {
            const std::lock_guard lock(FGuard);
            FQueue.push_back(index);
        }
        FToWorkers.notify_one();
    }
    // Waits until the number of finished steps differs from `seen`; returns the new number.
    std::size_t WaitPast(std::size_t seen) {
        std::unique_lock lock(FGuard);
        FToCaller.wait(lock, [&] { return FFinished != seen; });
        return FFinished;
    }
    // The result of step `index` once it is finished; moved out.
    std::optional<rStepResult> Take(std::size_t index) {
        const std::lock_guard lock(FGuard);
        // The exchange moves the result out exactly once. An empty optional tells the caller that
        // the step has not finished yet.
        return std::exchange(FResults.at(index), std::nullopt);
    }

private:
    void Work(const std::function<rStepResult(std::size_t)>& make) {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(FGuard);
                FToWorkers.wait(lock, [&] { return FStopping || !FQueue.empty(); });
                // The queue is empty here only when stopping, because otherwise the wait would not
                // have ended.
                if (FQueue.empty())
                    return;
                index = FQueue.front();
                FQueue.pop_front();
            }
            // The document is made without the lock, so several steps run at once. Only storing
            // the result and counting it hold FGuard.
            rStepResult result = make(index);
            {
                const std::lock_guard lock(FGuard);
                FResults[index] = std::move(result);
                ++FFinished;
            }
            // Only the RunExport thread waits on FToCaller, so waking one waiter is enough.
            FToCaller.notify_one();
        }
    }

    std::mutex FGuard;
    std::condition_variable FToWorkers;
    std::condition_variable FToCaller;
    std::deque<std::size_t> FQueue;
    std::vector<std::optional<rStepResult>> FResults;
    std::size_t FFinished = 0;
    bool FStopping = false;
    std::vector<std::jthread> FThreads; // last: joined before the members they use go
};

} // namespace

bool RunExport(tExportRun& run, const rExportProgress& progress) {
    const std::size_t count = run.StepCount();
    const auto make = [&](std::size_t index) {
        return run.Make(index, &progress.Making);
    };
    const auto report = [&](std::size_t index, const rStepResult& result) {
        if (!result.Ok)
            run.FFailed = true;
        if (progress.Finished)
            progress.Finished(run.FPlan->Steps[index], result);
    };
    const auto cancelled = [&] {
        return progress.Cancelled && progress.Cancelled();
    };

    bool stopped = false;
    // The next step, told as started; none once the run was cancelled.
    const auto startNext = [&]() -> std::optional<std::size_t> {
        // Cancelling is checked only before a step starts. Once every step has started, a cancel
        // is no longer seen and the run returns true.
        if (cancelled()) {
            stopped = true;
            return std::nullopt;
        }
        const std::size_t index = run.FNext++;
        if (progress.Started)
            progress.Started(run.FPlan->Steps[index], index, count);
        return index;
    };
    // Steps already made through RunNext are not made again. With count 5 and FNext 2, three
    // remain, and an FNext beyond count gives zero.
    const std::size_t remaining = count - std::min(run.FNext, count);
    // With one thread, or at most one step left, no worker threads are created and each step is
    // made and reported in turn on this thread.
    if (run.FThreads <= 1 || remaining <= 1) {
        while (!run.Done()) {
            const std::optional<std::size_t> index = startNext();
            if (!index)
                break;
            report(*index, make(*index));
        }
    } else {
        // There are never more workers than steps left: with 4 threads and 2 remaining steps, 2
        // workers start.
        const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(run.FThreads, remaining));
        tExportWorkers workers(count, threads, make);
        std::size_t reported = run.FNext;
        std::size_t finished = 0; // steps of this run finished so far
        std::size_t started = 0;
        for (;;) {
            // The number in flight is counted as started minus finished, so a step that has
            // finished but waits to be reported does not hold back the next start.
            while (!stopped && !run.Done() && started - finished < threads) {
                const std::optional<std::size_t> index = startNext();
                if (!index)
                    break;
                workers.Start(*index);
                ++started;
            }
            // Every started step has been reported, either because the plan is done or because a
            // cancel stopped new starts, so nothing is left to wait for.
            if (reported == run.FNext)
                break;
            // This blocks until at least one more step finishes. When an earlier step is still
            // running, the results already finished stay in their slots until it ends.
            finished = workers.WaitPast(finished);
            // Results go out in the plan's order: a later document waits for the earlier ones.
            while (reported < run.FNext) {
                std::optional<rStepResult> result = workers.Take(reported);
                if (!result)
                    break;
                report(reported++, *result);
            }
        }
    }
    // The flush also runs after a cancel, so the documents already written reach the disk. Its
    // failure is kept in FlushFailure and AnyFailed rather than returned.
    run.Finish();
    return !stopped;
}

} // namespace zova
