#include "pages/organizations.h"

#include <unordered_map>

namespace zova {

void RenumberOrganizations(tZOVAProject& project, int base) {
    // One map instead of a pass per organisation keeps this linear; when two organisations share an
    // identifier, the first one in the list takes the references, as a pass in list order would.
    std::unordered_map<int, int> newId;
    newId.reserve(project.FOrganizations.size());
    for (std::size_t i = 0; i < project.FOrganizations.size(); ++i)
        newId.try_emplace(project.FOrganizations[i].FID, base + static_cast<int>(i));

    auto follow = [&newId](int& id) {
        if (auto it = newId.find(id); it != newId.end())
            id = it->second;
    };
    for (auto& item : project.FBudgets)
        follow(item.FOrganizationID);
    for (auto& stage : project.FStages)
        follow(stage.FOrganizationID);
    for (auto& scientist : project.FScientists) {
        follow(scientist->FOrganizationID);
        // A manager is listed under its organisation's identifier.
        if (newId.contains(scientist->FID))
            scientist->FID = scientist->FOrganizationID;
    }
    for (std::size_t i = 0; i < project.FOrganizations.size(); ++i)
        project.FOrganizations[i].SetID(base + static_cast<int>(i));
}

} // namespace zova
