#include "model/file_format_repairs.h"

#include "model/numbers.h"

#include <algorithm>
#include <unordered_set>

namespace zova::file_repairs {

int MapOldArea(int oldArea) {
    switch (oldArea) {
    case 0:
        return 7;
    case 1:
        return 4;
    case 3:
        return 1;
    case 4:
    case 7:
    case 8:
    case 11:
        return 5;
    case 9:
        return 6;
    case 10:
        return 2;
    default:
        return -1;
    }
}

void MakeEquipmentIDsUnique(tZOVAProject& p) {
    // Sets instead of comparing every pair keep this linear. A new identifier skips every one in
    // the file, so an item that was unique there keeps its own.
    std::unordered_set<int> used;
    for (const auto& b : p.FBudgets)
        used.insert(b.FID);
    std::unordered_set<int> seen;
    for (auto& b : p.FBudgets) {
        if (b.FBudgetType != BudgetTypes::btEquipment)
            continue;
        if (!seen.insert(b.FID).second) {
            do
                b.FID = ++p.FLastID;
            while (used.count(b.FID));
            used.insert(b.FID);
            seen.insert(b.FID);
        }
    }
}

long long UnitsToSplit(const tZOVAProject& p) {
    long long units = 0;
    for (const auto& b : p.FBudgets)
        if (b.FBudgetType == BudgetTypes::btEquipment && b.FQuantity > 1)
            units += RoundToInt(b.FQuantity);
    return units;
}

void SplitMultiUnitEquipment(tZOVAProject& p, int quarterCount) {
    const std::size_t original = p.FBudgets.size();
    p.FBudgets.reserve(original + static_cast<std::size_t>(UnitsToSplit(p)));
    for (std::size_t i = 0; i < original; ++i) {
        if (p.FBudgets[i].FBudgetType != BudgetTypes::btEquipment || p.FBudgets[i].FQuantity <= 1)
            continue;
        const int units = RoundToInt(p.FBudgets[i].FQuantity);
        for (int u = 0; u < units; ++u) {
            tBudget unit(++p.FLastID);
            tBudget& item = p.FBudgets[i];
            unit.FOrganizationID = item.FOrganizationID;
            unit.FBudgetType = BudgetTypes::btEquipment;
            unit.FEquipmentType = item.FEquipmentType;
            unit.FDescription = item.FDescription;
            unit.FAnticipatedUse = item.FAnticipatedUse;
            unit.FUnit = item.FUnit;
            unit.FUnitPrice = item.FUnitPrice;
            unit.FQuantity = 1;
            for (int q = 1; q <= quarterCount; ++q) {
                const auto k = static_cast<std::size_t>(q);
                if (item.FQuarterQuantities[k] > 0) {
                    unit.FQuarterQuantities[k] = 1;
                    unit.FQuarterAmounts[k] = item.FUnitPrice;
                    item.FQuarterQuantities[k] -= 1;
                    item.FQuarterAmounts[k] -= item.FUnitPrice;
                    break;
                }
            }
            p.FBudgets.push_back(std::move(unit));
        }
        p.FBudgets[i].FQuantity = 0;
    }
}

void RenumberScientists(tZOVAProject& p) {
    std::unordered_set<int> orgIds;
    for (const auto& org : p.FOrganizations)
        orgIds.insert(org.FID);
    for (std::size_t i = 0; i < p.FScientists.size(); ++i) {
        tScientist& s = *p.FScientists[i];
        if (orgIds.count(s.FOrganizationID))
            continue;
        // With no organisation at all there is nowhere to move the scientist; it keeps its own.
        if (!p.FOrganizations.empty())
            s.FOrganizationID = p.FOrganizations.front().FID;
        s.FID = 99999 + static_cast<int>(i);
    }
    int next = 130140;
    for (auto& s : p.FScientists)
        if (!orgIds.count(s->FID))
            s->FID = next++;
}

void RemoveDroppedBudgetItems(tZOVAProject& p) {
    auto dropped = [&p](const tBudget& b) {
        if (b.FBudgetType == BudgetTypes::btSubcontracts) {
            if (b.FQuantity > 0)
                p.FSubcontractsDropped = true;
            return true;
        }
        return b.FQuantity <= 0;
    };
    p.FBudgets.erase(std::remove_if(p.FBudgets.begin(), p.FBudgets.end(), dropped), p.FBudgets.end());
}

void ClearUnknownBanks(tZOVAProject& p) {
    std::unordered_set<int> bankIds;
    for (const auto& bank : p.FBanks)
        bankIds.insert(bank.FID);
    for (auto& s : p.FScientists)
        if (!bankIds.count(s->FBankID))
            s->FBankID = -1;
}

} // namespace zova::file_repairs
