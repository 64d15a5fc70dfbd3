#include "documents/common/code_texts.h"

#include <array>

namespace zova {

namespace {

// Positions 0..15 of the weapon-code list; 1, 6 and 10 are group headings.
constexpr std::array<std::string_view, 16> kWeaponCodeTexts{"-Select one-",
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

constexpr std::array<std::string_view, 13> kProjectCodeTexts{"Project manager",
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

constexpr std::array<std::string_view, 3> kVCodeLetters{"P", "C", "M"};
constexpr std::array<std::string_view, 2> kPCodeLetters{"R", "C"};

constexpr std::array<std::string_view, 9> kTechnologyAreas{
    "Aerospace & Aeronautics",
    "Biotechnologies, Agricultural Sciences and Medicine",
    "Material Sciences",
    "Chemistry",
    "Environmental and Non-Nuclear Energy Research",
    "Industrial Technologies",
    "Sensors",
    "Nuclear Energy & Safety",
    "Physics"};

constexpr std::array<std::string_view, 3> kEquipmentTypes{"Capital", "Non_Capital", "Leased"};
constexpr std::array<std::string_view, 6> kMaterialTypes{
    "-Select One-", "Raw materials", "Chemicals", "Laboratory supplies", "Office supplies", "Other"};
constexpr std::array<std::string_view, 10> kOtherCostTypes{"-Select One-",
                                                           "Computer software",
                                                           "Communication",
                                                           "Security",
                                                           "Repairing/maintenance of Equipment",
                                                           "Laboratory tests outside",
                                                           "Publications/translation",
                                                           "Transportation",
                                                           "Patenting",
                                                           "Other"};
constexpr std::array<std::string_view, 3> kTravelTypes{"Unknown", "International", "Domestic"};

// List position of a stored weapon code: 1..4 add 1, 5..7 add 2, 8..12 add 3; anything else 0.
int WeaponCodeIndex(int code) {
    if (code >= 1 && code <= 4)
        return code + 1;
    if (code >= 5 && code <= 7)
        return code + 2;
    if (code >= 8 && code <= 12)
        return code + 3;
    return 0;
}

template <std::size_t N> std::string_view At(const std::array<std::string_view, N>& list, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < N ? list[static_cast<std::size_t>(position)]
                                                                   : std::string_view{};
}

} // namespace

std::string WeaponCodeShortText(int weaponCode) {
    if (weaponCode < 1)
        return "-";
    return std::string(kWeaponCodeTexts[static_cast<std::size_t>(WeaponCodeIndex(weaponCode))].substr(0, 3));
}

std::string ProjectCodeLetters(const std::vector<int>& codes) {
    std::string out;
    for (int code : codes) {
        const std::string_view text = At(kProjectCodeTexts, code);
        if (text.empty())
            continue;
        if (!out.empty())
            out += ", ";
        bool wordStart = true;
        for (char c : text) {
            if (wordStart && c != ' ')
                out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            wordStart = c == ' ';
        }
    }
    return out;
}

std::string VCodeLetter(int position) {
    return std::string(At(kVCodeLetters, position));
}

std::string PCodeLetter(int position) {
    return std::string(At(kPCodeLetters, position));
}

std::string_view TechnologyAreaName(int position) {
    return At(kTechnologyAreas, position);
}

std::string_view EquipmentTypeText(int type) {
    return At(kEquipmentTypes, type);
}

std::string_view MaterialTypeText(int type) {
    return At(kMaterialTypes, type);
}

std::string_view OtherCostTypeText(int type) {
    return At(kOtherCostTypes, type);
}

std::string_view TravelTypeText(int type) {
    return At(kTravelTypes, type);
}

} // namespace zova
