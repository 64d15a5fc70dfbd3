#pragma once
// The budget tree as plain rows that the tree widget mirrors: the proposal, its organisations, under
// each organisation its budget types, under each type its items. Five-pages proposals (PP) have the
// first two levels only.

#include "model/project.h"

#include <string>
#include <string_view>
#include <vector>

namespace zova {

namespace BudgetTreeLevel {
inline constexpr int Proposal = 0;
inline constexpr int Organization = 1;
inline constexpr int Type = 2;
inline constexpr int Item = 3;
} // namespace BudgetTreeLevel

// What the row's editor edits: the organisation's overhead rate, or for PA the proposal's fee rate.
enum class BudgetTreeEditor { None, OverheadRate, FeeRate };

inline constexpr std::string_view kOverheadHint = "Overhead (0%-50%)";
inline constexpr std::string_view kFeeHint = "ZOVA Fee (0% or 15%)";
inline constexpr std::string_view kTotalBudgetCaption = "Total Budget";

struct rBudgetTreeRow {
    int Level = BudgetTreeLevel::Proposal;
    int Parent = -1; // index of the parent row; -1 for the root
    std::string Caption;
    int Tag = -1; // organisation FID (level 1) or item FID (level 3); -1 otherwise
    BudgetTypes Type = BudgetTypes::btEquipment; // levels 2 and 3
    BudgetTreeEditor Editor = BudgetTreeEditor::None;
    double EditorValue = 0; // the rate the editor shows
    std::string_view Hint;  // the editor's hint
    bool Expanded = true;   // type rows start collapsed
    int Style = 0;          // style sheet entry: 3 category rows, 5 type rows, 0 the others
    int Image = -1;         // root: 6 for a euro proposal, 7 otherwise
};

struct rBudgetTree {
    std::vector<rBudgetTreeRow> Rows; // depth first, the root at 0

    // The first row of an item, or -1.
    int RowOfItem(int itemID) const;
    // The row at index, or nullptr outside the tree.
    const rBudgetTreeRow* Row(int index) const;
    // The organisation FID a row belongs to (its own Tag at level 1, an ancestor's below); -1 at the root.
    int OrganizationOf(int index) const;
};

// Rebuilds the tree from the proposal (captions, tags, editors, styles, the root's currency image).
rBudgetTree FillBudgetTree(const tZOVAProject& project);

// The caption of an item's row: travel FTravelOrganization, the others FDescription.
const std::string& BudgetItemCaption(const tBudget& item);

// Gives the item's row its item's current caption. Returns the row when its caption changed, else -1.
int RefreshBudgetTreeCaption(rBudgetTree& tree, const tZOVAProject& project, int itemID);

} // namespace zova
