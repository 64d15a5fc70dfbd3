#include "pages/organizations.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// Two organisations whose identifiers collide with the new numbering: 1002 and 1001 in that order.
tZOVAProject SwappedIdentifiers() {
    tZOVAProject p;
    p.FOrganizations.clear();
    p.FScientists.clear();
    for (int id : {1002, 1001}) {
        tOrganization& org = p.FOrganizations.emplace_back(id);
        p.FScientists.push_back(org.FManager);
        auto member = std::make_shared<tScientist>(id * 10);
        member->FOrganizationID = id;
        p.FScientists.push_back(member);
        tBudget& item = p.FBudgets.emplace_back(id * 100);
        item.FOrganizationID = id;
        tStage& stage = p.FStages.emplace_back(id * 1000);
        stage.FOrganizationID = id;
    }
    tStage& unassigned = p.FStages.emplace_back(7);
    unassigned.FOrganizationID = -1;
    return p;
}

TEST(RenumberOrganizations, TwoPassesNumberInListOrderAndEveryReferenceFollows) {
    tZOVAProject p = SwappedIdentifiers();
    RenumberOrganizations(p, 2001);
    RenumberOrganizations(p, 1001);

    ASSERT_EQ(p.FOrganizations.size(), 2u);
    EXPECT_EQ(p.FOrganizations[0].FID, 1001);
    EXPECT_EQ(p.FOrganizations[1].FID, 1002);
    // The first organisation was 1002: its manager, member, item and stage now say 1001.
    EXPECT_EQ(p.FScientists[0]->FID, 1001);
    EXPECT_EQ(p.FScientists[0]->FOrganizationID, 1001);
    EXPECT_EQ(p.FScientists[1]->FID, 10020); // an ordinary scientist keeps its own identifier
    EXPECT_EQ(p.FScientists[1]->FOrganizationID, 1001);
    EXPECT_EQ(p.FScientists[3]->FOrganizationID, 1002);
    EXPECT_EQ(p.FBudgets[0].FOrganizationID, 1001);
    EXPECT_EQ(p.FBudgets[1].FOrganizationID, 1002);
    EXPECT_EQ(p.FStages[0].FOrganizationID, 1001);
    EXPECT_EQ(p.FStages[1].FOrganizationID, 1002);
    EXPECT_EQ(p.FStages[2].FOrganizationID, -1);
    EXPECT_EQ(p.FOrganizations[0].FHead.FOrganizationID, -1);
}

TEST(RenumberOrganizations, SinglePassWithCollidingBaseDoesNotMergeOrganisations) {
    tZOVAProject p = SwappedIdentifiers();
    RenumberOrganizations(p, 1001);
    EXPECT_EQ(p.FBudgets[0].FOrganizationID, 1001);
    EXPECT_EQ(p.FBudgets[1].FOrganizationID, 1002);
    EXPECT_EQ(p.FScientists[0]->FID, 1001);
    EXPECT_EQ(p.FScientists[2]->FID, 1002);
}

} // namespace
} // namespace zova
