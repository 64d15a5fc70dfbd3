/*
 * Builds the budget tree as a flat, depth-first list of rows. FillBudgetTree always writes the
 * root first. For PP it then writes only the organisation rows. Otherwise it gives each distinct
 * organisation FID a slot, and BucketItems sorts the budget items by slot and type in one counting
 * sort. Each organisation row is then followed by its four type rows, and each type row by its
 * items in list order. Rows point to their parents by index; OrganizationOf climbs these indices.
 * RefreshBudgetTreeCaption updates a single leaf after an edit without rebuilding the tree.
 */
#include "pages/budget_tree.h"

#include "pages/budget_texts.h"

#include <array>
#include <unordered_map>

namespace zova {

namespace {

constexpr int kEuroImage = 6;
constexpr int kOtherCurrencyImage = 7;
constexpr int kCategoryStyle = 3;
constexpr int kTypeStyle = 5;

// The slot order matches BudgetTreeTypes. Subcontracts get BudgetTreeTypes.size(), which
// BucketItems treats as "no row".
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

// The items of each tree type, ordered by organisation slot and type and in list order within each,
// found in two passes over the list (a counting sort): Items[Begin[b] .. Begin[b + 1]) are the items of
// bucket b = organisation slot x 4 + type slot.
struct rItemBuckets {
    std::vector<std::size_t> Begin;
    std::vector<std::size_t> Items;
};

// Example: organisations in slots 0 and 1; items A (org slot 1, Materials), B (slot 0, Travel), C
// (slot 1, Materials). A and C fall in bucket 1*4+1=5 and B in bucket 3. After the prefix sums,
// Begin is [0,0,0,0,1,1,3,3,3]. Items becomes [B, A, C], with A kept before C.
rItemBuckets BucketItems(const tZOVAProject& project, const std::unordered_map<int, std::size_t>& slotOfID) {
    const std::size_t types = BudgetTreeTypes.size();
    const std::size_t buckets = slotOfID.size() * types;
    std::vector<std::size_t> bucketOf(project.FBudgets.size(), buckets); // `buckets`: not in the tree
    rItemBuckets result;
    result.Begin.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < project.FBudgets.size(); ++i) {
        const tBudget& item = project.FBudgets[i];
        const std::size_t type = TypeSlot(item.FBudgetType);
        const auto org = slotOfID.find(item.FOrganizationID);
        // Subcontract items, and items whose FID matches no organisation, keep the sentinel and
        // are left out.
        if (type >= types || org == slotOfID.end())
            continue;
        bucketOf[i] = org->second * types + type;
        // Each count is stored one bucket ahead, so that after the prefix sums Begin[b] is where
        // bucket b starts.
        ++result.Begin[bucketOf[i] + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b)
        result.Begin[b + 1] += result.Begin[b];
    result.Items.resize(result.Begin[buckets]);
    // One write cursor per bucket. The second pass walks the list in order, which keeps each
    // bucket in list order.
    std::vector<std::size_t> next(result.Begin.begin(), result.Begin.end() - 1);
    for (std::size_t i = 0; i < bucketOf.size(); ++i)
        if (bucketOf[i] < buckets)
            result.Items[next[bucketOf[i]]++] = i;
    return result;
}

} // namespace

// Only item rows are compared, because organisation rows also hold FIDs in Tag and one could match
// an item's FID.
int rBudgetTree::RowOfItem(int itemID) const {
    for (std::size_t r = 0; r < Rows.size(); ++r)
        if (Rows[r].Level == BudgetTreeLevel::Item && Rows[r].Tag == itemID)
            return static_cast<int>(r);
    return -1;
}

const rBudgetTreeRow* rBudgetTree::Row(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Rows.size())
        return nullptr;
    return &Rows[static_cast<std::size_t>(index)];
}

// The root's Parent is -1, so Row returns nullptr there and the loop ends with -1.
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
    // A PP tree shows organisations by full name, with no rate editors and no type rows. A PA tree
    // gives the root a fee-rate editor and drops the root's category style.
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

    // Organisations sharing an FID share one slot, so each lists the items of that FID.
    std::unordered_map<int, std::size_t> slotOfID;
    slotOfID.reserve(project.FOrganizations.size());
    for (const auto& org : project.FOrganizations)
        slotOfID.try_emplace(org.FID, slotOfID.size());
    const rItemBuckets buckets = BucketItems(project, slotOfID);
    // The reserve counts the root, each organisation with its four type rows, and every bucketed
    // item.
    tree.Rows.reserve(1 + project.FOrganizations.size() * (1 + BudgetTreeTypes.size()) +
                      buckets.Items.size());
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
        // Organisations that share an FID resolve to the same slot, so each of them lists that
        // slot's items.
        const std::size_t slot0 = slotOfID.at(org.FID) * BudgetTreeTypes.size();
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
            for (std::size_t k = buckets.Begin[slot0 + slot]; k < buckets.Begin[slot0 + slot + 1]; ++k) {
                const tBudget& item = project.FBudgets[buckets.Items[k]];
                rBudgetTreeRow leaf;
                leaf.Level = BudgetTreeLevel::Item;
                leaf.Parent = typeRow;
                leaf.Type = item.FBudgetType;
                leaf.Caption = BudgetItemCaption(item);
                leaf.Tag = item.FID;
                tree.Rows.push_back(std::move(leaf));
            }
        }
    }
    return tree;
}

// Returns -1 in three cases: the item has no row, no budget has that ID, or the caption is already
// current. The caller therefore repaints only on a real change. Only the first row of the item is
// updated.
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
