// What the documents print of the fixed code lists, for every code a list has and for codes from a
// damaged or hostile file, which print as none chosen.

#include "documents/common/code_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zova {
namespace {

// Extreme ints check that codes far outside a list neither fail nor print a list entry.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(CodeTexts, WeaponCodesPrintTheirListNumberAndOutsideCodesNone) {
    struct Case {
        int code;
        std::string text;
    };
    // Codes 1 to 12 print their list number, for example 5 as "2.1" and 8 as "3.1", and 11 and 12
    // are padded with two spaces. Every other code prints "-".
    const Case cases[] = {{1, "1.1"},  {4, "1.4"},  {5, "2.1"}, {7, "2.3"}, {8, "3.1"},
                          {11, "4  "}, {12, "0  "}, {0, "-"},   {-1, "-"},  {13, "-"},
                          {99, "-"},   {kMin, "-"}, {kMax, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(WeaponCodeShortText(c.code), c.text) << c.code;
}

TEST(CodeTexts, ProjectCodesPrintTheirInitialsAndSkipOutsideCodes) {
    // Initials are joined with ", " in the order given. Outside codes are dropped, and a list of
    // only outside codes gives an empty string.
    EXPECT_EQ(ProjectCodeLetters({0, 1, 2, 12}), "PM, PIM, GL, O");
    EXPECT_EQ(ProjectCodeLetters({-1, 0, 13, kMax, 2, kMin}), "PM, GL");
    EXPECT_EQ(ProjectCodeLetters({13}), "");
}

TEST(CodeTexts, ListsAnsweringByPositionGiveNothingOutsideThem) {
    struct Case {
        const char* list;
        std::string (*text)(int);
        int size;
    };
    // Each lambda turns the function's result into std::string, so all lists fit the one signature
    // in Case.
    auto area = [](int p) {
        return std::string(TechnologyAreaName(p));
    };
    auto equipment = [](int p) {
        return std::string(EquipmentTypeText(p));
    };
    auto material = [](int p) {
        return std::string(MaterialTypeText(p));
    };
    auto other = [](int p) {
        return std::string(OtherCostTypeText(p));
    };
    auto travel = [](int p) {
        return std::string(TravelTypeText(p));
    };
    // size is the number of valid positions: positions 0 to size - 1 must give text.
    const Case cases[] = {{"V-code", VCodeLetter, 3},  {"P-code", PCodeLetter, 2}, {"area", area, 9},
                          {"equipment", equipment, 3}, {"material", material, 6},  {"other", other, 10},
                          {"travel", travel, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        for (int p = 0; p < c.size; ++p)
            EXPECT_NE(c.text(p), "") << p;
        // One past the end, 255 and the int extremes must all give an empty string.
        for (int p : {-1, c.size, 255, kMin, kMax})
            EXPECT_EQ(c.text(p), "") << p;
    }
    EXPECT_EQ(VCodeLetter(0) + VCodeLetter(1) + VCodeLetter(2), "PCM");
    EXPECT_EQ(PCodeLetter(0) + PCodeLetter(1), "RC");
    EXPECT_EQ(TechnologyAreaName(8), "Physics");
    EXPECT_EQ(EquipmentTypeText(1), "Non_Capital");
    EXPECT_EQ(MaterialTypeText(5), "Other");
    EXPECT_EQ(OtherCostTypeText(9), "Other");
    EXPECT_EQ(TravelTypeText(2), "Domestic");
}

} // namespace
} // namespace zova
