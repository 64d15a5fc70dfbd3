#include "pages/budget_tree.h"

#include "pages/budget_texts.h"

#include <array>

namespace zova {

namespace {

constexpr int kEuroImage = 6;
constexpr int kOtherCurrencyImage = 7;
constexpr int kCategoryStyle = 3;
constexpr int kTypeStyle = 5;

std::size_t TypeSlot(BudgetTypes type) {
    switch (type) {
    case BudgetTypes::btEquipment:
        return 0;
    case BudgetTypes::btMaterials:
        return 1;
    case BudgetTypes::btOtherDirectCosts:
        return 2;
    case BudgetTypes::btTravel:
        return 3;
    case BudgetTypes::btSubcontracts:
        break;
    }
    return BudgetTreeTypes.size();
}

// Item positions of every organisation FID, by type slot, in list order: one pass over the items.
using ItemsByType = std::array<std::vector<std::size_t>, BudgetTreeTypes.size()>;

std::unordered_map<int, ItemsByType> GroupItems(const tZOVAProject& project) {
    std::unordered_map<int, ItemsByType> groups;
    groups.reserve(project.FOrganizations.size());
    for (const auto& org : project.FOrganizations)
        groups.try_emplace(org.FID);
    for (std::size_t i = 0; i < project.FBudgets.size(); ++i) {
        const tBudget& item = project.FBudgets[i];
        const std::size_t slot = TypeSlot(item.FBudgetType);
        if (slot >= BudgetTreeTypes.size())
            continue;
        if (auto it = groups.find(item.FOrganizationID); it != groups.end())
            it->second[slot].push_back(i);
    }
    return groups;
}

} // namespace

int rBudgetTree::RowOfItem(int itemID) const {
    auto it = ItemRows.find(itemID);
    return it == ItemRows.end() ? -1 : it->second;
}

const rBudgetTreeRow* rBudgetTree::Row(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Rows.size())
        return nullptr;
    return &Rows[static_cast<std::size_t>(index)];
}

int rBudgetTree::OrganizationOf(int index) const {
    for (const rBudgetTreeRow* row = Row(index); row; row = Row(row->Parent))
        if (row->Level == BudgetTreeLevel::Organization)
            return row->Tag;
    return -1;
}

const std::string& BudgetItemCaption(const tBudget& item) {
    return DescriptionField(item);
}

rBudgetTree FillBudgetTree(const tZOVAProject& project) {
    const bool partner = project.FKind == ProposalStages::PP;
    const bool agreement = project.FKind == ProposalStages::PA;
    rBudgetTree tree;
    rBudgetTreeRow root;
    root.Caption = kTotalBudgetCaption;
    root.Style = kCategoryStyle;
    root.Image = project.IsEuro() ? kEuroImage : kOtherCurrencyImage;
    if (agreement) {
        root.Editor = BudgetTreeEditor::FeeRate;
        root.EditorValue = project.FPPGeneral.FBudget.FFeeRate;
        root.Hint = kFeeHint;
        root.Style = 0;
    }
    tree.Rows.push_back(std::move(root));
    if (partner) {
        for (const auto& org : project.FOrganizations) {
            rBudgetTreeRow row;
            row.Level = BudgetTreeLevel::Organization;
            row.Parent = 0;
            row.Caption = at(org.FFullName, ProposalLanguages::EN);
            row.Tag = org.FID;
            row.Style = kCategoryStyle;
            tree.Rows.push_back(std::move(row));
        }
        return tree;
    }

    const auto groups = GroupItems(project);
    tree.Rows.reserve(1 + project.FOrganizations.size() * (1 + BudgetTreeTypes.size()) +
                      project.FBudgets.size());
    tree.ItemRows.reserve(project.FBudgets.size());
    for (const auto& org : project.FOrganizations) {
        const int orgRow = static_cast<int>(tree.Rows.size());
        rBudgetTreeRow row;
        row.Level = BudgetTreeLevel::Organization;
        row.Parent = 0;
        row.Caption = at(org.FShortName, ProposalLanguages::EN);
        row.Tag = org.FID;
        row.Editor = BudgetTreeEditor::OverheadRate;
        row.EditorValue = org.FOverhead;
        row.Hint = kOverheadHint;
        tree.Rows.push_back(std::move(row));
        const ItemsByType& items = groups.at(org.FID);
        for (std::size_t slot = 0; slot < BudgetTreeTypes.size(); ++slot) {
            const int typeRow = static_cast<int>(tree.Rows.size());
            rBudgetTreeRow type;
            type.Level = BudgetTreeLevel::Type;
            type.Parent = orgRow;
            type.Type = BudgetTreeTypes[slot];
            type.Caption = BudgetTypeCaption(type.Type);
            type.Expanded = false;
            type.Style = kTypeStyle;
            tree.Rows.push_back(std::move(type));
            for (std::size_t i : items[slot]) {
                const tBudget& item = project.FBudgets[i];
                rBudgetTreeRow leaf;
                leaf.Level = BudgetTreeLevel::Item;
                leaf.Parent = typeRow;
                leaf.Type = item.FBudgetType;
                leaf.Caption = BudgetItemCaption(item);
                leaf.Tag = item.FID;
                // Two organisations sharing an FID list the same items; edits find the first row.
                tree.ItemRows.try_emplace(item.FID, static_cast<int>(tree.Rows.size()));
                tree.Rows.push_back(std::move(leaf));
            }
        }
    }
    return tree;
}

int RefreshBudgetTreeCaption(rBudgetTree& tree, const tZOVAProject& project, int itemID) {
    const int row = tree.RowOfItem(itemID);
    if (row < 0)
        return -1;
    for (const auto& item : project.FBudgets) {
        if (item.FID != itemID)
            continue;
        std::string& caption = tree.Rows[static_cast<std::size_t>(row)].Caption;
        if (caption == BudgetItemCaption(item))
            return -1;
        caption = BudgetItemCaption(item);
        return row;
    }
    return -1;
}

} // namespace zova
