// zovaps-cli's JSON form of a large proposal (50 organisations, 2,000 scientists, 5,000 budget items
// and 400 stages, 24 quarters): generating it, writing its JSON (about 6 MB) and building it back.
// Each should take well under a second; all three are linear in the size of the proposal.

#include "cli/generate.h"
#include "cli/json_model.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace {

using namespace zova;
using namespace zova::cli;

GenerateOptions Large() {
    GenerateOptions o;
    o.kind = ProposalStages::CA;
    o.organizations = 50;
    o.scientists = 2000;
    o.items = 5000;
    o.stages = 400;
    o.months = 72;
    return o;
}

// Counts what it is given and keeps nothing, so that only the JSON writing is measured.
class CountingBuffer : public std::streambuf {
public:
    std::size_t count = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++count;
        return c;
    }
};

void BM_Generate(benchmark::State& state) {
    const GenerateOptions options = Large();
    for (auto _ : state) {
        tZOVAProject p = GenerateProposal(options);
        benchmark::DoNotOptimize(p.FBudgets.data());
    }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond);

void BM_WriteJson(benchmark::State& state) {
    const tZOVAProject p = GenerateProposal(Large());
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        WriteProjectJson(p, out);
        bytes = buffer.count;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond);

void BM_ProjectFromJson(benchmark::State& state) {
    const std::string json = ProjectToJson(GenerateProposal(Large()));
    for (auto _ : state) {
        tZOVAProject p = ProjectFromJson(json);
        benchmark::DoNotOptimize(p.FScientists.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ProjectFromJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
