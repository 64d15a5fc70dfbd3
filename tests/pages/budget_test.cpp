/*
 * Tests the budget page's tree navigation and item editing: what each tree level shows, following
 * grid rows, adding, deleting and clearing items, changing an item's budget type, and keeping
 * subcontracts out of the tree and summary. Most tests build the two-organisation fixture, fill
 * the tree with FillBudgetTree, and pass that tree with a row index to the page functions, which
 * return a view or an optional page holding a rebuilt tree, a focused row and a refreshed view. A
 * function that does not apply to a row returns an empty optional or a result whose Changed is
 * false, and the proposal stays as it was.
 */
#include "pages/budget.h"

#include "budget_fixture.h"
#include "pages/budget_texts.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

using budget_test::Proposal;
namespace C = BudgetItemColumn;

// Collects the shown text of one column, top to bottom.
std::vector<std::string> Column(const tGridTable& t, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < t.RowCount(); ++r)
        texts.push_back(t.Text(r, column));
    return texts;
}

// ALPHA (row 1) with two equipment items and a trip; BETA with one materials item.
//  0 Total Budget, 1 ALPHA, 2 Equipment, 3 Lathe 101, 4 Drill 102, 5 Materials, 6 OtherDirectCosts,
//  7 Travel, 8 Kyiv 103, 9 BETA, 10 Equipment, 11 Materials, 12 Steel 104, 13 OtherDirectCosts, 14 Travel
Proposal TwoOrganisations(ProposalStages kind = ProposalStages::FF) {
    // Items get ids 101 to 104 in the order they are added, as the row map above lists.
    Proposal x(kind, 12);
    x.Org(1001, "ALPHA");
    x.Org(1002, "BETA");
    x.Item(1001, BudgetTypes::btEquipment, "Lathe", {{1, 3000}});
    x.Item(1001, BudgetTypes::btEquipment, "Drill", {{2, 800}}).FEquipmentType = EquipmentTypes::Non_Capital;
    x.Item(1001, BudgetTypes::btTravel, "Kyiv", {{3, 400}});
    x.Item(1002, BudgetTypes::btMaterials, "Steel", {{4, 250}});
    // ALPHA's grant of 1000 is what remains in the summary after clearing.
    x.Scientist(1001, 0, {{1, 1000}});
    return x;
}

TEST(BudgetTreeClick, WhatEachLevelShows) {
    struct Case {
        int row;
        BudgetContent content;
        int organization;
        const char* typeCaption;
        bool typeColumn, captions, textColumns, buttons, detail;
    };
    // The root shows the proposal summary with organisation -1; an organisation shows its summary
    // without the type column; a type row lists its items with the buttons; an item row adds the
    // detail panel.
    const Case cases[] = {
        {0, BudgetContent::ProposalSummary, -1, "Total Budget", true, true, false, false, false},
        {1, BudgetContent::OrganizationSummary, 1001, "Budget of", false, true, false, false, false},
        {2, BudgetContent::TypeItems, 1001, "Type", true, false, true, true, false},
        {4, BudgetContent::Item, 1001, "Type", true, false, true, true, true},
        {12, BudgetContent::Item, 1002, "Type", true, false, true, true, true},
    };
    Proposal x = TwoOrganisations();
    const rBudgetTree tree = FillBudgetTree(x.p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const rBudgetView v = BudgetTreeClick(x.p, x.ctx, tree, c.row);
        EXPECT_EQ(v.Content, c.content);
        EXPECT_EQ(v.OrganizationID, c.organization);
        EXPECT_EQ(v.TypeColumnCaption, c.typeCaption);
        EXPECT_EQ(v.TypeColumnVisible, c.typeColumn);
        EXPECT_EQ(v.SummaryCaptionsVisible, c.captions);
        EXPECT_EQ(v.TextColumnsVisible, c.textColumns);
        EXPECT_EQ(v.ButtonsVisible, c.buttons);
        EXPECT_EQ(v.AddEnabled && v.DeleteEnabled && v.ClearEnabled, c.buttons);
        EXPECT_EQ(v.DetailVisible, c.detail);
        // A summary table exists exactly when summary captions show, and an item table exactly
        // when text columns show.
        EXPECT_EQ(v.Summary != nullptr, c.captions);
        EXPECT_EQ(v.Items != nullptr, c.textColumns);
        // The FF fixture shows no V codes at any level.
        EXPECT_FALSE(v.VCodeVisible);
        EXPECT_FALSE(v.Changed);
    }
}

