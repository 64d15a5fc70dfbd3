// Checks and financial summaries of a large proposal: 50 organisations, 2,000 scientists with days in
// every quarter and 5,000 budget items per unit of scale. The data of scale 1 (about 6 MB) stays in
// the processor's caches and that of scale 10 does not, so scale 40 is run too: from 10 to 40 the
// time should grow four times.

#include "model/checks.h"
#include "model/context.h"
#include "model/summaries.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zova;

// Fills every field the benchmarks set on a person. The number n goes into the first last name and
// the e-mail, so each organisation's manager and head have their own strings.
void FillManager(tManager& m, int n) {
    m.FFirstName = {"Ivan", "Іван", "Иван"};
    m.FLastName = {"Petrenko" + std::to_string(n), "Петренко", "Петренко"};
    m.FDegree = "PhD";
    m.FContact.FPhone = {"380", "44", "1234567"};
    m.FContact.FEmail = "pm" + std::to_string(n) + "@institute.kiev.ua";
    m.FAddress.FCountry = 1;
    m.FAddress.FCity = "Kyiv";
}

// Every count grows linearly with scale. Scale 1 gives 50 organisations, 2,000 scientists and
// 5,000 items; scale 10 gives 500, 20,000 and 50,000. Organisation IDs run from 1001, so the IDs
// given to scientists and items below always name an existing organisation.
std::unique_ptr<tZOVAProject> BuildProposal(int scale) {
    const int orgs = 50 * scale;
    const int scientists = 2000 * scale;
    const int items = 5000 * scale;
    auto p = std::make_unique<tZOVAProject>();
    p->FKind = ProposalStages::CA;
    p->FFFGeneral.FDuration = 72;
    p->FFFGeneral.FTitle = {"Large proposal", "", ""};
    // Emptied so that the lists hold only what the loops below add, whatever a new project starts
    // with.
    p->FOrganizations.clear();
    p->FScientists.clear();
    for (int i = 0; i < orgs; ++i) {
        tOrganization& org = p->FOrganizations.emplace_back(1001 + i);
        org.FIsLead = i == 0;
        org.FFullName = {"Institute " + std::to_string(i), "Інститут", "Институт"};
        // Odd organisations get 12.5 and even ones 0, so both the zero and the non-zero overhead
        // cases are summed.
        org.FOverhead = i % 2 ? 12.5 : 0;
        for (int q = 1; q <= kMaxQuarters; ++q)
            org.FOverheadQuarters[static_cast<std::size_t>(q)] = 100 + q;
        FillManager(*org.FManager, i);
        FillManager(org.FHead, i);
        // The manager is shared with the scientist list, so managers count toward the scientist
        // total.
        p->FScientists.push_back(org.FManager);
    }
    // Starts at the current size so that the managers are part of the total. At scale 1 this adds
    // 1,950 scientists to the 50 managers.
    for (int i = static_cast<int>(p->FScientists.size()); i < scientists; ++i) {
        auto s = std::make_shared<tScientist>(5000 + i);
        // Spreads scientists round-robin over the organisations. For example, i = 5050 with 50
        // organisations gives 1001.
        s->FOrganizationID = 1001 + i % orgs;
        s->FFirstName = {"Olena", "Олена", "Елена"};
        s->FLastName = {"Koval", "Коваль", "Коваль"};
        s->FGender = "Female";
        s->FDailyRate = 31.5 + i % 7;
        s->FWeaponCode = i % 5 == 0 ? 12 : 3;
        s->FProjectCodes = {1};
        s->FTaxID = "1234567890";
        s->FBankID = 700;
        for (int q = 1; q <= kMaxQuarters; ++q) {
            // Days fall in 10..29 and each cost is days × rate. For example, i = 50, q = 1 gives
            // 10 + 51 % 20 = 21 days; the rate is 31.5 + 50 % 7 = 32.5, so the cost is 682.5.
            s->FDays[static_cast<std::size_t>(q)] = 10 + (i + q) % 20;
            s->FCosts[static_cast<std::size_t>(q)] = s->FDays[static_cast<std::size_t>(q)] * s->FDailyRate;
        }
        p->FScientists.push_back(std::move(s));
    }
    for (int i = 0; i < items; ++i) {
        tBudget& item = p->FBudgets.emplace_back(p->NextID());
        // 7 shares no factor with 50 or 500, so every organisation receives items. For example, i
        // = 1 gives 1008.
        item.FOrganizationID = 1001 + (i * 7) % orgs;
        item.FBudgetType = static_cast<BudgetTypes>(i % 5);
        item.FTravelType = static_cast<std::uint8_t>(i % 3);
        item.FMaterialType = 1;
        item.FDescription = "Item " + std::to_string(i);
        // Each item has amounts only in every fourth quarter, starting at 1 + i % 4. For example,
        // i = 2 uses quarters 3, 7, 11 and so on, each with 100.25 × 3 = 300.75.
        for (int q = 1 + i % 4; q <= kMaxQuarters; q += 4)
            item.FQuarterAmounts[static_cast<std::size_t>(q)] = 100.25 * (1 + i % 9);
        for (int y = 1; y <= kMaxYears; ++y)
            item.FYearAmounts[static_cast<std::size_t>(y)] = 401 * (1 + i % 9);
    }
    // The single bank's ID 700 matches every scientist's FBankID.
    p->FBanks.emplace_back(700).FName = "Oschadbank";
    return p;
}

