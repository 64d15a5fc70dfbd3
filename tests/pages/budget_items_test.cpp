/*
 * Tests the Budget page's item lists and edits: the caption and subtype texts, how ListBudgetItems
 * sorts one organisation's items of one type into subtype groups, and the Set functions that parse
 * typed amounts, codes and travel fields into tBudget fields. Each test builds a Proposal from the
 * fixture and either edits through a table's SetText or calls a Set function directly. An editable
 * table re-sorts its rows when an edit changes an item's subtype and reports the regrouped rows
 * through FirstRow and LastRow.
 */
#include "pages/budget_items.h"

#include "budget_fixture.h"
#include "model/code_lists.h"
#include "model/numbers.h"
#include "pages/budget_item_edits.h"
#include "pages/budget_texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zova {
namespace {

using budget_test::Proposal;
namespace C = BudgetItemColumn;

// Maps a quarter number to its grid column: quarter 1 is Q1, quarter 3 is Q1 + 2.
int Col(int quarter) {
    return C::Q1 + quarter - 1;
}

// Reads every row of one column so whole lists can be compared.
std::vector<std::string> Column(const tGridTable& t, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < t.RowCount(); ++r)
        texts.push_back(t.Text(r, column));
    return texts;
}

TEST(BudgetTexts, GroupTextsEqualTheDropDownItems) {
    // For each type in the tree, a group's caption must equal the drop-down item at the same
    // position; positions past the end or below 0 give empty text.
    for (BudgetTypes type : BudgetTreeTypes) {
        SCOPED_TRACE(std::string(BudgetTypeName(type)));
        const auto items = SubtypeItems(type);
        ASSERT_FALSE(items.empty());
        for (std::size_t s = 0; s < items.size(); ++s)
            EXPECT_EQ(SubtypeGroupText(type, static_cast<int>(s)), items[s]);
        EXPECT_EQ(SubtypeGroupText(type, static_cast<int>(items.size())), "");
        EXPECT_EQ(SubtypeGroupText(type, -1), "");
    }
    EXPECT_TRUE(SubtypeItems(BudgetTypes::btSubcontracts).empty());
    // Spellings differ between types, with and without a blank after the number, and are compared
    // exactly.
    EXPECT_EQ(SubtypeGroupText(BudgetTypes::btMaterials, 3), "3.Laboratory supplies");
    EXPECT_EQ(SubtypeGroupText(BudgetTypes::btEquipment, 2), "3. Leased");
}

TEST(BudgetTexts, TypeCaptionsRoundTripAndUnknownCaptionsNameNoType) {
    for (BudgetTypes type : {BudgetTypes::btEquipment, BudgetTypes::btMaterials, BudgetTypes::btSubcontracts,
                             BudgetTypes::btOtherDirectCosts, BudgetTypes::btTravel})
        EXPECT_EQ(BudgetTypeOfCaption(BudgetTypeCaption(type)), type);
    // Matching is exact: an empty caption, other words, an enum name, lower case and a trailing
    // blank all give no type.
    for (std::string_view caption : {"", "Total Budget", "btTravel", "travel", "Travel "})
        EXPECT_FALSE(BudgetTypeOfCaption(caption)) << caption;
}

