/*
 * Builds organisations and the default proposal, keeps the identifiers of an organisation's parts
 * in step, and derives a few facts from the whole proposal. An organisation's manager sits behind
 * a shared pointer, so a new proposal lists that same manager object as its first scientist.
 */
#include "model/project.h"

#include "model/helpers.h"

namespace zova {

tOrganization::tOrganization(int id)
    : tZOVAProjectObject(id), FHead(id), FManager(std::make_shared<tManager>(id)), FPPBudget(id) {
    FHead.FOrganizationID = -1;
    FManager->FOrganizationID = id;
}

// Writing FID directly would leave the head, the manager and the budget with the old identifier.
// The head's FOrganizationID is left unchanged here.
void tOrganization::SetID(int id) {
    FID = id;
    FHead.FID = id;
    FManager->FID = id;
    FManager->FOrganizationID = id;
    FPPBudget.FID = id;
}

tZOVAProject::tZOVAProject(int id) : tZOVAProjectObject(id) {
    tOrganization& org = FOrganizations.emplace_back(101);
    org.FFullName = {"Default Main Organization", "Головна Організація", "Главная Организация"};
    // The scientist list shares the pointer, so edits to this scientist show in the organisation's
    // manager.
    FScientists.push_back(org.FManager);
}

tOrganization* tZOVAProject::FindOrganization(int id) {
    for (auto& org : FOrganizations)
        if (org.FID == id)
            return &org;
    return nullptr;
}

const tOrganization* tZOVAProject::FindOrganization(int id) const {
    for (const auto& org : FOrganizations)
        if (org.FID == id)
            return &org;
    return nullptr;
}

tBank* tZOVAProject::FindBank(int id) {
    for (auto& bank : FBanks)
        if (bank.FID == id)
            return &bank;
    return nullptr;
}

bool tZOVAProject::IsEuro() const {
    // Example: amounts (5000, 0, 0) count as euro, while (5000, 1, 0) and (0, 0, 0) do not.
    return FAgreementAmounts[0] != 0 && FAgreementAmounts[1] == 0 && FAgreementAmounts[2] == 0;
}

void SetKind(tZOVAProject& project, ProposalStages kind) {
    project.FKind = kind;
    project.FKindFamily = KindFamily(kind);
    project.FKindLevel = KindLevel(kind);
}

rTranslations NeededTranslations(const tZOVAProject& project) {
    rTranslations needed;
    for (const auto& org : project.FOrganizations) {
        const int country = org.FManager->FAddress.FCountry;
        // A manager with no country adds no language. Ukraine asks for UA; every other name,
        // including index 0 "-Select One-" and the empty name of an out-of-range index, asks for
        // RU.
        if (country == -1)
            continue;
        if (CountryName(country) == "Ukraine")
            needed.UA = true;
        else
            needed.RU = true;
    }
    return needed;
}

} // namespace zova
