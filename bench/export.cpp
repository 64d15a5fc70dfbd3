// The export of a full form: every document and workbook of the three languages, filled and saved
// into a folder, after the export's preparation (checks, stage totals, summaries). Reading the
// proposal file is outside the timing.
//
// BM_ExportExample   examples/example.ff, with one thread and with the export's own number of
//                    threads; "per_document" is the average time of one document
// BM_ExportContractAgreement  examples/example.ca in three languages
// BM_ExportProjectAgreement   examples/example.pa with the first programme's agreement (GP IPP)
// BM_ExportGenerated a generated proposal, once at the default size and once ten times larger
// BM_EachDocument    each document of the example's export alone (filling and saving), with the
//                    preparation and the protection password's verifier made once beforehand
// BM_ProtectionVerifier  the verifier's slow hash, paid by the first export of a process only

#include "cli/generate.h"
#include "documents/common/document_source.h"
#include "documents/export/export_run.h"
#include "documents/office/protection.h"
#include "model/file_format.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace zova;

fs::path Folder(const char* name) {
    const fs::path folder =
        fs::temp_directory_path() / ("zovaps_bench_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// A new empty folder for each export, as the export command makes one: writing over the files of
// the last iteration would time the file system's flushing of replaced files, which no user's
// export pays. The last iteration's folder is removed outside the timing.
class tFreshFolders {
public:
    explicit tFreshFolders(const char* name) : FRoot(Folder(name)) {}
    ~tFreshFolders() { fs::remove_all(FRoot); }
    fs::path Next(benchmark::State& state) {
        if (!FLast.empty()) {
            state.PauseTiming();
            fs::remove_all(FLast);
            state.ResumeTiming();
        }
        FLast = FRoot / std::to_string(FCount++);
        fs::create_directory(FLast);
        return FLast;
    }

private:
    fs::path FRoot;
    fs::path FLast;
    int FCount = 0;
};

rExportChoices AllLanguages() {
    rExportChoices choices;
    choices.Languages = {true, true, true};
    return choices;
}

// One whole export; returns the number of documents written.
std::size_t Export(tZOVAProject& project, const fs::path& folder, const rExportChoices& choices,
                   unsigned threads) {
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    const rExportPlan plan = PlanExport(project, ctx, choices);
    const tDocumentSource source(project, ctx);
    tExportRun run(source, plan, folder, threads);
    RunExport(run);
    if (run.AnyFailed())
        throw std::runtime_error("a document failed");
    return plan.Steps.size();
}

void Measure(benchmark::State& state, tZOVAProject& project, const char* name,
             const rExportChoices& choices = AllLanguages(), unsigned threads = ExportThreads()) {
    tFreshFolders folders(name);
    PrepareProtection(rDocumentSettings().ProtectionPassword); // paid once per process, not per export
    std::size_t documents = 0;
    for (auto _ : state)
        documents = Export(project, folders.Next(state), choices, threads);
    state.counters["documents"] = static_cast<double>(documents);
    state.counters["per_document"] =
        benchmark::Counter(static_cast<double>(documents),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ExportExample(benchmark::State& state) {
    tZOVAProject project;
    LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.ff", kDefaultFileKey, project);
    const auto threads = static_cast<unsigned>(state.range(0)); // 0: the export's own number
    Measure(state, project, "example", AllLanguages(), threads == 0 ? ExportThreads() : threads);
}
// The process's CPU time: the documents are made on worker threads.
BENCHMARK(BM_ExportExample)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ExportContractAgreement(benchmark::State& state) {
    tZOVAProject project;
    LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.ca", kDefaultFileKey, project);
    Measure(state, project, "ca");
}
BENCHMARK(BM_ExportContractAgreement)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ExportProjectAgreement(benchmark::State& state) {
    tZOVAProject project;
    LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.pa", kDefaultFileKey, project);
    rExportChoices choices = AllLanguages();
    choices.Agreement = PartnerAgreementForm::GP;
    choices.Programme = PartnerProgramme::IPP;
    Measure(state, project, "pa", choices);
}
BENCHMARK(BM_ExportProjectAgreement)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ExportGenerated(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    cli::GenerateOptions options;
    options.kind = ProposalStages::FF;
    options.organizations *= scale;
    options.scientists *= scale;
    options.items *= scale;
    options.stages *= scale;
    tZOVAProject project = cli::GenerateProposal(options);
    for (tBudget& item : project.FBudgets)
        if (item.FBudgetType == BudgetTypes::btTravel && item.FTravelType == 0)
            item.FTravelType = 1;
    Measure(state, project, "generated");
}
BENCHMARK(BM_ExportGenerated)
    ->Arg(1)
    ->Arg(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_EachDocument(benchmark::State& state) {
    tZOVAProject project;
    LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.ff", kDefaultFileKey, project);
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    rExportChoices choices;
    choices.Languages = {true, true, true};
    const rExportPlan all = PlanExport(project, ctx, choices);
    const auto index = static_cast<std::size_t>(state.range(0));
    rExportPlan plan = all;
    plan.Steps = {all.Steps.at(index)};
    const tDocumentSource source(project, ctx);
    source.Protection();
    tFreshFolders folders("each");
    for (auto _ : state) {
        tExportRun run(source, plan, folders.Next(state));
        RunExport(run);
    }
    state.SetLabel(plan.Steps.front().FileName);
}
BENCHMARK(BM_EachDocument)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

// The protection password's verifier, which the first export of a process makes once (later ones
// reuse it).
void BM_ProtectionVerifier(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(office::MakeProtectionVerifier("zova"));
}
BENCHMARK(BM_ProtectionVerifier)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
