#pragma once
// Edits of one budget item: quarter amounts (with the capital equipment rule), the two texts, the
// subtype, the V- and P-codes and the travel fields. The grids and the detail panel all call these.

#include "model/context.h"
#include "model/project.h"

#include <string>
#include <string_view>

namespace zova {

struct rBudgetEdit {
    bool Accepted = true;   // false: the input was refused and nothing changed
    bool Changed = false;   // the proposal changed (the widget tells the host once)
    std::string Message;    // why the input was refused
    std::string Text;       // what the edited control shows now ("0" for an emptied amount)
    bool Regrouped = false; // the item's subtype changed, so it moves to another group of the item grid
};

// The item with this FID (the first when several share it), or nullptr.
tBudget* FindBudgetItem(tZOVAProject& project, int itemID);
const tBudget* FindBudgetItem(const tZOVAProject& project, int itemID);

// Amount of quarter 1..min(QuarterCount, ProjectQuarters) from typed text (guarded): empty is 0, a
// whole number within kMaxItemAmount is stored, anything else is refused. The item total [0] becomes
// the sum of quarters 1..QuarterCount and the yearly amounts the sums of their quarters; equipment that
// is not Leased becomes Capital at a total of CapitalEquipmentLimit or more, else Non_Capital.
rBudgetEdit SetBudgetQuarterAmount(tZOVAProject& project, const tContext& ctx, int itemID, int quarter,
                                   std::string_view text);

enum class BudgetItemText { Description, AnticipatedUse };
// Stores one of the two texts (guarded): travel items keep the first in FTravelOrganization and the
// second in FDescription, the others in FDescription and FAnticipatedUse.
rBudgetEdit SetBudgetItemText(tZOVAProject& project, const tContext& ctx, int itemID, BudgetItemText which,
                              std::string_view text);

// A choice of the type column's drop-down of `dropDownType`: stored as the item's subtype when the item
// is of that type (not guarded). Refused for a position outside the drop-down.
rBudgetEdit SetBudgetSubtype(tZOVAProject& project, int itemID, BudgetTypes dropDownType, int position);

// FVCode (0..2) and FPCode (0..1) by drop-down position (guarded).
rBudgetEdit SetBudgetVCode(tZOVAProject& project, const tContext& ctx, int itemID, int position);
rBudgetEdit SetBudgetPCode(tZOVAProject& project, const tContext& ctx, int itemID, int position);

// Travel country and city (guarded), and the number of persons: empty is 0, a whole number 0 or more.
rBudgetEdit SetTravelCountry(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text);
rBudgetEdit SetTravelCity(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text);
rBudgetEdit SetTravelPersons(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text);

} // namespace zova
