/*
 * Checks how FillBudgetTree turns a proposal's organisations and budget items into tree rows: a
 * total root, one row per organisation, a fixed set of budget-type rows under each, and item rows
 * below them. Subcontracts and items of unknown organisations get no row. Further cases cover the
 * editors, styles and currency image each proposal kind assigns, and how RefreshBudgetTreeCaption
 * renames one stale row after an edit. The Mixed fixture numbers items from 101 in the order they
 * are added. Outline flattens the rows into "level caption tag" strings so that whole trees
 * compare in one assertion.
 */
#include "pages/budget_tree.h"

#include "budget_fixture.h"
#include "pages/budget_item_edits.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

using budget_test::Proposal;
namespace L = BudgetTreeLevel;

// Level, caption and tag of every row, as one line each: "2 Materials -1".
std::vector<std::string> Outline(const rBudgetTree& tree) {
    std::vector<std::string> lines;
    for (const auto& row : tree.Rows)
        lines.push_back(std::to_string(row.Level) + " " + row.Caption + " " + std::to_string(row.Tag));
    return lines;
}

// Two organisations; the second has items of every type in mixed order, a subcontract and an item of
// an organisation that does not exist.
Proposal Mixed(ProposalStages kind) {
    Proposal x(kind);
    x.Org(1001, "ALPHA", "Alpha Institute of Physics");
    x.Org(1002, "BETA", "Beta Laboratory");
    // Items are numbered from 101 in the order they are added, as the trailing comments show;
    // later assertions find rows by these numbers.
    x.Item(1002, BudgetTypes::btTravel, "Visit to Kyiv");     // 101
    x.Item(1002, BudgetTypes::btEquipment, "Microscope");     // 102
    x.Item(1002, BudgetTypes::btSubcontracts, "Subcontract"); // 103
    x.Item(1002, BudgetTypes::btEquipment, "Oscilloscope");   // 104
    // Organisation 9999 is never added, so this item has no parent to hang under.
    x.Item(9999, BudgetTypes::btEquipment, "Nobody's");       // 105
    x.Item(1001, BudgetTypes::btMaterials, "Reagents");       // 106
    x.p.FBudgets[0].FDescription = "Conference";              // travel: the tree shows the organisation
    return x;
}

TEST(BudgetTree, FourLevelsInListOrderWithoutSubcontracts) {
    for (ProposalStages kind :
         {ProposalStages::SF, ProposalStages::FF, ProposalStages::CA, ProposalStages::PA}) {
        SCOPED_TRACE(std::string(KindName(kind)));
        Proposal x = Mixed(kind);
        // Within each organisation the type rows always come in the same order (Equipment,
        // Materials, OtherDirectCosts, Travel), whatever order the items were added in. Items
        // under a type keep list order, so Microscope 102 comes before Oscilloscope 104. Type rows
        // carry tag -1 and organisation rows carry the organisation number.
        const rBudgetTree tree = FillBudgetTree(x.p);
        const std::vector<std::string> expected{
            "0 Total Budget -1",     "1 ALPHA 1001",          "2 Equipment -1",     "2 Materials -1",
            "3 Reagents 106",        "2 OtherDirectCosts -1", "2 Travel -1",        "1 BETA 1002",
            "2 Equipment -1",        "3 Microscope 102",      "3 Oscilloscope 104", "2 Materials -1",
            "2 OtherDirectCosts -1", "2 Travel -1",           "3 Visit to Kyiv 101"};
        EXPECT_EQ(Outline(tree), expected);
        // Counting the expected outline from 0 gives 0 root, 1 ALPHA, 2 to 6 its type and item
        // rows, 7 BETA, 8 Equipment, 9 Microscope, 10 Oscilloscope.
        EXPECT_EQ(tree.RowOfItem(104), 10);
        EXPECT_EQ(tree.RowOfItem(103), -1); // subcontract
        EXPECT_EQ(tree.RowOfItem(105), -1); // no such organisation
        // Row 10 leads up through its type row to BETA; the root belongs to no organisation, so it
        // gives -1.
        EXPECT_EQ(tree.OrganizationOf(10), 1002);
        EXPECT_EQ(tree.OrganizationOf(0), -1);
        // Row 8 is BETA's Equipment row; item rows take the type of the row they sit under.
        EXPECT_EQ(tree.Rows[9].Parent, 8);
        EXPECT_EQ(tree.Rows[9].Type, BudgetTypes::btEquipment);
        EXPECT_EQ(tree.Rows[14].Type, BudgetTypes::btTravel);
    }
}

