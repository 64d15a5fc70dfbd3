/*
 * Tests the general page of the full form: the project number cut to ten characters, titled texts
 * kept per proposal language with their captions, word counts and placeholders, the primary and
 * secondary technology areas, and the duration in months. The duration also sets the quarter and
 * year columns of the shared context. Each test starts from a fresh fixture project switched to
 * the full-form kind and reads its general record through G(). Setters report whether they changed
 * anything, so repeating an identical call is expected to return false.
 */
#include "pages/general_ff.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// Fresh project and context for each test; SetUp puts every test on the full-form kind, because
// some operations, such as RestorePlaceholders, do nothing for the short form.
struct FullForm : ::testing::Test {
    tZOVAProject p;
    tContext ctx;
    void SetUp() override { p.FKind = ProposalStages::FF; }
    TFFGeneral& G() { return p.FFFGeneral; }
};

TEST_F(FullForm, ProjectNumberShowsAndKeepsTenCharacters) {
    G().FProjectNumber = "ПРОЕКТ-123456";
    // The six Cyrillic letters, the hyphen and 123 make up the ten characters kept; 456 is cut
    // off.
    EXPECT_EQ(ProjectNumberDisplay(p), "ПРОЕКТ-123");
    EXPECT_TRUE(SetProjectNumber(p, "P-1234567890"));
    EXPECT_EQ(G().FProjectNumber, "P-12345678");
    // Storing the already-cut value again is no change, so the call returns false.
    EXPECT_FALSE(SetProjectNumber(p, "P-12345678"));
    // The number field appears for the CA stage but not for the PP stage.
    EXPECT_TRUE(ProjectNumberShown(ProposalStages::CA));
    EXPECT_FALSE(ProjectNumberShown(ProposalStages::PP));
}

TEST_F(FullForm, TextsGoToTheCurrentLanguage) {
    p.FLanguage = ProposalLanguages::UA;
    // UA is the current language, so every text goes to slot 1 of its three language slots.
    EXPECT_TRUE(SetFFText(p, FFText::Title, "Назва"));
    EXPECT_TRUE(SetFFText(p, FFText::Summary, "Резюме"));
    EXPECT_TRUE(SetFFText(p, FFText::Facilities, "Лабораторія"));
    // The same text stored a second time is no change.
    EXPECT_FALSE(SetFFText(p, FFText::Facilities, "Лабораторія"));
    // Only slot 1 has the title; the English slot 0 and the Russian slot 2 stay empty.
    EXPECT_EQ(G().FTitle, (LangTexts{"", "Назва", ""}));
    EXPECT_EQ(G().FSummary[1], "Резюме");
    EXPECT_EQ(G().FFacilities[1], "Лабораторія");
    // The page record indexes both texts and captions by the FFText value cast to a position.
    const rGeneralFF page = LoadGeneralFF(p);
    EXPECT_EQ(page.Texts[static_cast<std::size_t>(FFText::Summary)], "Резюме");
    EXPECT_EQ(page.Captions[static_cast<std::size_t>(FFText::Facilities)],
              "Facilities (Less then 500 words)");
    // The Facilities caption depends on the stage: for PP it has a different wording from the full
    // form's.
    EXPECT_EQ(FFTextCaption(FFText::Facilities, ProposalStages::PP), "Project and Equipment Location");
    EXPECT_EQ(FFTextControl(FFText::Summary), "mFFShortSummary");
}

TEST_F(FullForm, WordCountsBesideTitleAndSummary) {
    SetFFText(p, FFText::Title, "One two  three\nfour");
    // A double space and a line break each separate words, so the text counts as four words and
    // not more.
    EXPECT_EQ(TitleWordCount(p).Words, 4);
    EXPECT_EQ(TitleWordCount(p).Limit, 15);
    EXPECT_FALSE(TitleWordCount(p).Over());
    EXPECT_EQ(TitleWordCount(p).Text(), "4 / 15 words");
    std::string long_;
    for (int i = 0; i < 16; ++i)
        long_ += "word ";
    // Sixteen words against the title limit of 15 is over.
    SetFFText(p, FFText::Title, long_);
    EXPECT_TRUE(TitleWordCount(p).Over());
    SetFFText(p, FFText::Summary, "Enter data here in English");
    EXPECT_EQ(SummaryWordCount(p).Words, 0); // a placeholder is no text
    EXPECT_EQ(SummaryWordCount(p).Limit, 550);
}

