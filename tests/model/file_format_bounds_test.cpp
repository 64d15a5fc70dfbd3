// Figures at the edge of what a proposal holds: whatever the writer accepts reads back, and what
// lies beyond the bound is refused on both sides with a message that names it.

#include "file_format_fixtures.h"
#include "file_format_layouts.h"

#include "model/figure_bound.h"
#include "model/file_format.h"
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zova {
namespace {

// A named accessor that returns a reference into a project, so one entry writes the figure before
// saving and reads it after loading.
struct rFigure {
    std::string name;
    std::function<double&(tZOVAProject&)> at;
};

// Every figure the file stores for the kind as typed (sums the reader recomputes are left out).
std::vector<rFigure> StoredFigures(ProposalStages kind) {
    std::vector<rFigure> out;
    auto add = [&](std::string name, std::function<double&(tZOVAProject&)> at) {
        out.push_back({std::move(name), std::move(at)});
    };
    // Adds one entry per quarter, 1 to kMaxQuarters, named like "x[1]", because quarter values are
    // indexed from 1.
    auto quarters = [&](const std::string& name, std::function<QuarterValues&(tZOVAProject&)> of) {
        for (std::size_t q = 1; q <= kMaxQuarters; ++q)
            add(name + "[" + std::to_string(q) + "]",
                [of, q](tZOVAProject& p) -> double& { return of(p)[q]; });
    };
    add("FOverhead", [](tZOVAProject& p) -> double& { return p.FOverhead; });
    // The accessors index fixed elements (organization 0, scientist 0, budget 1), so they only
    // work on projects that hold them, as the test's MakeRichProposal projects do.
    add("org.FOverhead", [](tZOVAProject& p) -> double& { return p.FOrganizations[0].FOverhead; });
    quarters("org.FOverheadQuarters",
             [](tZOVAProject& p) -> QuarterValues& { return p.FOrganizations[0].FOverheadQuarters; });
    add("scientist.FDailyRate", [](tZOVAProject& p) -> double& { return p.FScientists[0]->FDailyRate; });
    quarters("scientist.FDays", [](tZOVAProject& p) -> QuarterValues& { return p.FScientists[0]->FDays; });
    quarters("scientist.FCosts", [](tZOVAProject& p) -> QuarterValues& { return p.FScientists[0]->FCosts; });
    quarters("budget.FQuarterAmounts",
             [](tZOVAProject& p) -> QuarterValues& { return p.FBudgets[1].FQuarterAmounts; });
    quarters("budget.FQuarterQuantities",
             [](tZOVAProject& p) -> QuarterValues& { return p.FBudgets[1].FQuarterQuantities; });
    add("budget.FUnitPrice", [](tZOVAProject& p) -> double& { return p.FBudgets[1].FUnitPrice; });
    // For PP the fee rate is reached through the member list below, and adding it here would write
    // it twice.
    if (kind != ProposalStages::PP) // PP: one of the five-pages budget's figures below
        add("FFeeRate", [](tZOVAProject& p) -> double& { return p.FPPGeneral.FBudget.FFeeRate; });
    if (kind == ProposalStages::CA || kind == ProposalStages::PA)
        for (std::size_t i = 0; i < 3; ++i)
            add("FAgreementAmounts[" + std::to_string(i) + "]",
                [i](tZOVAProject& p) -> double& { return p.FAgreementAmounts[i]; });
    if (kind == ProposalStages::PP) {
        add("FTotalDays", [](tZOVAProject& p) -> double& { return p.FPPGeneral.FTotalDays; });
        // Every member gets the same two names, so a failure message tells them apart only by the
        // value shown.
        for (auto member : {&TPPBudget::FPayments, &TPPBudget::FEquipment, &TPPBudget::FMaterials,
                            &TPPBudget::FOtherDirectCosts, &TPPBudget::FTravel, &TPPBudget::FOverheadAmount,
                            &TPPBudget::FEstimatedCosts, &TPPBudget::FFeeRate, &TPPBudget::FTotalCost,
                            &TPPBudget::FSpare1, &TPPBudget::FSpare2}) {
            add("FPPBudget", [member](tZOVAProject& p) -> double& { return p.FPPGeneral.FBudget.*member; });
            add("org.FPPBudget",
                [member](tZOVAProject& p) -> double& { return p.FOrganizations[0].FPPBudget.*member; });
        }
    }
    return out;
}

// What the file keeps of x: its 15-digit general form.
double Stored(double x) {
    // Formats and parses the figure, giving the value a reader must produce; 0.1 + 0.2, which is
    // 0.30000000000000004 in full, comes back as 0.3.
    return ParseNumber(FormatNumber(x)).value();
}

// Writes a value into every stored figure of a PP and a PA proposal, saves, loads, and expects
// each figure back exactly as its 15-digit text gives it.
TEST(FigureBound, RandomFiguresOfEveryFieldReadBack) {
    // A fixed seed, so a failing round draws the same figures again.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // A mantissa in [1, 10) times 10 to a power in [-12, 14] spreads figures from about 1e-12 to
    // just under 1e15, some of them past the bound and clamped below.
    std::uniform_int_distribution<int> exponent(-12, 14);
    // Hand-picked values: the bound on both sides, a subnormal, the smallest normal double, and
    // texts longer than 15 digits that must be rounded on the way out.
    const double edges[] = {kMaxFigure,
                            -kMaxFigure,
                            999'999'999'999.99,
                            0.1 + 0.2,
                            1e-300,
                            5e-324,
                            std::numeric_limits<double>::min(),
                            123456.789012345,
                            -0.000123456789012345};
    for (ProposalStages kind : {ProposalStages::PP, ProposalStages::PA}) {
        const std::vector<rFigure> figures = StoredFigures(kind);
        for (int round = 0; round < 40; ++round) {
            tZOVAProject p = fftest::MakeRichProposal(kind);
            std::vector<double> values;
            for (std::size_t i = 0; i < figures.size(); ++i) {
                // Rounds 0 and 1 cycle through the edges, shifted by the round so each figure
                // meets a different edge: figure 0 gets kMaxFigure in round 0 and -kMaxFigure in
                // round 1.
                double x = round < 2 ? edges[(i + static_cast<std::size_t>(round)) % std::size(edges)]
                                     : mantissa(random) * std::pow(10.0, exponent(random));
                // The sign flips for edges too, so -kMaxFigure can turn positive.
                if (random() % 2)
                    x = -x;
                // Past the bound, the figure is set to the bound with its own sign, keeping every
                // written figure one the writer must accept.
                if (!WithinFigureBound(x))
                    x = std::copysign(kMaxFigure, x);
                // Four quarters make a year, whose sum is stored too.
                if (figures[i].name.find("Quarter") != std::string::npos)
                    x /= 4;
                // Kept apart from the project, since the comparison needs the value as written,
                // not as read.
                values.push_back(x);
                figures[i].at(p) = x;
            }
            std::string bytes;
            ASSERT_NO_THROW(bytes = SaveProposalToBytes(p, "ZOVA", false)) << "round " << round;
            tZOVAProject back;
            try {
                // Caught here so that the reader's detail appears in the failure.
                LoadProposalFromBytes(bytes, "ZOVA", back);
            } catch (const ReadError& e) {
                FAIL() << "round " << round << ": " << e.detail();
            }
            // Exact equality: the expected value is the figure after its own text round trip, not
            // the figure itself.
            for (std::size_t i = 0; i < figures.size(); ++i)
                EXPECT_EQ(figures[i].at(back), Stored(values[i]))
                    << figures[i].name << " of " << FormatNumber(values[i]) << ", round " << round;
        }
    }
}

// Each quarter is planted at 0.9 times the bound, so their year sums to 3.6 times it, and the
// reader must refuse the file.
TEST(FigureBound, QuartersWhoseYearSumIsBeyondTheBoundAreRefused) {
    // Each quarter within the bound, their year beyond it: the file could not be saved again.
    tZOVAProject p = fftest::MakeRichProposal(ProposalStages::PA);
    for (int q = 1; q <= 4; ++q)
        p.FBudgets[1].FQuarterAmounts[static_cast<std::size_t>(q)] = 7654.25 + q;
    fftest::RecordFile file = fftest::DecodeRecords(SaveProposalToBytes(p, "ZOVA", false), "ZOVA");
    // Four distinct quarter texts, 7655.25 to 7658.25, so each replacement finds its own record.
    for (int q = 1; q <= 4; ++q)
        ASSERT_TRUE(file.Replace(FormatNumber(7654.25 + q), FormatNumber(kMaxFigure * 0.9)));
    tZOVAProject back;
    try {
        LoadProposalFromBytes(file.Encode("ZOVA"), "ZOVA", back);
        // Reached only if the load did not throw.
        ADD_FAILURE() << "read";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.kind(), ReadErrorKind::BadValue);
        EXPECT_NE(e.detail().find("FQuarterAmounts: the quarters of year 1"), std::string::npos)
            << e.detail();
    }
}

TEST(FigureBound, FiguresBeyondTheBoundAreRefusedByWriterAndReader) {
    const double beyond[] = {std::numeric_limits<double>::max(), -1e308, kMaxFigure * 1.5, 1e16};
    for (double x : beyond) {
        SCOPED_TRACE(FormatNumber(x));
        tZOVAProject p = fftest::MakeRichProposal(ProposalStages::PA);
        // Quarter 2 is set alone, so the writer must catch the single figure.
        p.FBudgets[1].FQuarterAmounts[2] = x;
        try {
            SaveProposalToBytes(p, "ZOVA", false);
            ADD_FAILURE() << "written";
        } catch (const WriteError& e) {
            EXPECT_EQ(e.kind(), WriteErrorKind::TooLarge);
        }

        // A file from elsewhere that carries it in place of a quarter amount.
        p.FBudgets[1].FQuarterAmounts[2] = 7654.25;
        // A valid file is written with a known amount, and the figure beyond the bound is then
        // planted as raw record text, reaching the reader past the writer's check.
        fftest::RecordFile file = fftest::DecodeRecords(SaveProposalToBytes(p, "ZOVA", false), "ZOVA");
        // The search needs the exact record text "7654.25" and takes the first record that matches
        // it.
        auto planted = std::find(file.records.begin(), file.records.end(), "7654.25");
        ASSERT_NE(planted, file.records.end());
        *planted = FormatNumber(x);
        tZOVAProject back;
        try {
            LoadProposalFromBytes(file.Encode("ZOVA"), "ZOVA", back);
            ADD_FAILURE() << "read";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.kind(), ReadErrorKind::BadValue);
            EXPECT_NE(e.detail().find("FQuarterAmounts"), std::string::npos) << e.detail();
        }
    }
}

} // namespace
} // namespace zova
