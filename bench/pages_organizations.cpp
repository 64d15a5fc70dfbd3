// The Organizations page on a large proposal: 50 organisations and 2,000 scientists per unit of scale.
// Filling the grid (every cell read, as a view does) and loading one organisation's details must each
// fit in one frame (16 ms); adding and removing an organisation and a lead change grow linearly with
// the proposal. The scientists of scale 1 stay in the processor's caches and those of scale 4 do not,
// so scale 16 is run too: from 4 to 16 the time should grow four times.

#include "cli/generate.h"
#include "pages/organizations.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zova;

std::unique_ptr<tZOVAProject> Proposal(int scale) {
    cli::GenerateOptions options;
    options.kind = ProposalStages::FF;
    options.organizations = 50 * scale;
    options.scientists = 2000 * scale;
    options.items = 200 * scale;
    options.stages = 60 * scale;
    options.months = 72;
    return std::make_unique<tZOVAProject>(cli::GenerateProposal(options));
}

void BM_FillOrganizationsGrid(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    tOrganizationsGrid grid(*p, ctx);
    for (auto _ : state) {
        grid.Fill();
        std::size_t characters = 0;
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int column = 0; column < grid.ColumnCount(); ++column)
                characters += grid.Text(row, column).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows"] = grid.RowCount();
}
BENCHMARK(BM_FillOrganizationsGrid)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_LoadOrganizationDetails(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    // The last organisation: the lookup walks the whole list.
    const int id = p->FOrganizations.back().FID;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadOrganizationDetails(*p, id));
}
BENCHMARK(BM_LoadOrganizationDetails)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_AddAndRemoveOrganization(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const rAddedOrganization added = AddOrganization(*p);
        benchmark::DoNotOptimize(RemoveOrganization(*p, added.ID));
    }
}
BENCHMARK(BM_AddAndRemoveOrganization)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_LeadChange(benchmark::State& state) {
    auto p = Proposal(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    for (auto _ : state) {
        // The last organisation moves to the top and everything is renumbered twice.
        benchmark::DoNotOptimize(SetLead(*p, ctx, p->FOrganizations.back().FID, true));
    }
}
BENCHMARK(BM_LeadChange)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