TEST(ListBudgetItems, GroupsBySubtypeAscendingThenListOrder) {
    Proposal x;
    x.Org(1001, "ALPHA");
    x.Org(1002, "BETA");
    // Only ALPHA's Materials items are listed; the BETA item and the Equipment item must not
    // appear.
    x.Item(1001, BudgetTypes::btMaterials, "Copper").FMaterialType = 3;
    x.Item(1001, BudgetTypes::btMaterials, "Unsorted");
    x.Item(1002, BudgetTypes::btMaterials, "Other organisation's");
    x.Item(1001, BudgetTypes::btEquipment, "Not materials");
    x.Item(1001, BudgetTypes::btMaterials, "Acid").FMaterialType = 2;
    x.Item(1001, BudgetTypes::btMaterials, "Paper").FMaterialType = 3;
    x.Item(1001, BudgetTypes::btMaterials, "Broken subtype").FMaterialType = 9;

    x.Item(1001, BudgetTypes::btMaterials, "Hostile subtype").FMaterialType = 255;

    // A subtype outside the list shows as none chosen, in list order, rather than vanishing.
    const auto table = ListBudgetItems(x.p, x.ctx, 1001, "Materials");
    EXPECT_EQ(Column(*table, C::Description),
              (std::vector<std::string>{"Unsorted", "Broken subtype", "Hostile subtype", "Acid", "Copper",
                                        "Paper"}));
    EXPECT_EQ(Column(*table, C::Type),
              (std::vector<std::string>{"-Select One-", "-Select One-", "-Select One-", "2.Chemicals",
                                        "3.Laboratory supplies", "3.Laboratory supplies"}));
    // Three groups: none chosen on rows 0 to 2, Chemicals on row 3, and Laboratory supplies on
    // rows 4 and 5. A group's first row is its group row.
    ASSERT_EQ(table->Groups().size(), 3u);
    EXPECT_EQ(table->Groups()[0].RowCount, 3);
    EXPECT_EQ(table->Groups()[2].Text, "3.Laboratory supplies");
    EXPECT_EQ(table->Groups()[2].FirstRow, 4);
    EXPECT_EQ(table->Groups()[2].RowCount, 2);
    EXPECT_TRUE(table->IsGroupRow(4));
    EXPECT_FALSE(table->IsGroupRow(5));
    // Row 0 holds "Unsorted", the second item created, hence 102.
    EXPECT_EQ(table->Text(0, C::Id), "102");
    EXPECT_EQ(table->Header(C::Description), "Description");
    EXPECT_EQ(table->Header(C::AnticipatedUse), "Anticipated use");
}

TEST(ListBudgetItems, SubcontractsAndUnknownCaptionsListNothing) {
    Proposal x;
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btSubcontracts, "Read from a file", {{1, 500}});
    x.Item(1001, BudgetTypes::btEquipment, "Lathe");
    // Subcontracts, unknown captions and a caption with a trailing blank all list no rows.
    for (std::string_view caption : {"Subcontracts", "Total Budget", "", "Equipment "}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(ListBudgetItems(x.p, x.ctx, 1001, caption)->RowCount(), 0);
    }
    EXPECT_EQ(ListBudgetItems(x.p, x.ctx, 1001, "Equipment")->RowCount(), 1);
}

TEST(ListBudgetItems, TravelShowsOrganisationAndPurposeUnderTheirCaptions) {
    Proposal x;
    x.Org(1001, "ALPHA");
    tBudget& trip = x.Item(1001, BudgetTypes::btTravel, "Kyiv Polytechnic");
    trip.FDescription = "Joint experiment";
    trip.FTravelType = 1;
    const auto table = ListBudgetItems(x.p, x.ctx, 1001, "Travel");
    // Travel renames both headers: Description shows FTravelOrganization and AnticipatedUse shows
    // FDescription.
    EXPECT_EQ(table->Header(C::Description), "Organization");
    EXPECT_EQ(table->Header(C::AnticipatedUse), "Purpose Of Travel");
    EXPECT_EQ(table->Text(0, C::Description), "Kyiv Polytechnic");
    EXPECT_EQ(table->Text(0, C::AnticipatedUse), "Joint experiment");
    EXPECT_EQ(table->Text(0, C::Type), "1.International");
}

