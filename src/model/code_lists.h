#pragma once
// Fixed code lists that the pages and the documents share: the V-codes of scientists and budget
// items, the P-codes of equipment, the subtypes of materials, other direct costs and travel, and the
// amount above which equipment is capital equipment.

#include <array>
#include <string_view>

namespace zova {

// Positions 0..2 are the stored FVCode values; the first letter is the code the documents print.
inline constexpr std::array<std::string_view, 3> VCodeTexts{
    "P. Cost could be changed upon Partner\u2019s approval",
    "C. Cost could be changed upon Center\u2019s approval",
    "M. Cost could be changed upon project Manager authorization only"};

// Positions 0..1 are the stored FPCode values of equipment items.
inline constexpr std::array<std::string_view, 2> PCodeTexts{
    "R. Title will vest in the participation institution at the time of delivery",
    "C. Title will remain with the Center until termination, cessation or completion of the project"};

// Names of the budget items' subtypes, position = stored value; position 0 is none chosen.
inline constexpr std::array<std::string_view, 6> MaterialTypeTexts{
    "-Select One-", "Raw materials", "Chemicals", "Laboratory supplies", "Office supplies", "Other"};
inline constexpr std::array<std::string_view, 10> OtherCostTypeTexts{"-Select One-",
                                                                     "Computer software",
                                                                     "Communication",
                                                                     "Security",
                                                                     "Repairing/maintenance of Equipment",
                                                                     "Laboratory tests outside",
                                                                     "Publications/translation",
                                                                     "Transportation",
                                                                     "Patenting",
                                                                     "Other"};
inline constexpr std::array<std::string_view, 3> TravelTypeTexts{"Unknown", "International", "Domestic"};

// An equipment item whose total is at least this much is Capital, below it Non_Capital (unless Leased).
inline constexpr double CapitalEquipmentLimit = 2500;

} // namespace zova