TEST(BudgetTreeClick, AnItemRowListsItsTypeEditableWithTheItemInTheDetailPanel) {
    Proposal x = TwoOrganisations();
    const rBudgetTree tree = FillBudgetTree(x.p);
    const rBudgetView type = BudgetTreeClick(x.p, x.ctx, tree, 2);
    // The type row's list is read-only; clicking an item row makes the same list editable.
    EXPECT_FALSE(type.Items->Editable());
    EXPECT_EQ(Column(*type.Items, C::Description), (std::vector<std::string>{"Lathe", "Drill"}));

    const rBudgetView item = BudgetTreeClick(x.p, x.ctx, tree, 4);
    EXPECT_TRUE(item.Items->Editable());
    // Drill is the second equipment item, so grid row 1 is focused.
    EXPECT_EQ(item.FocusedItemRow, 1);
    EXPECT_EQ(item.Detail.ItemID, 102);
    EXPECT_EQ(item.Detail.Description, "Drill");
    EXPECT_EQ(item.Detail.DescriptionLabel, "Description");
    EXPECT_FALSE(item.Detail.Travel);
    EXPECT_EQ(item.Detail.BudgetTypeIndex, 0);
    ASSERT_TRUE(item.Costs);
    // Costs columns start at quarter 1 in column 0: Drill's 800 of quarter 2 sits in column 1, and
    // column 3 is the last quarter.
    EXPECT_EQ(item.Costs->Text(0, 1), "800");
    EXPECT_TRUE(item.Costs->IsEditable(0, 3));
    EXPECT_FALSE(item.Costs->IsEditable(0, 4)); // a 12-month project has four quarters

    const rBudgetView trip = BudgetTreeClick(x.p, x.ctx, tree, 8);
    EXPECT_TRUE(trip.Detail.Travel);
    EXPECT_EQ(trip.Detail.DescriptionLabel, "Organization");
    EXPECT_EQ(trip.Detail.AnticipatedLabel, "Purpose Of Travel");
    EXPECT_EQ(trip.Detail.Description, "Kyiv");
    // The trip has no persons set, so 0 is shown; it also has no budget type choice, hence index
    // -1.
    EXPECT_EQ(trip.Detail.Persons, "0");
    EXPECT_EQ(trip.Detail.BudgetTypeIndex, -1);
}

TEST(BudgetTreeClick, AgreementsShowVCodesAndEquipmentPCodes) {
    Proposal x = TwoOrganisations(ProposalStages::PA);
    const rBudgetTree tree = FillBudgetTree(x.p);
    for (int row : {0, 1})
        EXPECT_FALSE(BudgetTreeClick(x.p, x.ctx, tree, row).VCodeVisible);
    EXPECT_TRUE(BudgetTreeClick(x.p, x.ctx, tree, 2).PCodeVisible);
    EXPECT_TRUE(BudgetTreeClick(x.p, x.ctx, tree, 3).PCodeVisible);
    // Rows 5 Materials, 7 Travel and 8 Kyiv show V codes but no P codes.
    for (int row : {5, 7, 8}) {
        const rBudgetView v = BudgetTreeClick(x.p, x.ctx, tree, row);
        EXPECT_TRUE(v.VCodeVisible) << row;
        EXPECT_FALSE(v.PCodeVisible) << row;
    }
}