TEST(BudgetQuarterAmount, CapitalFromATotalOf2500AndLeasedKept) {
    struct Step {
        int quarter;
        const char* text;
        const char* type; // the type cell afterwards
        bool regrouped;
    };
    struct Case {
        const char* name;
        EquipmentTypes start;
        std::vector<Step> steps;
    };
    // Capital status follows the item's total. 1000 plus 1500 makes 2500 and capital; changing
    // quarter 2 to 1499 gives 2499 and non-capital; clearing quarter 2 leaves 1000 with no type
    // change. Leased stays leased whatever the amounts.
    const Case cases[] = {
        {"capital at exactly 2500, then below",
         EquipmentTypes::Non_Capital,
         {{1, "1000", "2. Non_Capital", false},
          {2, "1500", "1. Capital", true},
          {2, "1499", "2. Non_Capital", true},
          {2, "", "2. Non_Capital", false}}},
        {"a capital item below the limit becomes non-capital at its first edit",
         EquipmentTypes::Capital,
         {{3, "10", "2. Non_Capital", true}}},
        {"leased at any total",
         EquipmentTypes::Leased,
         {{1, "1000", "3. Leased", false}, {2, "90000", "3. Leased", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Proposal x;
        x.Org(1001, "ALPHA");
        x.Item(1001, BudgetTypes::btEquipment, "Centrifuge").FEquipmentType = c.start;
        // The last argument makes the table editable.
        auto table = ListBudgetItems(x.p, x.ctx, 1001, "Equipment", true);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.text);
            const rCellEdit edit = table->SetText(0, Col(s.quarter), s.text);
            EXPECT_TRUE(edit.Accepted);
            EXPECT_EQ(table->Text(0, C::Type), s.type);
            // With a single row, a type change regroups the grid and reports rows 0 to 0; an edit
            // that keeps the type reports some other pair.
            EXPECT_EQ(edit.FirstRow == 0 && edit.LastRow == 0, s.regrouped);
        }
    }
}

TEST(BudgetQuarterAmount, TypedTextIsAWholeAmountOrRefused) {
    struct Case {
        const char* text;
        bool accepted;
        double stored;
    };
    // Quarter 2 starts at 7, so every refused text must leave 7. Empty text stores 0. Fractions,
    // commas, overflow, NaN, infinity, words and magnitudes from 1000000000000 upward are refused.
    const Case cases[] = {
        {"1500", true, 1500},
        {" 42 ", true, 42},
        {"", true, 0},
        {"1e3", true, 1000},
        {"-0", true, 0},
        {"-200", true, -200},
        {"12.5", false, 7},
        {"12,5", false, 7},
        {"1e400", false, 7},
        {"NaN", false, 7},
        {"inf", false, 7},
        {"abc", false, 7},
        {"999999999999", true, 999999999999},
        {"1000000000000", false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Proposal x;
        x.Org(1001, "ALPHA");
        x.Item(1001, BudgetTypes::btOtherDirectCosts, "Software", {{2, 7}});
        // 101 is the only item, and index 2 is where its amount was set.
        const rBudgetEdit edit = SetBudgetQuarterAmount(x.p, x.ctx, 101, 2, c.text);
        EXPECT_EQ(edit.Accepted, c.accepted);
        EXPECT_EQ(edit.Message.empty(), c.accepted);
        EXPECT_EQ(x.p.FBudgets[0].FQuarterAmounts[2], c.stored);
        // signbit rules out storing a negative zero from "-0".
        EXPECT_EQ(std::signbit(x.p.FBudgets[0].FQuarterAmounts[2]), c.stored < 0); // no "-0"
        if (c.accepted) {
            // The text sent back is the stored value formatted again, so " 42 " comes back as
            // FormatNumber(42).
            EXPECT_EQ(edit.Text, FormatNumber(c.stored));
        }
    }
}

TEST(BudgetQuarterAmount, KeepsTotalAndYearsInStepAndStaysWithinTheProject) {
    Proposal x(ProposalStages::FF, 18); // six project quarters of twelve
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btMaterials, "Glass", {{1, 100}, {5, 300}});
    // Adding 200 in quarter 4 to 100 in quarter 1 and 300 in quarter 5 gives a total of 600, kept
    // at index 0. Year 1 is quarters 1 to 4, or 300, and year 2 is quarters 5 to 8, also 300.
    EXPECT_TRUE(SetBudgetQuarterAmount(x.p, x.ctx, 101, 4, "200").Changed);
    const tBudget& item = x.p.FBudgets[0];
    EXPECT_EQ(item.FQuarterAmounts[0], 600);
    EXPECT_EQ(item.FYearAmounts[1], 300);
    EXPECT_EQ(item.FYearAmounts[2], 300);
    EXPECT_FALSE(SetBudgetQuarterAmount(x.p, x.ctx, 101, 4, "200").Changed); // same value
    // 0 lies below quarter 1, while 7, 13 and 25 lie past the project's six quarters.
    for (int q : {0, 7, 13, 25})
        EXPECT_FALSE(SetBudgetQuarterAmount(x.p, x.ctx, 101, q, "5").Accepted) << q;
    EXPECT_FALSE(SetBudgetQuarterAmount(x.p, x.ctx, 999, 1, "5").Accepted); // no such item

    auto table = ListBudgetItems(x.p, x.ctx, 1001, "Materials", true);
    // Quarters up to 6 are editable; quarter 7 has a column but refuses edits, and quarter 13
    // shows empty text.
    EXPECT_TRUE(table->IsEditable(0, Col(6)));
    EXPECT_FALSE(table->IsEditable(0, Col(7)));
    EXPECT_EQ(table->QuarterOfColumn(Col(7)), 7);
    EXPECT_EQ(table->Text(0, C::Total), "600");
    EXPECT_EQ(table->Text(0, Col(13)), ""); // beyond QuarterCount
    // A table listed with false refuses edits even in quarter 1.
    EXPECT_FALSE(ListBudgetItems(x.p, x.ctx, 1001, "Materials", false)->IsEditable(0, Col(1)));
}

TEST(BudgetItemEdits, NothingIsStoredWhileTheProgramFillsTheControls) {
    Proposal x;
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btTravel, "Kharkiv", {{1, 10}});
    // With editing disabled, each Set call that takes the context reports no change and leaves the
    // fields as they were.
    x.ctx.EditingEnabled = false;
    EXPECT_FALSE(SetBudgetQuarterAmount(x.p, x.ctx, 101, 1, "99").Changed);
    EXPECT_FALSE(SetBudgetItemText(x.p, x.ctx, 101, BudgetItemText::Description, "Odesa").Changed);
    EXPECT_FALSE(SetTravelPersons(x.p, x.ctx, 101, "3").Changed);
    EXPECT_FALSE(SetBudgetVCode(x.p, x.ctx, 101, 2).Changed);
    EXPECT_EQ(x.p.FBudgets[0].FQuarterAmounts[1], 10);
    EXPECT_EQ(x.p.FBudgets[0].FTravelOrganization, "Kharkiv");
    // The subtype drop-downs store whatever the guard says.
    EXPECT_TRUE(SetBudgetSubtype(x.p, 101, BudgetTypes::btTravel, 2).Changed);
    EXPECT_EQ(x.p.FBudgets[0].FTravelType, 2);
}

