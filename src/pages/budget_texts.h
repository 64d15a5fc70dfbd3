#pragma once
// Fixed texts of the Budget page: the captions of the budget types, the subtype lists with their group
// texts, the captions of the two text fields, and the amount rules every amount editor shares.

#include "model/code_lists.h"
#include "model/project.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zova {

// The type rows under each organisation, in tree order. Subcontracts get no row.
inline constexpr std::array<BudgetTypes, 4> BudgetTreeTypes{
    BudgetTypes::btEquipment, BudgetTypes::btMaterials, BudgetTypes::btOtherDirectCosts,
    BudgetTypes::btTravel};

// The member name without its "bt": "Equipment", "Subcontracts", "OtherDirectCosts", ...
std::string_view BudgetTypeCaption(BudgetTypes type);
// The member whose name is "bt" followed by the caption; nothing when none is.
std::optional<BudgetTypes> BudgetTypeOfCaption(std::string_view caption);

// Drop-down items of the type column (cxTypeEq, cxTypeMa, cxTypeOt, cxTypeTr); position = stored value.
inline constexpr std::array<std::string_view, 3> EquipmentTypeItems{"1. Capital", "2. Non_Capital",
                                                                    "3. Leased"};
inline constexpr std::array<std::string_view, 6> MaterialTypeItems{
    "-Select One-",          "1.Raw materials",   "2.Chemicals",
    "3.Laboratory supplies", "4.Office supplies", "5.Other"};
inline constexpr std::array<std::string_view, 10> OtherCostTypeItems{"-Select One-",
                                                                     "1.Computer software",
                                                                     "2.Communication",
                                                                     "3.Security",
                                                                     "4.Repairing/maintenance of Equipment",
                                                                     "5.Laboratory tests outside",
                                                                     "6.Publications/translation",
                                                                     "7.Transportation",
                                                                     "8.Patenting",
                                                                     "9.Other"};
inline constexpr std::array<std::string_view, 3> TravelTypeItems{"Unknown", "1.International", "2.Domestic"};

// The drop-down of a type; empty for subcontracts.
std::span<const std::string_view> SubtypeItems(BudgetTypes type);
// The item's subtype (FEquipmentType, FMaterialType, FOtherCostType or FTravelType); -1 for subcontracts.
int BudgetSubtype(const tBudget& item);
// Group text of subtype s: equipment "s+1. " and the EquipmentTypes name; the others the list name
// alone for 0, else "s." and the name. "" for a subtype outside the list.
std::string SubtypeGroupText(BudgetTypes type, int subtype);

// Items of the V-Code drop-down of the item grid: VCodeTexts, the first followed by one blank.
std::span<const std::string_view> BudgetVCodeItems();
// The position of a V-code or P-code text (either spelling of the first V-code); nothing when unknown.
std::optional<int> VCodePosition(std::string_view text);
std::optional<int> PCodePosition(std::string_view text);
// VCodeTexts[code] / PCodeTexts[code]; "" for a code outside the list.
std::string_view VCodeText(int code);
std::string_view PCodeText(int code);

// Items of "Budget Type" (ComboBox1) in the detail panel: position 0, 1, 2.
inline constexpr std::array<std::string_view, 3> BudgetTypeChoices{"Equipment", "Materials",
                                                                   "OtherDirectCosts"};
// The position of an item's type in BudgetTypeChoices; -1 for travel and subcontracts.
int BudgetTypeChoice(BudgetTypes type);

// The captions of the two text fields: travel items show the organisation visited and the purpose.
struct rTextCaptions {
    std::string_view Description;
    std::string_view AnticipatedUse;
};
rTextCaptions TextCaptionsOf(BudgetTypes type);
// The stored fields behind the two texts: travel FTravelOrganization and FDescription, others
// FDescription and FAnticipatedUse.
std::string& DescriptionField(tBudget& item);
const std::string& DescriptionField(const tBudget& item);
std::string& AnticipatedUseField(tBudget& item);
const std::string& AnticipatedUseField(const tBudget& item);

// An amount as the grids show it: a whole number, a half going to the even neighbour.
std::string AmountText(double amount);

// Item amounts are whole numbers up to twelve digits; the sums of a proposal stay exact in a double.
inline constexpr double kMaxItemAmount = 999'999'999'999.0;
inline constexpr std::string_view kAmountNotWhole = "An amount is a whole number of at most 12 digits.";
inline constexpr std::string_view kPersonsNotWhole = "The number of persons is a whole number, 0 or more.";
inline constexpr std::string_view kAmountNotNumber = "An amount is a number such as 1500 or 1500.50.";

// The rates the budget tree and the five-pages panel accept, in per cent.
inline constexpr double kMaxOverheadRate = 50;
inline constexpr double kMaxFeeRate = 15;

// A whole item amount from typed text: an empty text is 0; nothing for anything that is not a whole
// number within kMaxItemAmount.
std::optional<double> ParseItemAmount(std::string_view text);

} // namespace zova
