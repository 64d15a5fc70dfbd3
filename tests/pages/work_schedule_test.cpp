/*
 * Exercises the work-schedule page. FillWorkSchedule orders stages before their substages, numbers
 * them, and recomputes each stage's days and span from its substages. The tests also cover cell
 * edits for days, begin and end quarters, institution and texts, the list commands, and the two
 * grid tables. A tPlan fixture builds an FF project whose context supplies ProjectQuarters and
 * QuarterCount; FDays[0] holds a row's total and FDays[1..] its quarters. Stage sums are read
 * straight after single edits without a refill, so those edits keep the schedule consistent
 * themselves. The last test saves and reads back an example file to check that the file and the
 * page agree.
 */
#include "pages/work_schedule.h"

#include "pages/work_schedule_table.h"
#include "saved_file_support.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <unordered_map>

namespace zova {
namespace {

using Col = tWorkScheduleTable::Column;

// A full-form proposal of `months` with no stages yet and the default organisation.
struct tPlan {
    tZOVAProject p;
    tContext ctx;

    explicit tPlan(int months) {
        p.FKind = ProposalStages::FF;
        p.FFFGeneral.FDuration = months;
        ctx = ContextFor(p);
    }

    // Appends a raw row with no number, leaving the rows unordered and stage sums stale until
    // FillWorkSchedule runs. The returned reference points into FStages, which the next
    // emplace_back may reallocate, so callers use it before adding another row.
    tStage& Add(int id, int parent, int begin = 1, int end = 1) {
        tStage& s = p.FStages.emplace_back(id);
        s.FParentID = parent;
        s.FBeginQuarter = static_cast<std::uint8_t>(begin);
        s.FEndQuarter = static_cast<std::uint8_t>(end);
        s.FName = {"Stage " + std::to_string(id), "", ""};
        return s;
    }
    // at() throws on a bad row, so a wrong row count fails the test instead of reading past the
    // vector.
    const tStage& At(int row) const { return p.FStages.at(static_cast<std::size_t>(row)); }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const tStage& s : p.FStages)
            ids.push_back(s.FID);
        return ids;
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (const tStage& s : p.FStages)
            numbers.push_back(s.FNumber);
        return numbers;
    }
};

// One stage (row 0) with one substage (row 1) planned in quarters 3..5 of a 24-month project.
tPlan OneSubstage(int months = 24) {
    // Substage 11 gets 1, 2 and 4 days in Q3..Q5. After the fill, both rows total 7 and the stage
    // spans 3..5. Many cases below measure their effect against these numbers.
    tPlan plan(months);
    plan.Add(10, -1);
    tStage& sub = plan.Add(11, 10, 3, 5);
    sub.FDays[3] = 1;
    sub.FDays[4] = 2;
    sub.FDays[5] = 4;
    FillWorkSchedule(plan.p, plan.ctx);
    return plan;
}

// The fill puts each stage before its substages in stage order and numbers them n and n.m. It
// drops substage 30, whose parent 99 does not exist. It returns whether anything changed, so a
// second call on the same rows returns false.
TEST(FillWorkSchedule, OrdersNumbersAndDropsSubstagesWithoutStage) {
    tPlan plan(24);
    plan.Add(10, -1); // A
    plan.Add(20, -1); // B
    plan.Add(11, 10); // A1
    plan.Add(21, 20); // B1
    plan.Add(12, 10); // A2
    plan.Add(30, 99); // its stage does not exist

    EXPECT_TRUE(FillWorkSchedule(plan.p, plan.ctx));
    EXPECT_EQ(plan.Ids(), (std::vector<int>{10, 11, 12, 20, 21}));
    EXPECT_EQ(plan.Numbers(), (std::vector<std::string>{"1", "1.1", "1.2", "2", "2.1"}));
    EXPECT_FALSE(FillWorkSchedule(plan.p, plan.ctx)) << "a second refill finds nothing to change";

    // Removing A takes its substages along; B and B1 are renumbered.
    EXPECT_TRUE(RemoveStageRow(plan.p, plan.ctx, 0));
    EXPECT_EQ(plan.Ids(), (std::vector<int>{20, 21}));
    EXPECT_EQ(plan.Numbers(), (std::vector<std::string>{"1", "1.1"}));

    // Removing a substage removes only that entry.
    plan.Add(22, 20);
    FillWorkSchedule(plan.p, plan.ctx);
    // Row 1 is substage 21. Only that row goes, and 22 moves up to be numbered 1.1.
    EXPECT_TRUE(RemoveStageRow(plan.p, plan.ctx, 1));
    EXPECT_EQ(plan.Ids(), (std::vector<int>{20, 22}));
    EXPECT_EQ(plan.Numbers(), (std::vector<std::string>{"1", "1.1"}));
}

