/*
 * Repairs a proposal read from a file, each routine changing the project in place. A private
 * open-addressing set, IdSet, backs the identifier checks: repeated equipment identifiers,
 * scientists of unknown organisations and bank references missing from the bank list. New
 * identifiers from MakeEquipmentIDsUnique and SplitMultiUnitEquipment come from incrementing
 * p.FLastID, so it stays at or above every identifier they assign. The routines share only the
 * project; the caller picks their order.
 */
#include "model/file_format_repairs.h"

#include "model/numbers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace zova::file_repairs {

namespace {

// A set of identifiers in one flat table (open addressing), built once per repair: node-based sets
// cost an allocation per identifier and a cache miss per lookup, which large proposals feel most.
class IdSet {
public:
    // Capacity is a power of two of at least twice the expected count plus 16 (expected 10 gives
    // bit_ceil(36) = 64 slots), so a mask and a shift can replace a modulo.
    explicit IdSet(std::size_t expected) { Rehash(std::bit_ceil(2 * expected + 16)); }

    // Whether `id` was not in the set yet.
    bool Insert(int id) {
        // kEmpty marks a free slot, so the identifier equal to it lives in a flag instead;
        // exchange returns the old flag, so only its first insertion reports true.
        if (id == kEmpty)
            return !std::exchange(hasEmptyValue_, true);
        std::size_t i = Slot(id);
        while (slots_[i] != kEmpty) {
            if (slots_[i] == id)
                return false;
            // Linear probing wraps through the mask; the probe ends because the table is never
            // more than half full, so a free slot always exists.
            i = (i + 1) & mask_;
        }
        slots_[i] = id;
        // 33 identifiers in 64 slots pass half and move the table to 128.
        if (++size_ * 2 > slots_.size())
            Rehash(slots_.size() * 2);
        return true;
    }

    bool Contains(int id) const {
        if (id == kEmpty)
            return hasEmptyValue_;
        for (std::size_t i = Slot(id); slots_[i] != kEmpty; i = (i + 1) & mask_)
            if (slots_[i] == id)
                return true;
        return false;
    }

private:
    static constexpr int kEmpty = std::numeric_limits<int>::min();

    std::size_t Slot(int id) const {
        // Fibonacci hashing spreads the runs of consecutive identifiers files are full of.
        const std::uint64_t h =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
        // The top log2(capacity) bits of the product pick the slot: with 64 slots shift_ is 58,
        // giving 0..63. The uint32 cast makes negative identifiers hash by their bit pattern.
        return static_cast<std::size_t>(h >> shift_);
    }

    // Reinserts the old entries, so size_ restarts at 0; the kEmpty flag is untouched, and
    // reinsertion cannot rehash again because the count stays within half the doubled capacity.
    void Rehash(std::size_t capacity) {
        std::vector<int> old = std::exchange(slots_, std::vector<int>(capacity, kEmpty));
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        size_ = 0;
        for (int id : old)
            if (id != kEmpty)
                Insert(id);
    }

    std::vector<int> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
    bool hasEmptyValue_ = false;
};

} // namespace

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

void MakeEquipmentIDsUnique(tZOVAProject& p, const std::vector<ItemId>& equipment) {
    IdSet seen(equipment.size());
    std::vector<std::size_t> repeated;
    // The first occurrence keeps its identifier; each later one is noted by its position in
    // FBudgets.
    for (const ItemId& item : equipment)
        if (!seen.Insert(item.id))
            repeated.push_back(item.at);
    if (repeated.empty())
        return;
    // A new identifier skips every one in the file, so an item that was unique there keeps its
    // own, and none can repeat a later item's.
    IdSet used(p.FBudgets.size());
    for (const auto& b : p.FBudgets)
        used.Insert(b.FID);
    for (std::size_t at : repeated) {
        tBudget& b = p.FBudgets[at];
        // Example: three items with identifier 5, FLastID 6, and 7 used by another item: the
        // second 5 skips 7 and gets 8, the third gets 9, leaving FLastID at 9.
        do
            b.FID = ++p.FLastID;
        while (used.Contains(b.FID));
        used.Insert(b.FID);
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
    // Reserving the exact number of appended units keeps push_back from reallocating inside the
    // loop.
    p.FBudgets.reserve(original + static_cast<std::size_t>(UnitsToSplit(p)));
    // Only the original items are visited, so appended single units are never split again.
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
            // A unit takes one from the first quarter that still has some, moving one unit price
            // of amount. Example: quarter quantities 2 and 1 for quantity 3: two units from
            // quarter 1, the third from quarter 2; a unit that finds none gets no quarter figures.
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
        // The emptied item stays in the list; RemoveDroppedBudgetItems drops items of no positive
        // quantity.
        p.FBudgets[i].FQuantity = 0;
    }
}

void RenumberScientists(tZOVAProject& p) {
    IdSet orgIds(p.FOrganizations.size());
    for (const auto& org : p.FOrganizations)
        orgIds.Insert(org.FID);
    // Both steps touch only the scientist at hand, so one pass does them in turn.
    int next = 130140;
    for (std::size_t i = 0; i < p.FScientists.size(); ++i) {
        tScientist& s = *p.FScientists[i];
        if (!orgIds.Contains(s.FOrganizationID)) {
            // With no organisation at all there is nowhere to move the scientist; it keeps its own.
            if (!p.FOrganizations.empty())
                s.FOrganizationID = p.FOrganizations.front().FID;
            // Example: the scientist at position 2 gets 100001, then a number from the sequence
            // below unless 100001 is an organisation's identifier.
            s.FID = 99999 + static_cast<int>(i);
        }
        // orgIds holds the organisations' identifiers, which this loop never changes; a scientist
        // whose identifier equals one of them keeps it, all others are numbered in list order.
        if (!orgIds.Contains(s.FID))
            s.FID = next++;
    }
}

void RemoveDroppedBudgetItems(tZOVAProject& p) {
    // std::remove_if applies the predicate exactly once per element, so the flag is set while
    // scanning; it is only ever set, never cleared here.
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

void ClearUnknownBanks(tZOVAProject& p, const std::vector<int>& scientistBanks) {
    IdSet bankIds(p.FBanks.size());
    for (const auto& bank : p.FBanks)
        bankIds.Insert(bank.FID);
    // Scientists beyond the shorter of the two lists keep their bank.
    for (std::size_t i = 0; i < scientistBanks.size() && i < p.FScientists.size(); ++i)
        if (!bankIds.Contains(scientistBanks[i]))
            p.FScientists[i]->FBankID = -1;
}

} // namespace zova::file_repairs