TEST(BudgetItemCellClick, FollowsTheGridRowOnlyBelowAnItemRow) {
    Proposal x = TwoOrganisations();
    const rBudgetTree tree = FillBudgetTree(x.p);
    // Under the Lathe row, clicking grid row 1 moves the detail and the costs grid to Drill.
    rBudgetView item = BudgetTreeClick(x.p, x.ctx, tree, 3);
    EXPECT_EQ(item.Detail.ItemID, 101);
    BudgetItemCellClick(x.p, x.ctx, tree, 3, item, 1);
    EXPECT_EQ(item.Detail.ItemID, 102);
    EXPECT_EQ(item.Costs->ItemID(), 102);
    EXPECT_EQ(item.FocusedItemRow, 1);

    rBudgetView type = BudgetTreeClick(x.p, x.ctx, tree, 2);
    // Set by hand so the click can be seen to hide it.
    type.DetailVisible = true;
    BudgetItemCellClick(x.p, x.ctx, tree, 2, type, 0);
    EXPECT_FALSE(type.DetailVisible);

    rBudgetView summary = BudgetTreeClick(x.p, x.ctx, tree, 0);
    BudgetItemCellClick(x.p, x.ctx, tree, 0, summary, 0);
    // Under the root the click hides the detail and keeps the summary.
    EXPECT_FALSE(summary.DetailVisible);
    EXPECT_TRUE(summary.Summary);
}

TEST(AddBudgetItem, NewItemsByTypeUnderTheFocusedTypeOrItem) {
    struct Case {
        int row;
        const char* caption;
        const char* type;
        const char* descriptionHeader;
        int newRow;
    };
    // A new item goes after the last item of its type: under Travel after Kyiv at 9, under
    // Equipment after Drill at 5, under BETA's Materials after Steel at 13, under an empty type
    // right below it.
    const Case cases[] = {
        {7, "New Travel", "Unknown", "Organization", 9},
        {8, "New Travel", "Unknown", "Organization", 9},
        {2, "New Equipment", "1. Capital", "Description", 5},
        {11, "New Materials", "-Select One-", "Description", 13},
        {13, "New OtherDirectCosts", "-Select One-", "Description", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Proposal x = TwoOrganisations();
        const rBudgetTree tree = FillBudgetTree(x.p);
        std::optional<rBudgetPage> page = AddBudgetItem(x.p, x.ctx, tree, c.row);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->Changed);
        // The next free id is taken, so FLastID moves from 104 to 105.
        EXPECT_EQ(x.p.FLastID, 105);
        ASSERT_EQ(x.p.FBudgets.size(), 5u);
        const tBudget& added = x.p.FBudgets.back();
        EXPECT_EQ(added.FID, 105);
        EXPECT_EQ(added.FOrganizationID, tree.OrganizationOf(c.row));
        EXPECT_EQ(added.FQuantity, 1);
        EXPECT_EQ(page->FocusedRow, c.row);
        // The new row's caption is "New" plus the type name and its tag is the new id; its parent
        // row is expanded while the focus stays on the clicked row.
        EXPECT_EQ(page->Tree.Rows[static_cast<std::size_t>(c.newRow)].Caption, c.caption);
        EXPECT_EQ(page->Tree.Rows[static_cast<std::size_t>(c.newRow)].Tag, 105);
        EXPECT_TRUE(
            page->Tree
                .Rows[static_cast<std::size_t>(page->Tree.Rows[static_cast<std::size_t>(c.newRow)].Parent)]
                .Expanded);
        EXPECT_FALSE(page->View.DetailVisible);
        const tBudgetItemTable& items = *page->View.Items;
        const int row = items.RowOfItem(105);
        ASSERT_GE(row, 0);
        EXPECT_EQ(items.Text(row, C::Description), c.caption);
        EXPECT_EQ(items.Text(row, C::Type), c.type);
        EXPECT_EQ(items.Header(C::Description), c.descriptionHeader);
    }
}