// Two stages share ID 10. The substage is placed once, under the first of them, and the second
// becomes stage 2 with no rows under it.
TEST(FillWorkSchedule, RepeatedStageIdentifierPlacesEverySubstageOnce) {
    tPlan plan(24);
    plan.Add(10, -1);
    plan.Add(10, -1); // a damaged file repeats the identifier
    tStage& sub = plan.Add(11, 10, 1, 2);
    sub.FDays[1] = 5;
    FillWorkSchedule(plan.p, plan.ctx);
    EXPECT_EQ(plan.Ids(), (std::vector<int>{10, 11, 10}));
    EXPECT_EQ(plan.Numbers(), (std::vector<std::string>{"1", "1.1", "2"}));
    // Both stages of that identifier show the sums of its substages.
    EXPECT_EQ(plan.At(0).FDays[1], 5);
    EXPECT_EQ(plan.At(2).FDays[1], 5);
}

// At 24 months, ProjectQuarters is 8 and QuarterCount is 12. The substage planned for Q10..Q12 is
// pulled down to 8..8, and its days in Q9..Q12 are zeroed. Q7 keeps its 3 even though it lies
// before the new begin, so the total is 3 + 3 = 6.
TEST(FillWorkSchedule, ShorterDurationLowersQuartersAndZeroesTheDaysBeyond) {
    tPlan plan(24); // ProjectQuarters 8, QuarterCount 12
    ASSERT_EQ(plan.ctx.ProjectQuarters, 8);
    ASSERT_EQ(plan.ctx.QuarterCount, 12);
    plan.Add(10, -1);
    tStage& sub = plan.Add(11, 10, 10, 12);
    for (int q = 7; q <= 12; ++q)
        sub.FDays[static_cast<std::size_t>(q)] = 3;
    sub.FDays[13] = 9; // beyond QuarterCount: neither shown nor changed

    EXPECT_TRUE(FillWorkSchedule(plan.p, plan.ctx));
    const tStage& s = plan.At(1);
    EXPECT_EQ(s.FBeginQuarter, 8);
    EXPECT_EQ(s.FEndQuarter, 8);
    for (int q = 9; q <= 12; ++q)
        EXPECT_EQ(s.FDays[static_cast<std::size_t>(q)], 0) << "Q" << q;
    EXPECT_EQ(s.FDays[7], 3);
    EXPECT_EQ(s.FDays[8], 3);
    EXPECT_EQ(s.FDays[0], 6);
    EXPECT_EQ(s.FDays[13], 9);
    EXPECT_EQ(plan.At(0).FDays[0], 6);
}

// A stage without substages gets begin QuarterCount and end 1, here 12 and 1, an inverted span
// that the table shows as empty cells. Its own days, such as the 40 set here, are reset to 0.
TEST(FillWorkSchedule, StageWithoutSubstagesShowsZerosAndEmptyQuarters) {
    tPlan plan(36);
    tStage& stage = plan.Add(10, -1, 2, 3);
    stage.FDays[2] = 40;
    stage.FDays[0] = 40;
    FillWorkSchedule(plan.p, plan.ctx);

    EXPECT_EQ(plan.At(0).FBeginQuarter, 12);
    EXPECT_EQ(plan.At(0).FEndQuarter, 1);
    EXPECT_EQ(plan.At(0).FDays[2], 0);
    EXPECT_EQ(plan.At(0).FDays[0], 0);
    tWorkScheduleTable table(plan.p, plan.ctx);
    EXPECT_EQ(table.Text(0, Col::ColBegin), "");
    EXPECT_EQ(table.Text(0, Col::ColEnd), "");
    EXPECT_EQ(table.Text(0, Col::ColQ1 + 1), "0");
    EXPECT_EQ(table.Text(0, Col::ColTotal), "0");
}

// Two substages of INT_MAX days would overflow a plain int sum. The stage quarter and the total
// hold INT_MAX instead.
TEST(RecomputeStages, SumsClampInsteadOfOverflowing) {
    tPlan plan(12);
    plan.Add(10, -1);
    for (int id : {11, 12}) {
        tStage& sub = plan.Add(id, 10, 1, 1);
        sub.FDays[1] = std::numeric_limits<int>::max();
    }
    FillWorkSchedule(plan.p, plan.ctx);
    EXPECT_EQ(plan.At(0).FDays[1], std::numeric_limits<int>::max());
    EXPECT_EQ(plan.At(0).FDays[0], std::numeric_limits<int>::max());
}