TEST(BudgetItemEdits, SubtypeDropDownMovesTheItemToItsGroup) {
    Proposal x;
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btOtherDirectCosts, "Licence");
    x.Item(1001, BudgetTypes::btOtherDirectCosts, "Courier").FOtherCostType = 7;
    auto table = ListBudgetItems(x.p, x.ctx, 1001, "OtherDirectCosts", true);
    // Other direct costs offer ten subtype choices.
    EXPECT_EQ(table->Choices(0, C::Type).size(), 10u);
    // Licence has subtype 0, so it sorts before Courier with 7.
    EXPECT_EQ(Column(*table, C::Description), (std::vector<std::string>{"Licence", "Courier"}));
    const rCellEdit edit = table->SetText(0, C::Type, "9.Other");
    EXPECT_TRUE(edit.Changed);
    EXPECT_EQ(edit.LastRow, 1); // regrouped: the whole grid
    EXPECT_EQ(x.p.FBudgets[0].FOtherCostType, 9);
    // At subtype 9, Licence now sorts after Courier.
    EXPECT_EQ(Column(*table, C::Description), (std::vector<std::string>{"Courier", "Licence"}));
    // A text that is not among the choices is refused.
    EXPECT_FALSE(table->SetText(0, C::Type, "10.Other").Accepted);
    // A drop-down of another type leaves the item alone.
    EXPECT_FALSE(SetBudgetSubtype(x.p, 101, BudgetTypes::btMaterials, 1).Changed);
    EXPECT_EQ(x.p.FBudgets[0].FMaterialType, 0);
    EXPECT_FALSE(SetBudgetSubtype(x.p, 101, BudgetTypes::btOtherDirectCosts, 10).Accepted);
}

TEST(BudgetItemEdits, VCodeAndPCodeColumnsOfAgreements) {
    struct Case {
        ProposalStages kind;
        const char* type;
        bool vcode, pcode;
    };
    // Only the PA kind lets the V-code be edited, and only PA equipment lets the P-code be edited;
    // other kinds still display both codes.
    const Case cases[] = {{ProposalStages::PA, "Equipment", true, true},
                          {ProposalStages::PA, "Materials", true, false},
                          {ProposalStages::PA, "Travel", true, false},
                          {ProposalStages::CA, "Equipment", false, false},
                          {ProposalStages::FF, "Equipment", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + c.type);
        Proposal x(c.kind);
        x.Org(1001, "ALPHA");
        tBudget& item = x.Item(1001, *BudgetTypeOfCaption(c.type), "Thing");
        item.FVCode = 1;
        auto table = ListBudgetItems(x.p, x.ctx, 1001, c.type, true);
        // A code displays as the text at its position, here V-code 1 and P-code 0.
        EXPECT_EQ(table->Text(0, C::VCode), VCodeTexts[1]);
        EXPECT_EQ(table->Text(0, C::PCode), PCodeTexts[0]);
        EXPECT_EQ(table->IsEditable(0, C::VCode), c.vcode);
        EXPECT_EQ(table->IsEditable(0, C::PCode), c.pcode);
        if (!c.vcode)
            continue;
        // The drop-down's first V-code ends with a blank; either spelling stores position 0.
        const auto choices = table->Choices(0, C::VCode);
        ASSERT_EQ(choices.size(), 3u);
        EXPECT_EQ(choices[0], std::string(VCodeTexts[0]) + " ");
        EXPECT_TRUE(table->SetText(0, C::VCode, choices[0]).Changed);
        EXPECT_EQ(x.p.FBudgets[0].FVCode, 0);
        EXPECT_TRUE(table->SetText(0, C::VCode, VCodeTexts[2]).Changed);
        EXPECT_EQ(x.p.FBudgets[0].FVCode, 2);
        EXPECT_FALSE(table->SetText(0, C::VCode, "X. Unknown").Accepted);
        if (c.pcode) {
            EXPECT_TRUE(table->SetText(0, C::PCode, PCodeTexts[1]).Changed);
            EXPECT_EQ(x.p.FBudgets[0].FPCode, 1);
        }
    }
}

