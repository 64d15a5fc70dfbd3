/*
 * Maps budget types to their captions, drop-down items and stored subtype fields, turns V-code and
 * P-code texts into positions and back, routes the two text fields of an item to the members that
 * store them, and prints and parses item amounts. Each function is a standalone lookup over the
 * code lists. SubtypeNames (the list texts used for group captions) and SubtypeItems (the numbered
 * drop-down texts) are kept apart, because equipment has drop-down items but takes its group text
 * from the EquipmentTypes names.
 */
#include "pages/budget_texts.h"

#include "model/code_lists.h"
#include "model/numbers.h"

#include <cmath>

namespace zova {

namespace {

// The grid's V-code drop-down spells the first text with a trailing blank.
constexpr std::string_view kFirstVCodeItem = "P. Cost could be changed upon Partner\u2019s approval ";
// The drop-down differs from VCodeTexts only by the trailing blank on its first entry. The
// static_assert below stops the build if VCodeTexts[0] changes without this text changing too.
constexpr std::array<std::string_view, 3> kBudgetVCodeItems{kFirstVCodeItem, VCodeTexts[1], VCodeTexts[2]};
static_assert(kFirstVCodeItem.substr(0, kFirstVCodeItem.size() - 1) == VCodeTexts[0]);

// Equipment returns an empty span here, because SubtypeGroupText handles it before calling this.
// Subcontracts return an empty span as well.
std::span<const std::string_view> SubtypeNames(BudgetTypes type) {
    switch (type) {
    case BudgetTypes::btMaterials:
        return MaterialTypeTexts;
    case BudgetTypes::btOtherDirectCosts:
        return OtherCostTypeTexts;
    case BudgetTypes::btTravel:
        return TravelTypeTexts;
    case BudgetTypes::btEquipment:
    case BudgetTypes::btSubcontracts:
        break;
    }
    return {};
}

template <std::size_t N>
std::optional<int> PositionIn(const std::array<std::string_view, N>& list, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

// For example, btOtherDirectCosts gives "OtherDirectCosts". A name without the prefix is returned
// whole.
std::string_view BudgetTypeCaption(BudgetTypes type) {
    std::string_view name = BudgetTypeName(type);
    return name.starts_with("bt") ? name.substr(2) : name;
}

std::optional<BudgetTypes> BudgetTypeOfCaption(std::string_view caption) {
    BudgetTypes type{};
    // An empty caption is rejected before parsing, so the bare "bt" is never tried.
    if (caption.empty() || !ParseBudgetType("bt" + std::string(caption), type))
        return std::nullopt;
    return type;
}

std::span<const std::string_view> SubtypeItems(BudgetTypes type) {
    switch (type) {
    case BudgetTypes::btEquipment:
        return EquipmentTypeItems;
    case BudgetTypes::btMaterials:
        return MaterialTypeItems;
    case BudgetTypes::btOtherDirectCosts:
        return OtherCostTypeItems;
    case BudgetTypes::btTravel:
        return TravelTypeItems;
    case BudgetTypes::btSubcontracts:
        break;
    }
    return {};
}

// Each type keeps its subtype in its own member. The equipment enum is cast to its integer so that
// all types share one int scale.
int BudgetSubtype(const tBudget& item) {
    switch (item.FBudgetType) {
    case BudgetTypes::btEquipment:
        return static_cast<int>(item.FEquipmentType);
    case BudgetTypes::btMaterials:
        return item.FMaterialType;
    case BudgetTypes::btOtherDirectCosts:
        return item.FOtherCostType;
    case BudgetTypes::btTravel:
        return item.FTravelType;
    case BudgetTypes::btSubcontracts:
        break;
    }
    return -1;
}

// Materials subtype 0 gives names[0] alone, and subtype 3 gives "3." followed by names[3], with no
// blank. Equipment subtype 1 gives "2. " and the name of EquipmentTypes value 1. Equipment is
// bounded by Leased, its highest value.
std::string SubtypeGroupText(BudgetTypes type, int subtype) {
    if (type == BudgetTypes::btEquipment) {
        if (subtype < 0 || subtype > static_cast<int>(EquipmentTypes::Leased))
            return {};
        return std::to_string(subtype + 1) + ". " +
               std::string(EquipmentTypeName(static_cast<EquipmentTypes>(subtype)));
    }
    const auto names = SubtypeNames(type);
    if (subtype < 0 || static_cast<std::size_t>(subtype) >= names.size())
        return {};
    const std::string name(names[static_cast<std::size_t>(subtype)]);
    return subtype == 0 ? name : std::to_string(subtype) + "." + name;
}

std::span<const std::string_view> BudgetVCodeItems() {
    return kBudgetVCodeItems;
}

// The drop-down spelling is tried first and VCodeTexts second. Both lists share positions, so
// either spelling of the first text gives 0.
std::optional<int> VCodePosition(std::string_view text) {
    if (auto p = PositionIn(kBudgetVCodeItems, text))
        return p;
    return PositionIn(VCodeTexts, text);
}

std::optional<int> PCodePosition(std::string_view text) {
    return PositionIn(PCodeTexts, text);
}

std::string_view VCodeText(int code) {
    return code >= 0 && code < static_cast<int>(VCodeTexts.size())
               ? VCodeTexts[static_cast<std::size_t>(code)]
               : std::string_view{};
}

std::string_view PCodeText(int code) {
    return code >= 0 && code < static_cast<int>(PCodeTexts.size())
               ? PCodeTexts[static_cast<std::size_t>(code)]
               : std::string_view{};
}

// Travel and subcontracts have no entry in BudgetTypeChoices.
int BudgetTypeChoice(BudgetTypes type) {
    switch (type) {
    case BudgetTypes::btEquipment:
        return 0;
    case BudgetTypes::btMaterials:
        return 1;
    case BudgetTypes::btOtherDirectCosts:
        return 2;
    case BudgetTypes::btSubcontracts:
    case BudgetTypes::btTravel:
        break;
    }
    return -1;
}

rTextCaptions TextCaptionsOf(BudgetTypes type) {
    if (type == BudgetTypes::btTravel)
        return {"Organization", "Purpose Of Travel"};
    return {"Description", "Anticipated use"};
}

// For travel items, FDescription holds the purpose, so AnticipatedUseField and DescriptionField
// point at different members than they do for other types.
std::string& DescriptionField(tBudget& item) {
    return item.FBudgetType == BudgetTypes::btTravel ? item.FTravelOrganization : item.FDescription;
}

const std::string& DescriptionField(const tBudget& item) {
    return item.FBudgetType == BudgetTypes::btTravel ? item.FTravelOrganization : item.FDescription;
}

std::string& AnticipatedUseField(tBudget& item) {
    return item.FBudgetType == BudgetTypes::btTravel ? item.FDescription : item.FAnticipatedUse;
}

const std::string& AnticipatedUseField(const tBudget& item) {
    return item.FBudgetType == BudgetTypes::btTravel ? item.FDescription : item.FAnticipatedUse;
}

std::string AmountText(double amount) {
    return FormatNumber(RoundHalfEven(amount));
}

// A text made only of spaces and tabs counts as 0. A fraction such as "1500.50" fails the trunc
// test, and so does any magnitude above kMaxItemAmount. Negative whole numbers within the limit
// pass.
std::optional<double> ParseItemAmount(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return 0.0;
    const std::optional<double> value = ParseNumber(text);
    if (!value || std::trunc(*value) != *value || std::fabs(*value) > kMaxItemAmount)
        return std::nullopt;
    return *value == 0 ? 0.0 : *value; // no negative zero
}

} // namespace zova
