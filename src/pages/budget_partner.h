#pragma once
// The five-pages budget panel (PP): lump sums per organisation and for the proposal, the fee and
// the total cost with the fee.

#include "model/context.h"
#include "model/project.h"
#include "pages/budget_tree.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {

enum class PartnerEdit {
    Payments,
    Equipment,
    Materials,
    OtherDirectCosts,
    Travel,
    Overhead,
    Estimated,
    Fee,
    Total
};
inline constexpr std::size_t kPartnerEditCount = 9;

struct rPartnerEditInfo {
    std::string_view Name;  // the edit's objectName
    std::string_view Label; // the label beside it
};
inline constexpr std::array<rPartnerEditInfo, kPartnerEditCount> PartnerEdits{{
    {"edPayments", "Payments to partisipants"},
    {"edEquipment", "Equipment"},
    {"edMaterials", "Materials"},
    {"edOtherDirectCosts", "OtherDirectCosts"},
    {"edTravel", "Travel"},
    {"edOverhead", "Overhead"},
    {"edEstimated", "Estimated Costs"},
    {"edZOVAFee", "ZOVA Fee (0% or 15%)"},
    {"edTotal", "Total Cost"},
}};

struct rPartnerEditState {
    double Value = 0;
    std::string Text;
    bool Enabled = false;
    bool Visible = true; // the fee and total (with their labels) hide for an organisation
};

struct rPartnerPanel {
    int OrganizationID = -1; // -1: the proposal's budget (root row)
    std::array<rPartnerEditState, kPartnerEditCount> Edits;

    rPartnerEditState& operator[](PartnerEdit e) { return Edits[static_cast<std::size_t>(e)]; }
    const rPartnerEditState& operator[](PartnerEdit e) const { return Edits[static_cast<std::size_t>(e)]; }
};

// The tree click for PP. The root (orgID -1) recomputes every organisation's budget
// (RecalcPartnerBudget), then the proposal's payments from its summary, its estimated costs and its
// total cost; an organisation row takes its payments from its summary and sums its estimated costs.
// `changed` tells whether a stored figure changed.
rPartnerPanel PartnerBudgetClick(tZOVAProject& project, const tContext& ctx, int orgID, bool& changed);

// The panel as stored, without recomputing: the root's when orgID is -1, else the organisation's.
rPartnerPanel PartnerPanelOf(const tZOVAProject& project, int orgID);

struct rPartnerEditResult {
    bool Accepted = true;
    bool Changed = false;
    std::string Message; // why the input was refused
    std::string Text;    // what the edited control shows now ("0" for an emptied amount, "15" above 15)
    rPartnerPanel Panel; // the panel after the edit
};

// An amount edit of the organisation of the focused row (Equipment, Materials, OtherDirectCosts,
// Travel, Overhead: its estimated costs become the sum again; Estimated: stored as typed). Runs only
// while EditingEnabled and the focused row is an organisation row. Empty is 0; text that is no
// number is refused.
rPartnerEditResult SetPartnerAmount(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree,
                                    int focusedRow, PartnerEdit which, std::string_view text);

// The fee rate (runs only while EditingEnabled and the root is focused): empty is 0, above 15 is 15,
// a text with "-" is refused; the total cost becomes (rate / 100 + 1) x the estimated costs.
rPartnerEditResult SetPartnerFee(tZOVAProject& project, const tContext& ctx, const rBudgetTree& tree,
                                 int focusedRow, std::string_view text);

// The fee edit's key filter: "-" is dropped.
bool PartnerFeeKeyAccepted(char32_t key);

} // namespace zova