TEST(BudgetItemEdits, ACodeOutsideTheListShowsNothing) {
    Proposal x(ProposalStages::PA);
    x.Org(1001, "ALPHA");
    tBudget& item = x.Item(1001, BudgetTypes::btEquipment, "From a damaged file");
    item.FVCode = 7;
    item.FPCode = 2;
    auto table = ListBudgetItems(x.p, x.ctx, 1001, "Equipment", true);
    // A code beyond its list displays as empty text, and setting such a position is refused.
    EXPECT_EQ(table->Text(0, C::VCode), "");
    EXPECT_EQ(table->Text(0, C::PCode), "");
    EXPECT_FALSE(SetBudgetVCode(x.p, x.ctx, 101, 3).Accepted);
    EXPECT_FALSE(SetBudgetPCode(x.p, x.ctx, 101, 2).Accepted);
}

TEST(BudgetItemEdits, TravelCountryCityAndPersons) {
    Proposal x;
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btTravel, "CERN").FPersons = 4;
    EXPECT_TRUE(SetTravelCountry(x.p, x.ctx, 101, "Switzerland").Changed);
    EXPECT_TRUE(SetTravelCity(x.p, x.ctx, 101, "Gen\xC3\xA8ve").Changed);
    EXPECT_EQ(x.p.FBudgets[0].FTravelCountry, "Switzerland");
    EXPECT_EQ(x.p.FBudgets[0].FTravelCity, "Gen\xC3\xA8ve");
    struct Case {
        const char* text;
        bool accepted;
        int persons;
    };
    // FPersons is reset to 4 before each case. A whole non-negative number is stored and empty
    // text stores 0; a fraction, a negative, a word or a number too large is refused and leaves 4.
    for (const Case& c : {Case{"3", true, 3}, Case{"", true, 0}, Case{"2.5", false, 4}, Case{"-1", false, 4},
                          Case{"many", false, 4}, Case{"99999999999", false, 4}}) {
        SCOPED_TRACE(c.text);
        x.p.FBudgets[0].FPersons = 4;
        const rBudgetEdit edit = SetTravelPersons(x.p, x.ctx, 101, c.text);
        EXPECT_EQ(edit.Accepted, c.accepted);
        EXPECT_EQ(x.p.FBudgets[0].FPersons, c.persons);
        if (c.accepted) {
            // The text sent back is the stored count, so "" comes back as "0".
            EXPECT_EQ(edit.Text, std::to_string(c.persons));
        }
    }
}

TEST(BudgetItemTable, ARowWhoseItemWentAwayShowsNothing) {
    Proposal x;
    x.Org(1001, "ALPHA");
    x.Item(1001, BudgetTypes::btEquipment, "First", {{1, 100}});
    x.Item(1001, BudgetTypes::btEquipment, "Second", {{1, 200}});
    auto table = ListBudgetItems(x.p, x.ctx, 1001, "Equipment", true);
    // After an item is erased from FBudgets without a relist, both listed rows show empty text and
    // refuse edits until Relist rebuilds the table from the remaining items.
    x.p.FBudgets.erase(x.p.FBudgets.begin());
    EXPECT_EQ(table->Text(0, C::Description), "");
    EXPECT_EQ(table->Text(1, C::Description), "");
    EXPECT_FALSE(table->SetText(1, Col(1), "5").Accepted);
    table->Relist();
    EXPECT_EQ(Column(*table, C::Description), std::vector<std::string>{"Second"});
}

} // namespace
} // namespace zova
