/*
 * Tests GenerateProposal, which builds a tZOVAProject in memory from GenerateOptions without
 * touching files. The cases check the requested counts for every kind, that the result hangs
 * together the way a proposal read from a file does (unique identifiers, references that resolve,
 * quarter totals, the equipment price rule, stage nesting), and that one seed always gives the
 * same proposal while another seed gives a different one.
 */
#include "cli/generate.h"
#include "cli/json_model.h"
#include "model/numbers.h"
#include "pages/codes_outside_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace zova::cli {
namespace {

// Fills the counts of GenerateOptions; months defaults to 36 and the seed keeps its default.
GenerateOptions Options(ProposalStages kind, int orgs, int scientists, int items, int stages,
                        int months = 36) {
    GenerateOptions o;
    o.kind = kind;
    o.organizations = orgs;
    o.scientists = scientists;
    o.items = items;
    o.stages = stages;
    o.months = months;
    return o;
}

TEST(Generate, GivesTheRequestedCountsForEveryKind) {
    struct Case {
        ProposalStages kind;
        int orgs, scientists, items, stages;
    } cases[] = {
        {ProposalStages::SF, 1, 0, 0, 0},   {ProposalStages::FF, 3, 20, 40, 6},
        {ProposalStages::CA, 2, 1, 1, 1},   {ProposalStages::PP, 4, 3, 10, 5},
        {ProposalStages::PA, 5, 30, 25, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)));
        tZOVAProject p = GenerateProposal(Options(c.kind, c.orgs, c.scientists, c.items, c.stages));
        EXPECT_EQ(p.FKind, c.kind);
        EXPECT_EQ(p.FOrganizations.size(), static_cast<std::size_t>(c.orgs));
        EXPECT_EQ(p.FScientists.size(), static_cast<std::size_t>(c.scientists));
        EXPECT_EQ(p.FBudgets.size(), static_cast<std::size_t>(c.items));
        EXPECT_EQ(p.FStages.size(), static_cast<std::size_t>(c.stages));
        // Only CA and PA have banks, one per organisation.
        bool agreement = c.kind == ProposalStages::CA || c.kind == ProposalStages::PA;
        EXPECT_EQ(p.FBanks.size(), agreement ? p.FOrganizations.size() : 0u);
        int leads = 0;
        for (const auto& org : p.FOrganizations)
            leads += org.FIsLead;
        EXPECT_EQ(leads, 1);
        // Every code is one its list offers: the generated proposal reads as one a user could make.
        EXPECT_EQ(CodesOutsideTables(p), std::vector<std::string>{});
    }
}

