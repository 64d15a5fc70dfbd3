/*
 * Turns code-list positions into the short texts the documents print. Every lookup goes through
 * At, which gives an empty view for a position outside the list, so the callers end up with "" or
 * "-" instead of reading out of range.
 */
#include "documents/common/code_texts.h"

#include "model/code_lists.h"
#include "model/helpers.h"
#include "model/scientist_codes.h"
#include "model/types.h"

#include <array>

namespace zova {

namespace {

// Negative positions and positions at or past N give an empty view, and substr on an empty view
// stays empty.
template <std::size_t N> std::string_view At(const std::array<std::string_view, N>& list, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < N ? list[static_cast<std::size_t>(position)]
                                                                   : std::string_view{};
}

} // namespace

std::string WeaponCodeShortText(int weaponCode) {
    // Position 0 is "none" for codes below 1 and for codes outside the list alike.
    const int position = WeaponCodeToIndex(weaponCode);
    if (position == 0)
        return "-";
    // substr(0, 3) takes at most three characters, so a shorter list text is returned whole.
    return std::string(At(WeaponCodeTexts, position).substr(0, 3));
}

// Each code's list text becomes the upper-cased first letter of every blank-separated word. For
// example "ab cd" gives "AB", and codes outside the list are skipped without leaving a stray ", ".
std::string ProjectCodeLetters(const std::vector<int>& codes) {
    std::string out;
    for (int code : codes) {
        const std::string_view text = At(ProjectCodeTexts, code);
        if (text.empty())
            continue;
        if (!out.empty())
            out += ", ";
        bool wordStart = true;
        for (char c : text) {
            if (wordStart && c != ' ')
                out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            // A run of blanks starts no word, and the first character always counts as a word
            // start.
            wordStart = c == ' ';
        }
    }
    return out;
}

std::string VCodeLetter(int position) {
    return std::string(At(VCodeTexts, position).substr(0, 1));
}

std::string PCodeLetter(int position) {
    return std::string(At(PCodeTexts, position).substr(0, 1));
}

std::string_view TechnologyAreaName(int position) {
    return At(TechnologyAreas, position);
}

std::string_view EquipmentTypeText(int type) {
    // The range is checked against the enum's last value, Leased, before the cast, so only values
    // the enum names reach EquipmentTypeName.
    if (type < 0 || type > static_cast<int>(EquipmentTypes::Leased))
        return {};
    return EquipmentTypeName(static_cast<EquipmentTypes>(type));
}

std::string_view MaterialTypeText(int type) {
    return At(MaterialTypeTexts, type);
}

std::string_view OtherCostTypeText(int type) {
    return At(OtherCostTypeTexts, type);
}

std::string_view TravelTypeText(int type) {
    return At(TravelTypeTexts, type);
}

} // namespace zova
