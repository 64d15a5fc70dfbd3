/*
 * Hands out identifiers for new stages, banks and scientists by scanning the current lists, so
 * that a new entry never reuses one already present there.
 */
#include "pages/new_ids.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace zova {

namespace {

template <typename List> int TakeFreeID(tZOVAProject& project, const List& list) {
    std::unordered_set<int> used;
    used.reserve(list.size());
    for (const auto& entry : list)
        used.insert(entry.FID);
    // At the int maximum the search restarts from 1. Example: FLastID 10 with stages 11 and 12
    // yields 13, which becomes FLastID.
    int id = project.FLastID < std::numeric_limits<int>::max() ? project.FLastID + 1 : 1;
    while (used.contains(id))
        ++id;
    project.FLastID = id;
    return id;
}

} // namespace

int TakeNewStageID(tZOVAProject& project) {
    return TakeFreeID(project, project.FStages);
}

int TakeNewBankID(tZOVAProject& project) {
    return TakeFreeID(project, project.FBanks);
}

// Leaves FLastID alone. Organisations count because a manager carries its organisation's
// identifier.
int NewScientistID(const tZOVAProject& project) {
    int largest = 0;
    for (const tOrganization& org : project.FOrganizations)
        largest = std::max(largest, org.FID);
    for (const auto& scientist : project.FScientists)
        if (scientist)
            largest = std::max(largest, scientist->FID);
    if (largest < std::numeric_limits<int>::max())
        return largest + 1;
    // Only a damaged file reaches the top of the range: take the lowest free identifier instead.
    std::unordered_set<int> used;
    for (const tOrganization& org : project.FOrganizations)
        used.insert(org.FID);
    for (const auto& scientist : project.FScientists)
        if (scientist)
            used.insert(scientist->FID);
    // Counting from 1 upward, the first identifier that no organisation or scientist uses.
    int id = 1;
    while (used.contains(id))
        ++id;
    return id;
}

} // namespace zova