TEST_F(FullForm, PlaceholdersFillEmptyMemosInTheCurrentLanguage) {
    p.FLanguage = ProposalLanguages::RU;
    // Only the summary has text in the Russian slot, so only the title and facilities memos get
    // the placeholder.
    SetFFText(p, FFText::Summary, "Текст");
    // Returns true because at least one empty memo was filled.
    EXPECT_TRUE(RestorePlaceholders(p));
    EXPECT_EQ(G().FTitle[2], "Enter data here in Russian");
    EXPECT_EQ(G().FFacilities[2], "Enter data here in Russian");
    EXPECT_EQ(G().FSummary[2], "Текст");
    EXPECT_EQ(G().FTitle[0], ""); // other languages untouched
    // Every Russian memo now has text, so a second call changes nothing.
    EXPECT_FALSE(RestorePlaceholders(p));

    // For the short-form kind no placeholder is written, not even into the empty English title.
    p.FKind = ProposalStages::SF;
    p.FLanguage = ProposalLanguages::EN;
    EXPECT_FALSE(RestorePlaceholders(p));
    EXPECT_EQ(G().FTitle[0], "");
}

TEST_F(FullForm, AClickEmptiesOnlyTextsWithinTheEnglishPlaceholder) {
    struct Case {
        ProposalLanguages lang;
        const char* text;
        bool emptied;
    };
    // One project is kept across the loop, and each case first stores its text in that case's
    // language. A text is emptied when it lies within the English placeholder, whatever the
    // current language. So a Russian memo holding the English placeholder is cleared, while the
    // Ukrainian and Russian placeholders, the placeholder with a character added, and an empty
    // text are left as they are and return false.
    const Case cases[] = {
        {ProposalLanguages::EN, "Enter data here in English", true},
        {ProposalLanguages::EN, "data here", true}, // part of it
        {ProposalLanguages::RU, "Enter data here in English", true},
        {ProposalLanguages::UA, "Enter data here in Ukrainian", false},
        {ProposalLanguages::RU, "Enter data here in Russian", false},
        {ProposalLanguages::EN, "Enter data here in English!", false},
        {ProposalLanguages::EN, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p.FLanguage = c.lang;
        SetFFText(p, FFText::Facilities, c.text);
        EXPECT_EQ(ClearPlaceholderOnClick(p, FFText::Facilities), c.emptied);
        EXPECT_EQ(FFTextOf(p, FFText::Facilities), c.emptied ? "" : c.text);
    }
}

TEST_F(FullForm, PrimaryAreaCannotAlsoBeSecondary) {
    // Choosing 5 as primary takes it out of the secondary list, disables its secondary item and
    // leaves 2 checked.
    G().FSecondaryAreas = {2, 5};
    EXPECT_TRUE(SetPrimaryArea(p, 5));
    EXPECT_EQ(G().FPrimaryArea, 5);
    EXPECT_EQ(G().FSecondaryAreas, (std::vector<int>{2}));
    const rTechnologyAreas state = TechnologyAreaState(p);
    EXPECT_FALSE(state.Enabled[5]);
    EXPECT_TRUE(state.Enabled[2]);
    EXPECT_TRUE(state.Checked[2]);
    EXPECT_FALSE(state.Checked[5]);
    // The disabled item cannot be checked.
    EXPECT_FALSE(SetSecondaryArea(p, 5, true).Changed);
    // Area 9 is refused as primary. -1 is accepted, and afterwards item 5 is enabled as a
    // secondary choice again.
    EXPECT_FALSE(SetPrimaryArea(p, 9));
    EXPECT_TRUE(SetPrimaryArea(p, -1));
    EXPECT_TRUE(TechnologyAreaState(p).Enabled[5]);
}

TEST_F(FullForm, SyncKeepsKnownAreasOnceInItemOrder) {
    // Sync drops the primary area 1, the unknown 12 and the second 3, then orders the rest as the
    // items are ordered, so {7, 3, 1, 12, 3} becomes {3, 7}.
    G().FPrimaryArea = 1;
    G().FSecondaryAreas = {7, 3, 1, 12, 3};
    EXPECT_TRUE(SyncTechnologyAreas(p));
    EXPECT_EQ(G().FSecondaryAreas, (std::vector<int>{3, 7}));
    // The list is already in sync, so the call returns false.
    EXPECT_FALSE(SyncTechnologyAreas(p));
}

TEST_F(FullForm, AThirdSecondaryAreaIsRefusedWithTheMessage) {
    // Checking 6 and then 0 still leaves the list in item order, {0, 6}.
    EXPECT_TRUE(SetSecondaryArea(p, 6, true).Changed);
    EXPECT_TRUE(SetSecondaryArea(p, 0, true).Changed);
    EXPECT_EQ(G().FSecondaryAreas, (std::vector<int>{0, 6}));
    // A third area is refused with the message, and both the list and the checked items stay as
    // they were.
    const rSecondaryAreaChange third = SetSecondaryArea(p, 3, true);
    EXPECT_FALSE(third.Changed);
    EXPECT_EQ(third.Message, "You can select only two secondary technology areas!");
    EXPECT_EQ(G().FSecondaryAreas, (std::vector<int>{0, 6}));
    EXPECT_TRUE(TechnologyAreaState(p).Checked[6]);
    EXPECT_FALSE(TechnologyAreaState(p).Checked[3]);

    EXPECT_TRUE(SetSecondaryArea(p, 0, false).Changed);
    EXPECT_EQ(G().FSecondaryAreas, (std::vector<int>{6}));
    // A longer list from an older file can still be reduced.
    G().FSecondaryAreas = {1, 2, 4, 5};
    // Unchecking is allowed even above the limit of two, and it gives no message.
    const rSecondaryAreaChange fewer = SetSecondaryArea(p, 4, false);
    EXPECT_TRUE(fewer.Changed);
    EXPECT_EQ(fewer.Message, "");
    EXPECT_EQ(G().FSecondaryAreas, (std::vector<int>{1, 2, 5}));
}

TEST_F(FullForm, DurationFixesQuartersAndYears) {
    struct Case {
        const char* typed;
        int months;
        const char* shown;
        int projectQuarters;
        int quarterCount;
        int yearCount;
    };
    // Quarters are the months divided by three and rounded up, so 13 months give 5 and 37 give 13.
    // QuarterCount and YearCount stay 12 and 3 up to 36 months and become 24 and 6 from 37 on. Any
    // value above 72 is accepted but stored and shown as 72.
    const Case cases[] = {
        {"1", 1, "1", 1, 12, 3},      {"2", 2, "2", 1, 12, 3},     {"3", 3, "3", 1, 12, 3},
        {"12", 12, "12", 4, 12, 3},   {"13", 13, "13", 5, 12, 3},  {"36", 36, "36", 12, 12, 3},
        {"37", 37, "37", 13, 24, 6},  {"72", 72, "72", 24, 24, 6}, {"73", 72, "72", 24, 24, 6},
        {"999", 72, "72", 24, 24, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const rDuration d = SetDuration(p, ctx, c.typed);
        EXPECT_TRUE(d.Accepted);
        EXPECT_EQ(G().FDuration, c.months);
        EXPECT_EQ(d.Text, c.shown);
        EXPECT_EQ(ctx.ProjectQuarters, c.projectQuarters);
        EXPECT_EQ(d.ProjectQuarters, c.projectQuarters);
        EXPECT_EQ(ctx.QuarterCount, c.quarterCount);
        EXPECT_EQ(ctx.YearCount, c.yearCount);
        // Of the 24 quarter columns, only the first ProjectQuarters are visible.
        for (int k = 1; k <= 24; ++k)
            EXPECT_EQ(QuarterColumnVisible(ctx, k), k <= c.projectQuarters) << k;
    }
}

TEST_F(FullForm, DurationTextsThatAreNoMonthsChangeNothing) {
    // Starts from 24 months, which is eight quarters.
    SetDuration(p, ctx, "24");
    // An empty text, zero, a negative number, a decimal comma, an exponent, NaN, letters and an
    // eleven-digit number are all refused, unlike 999, which is accepted and capped. The shown
    // text goes back to 24.
    for (const char* typed : {"", "0", "-5", "12,5", "1e400", "NaN", "abc", "99999999999"}) {
        SCOPED_TRACE(typed);
        const rDuration d = SetDuration(p, ctx, typed);
        EXPECT_FALSE(d.Accepted);
        EXPECT_FALSE(d.Changed);
        EXPECT_EQ(d.Text, "24");
        EXPECT_EQ(G().FDuration, 24);
        EXPECT_EQ(ctx.ProjectQuarters, 8);
    }
}

TEST_F(FullForm, ApplyDurationAfterLoadingSetsTheContext) {
    // A loaded 80 months is capped to 72 and counts as a change.
    G().FDuration = 80;
    const rDuration d = ApplyDuration(p, ctx);
    EXPECT_TRUE(d.Changed);
    EXPECT_EQ(G().FDuration, 72);
    EXPECT_EQ(ctx.ProjectQuarters, 24);
    // Nine months is already valid, so it is not Changed, yet the context is still set to three
    // quarters and the twelve-column layout.
    G().FDuration = 9;
    EXPECT_FALSE(ApplyDuration(p, ctx).Changed);
    EXPECT_EQ(ctx.ProjectQuarters, 3);
    EXPECT_EQ(ctx.QuarterCount, 12);
}

} // namespace
} // namespace zova