TEST(AddBudgetItem, NothingAtTheRootOrAnOrganisation) {
    Proposal x = TwoOrganisations();
    const rBudgetTree tree = FillBudgetTree(x.p);
    // The root, both organisations (rows 1 and 9) and rows out of range add nothing and use no id.
    for (int row : {0, 1, 9, -1, 99})
        EXPECT_FALSE(AddBudgetItem(x.p, x.ctx, tree, row)) << row;
    EXPECT_EQ(x.p.FBudgets.size(), 4u);
    EXPECT_EQ(x.p.FLastID, 104);
}

TEST(DeleteBudgetItem, AsksFirstAndKeepsTheOtherItemsListed) {
    Proposal x = TwoOrganisations();
    const rBudgetTree tree = FillBudgetTree(x.p);
    // Only item rows have a question; deleting a type row does nothing.
    for (int row : {0, 1, 2, 7})
        EXPECT_EQ(DeleteBudgetItemQuestion(tree, row), "") << row;
    EXPECT_EQ(DeleteBudgetItemQuestion(tree, 3), "Are you sure?");
    EXPECT_FALSE(DeleteBudgetItem(x.p, x.ctx, tree, 2));

    // The first item of its type: the type row takes the focus and lists the rest.
    std::optional<rBudgetPage> page = DeleteBudgetItem(x.p, x.ctx, tree, 3);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Changed);
    EXPECT_EQ(x.p.FBudgets.size(), 3u);
    // Lathe, item 101, is gone.
    EXPECT_EQ(x.p.FBudgets[0].FID, 102);
    EXPECT_EQ(x.p.FBudgets[1].FID, 103); // the others keep their order
    EXPECT_EQ(page->FocusedRow, 2);
    EXPECT_TRUE(page->Tree.Rows[2].Expanded);
    EXPECT_EQ(page->Tree.Rows[3].Caption, "Drill");
    EXPECT_EQ(page->View.Content, BudgetContent::TypeItems);
    EXPECT_EQ(Column(*page->View.Items, C::Description), std::vector<std::string>{"Drill"});

    // A later item: the one above it is focused and shown.
    Proposal y = TwoOrganisations();
    y.Item(1001, BudgetTypes::btEquipment, "Press");
    const rBudgetTree tree2 = FillBudgetTree(y.p);
    // Row 5 is Press, after Lathe and Drill, so Drill at row 4 takes the focus.
    page = DeleteBudgetItem(y.p, y.ctx, tree2, 5);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->FocusedRow, 4);
    EXPECT_EQ(page->View.Content, BudgetContent::Item);
    EXPECT_EQ(page->View.Detail.ItemID, 102);
    EXPECT_EQ(Column(*page->View.Items, C::Description), (std::vector<std::string>{"Lathe", "Drill"}));
}

TEST(ClearBudget, RemovesEveryOrganisationsItemsAndShowsTheProposalSummary) {
    Proposal x = TwoOrganisations();
    // BETA's subcontract must be removed as well, though it never shows in the tree.
    x.Item(1002, BudgetTypes::btSubcontracts, "From a file", {{1, 500}});
    EXPECT_EQ(kClearBudgetQuestion, "You are going to delete all information about budget. Are you sure?");
    const rBudgetPage page = ClearBudget(x.p, x.ctx);
    EXPECT_TRUE(page.Changed);
    EXPECT_TRUE(x.p.FBudgets.empty());
    EXPECT_EQ(page.FocusedRow, 0);
    EXPECT_EQ(page.View.Content, BudgetContent::ProposalSummary);
    EXPECT_EQ(page.Tree.Rows.size(), 11u); // root, two organisations, four types each
    const auto& rows = page.View.Summary->Rows();
    EXPECT_EQ(rows[3].Caption, "Equipment");
    EXPECT_EQ(rows[3].Total, 0);
    EXPECT_EQ(rows[2].Total, 1000); // grants stay
    // A second clear finds nothing to remove and reports no change.
    EXPECT_FALSE(ClearBudget(x.p, x.ctx).Changed);
}

