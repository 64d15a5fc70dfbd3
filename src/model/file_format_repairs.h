#pragma once
// The repairs the reader applies to a proposal read from a file, each one self-contained so that
// the reader can run them in the order the file format requires.

#include "model/project.h"

#include <cstddef>
#include <vector>

namespace zova::file_repairs {

// Old technology area numbers (before version 1.9) to today's; -1 for none.
int MapOldArea(int oldArea);

// An item's position in p.FBudgets and its identifier, noted while reading so that the repairs
// need not walk a large list again.
struct ItemId {
    std::size_t at;
    int id;
};

// Equipment items sharing an identifier: the first keeps it, each later one gets FLastID + 1
// (skipping identifiers in use), FLastID following. `equipment` lists every equipment item in order.
void MakeEquipmentIDsUnique(tZOVAProject& p, const std::vector<ItemId>& equipment);

// How many single units SplitMultiUnitEquipment would append.
long long UnitsToSplit(const tZOVAProject& p);
// Equipment items with a quantity above 1 become single-unit items, each taking one unit out of the
// first quarter (1..quarterCount) that still has some; the split item's quantity becomes 0.
void SplitMultiUnitEquipment(tZOVAProject& p, int quarterCount);

// Scientists of unknown organisations move to the first organisation with identifier 99999 +
// position; then every scientist that is no organisation's manager is numbered 130140, 130141, ...
void RenumberScientists(tZOVAProject& p);

// Removes items of no positive quantity and every subcontract; sets FSubcontractsDropped when a
// subcontract of positive quantity went.
void RemoveDroppedBudgetItems(tZOVAProject& p);

// A scientist's bank that is not in the bank list becomes -1. `scientistBanks` holds each
// scientist's FBankID, in order.
void ClearUnknownBanks(tZOVAProject& p, const std::vector<int>& scientistBanks);

} // namespace zova::file_repairs