// ---- day counts -------------------------------------------------------------------------------------

TEST(SetStageDays, ConversionsAndTheSubstagesQuarters) {
    struct Case {
        const char* what;
        int quarter;
        const char* text;
        DayConversion conversion;
        bool accepted;
        int stored; // the quarter's count afterwards (it held 2 before)
    };
    // Whole-number cells refuse decimals, commas and grouped thousands. Rounded cells round half
    // to even, so 12.5 gives 12 and 13.5 gives 14. Values out of range, NaN, values above int and
    // negative values are refused and leave the old 2. A quarter outside the substage's span is
    // accepted but stores 0.
    const auto W = DayConversion::WholeNumber;
    const auto R = DayConversion::Rounded;
    const Case cases[] = {
        {"inside begin..end", 4, "10", W, true, 10},
        {"outside begin..end stores 0", 2, "10", W, true, 0},
        {"empty is 0", 4, "", W, true, 0},
        {"blanks around a number", 4, " 12 ", W, true, 12},
        {"decimal in a whole-number cell", 4, "12.5", W, false, 2},
        {"rounded: a half to even", 4, "12.5", R, true, 12},
        {"rounded: 13.5 to 14", 4, "13.5", R, true, 14},
        {"comma", 4, "12,5", W, false, 2},
        {"grouped thousands", 4, "1,000", W, false, 2},
        {"out of range", 4, "1e400", R, false, 2},
        {"not a number", 4, "NaN", R, false, 2},
        {"larger than a count can hold", 4, "3e9", R, false, 2},
        {"negative", 4, "-3", W, false, 2},
        {"beyond the project's quarters", 9, "5", W, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tPlan plan = OneSubstage();
        const rCellEdit edit = SetStageDays(plan.p, plan.ctx, 1, c.quarter, c.text, c.conversion);
        EXPECT_EQ(edit.Accepted, c.accepted);
        // A refused edit carries a message, except in a quarter past the project's quarters, where
        // the edit fails without one.
        EXPECT_EQ(edit.Message.empty(), c.accepted || c.quarter > 8);
        const tStage& sub = plan.At(1);
        EXPECT_EQ(sub.FDays[static_cast<std::size_t>(c.quarter)], c.stored);
        // The total comes from Q3..Q5 only, because all other quarters of the substage stay 0.
        const int total = sub.FDays[3] + sub.FDays[4] + sub.FDays[5];
        EXPECT_EQ(sub.FDays[0], total);
        // The stage follows its only substage.
        EXPECT_EQ(plan.At(0).FDays[static_cast<std::size_t>(c.quarter)], c.stored);
        EXPECT_EQ(plan.At(0).FDays[0], total);
        // An accepted edit reports the rows it touched: the stage on row 0 through the substage on
        // row 1.
        if (edit.Accepted) {
            EXPECT_EQ(edit.FirstRow, 0);
            EXPECT_EQ(edit.LastRow, 1);
        }
    }
}

// A stage sums all of its substages, so the 5 days of substage 12 plus the 10 typed into substage
// 11 give 15 in Q4.
TEST(SetStageDays, TypingTenIntoQuarterFourGrowsTheStage) {
    tPlan plan(24);
    plan.Add(10, -1);
    plan.Add(11, 10, 3, 5);
    tStage& other = plan.Add(12, 10, 1, 8);
    other.FDays[4] = 5;
    FillWorkSchedule(plan.p, plan.ctx);
    ASSERT_EQ(plan.At(0).FDays[4], 5);

    // While typing, the preview shows 0 outside the substage's span (Q2 against 3..5), the typed
    // text inside it, and a stage row's own stored count.
    EXPECT_EQ(StageDaysWhileTyping(plan.p, 1, 2, "10"), "0");
    EXPECT_EQ(StageDaysWhileTyping(plan.p, 1, 4, "10"), "10");
    EXPECT_EQ(StageDaysWhileTyping(plan.p, 0, 4, "99"), "5") << "a stage row keeps its own count";

    const rCellEdit edit = SetStageDays(plan.p, plan.ctx, 1, 4, "10", DayConversion::WholeNumber);
    EXPECT_TRUE(edit.Changed);
    EXPECT_EQ(plan.At(1).FDays[0], 10);
    EXPECT_EQ(plan.At(0).FDays[4], 15);
    EXPECT_EQ(plan.At(0).FDays[0], 15);
    // Entering the same value again is accepted but reports no change.
    EXPECT_FALSE(SetStageDays(plan.p, plan.ctx, 1, 4, "10", DayConversion::WholeNumber).Changed);
    EXPECT_FALSE(SetStageDays(plan.p, plan.ctx, 0, 4, "10", DayConversion::WholeNumber).Accepted)
        << "stage rows cannot be typed into";
}

// Only the separate day grid rounds, and only in quarters 13..23. The main table and every other
// quarter take whole numbers.
TEST(DayConversionOf, OnlyTheDayGridsQuartersThirteenToTwentyThreeRound) {
    for (int q = 1; q <= kMaxQuarters; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(DayConversionOf(false, q), DayConversion::WholeNumber);
        EXPECT_EQ(DayConversionOf(true, q),
                  q >= 13 && q <= 23 ? DayConversion::Rounded : DayConversion::WholeNumber);
    }
}

// ---- begin and end ----------------------------------------------------------------------------------

TEST(SubstageQuarters, BeginAndEndPullEachOtherAndClearTheQuartersOutside) {
    enum class Op { Begin, End, BeginText, EndText };
    struct Case {
        const char* what;
        Op op;
        int quarter;
        const char* text;
        bool accepted;
        int begin, end;
        int stageTotal; // Q3 1, Q4 2, Q5 4 before
    };
    // The totals follow from Q3 1, Q4 2 and Q5 4. Ending at 4 keeps 1 + 2 = 3, beginning at 4
    // keeps 2 + 4 = 6, and a span outside 3..5 keeps 0. An emptied or blank Beg cell becomes 1,
    // and an emptied End cell becomes ProjectQuarters. Out-of-range quarters are clamped into
    // 1..8, and text that is no number is refused and changes nothing.
    const Case cases[] = {
        {"end lowered from 5 to 4 drops quarter 5", Op::End, 4, "", true, 3, 4, 3},
        {"begin above the end pulls the end", Op::Begin, 7, "", true, 7, 7, 0},
        {"end below the begin pulls the begin", Op::End, 2, "", true, 2, 2, 0},
        {"begin above ProjectQuarters is lowered", Op::Begin, 20, "", true, 8, 8, 0},
        {"begin 0 becomes 1", Op::Begin, 0, "", true, 1, 5, 7},
        {"widening keeps the days", Op::End, 8, "", true, 3, 8, 7},
        {"emptied Beg cell is 1", Op::BeginText, 0, "", true, 1, 5, 7},
        {"emptied End cell is ProjectQuarters", Op::EndText, 0, " ", true, 3, 8, 7},
        {"Beg cell 4", Op::BeginText, 0, "4", true, 4, 5, 6},
        {"End cell 12 is lowered to 8", Op::EndText, 0, "12", true, 3, 8, 7},
        {"text that is no number", Op::BeginText, 0, "x", false, 3, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tPlan plan = OneSubstage(); // ProjectQuarters 8
        rCellEdit edit;
        switch (c.op) {
        case Op::Begin:
            edit = SetSubstageBegin(plan.p, plan.ctx, 1, c.quarter);
            break;
        case Op::End:
            edit = SetSubstageEnd(plan.p, plan.ctx, 1, c.quarter);
            break;
        case Op::BeginText:
            edit = SetSubstageBeginText(plan.p, plan.ctx, 1, c.text);
            break;
        case Op::EndText:
            edit = SetSubstageEndText(plan.p, plan.ctx, 1, c.text);
            break;
        }
        EXPECT_EQ(edit.Accepted, c.accepted);
        const tStage& sub = plan.At(1);
        EXPECT_EQ(sub.FBeginQuarter, c.begin);
        EXPECT_EQ(sub.FEndQuarter, c.end);
        // Every quarter outside the new span must be zero, so days there are cleared rather than
        // kept for later widening.
        for (int q = 1; q <= 12; ++q) {
            if (q < c.begin || q > c.end) {
                EXPECT_EQ(sub.FDays[static_cast<std::size_t>(q)], 0) << "Q" << q;
            }
        }
        EXPECT_EQ(sub.FDays[0], c.stageTotal);
        EXPECT_EQ(plan.At(0).FDays[0], c.stageTotal);
        // The stage's span must equal the substage's, because it has only this one substage.
        EXPECT_EQ(plan.At(0).FBeginQuarter, c.begin);
        EXPECT_EQ(plan.At(0).FEndQuarter, c.end);
    }
}

// Stage rows refuse begin and end edits in both number and text form. The stage keeps the 3 it
// took from its substage.
TEST(SubstageQuarters, StageRowTakesNoBeginOrEnd) {
    tPlan plan = OneSubstage();
    EXPECT_FALSE(SetSubstageBegin(plan.p, plan.ctx, 0, 2).Accepted);
    EXPECT_FALSE(SetSubstageEndText(plan.p, plan.ctx, 0, "4").Accepted);
    EXPECT_EQ(plan.At(0).FBeginQuarter, 3);
}

// ---- institution and texts --------------------------------------------------------------------------

TEST(ChooseInstitution, OrganisationByNameElseCollaboratorLastMatchWins) {
    tPlan plan = OneSubstage();
    plan.p.FOrganizations.clear();
    for (int id : {1001, 1002, 1003}) {
        tOrganization& org = plan.p.FOrganizations.emplace_back(id);
        org.FFullName = {id == 1001 ? "Institute of Physics" : "Twin Institute", "", ""};
        org.FShortName = {"S" + std::to_string(id), "", ""};
    }
    for (int id : {501, 502}) {
        tCollaborator& c = plan.p.FCollaborators.emplace_back(id);
        c.FOrganization = "Surface Lab";
    }
    struct Case {
        const char* text;
        int row;
        bool changed;
        int stored;
        const char* shown;
    };
    // Names match full names. Organisations are tried first, and among equal names the last wins
    // (1003). Collaborators are then matched by organisation name, again taking the last (502). An
    // organisation shows its short name and a collaborator its organisation name. An unknown name
    // stores -1 and shows empty.
    const Case cases[] = {
        {"Institute of Physics", 1, true, 1001, "S1001"},
        {"Twin Institute", 1, true, 1003, "S1003"}, // the last of two with that name
        {"Surface Lab", 1, true, 502, "Surface Lab"},
        {"Nobody", 1, true, -1, ""},
        {"", 1, false, 1002, "S1002"},              // an empty choice changes nothing
        {"Institute of Physics", 0, false, -1, ""}, // a stage takes no institution
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on row " + std::to_string(c.row));
        // Each case starts again from organisation 1002, so a choice that changes nothing is
        // visible.
        plan.p.FStages[1].FOrganizationID = 1002;
        EXPECT_EQ(ChooseInstitution(plan.p, c.row, c.text), c.changed);
        EXPECT_EQ(plan.At(c.row).FOrganizationID, c.stored);
        tWorkScheduleTable table(plan.p, plan.ctx);
        EXPECT_EQ(table.Text(c.row, Col::ColInst), c.shown);
    }
    // The choice list holds the organisations' full names in order, with duplicates kept and no
    // collaborators.
    EXPECT_EQ(FillInstitutionList(plan.p),
              (std::vector<std::string>{"Institute of Physics", "Twin Institute", "Twin Institute"}));
}

// With UA as the data language, edits write index 1 of the three-language texts and leave the
// English text at index 0. The detail reports the substage's span and ProjectQuarters as its
// MaxQuarter. Row 2 does not exist, so no detail is returned for it.
TEST(StageTexts, NameAndMilestonesInTheDataLanguage) {
    tPlan plan = OneSubstage();
    plan.p.FLanguage = ProposalLanguages::UA;
    tWorkScheduleTable table(plan.p, plan.ctx);
    EXPECT_TRUE(table.SetText(1, Col::ColName, "Фаза").Changed);
    EXPECT_TRUE(SetStageMilestones(plan.p, 1, "Звіт"));
    EXPECT_EQ(plan.At(1).FName[1], "Фаза");
    EXPECT_EQ(plan.At(1).FName[0], "Stage 11");
    EXPECT_EQ(table.Text(1, Col::ColMilestones), "Звіт");
    const auto detail = LoadStageDetail(plan.p, plan.ctx, 1);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Name, "Фаза");
    EXPECT_TRUE(detail->IsSubstage);
    EXPECT_EQ(detail->Begin, 3);
    EXPECT_EQ(detail->End, 5);
    EXPECT_EQ(detail->MaxQuarter, 8);
    EXPECT_FALSE(LoadStageDetail(plan.p, plan.ctx, 2));
}

// ---- list commands ----------------------------------------------------------------------------------

TEST(AddStage, TakesTheNextFreeIdentifierAndShowsNoQuarters) {
    // FLastID 10 lags behind the 11 already taken, so AddStage skips to 12 and moves FLastID
    // along. The stage is appended as row 2, numbered 2, with the inverted span QuarterCount..1
    // because it has no substages.
    tPlan plan = OneSubstage();
    plan.p.FLastID = 10; // lags behind: 11 is taken
    const int row = AddStage(plan.p, plan.ctx);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(plan.At(2).FID, 12);
    EXPECT_EQ(plan.p.FLastID, 12);
    EXPECT_EQ(plan.At(2).FName, (LangTexts{"New Stage", "Новий Етап", "Новый Этап"}));
    EXPECT_EQ(plan.At(2).FNumber, "2");
    EXPECT_EQ(plan.At(2).FBeginQuarter, 12); // QuarterCount: no substages yet
    EXPECT_EQ(plan.At(2).FEndQuarter, 1);
}

TEST(AddSubStage, JoinsTheFocusedStageAndTheOnlyOrganisation) {
    struct Case {
        const char* what;
        int organisations;
        int focused;
        int expectedRow;
        int expectedOrganization;
    };
    // A focused stage or one of its substages places the new substage after that stage's block:
    // row 2 for stage 10, and row 3 for stage 20 on row 2. With one organisation the substage
    // takes that organisation's ID (101 by default). With two it takes -1. Without focus nothing
    // is added and -1 is returned.
    const Case cases[] = {
        {"one organisation, stage focused", 1, 0, 2, 101},
        {"one organisation, substage focused", 1, 1, 2, 101},
        {"two organisations", 2, 0, 2, -1},
        {"second stage focused", 1, 2, 3, 101},
        {"nothing focused", 1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tPlan plan = OneSubstage();
        plan.Add(20, -1);
        FillWorkSchedule(plan.p, plan.ctx);
        if (c.organisations == 2)
            plan.p.FOrganizations.emplace_back(102);
        const int row = AddSubStage(plan.p, plan.ctx, c.focused);
        EXPECT_EQ(row, c.expectedRow);
        if (row < 0)
            continue;
        const tStage& sub = plan.At(row);
        EXPECT_EQ(sub.FOrganizationID, c.expectedOrganization);
        EXPECT_EQ(sub.FName[0], "New SubStage");
        EXPECT_EQ(sub.FName[2], "Новая Фаза");
        EXPECT_EQ(sub.FBeginQuarter, 1);
        EXPECT_EQ(sub.FEndQuarter, 8); // 12, lowered to ProjectQuarters
    }
}

// A question is returned only when there are two or more rows. With one row, ClearStages returns
// false and keeps the row. Once every row is cleared, the stage commands are disabled.
TEST(ClearStages, AsksOnlyWithMoreThanOneRow) {
    tPlan plan(24);
    plan.Add(10, -1);
    FillWorkSchedule(plan.p, plan.ctx);
    EXPECT_FALSE(ClearStagesQuestion(plan.p));
    EXPECT_FALSE(ClearStages(plan.p, plan.ctx));
    EXPECT_EQ(plan.p.FStages.size(), 1u);

    plan.Add(11, 10);
    ASSERT_TRUE(ClearStagesQuestion(plan.p));
    EXPECT_EQ(*ClearStagesQuestion(plan.p),
              "You are going to delete all the stages and substages. Are you sure?");
    EXPECT_TRUE(ClearStages(plan.p, plan.ctx));
    EXPECT_TRUE(plan.p.FStages.empty());
    EXPECT_FALSE(StageCommandsEnabled(plan.p));
}

// ---- the grids --------------------------------------------------------------------------------------

TEST(WorkScheduleTable, ColumnsTextsAndEditability) {
    // 72 months give all 24 quarters, and the table has 31 columns, 24 of them quarters.
    tPlan plan = OneSubstage(72); // all 24 quarters
    tWorkScheduleTable table(plan.p, plan.ctx);
    // The table is built before this edit yet shows 1,234 afterwards, so it reads the project
    // directly rather than a snapshot.
    SetStageDays(plan.p, plan.ctx, 1, 4, "1234", DayConversion::WholeNumber);

    EXPECT_EQ(table.ColumnCount(), 31);
    EXPECT_EQ(table.Header(Col::ColBegin), "Beg");
    EXPECT_EQ(table.Header(Col::ColQ1), "Q1");
    EXPECT_EQ(table.Header(Col::ColQ1 + 23), "Q24");
    EXPECT_EQ(table.Header(Col::ColEnd), "End");
    EXPECT_EQ(tWorkScheduleTable::BandOf(Col::ColQ1 + 5), "Quarters");
    EXPECT_EQ(table.QuarterOfColumn(Col::ColQ1 + 3), 4);
    EXPECT_EQ(table.QuarterOfColumn(Col::ColEnd), 0);

    EXPECT_EQ(table.Text(1, Col::ColNumber), "1.1");
    EXPECT_EQ(table.Text(1, Col::ColQ1 + 3), "1,234");
    // 1,239 is 1 + 1234 + 4, since quarter 4 went from 2 to 1234.
    EXPECT_EQ(table.Text(1, Col::ColTotal), "1,239");
    EXPECT_EQ(table.Text(0, Col::ColQ1 + 3), "1,234");
    EXPECT_EQ(table.Text(1, Col::ColBegin), "3");
    EXPECT_TRUE(table.IsGroupRow(0));
    EXPECT_FALSE(table.IsGroupRow(1));

    // Substage quarters are editable up to Q24. Stage rows allow only the name and milestone
    // texts, and number and total cells are never editable.
    EXPECT_TRUE(table.IsEditable(1, Col::ColQ1 + 23));
    EXPECT_FALSE(table.IsEditable(0, Col::ColQ1 + 3)) << "stage rows";
    EXPECT_FALSE(table.IsEditable(0, Col::ColBegin));
    EXPECT_FALSE(table.IsEditable(0, Col::ColInst));
    EXPECT_TRUE(table.IsEditable(0, Col::ColName));
    EXPECT_FALSE(table.IsEditable(1, Col::ColTotal));
    EXPECT_FALSE(table.IsEditable(1, Col::ColNumber));

    // A refused edit names the text in its message and leaves the cell showing the old value.
    const rCellEdit refused = table.SetText(1, Col::ColQ1 + 3, "12.5");
    EXPECT_FALSE(refused.Accepted);
    EXPECT_EQ(refused.Message, "\"12.5\" is not a whole number of days.");
    EXPECT_EQ(table.Text(1, Col::ColQ1 + 3), "1,234");
}

// Days written past ProjectQuarters without a refill show as 0 and cannot be edited. Refill then
// zeroes them and reports the change.
TEST(WorkScheduleTable, QuartersBeyondTheDurationShowZero) {
    tPlan plan = OneSubstage(24);
    tWorkScheduleTable table(plan.p, plan.ctx);
    plan.p.FStages[1].FDays[9] = 50; // not yet refilled
    EXPECT_EQ(table.Text(1, Col::ColQ1 + 8), "0");
    EXPECT_FALSE(table.IsEditable(1, Col::ColQ1 + 8));
    EXPECT_TRUE(table.Refill());
    EXPECT_EQ(plan.At(1).FDays[9], 0);
}

// The day grid has a row only while a substage is focused, and its column c is quarter c + 1.
// Quarters 12 and 24 refuse decimals, while 13..23 round: 12.5 to 12, 0.5 to 0 and 2.51 to 3.
TEST(WorkDaysTable, ShowsTheFocusedSubstageAndRoundsInQuartersThirteenToTwentyThree) {
    tPlan plan(72);
    plan.Add(10, -1);
    plan.Add(11, 10, 1, 24);
    FillWorkSchedule(plan.p, plan.ctx);
    tWorkDaysTable days(plan.p, plan.ctx);
    days.SetFocusedRow(0);
    EXPECT_EQ(days.RowCount(), 0) << "no day grid for a stage";
    days.SetFocusedRow(1);
    ASSERT_EQ(days.RowCount(), 1);

    struct Case {
        int quarter;
        const char* text;
        bool accepted;
        int stored;
    };
    const Case cases[] = {{12, "12.5", false, 0}, {13, "12.5", true, 12}, {23, "0.5", true, 0},
                          {23, "2.51", true, 3},  {24, "1.5", false, 0},  {24, "7", true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quarter) + " " + c.text);
        const rCellEdit edit = days.SetText(0, c.quarter - 1, c.text);
        EXPECT_EQ(edit.Accepted, c.accepted);
        EXPECT_EQ(plan.At(1).FDays[static_cast<std::size_t>(c.quarter)], c.stored);
        EXPECT_EQ(days.Text(0, c.quarter - 1), std::to_string(c.stored));
    }
    // The stage total is 22: Q13's 12, Q23's last value of 3 and Q24's 7.
    EXPECT_EQ(plan.At(0).FDays[0], 12 + 3 + 7);
}

// ---- the saved file ---------------------------------------------------------------------------------

std::vector<std::vector<std::string>> Shown(const tGridTable& table) {
    // Captures every cell's text, so two tables can be compared as a whole.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < table.ColumnCount(); ++c)
            row.push_back(table.Text(r, c));
    }
    return rows;
}