void BM_GetQuarterSummaryTotal(benchmark::State& state) {
    // The proposal and its context are built before the loop, so only the summary itself is timed.
    auto p = BuildProposal(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetQuarterSummary(*p, ctx, -1));
}
BENCHMARK(BM_GetQuarterSummaryTotal)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// As the window calls it: once, after other work has moved the proposal out of the processor's
// caches. A buffer larger than any cache is walked between calls, outside the timing.
void BM_GetQuarterSummaryTotalCold(benchmark::State& state) {
    auto p = BuildProposal(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    // 256 << 20 is 268,435,456 bytes, allocated once and reused for every iteration.
    std::vector<char> evict(std::size_t{256} << 20, 1);
    for (auto _ : state) {
        state.PauseTiming();
        long sum = 0;
        // A stride of 64 reads and writes one byte per 64-byte cache line, about 4.2 million
        // accesses per pass.
        for (std::size_t i = 0; i < evict.size(); i += 64)
            sum += evict[i]++;
        // Keeps the sum alive, so the walk cannot be optimised away.
        benchmark::DoNotOptimize(sum);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetQuarterSummary(*p, ctx, -1));
    }
}
BENCHMARK(BM_GetQuarterSummaryTotalCold)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_GetYearSummaryTotal(benchmark::State& state) {
    auto p = BuildProposal(static_cast<int>(state.range(0)));
    const tContext ctx = ContextFor(*p);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetYearSummary(*p, ctx, -1));
}
BENCHMARK(BM_GetYearSummaryTotal)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_Check(benchmark::State& state) {
    auto p = BuildProposal(static_cast<int>(state.range(0)));
    // Not const, because Check fills ctx.ErrorList on each call.
    tContext ctx = ContextFor(*p);
    for (auto _ : state) {
        Check(*p, ctx);
        benchmark::DoNotOptimize(ctx.ErrorList.data());
    }
    // Reports the size of the error list after the last timed call.
    state.counters["entries"] = static_cast<double>(ctx.ErrorList.size());
}
BENCHMARK(BM_Check)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_FillErrorGrid(benchmark::State& state) {
    auto p = BuildProposal(static_cast<int>(state.range(0)));
    tContext ctx = ContextFor(*p);
    for (auto _ : state)
        benchmark::DoNotOptimize(FillErrorGrid(*p, ctx));
}
BENCHMARK(BM_FillErrorGrid)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
