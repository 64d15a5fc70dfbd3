// The detail and personal-data panels of the scientists page: date of birth, codes, labels and masks.

#include "model/scientist_codes.h"
#include "pages/birth_date.h"
#include "pages/personal_data.h"
#include "pages/scientists.h"
#include "pages/scientists_table.h"

#include <gtest/gtest.h>

// GCC 12 reports a false "may be used uninitialized" inside <regex> when optimising with sanitizers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

namespace zova {
namespace {

// Organisation 1001 whose manager lives in `country`, with scientist 5001 of it.
tZOVAProject OneScientist(ProposalStages kind = ProposalStages::CA, int country = 1) {
    // The defaults are cleared so the project holds exactly one organisation. Its manager is also
    // pushed into the scientists list as the same shared object, so the project has two
    // scientists: the manager and 5001. The manager's country later decides the personal-data
    // labels.
    tZOVAProject p;
    p.FKind = kind;
    p.FOrganizations.clear();
    p.FScientists.clear();
    tOrganization& org = p.FOrganizations.emplace_back(1001);
    org.FManager->FAddress.FCountry = country;
    p.FScientists.push_back(org.FManager);
    auto s = std::make_shared<tScientist>(5001);
    s->FOrganizationID = 1001;
    // Three name slots per field. The later RU test reads slot 2, so slot 2 is the Russian text
    // and slot 0 the Latin one.
    s->FFirstName = {"Olena", "Олена", "Елена"};
    s->FLastName = {"Koval", "Коваль", "Коваль"};
    p.FScientists.push_back(s);
    return p;
}

TEST(EditBirthDate, CorrectionsWhileTyping) {
    // Each case gives the typed day, month and year texts, the part just changed, the texts shown
    // after correction, and the stored date. Shown texts keep their typed padding ("4" stays "4"),
    // while the stored date is always two-digit.
    struct Case {
        const char* what;
        const char *day, *month, *year;
        BirthDatePart changed;
        const char *shownDay, *shownMonth;
        const char* stored; // "" when nothing is stored
    };
    using P = BirthDatePart;
    // Worked cases: 31.02 becomes 29 in 2000, a leap year, but 28 in 1901. A year with fewer than
    // four digits stores nothing yet. Month 0 and day 0 are left as typed and store nothing.
    const Case cases[] = {
        {"month 13 becomes 12", "15", "13", "1980", P::Month, "15", "12", "15.12.1980"},
        {"31 April becomes 30", "31", "4", "1980", P::Month, "30", "4", "30.04.1980"},
        {"31 February becomes 29", "31", "02", "2000", P::Day, "29", "02", "29.02.2000"},
        {"then 28 in 1901", "31", "02", "1901", P::Day, "28", "02", "28.02.1901"},
        {"29.02.2000 is kept", "29", "02", "2000", P::Year, "29", "02", "29.02.2000"},
        {"31 December stays", "31", "12", "1999", P::Day, "31", "12", "31.12.1999"},
        {"32 January becomes 31", "32", "01", "1999", P::Day, "31", "01", "31.01.1999"},
        {"an emptied day is 1", "", "06", "1975", P::Day, "1", "06", "01.06.1975"},
        {"an emptied month is 1", "10", "", "1975", P::Month, "10", "1", "10.01.1975"},
        {"a year being typed stores nothing", "15", "02", "19", P::Year, "15", "02", ""},
        {"29 February while the year is typed", "29", "02", "190", P::Year, "29", "02", ""},
        {"month 0: no correction, nothing stored", "31", "0", "1980", P::Month, "31", "0", ""},
        {"day 0 stores nothing", "0", "5", "1980", P::Day, "0", "5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tZOVAProject p = OneScientist();
        // Changed is true only when a complete, valid date was stored.
        const rBirthDateEdit edit = EditBirthDate(p, 5001, c.day, c.month, c.year, c.changed);
        EXPECT_EQ(edit.Day, c.shownDay);
        EXPECT_EQ(edit.Month, c.shownMonth);
        const Date stored = FindScientist(p, 5001)->FBirthDate;
        // `*c.stored` tests the first character, so an empty expected text selects the
        // nothing-stored branch.
        if (*c.stored) {
            EXPECT_TRUE(edit.Changed);
            EXPECT_EQ(FormatDate(stored), c.stored);
        } else {
            EXPECT_FALSE(edit.Changed);
            // The scientist starts without a date, so a case that stores nothing must leave it
            // exactly EmptyDate.
            EXPECT_EQ(stored, EmptyDate);
        }
    }
}

// "7" and "3" are stored as 07.03.1966. The grid and the detail panel both show the zero-padded
// stored values, not what was typed.
TEST(EditBirthDate, TheGridShowsTheStoredDate) {
    tZOVAProject p = OneScientist();
    tContext ctx = ContextFor(p);
    EditBirthDate(p, 5001, "7", "3", "1966", BirthDatePart::Year);
    tScientistsTable table(p, ctx);
    EXPECT_EQ(table.Text(table.RowOfScientist(5001), table.ColumnOf(ScientistColumn::BirthDate)),
              "07.03.1966");
    const auto detail = LoadScientistDetail(p, 5001);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Day, "07");
    EXPECT_EQ(detail->Month, "03");
    EXPECT_EQ(detail->Year, "1966");
}

TEST(WeaponCodes, ListPositionsAndStoredCodes) {
    // Every code from 0 to 12 must land on a selectable position, never a heading, and map back to
    // itself.
    for (int code = 0; code <= 12; ++code) {
        SCOPED_TRACE(code);
        const int position = WeaponCodeToIndex(code);
        EXPECT_FALSE(IsWeaponCodeHeading(position));
        EXPECT_EQ(IndexToWeaponCode(position), code);
    }
    // Codes outside 0..12 fall back to position 0.
    EXPECT_EQ(WeaponCodeToIndex(-1), 0);
    EXPECT_EQ(WeaponCodeToIndex(13), 0) << "a code no list holds";
    EXPECT_EQ(WeaponCodeToIndex(12), 15);
    EXPECT_EQ(WeaponCodeTexts[15], "0  Non-former weapon scientist");
}

TEST(ChooseWeaponCode, AHeadingSelectsTheFirstCodeOfItsGroup) {
    // Fields: the list position picked, the position shown afterwards, and the code stored.
    struct Case {
        int chosen;
        int shown;
        int code;
    };
    // Picking a heading moves the selection to the next position and stores that group's first
    // code. For example, position 6 shows 7 and stores 5. The scientist starts with code 3, so
    // Changed must be true exactly when the stored code differs from 3.
    const Case cases[] = {
        {6, 7, 5},   // "2 Delivery Systems" -> "2.1 Missile technologies"
        {1, 2, 1},   // "1 Weapons of Mass Destruction (WMD)" -> "1.1 Nuclear"
        {10, 11, 8}, // "3 Anti-Ballistic Missile (ABM) System" -> "3.1 Recognition"
        {15, 15, 12}, {14, 14, 11}, {-1, 0, 0}, // no selection
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        tZOVAProject p = OneScientist();
        FindScientist(p, 5001)->FWeaponCode = 3;
        const rWeaponChoice choice = ChooseWeaponCode(p, 5001, c.chosen);
        EXPECT_EQ(choice.Position, c.shown);
        EXPECT_EQ(FindScientist(p, 5001)->FWeaponCode, c.code);
        EXPECT_EQ(choice.Changed, c.code != 3);
    }
    // The grid's list takes the same rule.
    tZOVAProject p = OneScientist();
    tContext ctx = ContextFor(p);
    tScientistsTable table(p, ctx);
    const int row = table.RowOfScientist(5001);
    const int wc = table.ColumnOf(ScientistColumn::WeaponCode);
    // The grid's dropdown applies the same rule: the heading text selects "2.1 Missile
    // technologies" and stores code 5. A text not in the list is refused.
    EXPECT_TRUE(table.SetText(row, wc, "2 Delivery Systems").Changed);
    EXPECT_EQ(table.Text(row, wc), "2.1 Missile technologies");
    EXPECT_EQ(FindScientist(p, 5001)->FWeaponCode, 5);
    EXPECT_FALSE(table.SetText(row, wc, "9 Unknown").Accepted);
    // The grid left code 5 at position 7. Position 16 lies past the list, so nothing changes and 7
    // is still shown.
    EXPECT_EQ(ChooseWeaponCode(p, 5001, 16).Position, 7) << "outside the list: nothing changes";
}

TEST(SetProjectCodes, AscendingOnceEachWithinTheList) {
    tZOVAProject p = OneScientist();
    // Duplicates are dropped, 13 and -1 lie outside the list, and the rest are stored in ascending
    // order. Setting the same codes again reports no change.
    const std::vector<int> checked{7, 2, 7, 13, -1, 0};
    EXPECT_TRUE(SetProjectCodes(p, 5001, checked));
    EXPECT_EQ(FindScientist(p, 5001)->FProjectCodes, (std::vector<int>{0, 2, 7}));
    EXPECT_FALSE(SetProjectCodes(p, 5001, std::vector<int>{0, 2, 7}));
    const auto detail = LoadScientistDetail(p, 5001);
    ASSERT_TRUE(detail);
    // The detail has one checked flag per project-code text, with each flag set where its code is
    // stored.
    EXPECT_EQ(detail->ProjectCodes.size(), ProjectCodeTexts.size());
    EXPECT_TRUE(detail->ProjectCodes[2]);
    EXPECT_FALSE(detail->ProjectCodes[3]);
}

TEST(ScientistTexts, NamesInTheDataLanguageAndTheOtherFields) {
    tZOVAProject p = OneScientist();
    p.FLanguage = ProposalLanguages::RU;
    // With RU as the data language, names go only into slot 2, and slot 0 stays empty.
    EXPECT_TRUE(SetScientistText(p, 5001, ScientistText::MiddleName, "Ивановна"));
    EXPECT_TRUE(SetScientistText(p, 5001, ScientistText::Gender, "Female"));
    // The "-Select One-" text is stored as "-Select one-". Setting it a second time reports no
    // change, since the stored value is already that.
    EXPECT_TRUE(SetScientistText(p, 5001, ScientistText::Gender, "-Select One-"));
    EXPECT_FALSE(SetScientistText(p, 5001, ScientistText::Gender, "-Select One-"));
    EXPECT_TRUE(SetScientistText(p, 5001, ScientistText::Passport, "AB-123456"));
    EXPECT_TRUE(SetOtherProjects(p, 5001, true));
    EXPECT_TRUE(SetScientistText(p, 5001, ScientistText::OtherProjectsText, "ZV-1234, 20 %"));
    const tScientist& s = *FindScientist(p, 5001);
    EXPECT_EQ(s.FMiddleName[2], "Ивановна");
    EXPECT_EQ(s.FMiddleName[0], "");
    EXPECT_EQ(s.FGender, "-Select one-") << "what the checks take for no gender";
    EXPECT_EQ(s.FPassport.FNumber, "AB-123456");

    auto detail = LoadScientistDetail(p, 5001);
    ASSERT_TRUE(detail);
    // The caption is the last name, then the first name, in the data language.
    EXPECT_EQ(detail->Caption, "Коваль Елена");
    EXPECT_EQ(detail->Gender, "-Select One-");
    EXPECT_EQ(detail->OtherProjectsText, "ZV-1234, 20 %");

    // Unchecking empties the memo, and so the stored text.
    EXPECT_TRUE(SetOtherProjects(p, 5001, false));
    EXPECT_EQ(s.FOtherProjectsText, "");
}

// ---- personal data ----------------------------------------------------------------------------------

TEST(PersonalData, LabelsAndMasksByTheManagersCountry) {
    // The labels and masks come from the manager's country. Countries 4, 0 and -1 give no layout,
    // so the panel keeps what it last showed.
    struct Case {
        int country;
        bool set;
        const char* tax;
        const char* passport;
        std::string_view taxMask;
        std::string_view passportMask;
    };
    const Case cases[] = {
        {1, true, "Individual Tax Number", "Internal Passport (Internal ID)", kTaxMaskT10, kPassportMaskP1},
        {2, true, "Personal Number", "Internal ID", kTaxMaskT11, kPassportMaskP2},
        {3, true, "Individual Tax Code", "Internal ID", kTaxMaskT9, kPassportMaskP3},
        {5, true, "Personal Code", "Internal ID", kTaxMaskT13, kPassportMaskP5},
        {4, false, "", "", "", ""}, // Moldova keeps what the previous scientist showed
        {0, false, "", "", "", ""},
        {-1, false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        const tZOVAProject p = OneScientist(ProposalStages::CA, c.country);
        const auto detail = LoadScientistDetail(p, 5001);
        ASSERT_TRUE(detail);
        EXPECT_TRUE(detail->PersonalData);
        ASSERT_EQ(detail->Layout.has_value(), c.set);
        if (!c.set)
            continue;
        EXPECT_EQ(detail->Layout->TaxCaption, c.tax);
        EXPECT_EQ(detail->Layout->PassportCaption, c.passport);
        EXPECT_EQ(detail->Layout->TaxMask, c.taxMask);
        EXPECT_EQ(detail->Layout->PassportMask, c.passportMask);
    }
    // Only the CA kind shows the personal-data panel. SF, FF and PP show neither the panel nor a
    // layout.
    for (ProposalStages kind : {ProposalStages::SF, ProposalStages::FF, ProposalStages::PP}) {
        const auto detail = LoadScientistDetail(OneScientist(kind, 2), 5001);
        EXPECT_FALSE(detail->PersonalData);
        EXPECT_FALSE(detail->Layout);
    }
}

// Whole-text matching of a mask, with the Cyrillic range as code points.
bool Matches(std::string_view mask, std::string_view text) {
    // UTF-8 is converted to wide characters so that regex ranges such as А-Я compare code points,
    // not bytes. For example, "К" is D0 9A, and ((0xD0&0x1F)<<6)|(0x9A&0x3F) = 0x400|0x1A = 0x41A.
    const auto wide = [](std::string_view utf8) {
        std::wstring out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<wchar_t>(c);
                ++i;
            } else { // two-byte sequences are all the masks and tests use
                out += static_cast<wchar_t>(((c & 0x1F) << 6) |
                                            (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
                i += 2;
            }
        }
        return out;
    };
    // regex_match succeeds only when the mask covers the whole text, so one extra digit makes a
    // number fail.
    return std::regex_match(wide(text), std::wregex(wide(mask)));
}

TEST(PersonalData, MasksAcceptTheirCountrysNumbers) {
    struct Case {
        std::string_view mask;
        const char* text;
        bool match;
    };
    // The tax masks accept exactly 9, 10, 11 or 13 digits. The passport masks take Latin or
    // Cyrillic capitals in their own dash patterns, and lowercase letters fail.
    const Case cases[] = {
        {kTaxMaskT9, "123456789", true},
        {kTaxMaskT9, "1234567890", false},
        {kTaxMaskT10, "1234567890", true},
        {kTaxMaskT11, "12345678901", true},
        {kTaxMaskT13, "1234567890123", true},
        {kTaxMaskT13, "12345678901234", false},
        {kPassportMaskP1, "AB-123456", true},
        {kPassportMaskP1, "КВ123456", true},
        {kPassportMaskP1, "ab-123456", false},
        {kPassportMaskP2, "A-BC1234567", true}, // a letter, a dash, two letters and digits
        {kPassportMaskP2, "Д-ЖЗ12", true},
        {kPassportMaskP2, "AB-C12", false},
        {kPassportMaskP3, "AA-1234567", true},
        {kPassportMaskP3, "AA1234567", false},
        {kPassportMaskP5, "C-12345678", true},
        {kPassportMaskP5, "Ё-1234", false}, // Ё lies outside А-Я
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Matches(c.mask, c.text), c.match);
    }
}

TEST(PassportDisplay, FirstBlankBecomesADashWithinTwentyCharacters) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Only the first blank becomes a dash, and the result is cut to 20 characters. "ЖЖ
    // 1234567890123456789" has 22 characters and shows 2 letters, a dash and 17 digits.
    const Case cases[] = {
        {"AB 123456", "AB-123456"},
        {"AB-123456", "AB-123456"},
        {"A B C", "A-B C"},
        {"", ""},
        {"123456789012345678901234", "12345678901234567890"},
        {"ЖЖ 1234567890123456789", "ЖЖ-12345678901234567"}, // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PassportDisplay(c.stored), c.shown);
    }
    // The dash is applied only for display. The stored number keeps its blank until the field is
    // edited.
    tZOVAProject p = OneScientist();
    FindScientist(p, 5001)->FPassport.FNumber = "AB 123456";
    EXPECT_EQ(LoadScientistDetail(p, 5001)->Passport, "AB-123456");
    EXPECT_EQ(FindScientist(p, 5001)->FPassport.FNumber, "AB 123456") << "shown, not stored, until edited";
}

} // namespace
} // namespace zova