TEST(BudgetTree, EditorsStylesAndCurrencyByKind) {
    struct Case {
        ProposalStages kind;
        BudgetTreeEditor rootEditor;
        BudgetTreeEditor orgEditor;
        int rootStyle;
    };
    // FF and CA put an overhead-rate editor on organisation rows only. PA also puts a fee-rate
    // editor on the root and gives it style 0. PP puts no editor on either.
    const Case cases[] = {
        {ProposalStages::FF, BudgetTreeEditor::None, BudgetTreeEditor::OverheadRate, 3},
        {ProposalStages::CA, BudgetTreeEditor::None, BudgetTreeEditor::OverheadRate, 3},
        {ProposalStages::PA, BudgetTreeEditor::FeeRate, BudgetTreeEditor::OverheadRate, 0},
        {ProposalStages::PP, BudgetTreeEditor::None, BudgetTreeEditor::None, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)));
        Proposal x = Mixed(c.kind);
        // FOrganizations[1] is BETA, the organisation whose row is checked below.
        x.p.FOrganizations[1].FOverhead = 12.5;
        x.p.FPPGeneral.FBudget.FFeeRate = 15;
        // These amounts select currency image 6, as CurrencyImageOfTheRoot shows.
        x.p.FAgreementAmounts = {1, 0, 0};
        const rBudgetTree tree = FillBudgetTree(x.p);
        EXPECT_EQ(tree.Rows[0].Editor, c.rootEditor);
        EXPECT_EQ(tree.Rows[0].Style, c.rootStyle);
        EXPECT_EQ(tree.Rows[0].Image, 6);
        const rBudgetTreeRow& beta =
            tree.Rows[static_cast<std::size_t>(c.kind == ProposalStages::PP ? 2 : 7)];
        EXPECT_EQ(beta.Tag, 1002);
        EXPECT_EQ(beta.Editor, c.orgEditor);
        if (c.rootEditor == BudgetTreeEditor::FeeRate) {
            EXPECT_EQ(tree.Rows[0].EditorValue, 15);
            EXPECT_EQ(tree.Rows[0].Hint, "ZOVA Fee (0% or 15%)");
        }
        if (c.orgEditor == BudgetTreeEditor::OverheadRate) {
            EXPECT_EQ(beta.EditorValue, 12.5);
            EXPECT_EQ(beta.Hint, "Overhead (0%-50%)");
            // Row 8, BETA's Equipment row, is styled 5 and starts collapsed; row 9, its Microscope
            // item, has style 0.
            EXPECT_EQ(tree.Rows[8].Style, 5);
            EXPECT_FALSE(tree.Rows[8].Expanded);
            EXPECT_EQ(tree.Rows[9].Style, 0);
        }
    }
}

TEST(BudgetTree, FivePagesHasTwoLevelsWithFullNames) {
    // PP stops at organisation level and captions rows with the organisations' full names instead
    // of their short names.
    Proposal x = Mixed(ProposalStages::PP);
    const rBudgetTree tree = FillBudgetTree(x.p);
    EXPECT_EQ(Outline(tree),
              (std::vector<std::string>{"0 Total Budget -1", "1 Alpha Institute of Physics 1001",
                                        "1 Beta Laboratory 1002"}));
    EXPECT_EQ(tree.Rows[1].Style, 3);
}

TEST(BudgetTree, CurrencyImageOfTheRoot) {
    struct Case {
        std::array<double, 3> amounts;
        int image;
    };
    // Of these four triples only {1, 0, 0} gives image 6; all zeros, two non-zero entries, or only
    // the third entry non-zero each give 7.
    for (const Case& c : {Case{{1, 0, 0}, 6}, Case{{0, 0, 0}, 7}, Case{{1, 1, 0}, 7}, Case{{0, 0, 5}, 7}}) {
        Proposal x;
        x.p.FAgreementAmounts = c.amounts;
        EXPECT_EQ(FillBudgetTree(x.p).Rows[0].Image, c.image);
    }
}

TEST(BudgetTree, ADescriptionEditRenamesTheItemsRowAtOnce) {
    Proposal x = Mixed(ProposalStages::FF);
    // The tree is filled before the edit, so its caption for item 104 is stale until it is
    // refreshed.
    rBudgetTree tree = FillBudgetTree(x.p);
    ASSERT_TRUE(SetBudgetItemText(x.p, x.ctx, 104, BudgetItemText::Description, "Spectrometer").Changed);
    // The refresh returns the index of the row whose caption it changed; a second call finds
    // nothing to change and returns -1.
    EXPECT_EQ(RefreshBudgetTreeCaption(tree, x.p, 104), 10);
    EXPECT_EQ(tree.Rows[10].Caption, "Spectrometer");
    EXPECT_EQ(RefreshBudgetTreeCaption(tree, x.p, 104), -1); // already up to date
    // A travel item's row shows the organisation visited, not the purpose.
    SetBudgetItemText(x.p, x.ctx, 101, BudgetItemText::AnticipatedUse, "Workshop");
    // AnticipatedUse is not what the travel row shows, so nothing changes.
    EXPECT_EQ(RefreshBudgetTreeCaption(tree, x.p, 101), -1);
    SetBudgetItemText(x.p, x.ctx, 101, BudgetItemText::Description, "Lviv University");
    EXPECT_EQ(RefreshBudgetTreeCaption(tree, x.p, 101), 14);
    EXPECT_EQ(tree.Rows[14].Caption, "Lviv University");
    EXPECT_EQ(RefreshBudgetTreeCaption(tree, x.p, 103), -1); // subcontracts have no row
}

} // namespace
} // namespace zova
