// The work schedule, scientists and banks pages on a generated agreement of 2,000 scientists and 400
// stages and substages over 24 quarters per unit of scale: refilling each grid's table on page entry
// (under 16 ms at scale 1) and validating one quarter cell (under 1 ms). The data of scale 1 stays in
// the processor's caches when a refill is repeated and that of scale 10 does not, so the refills also
// run at scale 40 (from 10 to 40 the time should grow four times) and once more with cold caches, as
// a page is entered after other work.

#include "cli/generate.h"
#include "model/context.h"
#include "pages/bank_tables.h"
#include "pages/link_managers.h"
#include "pages/scientists_table.h"
#include "pages/work_schedule.h"
#include "pages/work_schedule_table.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace zova {
namespace {

// One proposal per scale, built once and shared by the benchmarks, as the window holds it.
struct tOpenProposal {
    tZOVAProject Project;
    tContext Context;
};

tOpenProposal& Proposal(int scale) {
    static std::map<int, std::unique_ptr<tOpenProposal>> cache;
    auto& slot = cache[scale];
    if (!slot) {
        cli::GenerateOptions options;
        options.kind = ProposalStages::CA;
        options.organizations = 20 * scale;
        options.scientists = 2000 * scale;
        options.stages = 400 * scale;
        options.items = 40;
        options.months = 72;
        slot = std::make_unique<tOpenProposal>(tOpenProposal{cli::GenerateProposal(options), {}});
        slot->Context = ContextFor(slot->Project);
        LinkManagers(slot->Project, slot->Context.ProjectQuarters);
        FillWorkSchedule(slot->Project, slot->Context);
    }
    return *slot;
}

// ---- refilling a grid's table on page entry ---------------------------------------------------------

// Pushes the proposal out of the caches between timed runs.
void EvictCaches(benchmark::State& state) {
    state.PauseTiming();
    static std::vector<char> evict(std::size_t{256} << 20, 1);
    long sum = 0;
    for (std::size_t i = 0; i < evict.size(); i += 64)
        sum += evict[i]++;
    benchmark::DoNotOptimize(sum);
    state.ResumeTiming();
}

void BM_WorkScheduleRefill(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tWorkScheduleTable table(open.Project, open.Context);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Refill());
    state.counters["rows"] = table.RowCount();
}

void BM_WorkScheduleRefillCold(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tWorkScheduleTable table(open.Project, open.Context);
    for (auto _ : state) {
        EvictCaches(state);
        benchmark::DoNotOptimize(table.Refill());
    }
}

// Entering the page re-links the managers before the refill.
void BM_ScientistsRefill(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tScientistsTable table(open.Project, open.Context);
    for (auto _ : state) {
        LinkManagers(open.Project, open.Context.ProjectQuarters);
        benchmark::DoNotOptimize(table.Refill());
    }
    state.counters["rows"] = table.RowCount();
}

void BM_ScientistsRefillCold(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tScientistsTable table(open.Project, open.Context);
    for (auto _ : state) {
        EvictCaches(state);
        LinkManagers(open.Project, open.Context.ProjectQuarters);
        benchmark::DoNotOptimize(table.Refill());
    }
}

void BM_BanksRefill(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tBankGridTables grids(open.Project);
    for (auto _ : state) {
        grids.Refill();
        benchmark::DoNotOptimize(grids.Banks().RowCount());
    }
    state.counters["rows"] = grids.Banks().RowCount() + grids.Unassigned().RowCount();
}

void BM_BanksRefillCold(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tBankGridTables grids(open.Project);
    for (auto _ : state) {
        EvictCaches(state);
        grids.Refill();
        benchmark::DoNotOptimize(grids.Banks().RowCount());
    }
}

// ---- validating one quarter cell --------------------------------------------------------------------

// A substage in the middle of the plan, typed into within its quarters: store, total, stage sums.
void BM_WorkScheduleValidateQuarter(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tWorkScheduleTable table(open.Project, open.Context);
    table.Refill();
    int row = table.RowCount() / 2;
    while (!open.Project.FStages[static_cast<std::size_t>(row)].IsSubstage())
        ++row;
    const int quarter = open.Project.FStages[static_cast<std::size_t>(row)].FBeginQuarter;
    const int column = tWorkScheduleTable::ColQ1 + quarter - 1;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        benchmark::DoNotOptimize(table.SetText(row, column, odd ? "37" : "41"));
    }
}

// A scientist in the middle of the grid: store the days, the cost and the totals.
void BM_ScientistsValidateQuarter(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tScientistsTable table(open.Project, open.Context);
    table.Refill();
    int row = table.RowCount() / 2;
    while (table.IsGroupRow(row))
        ++row;
    const int column = table.ColumnOf(ScientistColumn::Quarter, 7);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        benchmark::DoNotOptimize(table.SetText(row, column, odd ? "12.5" : "20.25"));
    }
}

// The same through the per-quarter grid of the current scientist.
void BM_ScientistQuartersValidate(benchmark::State& state) {
    tOpenProposal& open = Proposal(static_cast<int>(state.range(0)));
    tScientistsTable table(open.Project, open.Context);
    table.Refill();
    int row = table.RowCount() / 2;
    while (table.IsGroupRow(row))
        ++row;
    tScientistQuartersTable quarters(open.Project, open.Context);
    quarters.SetScientist(table.ScientistIdAt(row));
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        benchmark::DoNotOptimize(quarters.SetText(0, 6, odd ? "12.5" : "20.25"));
    }
}

BENCHMARK(BM_WorkScheduleRefill)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScientistsRefill)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BanksRefill)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkScheduleRefillCold)->Arg(1)->Arg(10)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScientistsRefillCold)->Arg(1)->Arg(10)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BanksRefillCold)->Arg(1)->Arg(10)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkScheduleValidateQuarter)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScientistsValidateQuarter)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScientistQuartersValidate)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zova

BENCHMARK_MAIN();