// The values are those a file read back would hold, so the proposal behaves like a real one.
TEST(Generate, IsConsistentTheWayAReadProposalIs) {
    // 48 months make 16 quarters, the number the checks below expect filled.
    tZOVAProject p = GenerateProposal(Options(ProposalStages::PA, 3, 25, 30, 10, 48));
    const int quarters = 16;

    // The set only grows for new values, so its size equals the sum of the list sizes only if no
    // identifier repeats across the four lists; the largest must equal FLastID.
    std::set<int> ids;
    for (const auto& c : p.FCollaborators)
        ids.insert(c.FID);
    for (const auto& s : p.FStages)
        ids.insert(s.FID);
    for (const auto& b : p.FBudgets)
        ids.insert(b.FID);
    for (const auto& b : p.FBanks)
        ids.insert(b.FID);
    EXPECT_EQ(ids.size(), p.FCollaborators.size() + p.FStages.size() + p.FBudgets.size() + p.FBanks.size());
    EXPECT_EQ(*ids.rbegin(), p.FLastID);

    for (const auto& s : p.FScientists) {
        // A scientist whose FID is also an organisation's identifier is taken as a manager; any
        // other must have FID of at least 130140.
        bool manager = p.FindOrganization(s->FID) != nullptr;
        EXPECT_TRUE(manager || s->FID >= 130140);
        EXPECT_NE(p.FindOrganization(s->FOrganizationID), nullptr);
        EXPECT_NE(p.FindBank(s->FBankID), nullptr);
        double days = 0, costs = 0;
        // Quarters run from 1 to kMaxQuarters, with index 0 holding the total; days must be
        // positive in exactly the first 16.
        for (int q = 1; q <= kMaxQuarters; ++q) {
            double d = s->FDays[static_cast<std::size_t>(q)];
            EXPECT_EQ(d > 0, q <= quarters) << "quarter " << q;
            // Exact equality: each quarter's cost must be the days times the daily rate rounded to
            // cents.
            EXPECT_EQ(s->FCosts[static_cast<std::size_t>(q)], RoundToCents(d * s->FDailyRate));
            days += d;
            costs += s->FCosts[static_cast<std::size_t>(q)];
        }
        // Totals are compared exactly, so they must be the sums of the quarter values added from
        // quarter 1 upward.
        EXPECT_EQ(s->FDays[0], days);
        EXPECT_EQ(s->FCosts[0], costs);
    }
    for (const auto& org : p.FOrganizations) // managers shared with the scientist list
        EXPECT_EQ(org.FManager.use_count(), 2);

    std::set<int> travelTypes, materialTypes, equipmentTypes;
    for (const auto& b : p.FBudgets) {
        EXPECT_NE(b.FBudgetType, BudgetTypes::btSubcontracts);
        EXPECT_GT(b.FQuantity, 0);
        double total = 0;
        for (int q = 1; q <= kMaxQuarters; ++q)
            total += b.FQuarterAmounts[static_cast<std::size_t>(q)];
        // Index 0 must equal the exact sum of quarters 1 to kMaxQuarters, and that sum must be
        // positive.
        EXPECT_EQ(b.FQuarterAmounts[0], total);
        EXPECT_GT(total, 0);
        if (b.FBudgetType == BudgetTypes::btTravel)
            travelTypes.insert(b.FTravelType);
        if (b.FBudgetType == BudgetTypes::btMaterials)
            materialTypes.insert(b.FMaterialType);
        if (b.FBudgetType == BudgetTypes::btEquipment) {
            equipmentTypes.insert(static_cast<int>(b.FEquipmentType));
            if (b.FEquipmentType != EquipmentTypes::Leased) { // the reader's rule: 2500 and up is capital
                EXPECT_EQ(b.FEquipmentType == EquipmentTypes::Capital, b.FUnitPrice >= 2500) << b.FUnitPrice;
            }
        }
    }
    // All three travel types and all three equipment types appear; materials use at least two
    // types and never 0.
    EXPECT_EQ(travelTypes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(equipmentTypes, (std::set<int>{0, 1, 2}));
    EXPECT_GE(materialTypes.size(), 2u);
    EXPECT_EQ(materialTypes.count(0), 0u);

    for (const auto& s : p.FStages) {
        EXPECT_GE(s.FBeginQuarter, 1);
        EXPECT_LE(s.FEndQuarter, quarters);
        EXPECT_LE(s.FBeginQuarter, s.FEndQuarter);
        // A substage must point at a stage that is not itself a substage.
        if (s.IsSubstage()) {
            bool parentFound = false;
            for (const auto& parent : p.FStages)
                parentFound = parentFound || (parent.FID == s.FParentID && !parent.IsSubstage());
            EXPECT_TRUE(parentFound) << s.FNumber;
        }
    }
    // The first two title languages must differ.
    EXPECT_NE(p.FFFGeneral.FTitle[1], p.FFFGeneral.FTitle[0]);
    EXPECT_NE(p.FOrganizations[0].FManager->FLastName[2].find("\xD0"), std::string::npos); // Cyrillic
}

TEST(Generate, IsDeterministic) {
    GenerateOptions o = Options(ProposalStages::PP, 2, 7, 9, 4);
    // Two runs with the same options serialise to the same JSON, and changing only the seed
    // changes it.
    EXPECT_EQ(ProjectToJson(GenerateProposal(o)), ProjectToJson(GenerateProposal(o)));
    GenerateOptions other = o;
    other.seed = 1;
    EXPECT_NE(ProjectToJson(GenerateProposal(o)), ProjectToJson(GenerateProposal(other)));
}

} // namespace
} // namespace zova::cli
