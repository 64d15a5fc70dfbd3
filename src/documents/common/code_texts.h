#pragma once
// What the documents print of the fixed code lists of scientists, budget items and technology
// areas: letters, short codes and names.

#include <string>
#include <string_view>
#include <vector>

namespace zova {

// The first three characters of the weapon code's list text ("1.1", "0  "), or "-" for none chosen
// (a code below 1) and for a code outside the list.
std::string WeaponCodeShortText(int weaponCode);
// The project codes as their initials ("PM", "PIM", "GL", ...), joined by ", ".
std::string ProjectCodeLetters(const std::vector<int>& codes);
// The letter of a V-code (P, C, M) and of a P-code (R, C), the first of its list text; "" for a
// position outside the list.
std::string VCodeLetter(int position);
std::string PCodeLetter(int position);
// Names of the technology areas, positions 0..8; "" outside.
std::string_view TechnologyAreaName(int position);
// Names of the budget subtypes as the lists show them without their numbers.
std::string_view EquipmentTypeText(int type); // "Capital", "Non_Capital", "Leased"
std::string_view MaterialTypeText(int type);  // 1 "Raw materials" .. 5 "Other"
std::string_view OtherCostTypeText(int type); // 1 "Computer software" .. 9 "Other"
std::string_view TravelTypeText(int type);    // 1 "International", 2 "Domestic"

} // namespace zova
