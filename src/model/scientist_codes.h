#pragma once
// The fixed code lists of a scientist: weapon codes with their list positions, V-codes and project
// codes. The scientists page offers them; the documents print their texts.

#include "model/code_lists.h"

#include <array>
#include <string_view>

namespace zova {

// Items of the weapon-code lists, positions 0..15. Positions 1, 6 and 10 are group headings.
inline constexpr std::array<std::string_view, 16> WeaponCodeTexts{"-Select one-",
                                                                  "1 Weapons of Mass Destruction (WMD)",
                                                                  "1.1 Nuclear",
                                                                  "1.2 Chemical",
                                                                  "1.3 Bacteriological",
                                                                  "1.4 Others",
                                                                  "2 Delivery Systems",
                                                                  "2.1 Missile technologies",
                                                                  "2.2 Guiding systems",
                                                                  "2.3 Others",
                                                                  "3 Anti-Ballistic Missile (ABM) System",
                                                                  "3.1 Recognition",
                                                                  "3.2 Interception",
                                                                  "3.3 Others",
                                                                  "4  Other weapons",
                                                                  "0  Non-former weapon scientist"};

// The code of a scientist who never worked on weapons (counted apart in the financial summary).
inline constexpr int kNonWeaponScientistCode = 12;

// List position of a stored code: -1 and 0 give 0, 1..4 add 1, 5..7 add 2, 8..12 add 3. A code
// outside -1..12 (only a damaged file holds one) gives 0.
int WeaponCodeToIndex(int code);
// The code of a list position; headings and positions outside the list give 0.
int IndexToWeaponCode(int position);
bool IsWeaponCodeHeading(int position);

// Items of the project-code check list, positions 0..12.
inline constexpr std::array<std::string_view, 13> ProjectCodeTexts{"Project manager",
                                                                   "Participating institution manager",
                                                                   "Group leader",
                                                                   "Experimental investigation",
                                                                   "Theoretical investigation",
                                                                   "Technology development",
                                                                   "Designing",
                                                                   "Simulation",
                                                                   "Consultate",
                                                                   "Translator",
                                                                   "Laboratory assistant",
                                                                   "Support person",
                                                                   "Other"};

} // namespace zova