// What the file holds of each stage: identifiers, number, quarters and the days of quarters 1..24.
std::vector<std::string> FileFields(const tZOVAProject& p) {
    std::vector<std::string> fields;
    for (const tStage& s : p.FStages) {
        // Leaves out FDays[0] on purpose, since the file keeps no totals.
        std::string f = std::to_string(s.FID) + "/" + std::to_string(s.FParentID) + " " + s.FNumber + " " +
                        std::to_string(s.FBeginQuarter) + ".." + std::to_string(s.FEndQuarter) + ":";
        for (int q = 1; q <= kMaxQuarters; ++q)
            f += " " + std::to_string(s.FDays[static_cast<std::size_t>(q)]);
        fields.push_back(f);
    }
    return fields;
}

// Opens example.ca, runs a mixed session of removals, additions and edits, then saves and reads it
// back. It checks that each stage holds its substages' per-quarter sums, that refilling the
// read-back page changes no stored field, and that the refilled page shows the same text as before
// the save.
TEST(WorkSchedulePage, EditsLeaveTheSavedFileConsistentWithThePage) {
    tZOVAProject p;
    tContext ctx;
    pagetest::OpenExample("example.ca", p, ctx);
    tWorkScheduleTable table(p, ctx);
    table.Refill();
    ASSERT_GE(table.RowCount(), 2);

    // A session of edits through the page's operations.
    ASSERT_TRUE(RemoveStageRow(p, ctx, 0));
    ASSERT_GE(table.RowCount(), 2);
    const int stageRow = AddStage(p, ctx);
    const int subRow = AddSubStage(p, ctx, stageRow);
    ASSERT_GE(subRow, 0);
    // Chooses the first organisation by its full name in the project's data language.
    ChooseInstitution(p, subRow, at(p.FOrganizations.front().FFullName, p.FLanguage));
    SetSubstageEnd(p, ctx, subRow, 4);
    table.SetText(subRow, Col::ColQ1 + 1, "17");
    table.SetText(subRow, Col::ColQ1 + 2, "23");
    table.SetText(subRow, Col::ColName, "Calibration campaign");
    table.SetText(stageRow, Col::ColMilestones, "Calibrated sensors");
    SetSubstageBegin(p, ctx, 1, ctx.ProjectQuarters); // the first substage shrinks to its last quarter
    // Row 1 now spans only the last project quarter, so 8 is typed into that quarter's column,
    // counting from ColQ1 as quarter 1.
    table.SetText(1, Col::ColQ1 + ctx.ProjectQuarters - 1, "8");
    const auto shown = Shown(table);

    tZOVAProject back;
    pagetest::SaveAndReadBack(p, back);
    // Every stage of the saved file holds the sums of its substages.
    std::unordered_map<int, std::array<long long, kMaxQuarters + 1>> sums;
    for (const tStage& sub : back.FStages)
        if (sub.IsSubstage())
            for (int q = 1; q <= kMaxQuarters; ++q)
                sums[sub.FParentID][static_cast<std::size_t>(q)] += sub.FDays[static_cast<std::size_t>(q)];
    for (const tStage& stage : back.FStages) {
        if (stage.IsSubstage())
            continue;
        for (int q = 1; q <= kMaxQuarters; ++q) {
            EXPECT_EQ(stage.FDays[static_cast<std::size_t>(q)], sums[stage.FID][static_cast<std::size_t>(q)])
                << "stage " << stage.FNumber << " Q" << q;
        }
    }

    tContext backCtx = ContextFor(back);
    tWorkScheduleTable backTable(back, backCtx);
    // The file keeps no stage totals; entering the page again computes them and changes nothing that
    // the file holds.
    const auto stored = FileFields(back);
    backTable.Refill();
    EXPECT_EQ(FileFields(back), stored);
    EXPECT_EQ(Shown(backTable), shown);
    // CheckCodes must give the same result for the edited project and its read-back copy.
    EXPECT_EQ(pagetest::CheckCodes(back), pagetest::CheckCodes(p));
}

} // namespace
} // namespace zova
