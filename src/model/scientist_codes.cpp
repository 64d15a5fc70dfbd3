/*
 * Maps stored weapon codes to their positions in WeaponCodeTexts and back, skipping the heading
 * positions 1, 6 and 10.
 */
#include "model/scientist_codes.h"

namespace zova {

int WeaponCodeToIndex(int code) {
    if (code >= 1 && code <= 4)
        return code + 1;
    if (code >= 5 && code <= 7)
        return code + 2;
    if (code >= 8 && code <= 12)
        return code + 3;
    return 0;
}

bool IsWeaponCodeHeading(int position) {
    return position == 1 || position == 6 || position == 10;
}

int IndexToWeaponCode(int position) {
    if (position <= 0 || position >= static_cast<int>(WeaponCodeTexts.size()) ||
        IsWeaponCodeHeading(position))
        return 0;
    // Each heading passed lowers the code by one: position 8 gives 6 and position 13 gives 10.
    if (position <= 5)
        return position - 1;
    if (position <= 9)
        return position - 2;
    return position - 3;
}

} // namespace zova
