// The budget workbook in its steps, without the file: filling the sheets in memory, and turning a
// filled workbook into the bytes of an .xlsx package (its parts' XML, then the zip).
//
// BM_WorkbookFill   FillBudgetWorkbook of the example (arg 0) or a generated proposal ten times
//                   the default size (arg 10)
// BM_WorkbookBytes  SpreadsheetBytes of the filled workbook

#include "cli/generate.h"
#include "documents/common/document_source.h"
#include "documents/export/export_run.h"
#include "documents/office/spreadsheet.h"
#include "documents/workbook/budget_workbook.h"
#include "model/file_format.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace zova;

tZOVAProject Proposal(int scale) {
    if (scale == 0) {
        tZOVAProject project;
        LoadProposalFile(fs::path(ZOVAPS_SOURCE_DIR) / "examples" / "example.ff", kDefaultFileKey, project);
        return project;
    }
    cli::GenerateOptions options;
    options.kind = ProposalStages::FF;
    options.organizations *= scale;
    options.scientists *= scale;
    options.items *= scale;
    options.stages *= scale;
    return cli::GenerateProposal(options);
}

void BM_WorkbookFill(benchmark::State& state) {
    tZOVAProject project = Proposal(static_cast<int>(state.range(0)));
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    const tDocumentSource source(project, ctx);
    for (auto _ : state)
        benchmark::DoNotOptimize(FillBudgetWorkbook(source, ProposalLanguages::EN));
}
BENCHMARK(BM_WorkbookFill)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_WorkbookBytes(benchmark::State& state) {
    tZOVAProject project = Proposal(static_cast<int>(state.range(0)));
    tContext ctx = ContextFor(project);
    PrepareExport(project, ctx);
    const tDocumentSource source(project, ctx);
    const office::Spreadsheet book = FillBudgetWorkbook(source, ProposalLanguages::EN);
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = office::SpreadsheetBytes(book).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkbookBytes)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
