// Saving and loading a large proposal in memory: throughput, growth with ten times the data, and
// the memory a loaded proposal takes against its file size.

#include "model/file_format.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <string>

namespace zova {
namespace {

// The number n is appended to every name in all three languages, so no two people share a name
// string.
void FillPerson(tPerson& p, int n) {
    const std::string tag = std::to_string(n);
    p.FFirstName = {"Olena" + tag, "Олена" + tag, "Елена" + tag};
    p.FMiddleName = {"Petrivna", "Петрівна", "Петровна"};
    p.FLastName = {"Kovalenko" + tag, "Коваленко" + tag, "Коваленко" + tag};
    p.FGender = "Female";
    p.FPosition = "Senior researcher";
}

void FillAddress(tAddress& a, int n) {
    // Gives a five-character code. For example, n = 12345 gives 12345 % 9000 = 3345, then 4345, so
    // "04345".
    a.FZipCode = "0" + std::to_string(1000 + n % 9000);
    a.FCountry = 1;
    a.FProvince = "Київська область";
    a.FCity = "Київ";
    a.FStreet = "вулиця Володимирська, " + std::to_string(n % 200);
}

void FillContact(tContact& c, int n) {
    c.FPhone = {"380", "44", "234-56-" + std::to_string(n % 100)};
    c.FFax = {"380", "44", "234-57-" + std::to_string(n % 100)};
    c.FEmail = "person" + std::to_string(n) + "@institute.example.org";
}

// 50 organisations, 2,000 scientists, 5,000 budget items, 400 stages, banks and collaborators,
// all times `scale`; 24 quarters in use.
tZOVAProject MakeLargeProposal(int scale) {
    tZOVAProject p;
    p.FKind = ProposalStages::CA;
    p.FFFGeneral.FDuration = 72;
    p.FFFGeneral.FTitle = {"Advanced materials for energy storage",
                           "Сучасні матеріали для накопичення енергії",
                           "Современные материалы для накопления энергии"};
    p.FFFGeneral.FSummary = {std::string(2000, 's'), "Анотація проєкту\n" + std::string(1000, 'a'),
                             "Аннотация проекта\n" + std::string(1000, 'a')};
    // Emptied so that only the generated organisations and scientists are saved.
    p.FOrganizations.clear();
    p.FScientists.clear();
    const int organizations = 50 * scale;
    for (int i = 0; i < organizations; ++i) {
        tOrganization& org = p.FOrganizations.emplace_back(1001 + i);
        org.FIsLead = i == 0;
        org.FFullName = {"Institute of Physics " + std::to_string(i), "Інститут фізики " + std::to_string(i),
                         "Институт физики " + std::to_string(i)};
        org.FShortName = {"IP", "ІФ", "ИФ"};
        org.FJurisdictions[1] = {"Національна академія наук України"};
        org.FOverhead = 15;
        for (int q = 1; q <= kMaxQuarters; ++q)
            org.FOverheadQuarters[static_cast<std::size_t>(q)] = 1234.56 + q;
        FillPerson(org.FHead, i);
        FillContact(org.FHead.FContact, i);
        FillAddress(org.FHead.FAddress, i);
        // The manager uses i + 1, so within one organisation the head and the manager have
        // different strings.
        FillPerson(*org.FManager, i + 1);
        FillContact(org.FManager->FContact, i + 1);
        FillAddress(org.FManager->FAddress, i + 1);
        // Managers are shared into the scientist list on top of the 2,000 × scale added below.
        // Scale 1 therefore holds 2,050 scientists.
        p.FScientists.push_back(org.FManager);
    }
    for (int i = 0; i < 20 * scale; ++i) {
        tCollaborator& c = p.FCollaborators.emplace_back(2000 + i);
        FillPerson(c, i);
        FillContact(c.FContact, i);
        FillAddress(c.FAddress, i);
        c.FCountry = "Germany";
        c.FOrganization = "Partner University " + std::to_string(i);
    }
    // Bank IDs run from 3000 + 0 to 3000 + 100 × scale − 1. This is the same range the scientists'
    // FBankID takes modulo below, so every scientist names an existing bank.
    for (int i = 0; i < 100 * scale; ++i) {
        tBank& b = p.FBanks.emplace_back(3000 + i);
        b.FName = "Банк " + std::to_string(i);
        b.FShortName = "B" + std::to_string(i);
        b.FMFOCode = "300" + std::to_string(i);
        FillAddress(b.FAddress, i);
        FillContact(b.FContact, i);
    }
    for (int i = 0; i < 400 * scale; ++i) {
        tStage& s = p.FStages.emplace_back(10000 + i);
        // Stages come in groups of four. The first of each group has no parent (-1); the other
        // three point to it. For example, i = 6 gives parent 10004 and number "2.2".
        s.FParentID = i % 4 == 0 ? -1 : 10000 + i - i % 4;
        s.FNumber = std::to_string(i / 4 + 1) + "." + std::to_string(i % 4);
        s.FName = {"Synthesis and characterisation", "Синтез і характеризація", "Синтез и характеризация"};
        s.FMilestones = {"Report", "Звіт", "Отчет"};
        s.FOrganizationID = 1001 + i % organizations;
        s.FBeginQuarter = 1;
        s.FEndQuarter = 24;
        for (int q = 1; q <= kMaxQuarters; ++q)
            s.FDays[static_cast<std::size_t>(q)] = 10 + q;
    }
    for (int i = 0; i < 2000 * scale; ++i) {
        auto s = std::make_shared<tScientist>(130140 + i);
        FillPerson(*s, i);
        s->FOrganizationID = 1001 + i % organizations;
        s->FDegree = "Candidate of Sciences";
        // Days stay in 1..28 so that every month gives a valid date.
        s->FBirthDate = {1960 + i % 40, 1 + i % 12, 1 + i % 28};
        s->FDailyRate = 40.5 + i % 30;
        s->FWeaponCode = i % 13;
        s->FProjectCodes = {1, 4};
        s->FPassport.FNumber = "СН" + std::to_string(100000 + i);
        s->FIntPassport.FNumber = "EK" + std::to_string(100000 + i);
        s->FTaxID = std::to_string(2000000000 + i);
        s->FBankAccount = "2620" + std::to_string(i);
        s->FBankID = 3000 + i % (100 * scale);
        for (int q = 1; q <= kMaxQuarters; ++q) {
            const auto k = static_cast<std::size_t>(q);
            // The half day makes every value fractional: 10.5..29.5.
            s->FDays[k] = 10 + (i + q) % 20 + 0.5;
            s->FCosts[k] = s->FDays[k] * s->FDailyRate;
        }
        p.FScientists.push_back(std::move(s));
    }
    constexpr BudgetTypes kTypes[] = {BudgetTypes::btEquipment, BudgetTypes::btMaterials,
                                      BudgetTypes::btSubcontracts, BudgetTypes::btOtherDirectCosts,
                                      BudgetTypes::btTravel};
    for (int i = 0; i < 5000 * scale; ++i) {
        tBudget& b = p.FBudgets.emplace_back(200000 + i);
        b.FOrganizationID = 1001 + i % organizations;
        b.FBudgetType = kTypes[i % 5];
        b.FDescription = "Опис статті витрат " + std::to_string(i);
        b.FAnticipatedUse = "Measurements";
        b.FUnitPrice = 125.75;
        for (int q = 1; q <= kMaxQuarters; ++q) {
            const auto k = static_cast<std::size_t>(q);
            // Only quarters where (i + q) is divisible by 3 get amounts, a third of all quarters.
            // For example, i = 0 uses quarters 3, 6, 9 and so on.
            if ((i + q) % 3 == 0) {
                b.FQuarterQuantities[k] = 2;
                b.FQuarterAmounts[k] = 251.5;
            }
        }
        b.FTravelCountry = "Poland";
        b.FTravelCity = "Warsaw";
        b.FPersons = 2;
    }
    p.FAgreementAmounts = {0, 1, 1};
    return p;
}

// Generates and saves each scale once for the process. Later calls, including those from other
// load benchmarks, return the same string. The reference stays valid because std::map never moves
// its elements on insert.
const std::string& SavedBytes(int scale) {
    static std::map<int, std::string> cache;
    auto it = cache.find(scale);
    if (it == cache.end()) {
        tZOVAProject p = MakeLargeProposal(scale);
        it = cache.emplace(scale, SaveProposalToBytes(p, kDefaultFileKey, false)).first;
    }
    return it->second;
}

void BM_SaveToBytes(benchmark::State& state) {
    // Built before the loop, so only the saving is timed.
    tZOVAProject p = MakeLargeProposal(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = SaveProposalToBytes(p, kDefaultFileKey, false);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // Reports throughput as the size of the saved file times the number of saves.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void BM_LoadFromBytes(benchmark::State& state) {
    const std::string& bytes = SavedBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Declared inside the loop, so the destruction of each loaded proposal is timed as well,
        // unlike in BM_ReadOnly.
        tZOVAProject p;
        LoadProposalFromBytes(bytes, kDefaultFileKey, p);
        benchmark::DoNotOptimize(p.FScientists.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

// The read alone: releasing the previous proposal is left out of the timing (at ten times the data
// the allocator's consolidation of ~190k freed strings costs more than proportionally).
void BM_ReadOnly(benchmark::State& state) {
    const std::string& bytes = SavedBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Held on the heap so that it can be released while the timing is paused.
        auto p = std::make_unique<tZOVAProject>();
        LoadProposalFromBytes(bytes, kDefaultFileKey, *p);
        benchmark::DoNotOptimize(p->FScientists.data());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Heap bytes in use now.
double HeapInUse() {
    const auto info = mallinfo2();
    // mallinfo2 is glibc's allocator statistics call, and the sum is reported in bytes.
    return static_cast<double>(info.uordblks + info.hblkhd); // small blocks and mapped large ones
}

// What a loaded proposal holds in memory against the size of its file.
void BM_LoadedMemory(benchmark::State& state) {
    const std::string& bytes = SavedBytes(static_cast<int>(state.range(0)));
    double ratio = 0;
    for (auto _ : state) {
        const double before = HeapInUse();
        auto p = std::make_unique<tZOVAProject>();
        LoadProposalFromBytes(bytes, kDefaultFileKey, *p);
        // The heap's growth during the load, divided by the file size. For example, a 60 MB growth
        // for a 6 MB file gives 10.
        ratio = (HeapInUse() - before) / static_cast<double>(bytes.size());
        benchmark::DoNotOptimize(p.get());
    }
    state.counters["memory_per_file_byte"] = ratio;
}

BENCHMARK(BM_SaveToBytes)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromBytes)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
// A single iteration: the counter comes from one load measured against the heap as it stood before
// it.
BENCHMARK(BM_LoadedMemory)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zova

BENCHMARK_MAIN();
