// Undo steps and the recovery file on the example full form (scale 0) and on a generated contract of
// 50 organisations, 2,000 scientists and 5,000 budget items per unit of scale (1 and 10):
// - taking one step: the snapshot of the proposal after an edit, sharing the unchanged pieces with
//   the step before, and recording it (the window does this once per step, typing joined);
// - undoing and redoing a step: the proposal read back from its snapshot (the window then refills
//   the pages shown, not measured here);
// - the memory a step holds once a hundred steps are kept;
// - the recovery file: the image made on the window's thread, and the durable owner-only write that
//   the writer's thread does (flushes to the disk included).

#include "cli/generate.h"
#include "model/file_format.h"
#include "pages/recovery_file.h"
#include "pages/undo_history.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace zova;
namespace fs = std::filesystem;

std::unique_ptr<tZOVAProject> Proposal(int scale) {
    if (scale == 0) {
        auto p = std::make_unique<tZOVAProject>();
        LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.ff", kDefaultFileKey, *p);
        return p;
    }
    cli::GenerateOptions options;
    options.kind = ProposalStages::CA;
    options.organizations = 50 * scale;
    options.scientists = 2000 * scale;
    options.items = 5000 * scale;
    options.stages = 20;
    options.months = 72;
    return std::make_unique<tZOVAProject>(cli::GenerateProposal(options));
}

// One typed field: a scientist's name in the middle of the list.
void Edit(tZOVAProject& p, long n) {
    auto& scientist = *p.FScientists[p.FScientists.size() / 2];
    scientist.FLastName[0] = "Kovalenko" + std::to_string(n);
}

void BM_RecordStep(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    tUndoHistory history;
    history.Reset(*TakeSnapshot(*p, nullptr), true);
    const std::size_t base = history.Bytes();
    long n = 0;
    for (auto _ : state) {
        Edit(*p, ++n);
        auto snapshot = TakeSnapshot(*p, history.Current());
        history.Record(std::move(*snapshot), {"Scientists - Last name", "PersonnelFF", {}});
    }
    state.counters["image_bytes"] = static_cast<double>(history.Current()->ImageSize());
    // What a step adds to the first state (valid while no state was dropped).
    state.counters["bytes_per_step"] = (static_cast<double>(history.Bytes()) - static_cast<double>(base)) /
                                       static_cast<double>(history.StepCount());
    state.counters["steps_kept"] = static_cast<double>(history.StepCount());
}

void BM_UndoRedo(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    tUndoHistory history;
    history.Reset(*TakeSnapshot(*p, nullptr), true);
    Edit(*p, 1);
    history.Record(*TakeSnapshot(*p, history.Current()), {"Scientists - Last name", "PersonnelFF", {}});
    bool back = true;
    for (auto _ : state) {
        const tProposalSnapshot* s = back ? history.Undo() : history.Redo();
        back = !back;
        auto restored = RestoreSnapshot(*s);
        benchmark::DoNotOptimize(restored.get());
    }
}

void BM_RecoveryImage(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes =
            EncodeRecovery({"/home/user/proposal.ca", SaveProposalToBytes(*p, kDefaultFileKey, false)});
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_RecoveryWrite(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    const std::string bytes =
        EncodeRecovery({"/home/user/proposal.ca", SaveProposalToBytes(*p, kDefaultFileKey, false)});
    std::string pattern = (fs::temp_directory_path() / "zovaps-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path file = RecoveryFileOf(fs::path(pattern) / "zovaps", static_cast<long>(::getpid()));
    for (auto _ : state)
        WriteRecoveryFile(file, bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    fs::remove_all(pattern);
}

BENCHMARK(BM_RecordStep)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryImage)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