TEST(ChangeBudgetType, MovesTheItemAndRebuildsTheTree) {
    struct Case {
        const char* choice;
        std::uint8_t materialType;
        const char* group;
    };
    // An item changed to Materials lists its kept material type: 0 shows "-Select One-", 2 shows
    // "2.Chemicals".
    for (const Case& c : {Case{"Materials", 0, "-Select One-"}, Case{"Materials", 2, "2.Chemicals"}}) {
        SCOPED_TRACE(c.group);
        Proposal x = TwoOrganisations();
        x.p.FBudgets[1].FMaterialType = c.materialType;
        std::optional<rBudgetPage> page = ChangeBudgetType(x.p, x.ctx, 102, c.choice);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->Changed);
        EXPECT_EQ(x.p.FBudgets[1].FBudgetType, BudgetTypes::btMaterials);
        EXPECT_EQ(x.p.FBudgets[1].FEquipmentType, EquipmentTypes::Non_Capital); // subtypes unchanged
        // After the change the tree is rebuilt with the focus on the root and Drill under the
        // Materials row.
        EXPECT_EQ(page->FocusedRow, 0);
        EXPECT_EQ(page->View.Content, BudgetContent::ProposalSummary);
        const int row = page->Tree.RowOfItem(102);
        EXPECT_EQ(
            page->Tree.Rows[static_cast<std::size_t>(page->Tree.Rows[static_cast<std::size_t>(row)].Parent)]
                .Caption,
            "Materials");
        const auto items = ListBudgetItems(x.p, x.ctx, 1001, "Materials");
        EXPECT_EQ(items->Text(0, C::Type), c.group);
    }
    Proposal x = TwoOrganisations();
    EXPECT_FALSE(ChangeBudgetType(x.p, x.ctx, 102, "Equipment"));    // stays
    EXPECT_FALSE(ChangeBudgetType(x.p, x.ctx, 102, "Travel"));       // not a choice
    EXPECT_FALSE(ChangeBudgetType(x.p, x.ctx, 102, "Subcontracts")); // not a choice
    EXPECT_FALSE(ChangeBudgetType(x.p, x.ctx, 103, "Equipment"));    // travel has no type panel
    x.ctx.EditingEnabled = false;
    // With editing off even a valid choice is refused and the type stays Equipment.
    EXPECT_FALSE(ChangeBudgetType(x.p, x.ctx, 102, "Materials"));
    EXPECT_EQ(x.p.FBudgets[1].FBudgetType, BudgetTypes::btEquipment);
}

TEST(EnterBudgetPage, SubcontractsAreNeverListedNorInTheTree) {
    Proposal x = TwoOrganisations();
    x.Item(1001, BudgetTypes::btSubcontracts, "From a file", {{1, 500}});
    const rBudgetPage page = EnterBudgetPage(x.p, x.ctx);
    // Item 105 is the subcontract; it has no tree row.
    EXPECT_EQ(page.Tree.RowOfItem(105), -1);
    for (const auto& row : page.Tree.Rows)
        EXPECT_NE(row.Caption, "Subcontracts");
    // In the summary the subcontract is neither a row nor part of the total expenses.
    const auto& rows = page.View.Summary->Rows();
    EXPECT_EQ(rows.size(), 13u);
    for (const auto& r : rows)
        EXPECT_NE(r.Caption, "Subcontracts");
    EXPECT_EQ(rows[10].Caption, "Total Expenses");
    // 1000 of grants plus the four items; the 500 of the subcontract is left out.
    EXPECT_EQ(rows[10].Total, 1000 + 3000 + 800 + 400 + 250);
}

} // namespace
} // namespace zova
