// The Budget page on a generated proposal of 50 organisations, 2,000 scientists and 5,000 budget items
// per unit of scale, six years long: rebuilding the tree with the proposal's summary, listing one
// organisation's items of one type, and one quarter amount typed into the item grid with the summary
// refresh that follows it (the yearly chart of the organisation, which recomputes every summary).
// Scale 10 should take at most twelve times as long as scale 1. The data of scale 1 stays in the
// processor's caches between iterations and that of scale 10 does not, so each operation also runs
// "Cold": as the window meets it, after other work, with the caches emptied before every call.

#include "cli/generate.h"
#include "model/context.h"
#include "pages/budget.h"
#include "pages/budget_chart.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zova;

std::unique_ptr<tZOVAProject> Generated(int scale) {
    cli::GenerateOptions options;
    options.kind = ProposalStages::CA;
    options.organizations = 50 * scale;
    options.scientists = 2000 * scale;
    options.items = 5000 * scale;
    options.stages = 20;
    options.months = 72;
    return std::make_unique<tZOVAProject>(cli::GenerateProposal(options));
}

// Walks a buffer larger than any cache, outside the timing.
class tCacheEvictor {
public:
    void Evict(benchmark::State& state) {
        state.PauseTiming();
        long sum = 0;
        for (std::size_t i = 0; i < FBuffer.size(); i += 64)
            sum += FBuffer[i]++;
        benchmark::DoNotOptimize(sum);
        state.ResumeTiming();
    }

private:
    std::vector<char> FBuffer = std::vector<char>(std::size_t{256} << 20, 1);
};

// The generator gives each organisation items of one or two types; take one that has the type.
int OrganizationWith(const tZOVAProject& p, BudgetTypes type) {
    for (std::size_t i = p.FBudgets.size() / 2; i < p.FBudgets.size(); ++i)
        if (p.FBudgets[i].FBudgetType == type)
            return p.FBudgets[i].FOrganizationID;
    return -1;
}

template <bool Cold> void BM_EnterBudgetPage(benchmark::State& state) {
    auto p = Generated(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    tCacheEvictor evictor;
    for (auto _ : state) {
        if (Cold)
            evictor.Evict(state);
        rBudgetPage page = EnterBudgetPage(*p, ctx);
        benchmark::DoNotOptimize(page.Tree.Rows.data());
    }
    state.counters["rows"] = static_cast<double>(FillBudgetTree(*p).Rows.size());
}
BENCHMARK(BM_EnterBudgetPage<false>)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterBudgetPage<true>)
    ->Name("BM_EnterBudgetPageCold")
    ->Iterations(30)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

// The two parts of entering the page.
void BM_FillBudgetTree(benchmark::State& state) {
    auto p = Generated(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rBudgetTree tree = FillBudgetTree(*p);
        benchmark::DoNotOptimize(tree.Rows.data());
    }
}
BENCHMARK(BM_FillBudgetTree)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_ProposalSummary(benchmark::State& state) {
    auto p = Generated(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    for (auto _ : state) {
        auto table = ShowSummary(*p, ctx, -1);
        benchmark::DoNotOptimize(table->Rows().data());
    }
}
BENCHMARK(BM_ProposalSummary)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

template <bool Cold> void BM_ListBudgetItems(benchmark::State& state) {
    auto p = Generated(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    const int org = OrganizationWith(*p, BudgetTypes::btEquipment);
    int listed = 0;
    tCacheEvictor evictor;
    for (auto _ : state) {
        if (Cold)
            evictor.Evict(state);
        auto table = ListBudgetItems(*p, ctx, org, "Equipment", true);
        listed = table->RowCount();
        benchmark::DoNotOptimize(table->Text(0, BudgetItemColumn::Total));
    }
    state.counters["listed"] = listed;
}
BENCHMARK(BM_ListBudgetItems<false>)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListBudgetItems<true>)
    ->Name("BM_ListBudgetItemsCold")
    ->Iterations(30)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

template <bool Cold> void BM_QuarterAmountEditWithSummaryRefresh(benchmark::State& state) {
    auto p = Generated(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    const int org = OrganizationWith(*p, BudgetTypes::btMaterials);
    auto table = ListBudgetItems(*p, ctx, org, "Materials", true);
    if (table->RowCount() == 0) {
        state.SkipWithError("the organisation has no materials");
        return;
    }
    const int column = BudgetItemColumn::Q1 + 2;
    int n = 0;
    tCacheEvictor evictor;
    for (auto _ : state) {
        if (Cold)
            evictor.Evict(state);
        const rCellEdit edit = table->SetText(0, column, std::to_string(1000 + n++ % 2));
        benchmark::DoNotOptimize(edit.Changed);
        rBudgetYearChart chart = BudgetYearChart(*p, ctx, org);
        benchmark::DoNotOptimize(chart.Totals.data());
    }
}
BENCHMARK(BM_QuarterAmountEditWithSummaryRefresh<false>)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuarterAmountEditWithSummaryRefresh<true>)
    ->Name("BM_QuarterAmountEditWithSummaryRefreshCold")
    ->Iterations(30)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
