/*
 * Tests LinkManagers, which replaces the scientist entry that carries an organisation's identifier
 * with that organisation's own manager object and moves the entry's details onto it. Days beyond
 * the quarter count passed in, here 8, are not carried over. A bank reference is kept only for
 * proposal kinds with banks, and an organisation without an entry is left as it is.
 */
#include "pages/link_managers.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// As a file reads it: the scientist entry of the manager is a separate object.
tZOVAProject ReadLikeProposal(ProposalStages kind) {
    tZOVAProject p;
    p.FKind = kind;
    p.FScientists.clear();
    // Scientist 500 is an ordinary member; entry 101 has the identifier of the default
    // organisation, so it is the one that gets replaced.
    auto other = std::make_shared<tScientist>(500);
    other->FOrganizationID = 101;
    auto entry = std::make_shared<tScientist>(101);
    entry->FOrganizationID = 101;
    entry->FDailyRate = 42.5;
    entry->FWeaponCode = 3;
    entry->FTaxID = "1234567";
    entry->FPosition = "Lead engineer";
    entry->FBankID = 7;
    entry->FDays[1] = 10;
    entry->FCosts[1] = 425;
    entry->FDays[8] = 20;
    entry->FDays[9] = 30; // beyond the project's quarters
    p.FScientists = {other, entry};
    return p;
}

TEST(LinkManagers, PutsTheOrganisationsManagerInPlaceOfItsEntry) {
    tZOVAProject p = ReadLikeProposal(ProposalStages::CA);
    auto manager = p.FOrganizations[0].FManager;
    // Eight quarters are passed, which decides how many quarters of days move across.
    LinkManagers(p, 8);

    ASSERT_EQ(p.FScientists.size(), 2u);
    EXPECT_EQ(p.FScientists[0]->FID, 500);
    EXPECT_EQ(p.FScientists[1].get(), manager.get());
    EXPECT_EQ(manager->FDailyRate, 42.5);
    EXPECT_EQ(manager->FWeaponCode, 3);
    EXPECT_EQ(manager->FTaxID, "1234567");
    EXPECT_EQ(manager->FPosition, "Lead engineer");
    EXPECT_EQ(manager->FBankID, 7);
    EXPECT_EQ(manager->FDays[1], 10);
    EXPECT_EQ(manager->FCosts[1], 425);
    EXPECT_EQ(manager->FDays[8], 20);
    // Quarter 9 is beyond the eight passed, so its 30 days are not moved onto the manager.
    EXPECT_EQ(manager->FDays[9], 0);
    EXPECT_EQ(manager->FOrganizationID, 101);

    // Running again changes nothing: the entry already is the manager.
    LinkManagers(p, 8);
    EXPECT_EQ(p.FScientists[1].get(), manager.get());
    EXPECT_EQ(manager->FDays[8], 20);
}

TEST(LinkManagers, BankReferenceOnlyForKindsWithBanks) {
    tZOVAProject p = ReadLikeProposal(ProposalStages::FF);
    LinkManagers(p, 8);
    // For the full-form kind the bank reference is -1 instead of the entry's 7.
    EXPECT_EQ(p.FOrganizations[0].FManager->FBankID, -1);
}

TEST(LinkManagers, OrganisationWithoutEntryIsLeftAlone) {
    tZOVAProject p = ReadLikeProposal(ProposalStages::FF);
    p.FScientists.pop_back();
    LinkManagers(p, 8);
    ASSERT_EQ(p.FScientists.size(), 1u);
    EXPECT_EQ(p.FScientists[0]->FID, 500);
}

} // namespace
} // namespace zova
