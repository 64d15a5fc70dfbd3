/*
 * Makes each organisation's manager object the scientist-list entry under the organisation's
 * identifier, first copying that entry's scientist data onto the manager so that nothing stored on
 * the scientist side is lost.
 */
#include "pages/link_managers.h"

#include <algorithm>
#include <unordered_map>

namespace zova {

namespace {

void TakeOverScientistData(tManager& manager, const tScientist& entry, bool withBank, int quarters) {
    manager.FWeaponCode = entry.FWeaponCode;
    manager.FDailyRate = entry.FDailyRate;
    manager.FProjectCodes = entry.FProjectCodes;
    manager.FIntPassport = entry.FIntPassport;
    manager.FPassport = entry.FPassport;
    manager.FTaxID = entry.FTaxID;
    manager.FBankAccount = entry.FBankAccount;
    manager.FOtherProjectsText = entry.FOtherProjectsText;
    manager.FOtherProjects = entry.FOtherProjects;
    manager.FBirthDate = entry.FBirthDate;
    manager.FPosition = entry.FPosition;
    if (withBank)
        manager.FBankID = entry.FBankID;
    for (int q = 1; q <= quarters; ++q) {
        manager.FDays[q] = entry.FDays[q];
        manager.FCosts[q] = entry.FCosts[q];
    }
}

} // namespace

void LinkManagers(tZOVAProject& project, int projectQuarters) {
    // Keeps the quarter loop of the copy within 0..kMaxQuarters, whatever the caller passes.
    const int quarters = std::clamp(projectQuarters, 0, kMaxQuarters);
    // Only CA and PA proposals carry the bank identifier over.
    const bool withBank = project.FKind == ProposalStages::CA || project.FKind == ProposalStages::PA;

    // With duplicate identifiers, the first entry is the one replaced.
    std::unordered_map<int, std::size_t> firstEntryOf;
    for (std::size_t i = 0; i < project.FScientists.size(); ++i)
        firstEntryOf.try_emplace(project.FScientists[i]->FID, i);

    for (auto& org : project.FOrganizations) {
        auto found = firstEntryOf.find(org.FID);
        if (found == firstEntryOf.end())
            continue;
        auto& slot = project.FScientists[found->second];
        // When the entry already is the manager object, copying would only rewrite the same
        // fields, so only the identifiers are set.
        if (slot.get() != org.FManager.get())
            TakeOverScientistData(*org.FManager, *slot, withBank, quarters);
        org.FManager->FID = org.FID;
        org.FManager->FOrganizationID = org.FID;
        slot = org.FManager;
    }
}

} // namespace zova
