/*
 * Applies single-field edits to a budget item found by FID and reports each outcome as an
 * rBudgetEdit. When editing is disabled, the guarded setters accept the input without storing it,
 * so the control keeps its text. A missing item or out-of-range input is refused. Quarter amounts
 * also run UpdateTotals, which recomputes the total, the yearly sums and the equipment group; a
 * changed group comes back as Regrouped.
 */
#include "pages/budget_item_edits.h"

#include "model/code_lists.h"
#include "model/numbers.h"
#include "pages/budget_texts.h"

#include <algorithm>

namespace zova {

namespace {

// A refusal reports no change and carries the message to show, with no text.
rBudgetEdit Refused(std::string_view message) {
    return {false, false, std::string(message), {}, false};
}

rBudgetEdit Stored(bool changed, std::string text = {}) {
    return {true, changed, {}, std::move(text), false};
}

rBudgetEdit StoreText(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text,
                      std::string& (*field)(tBudget&)) {
    if (!ctx.EditingEnabled)
        return Stored(false, std::string(text));
    tBudget* item = FindBudgetItem(project, itemID);
    if (!item)
        return Refused({});
    // The field function picks which of the item's strings receives the text. Changed is set only
    // when the text differs.
    std::string& target = field(*item);
    const bool changed = target != text;
    target = text;
    return Stored(changed, std::string(text));
}

template <std::size_t N>
rBudgetEdit StoreCode(tZOVAProject& project, const tContext& ctx, int itemID, int position,
                      const std::array<std::string_view, N>& list, std::uint8_t tBudget::*field) {
    if (!ctx.EditingEnabled)
        return Stored(false);
    tBudget* item = FindBudgetItem(project, itemID);
    // A position of N or more, or below 0, is refused.
    if (!item || position < 0 || position >= static_cast<int>(N))
        return Refused({});
    const auto code = static_cast<std::uint8_t>(position);
    const bool changed = item->*field != code;
    item->*field = code;
    return Stored(changed, std::string(list[static_cast<std::size_t>(position)]));
}

// Keeps the total, the yearly amounts and the equipment type in step with the quarters.
bool UpdateTotals(tBudget& item, const tContext& ctx) {
    // Only the first QuarterCount quarters, at most kMaxQuarters, count towards the total in slot
    // 0.
    const int quarters = std::clamp(ctx.QuarterCount, 0, kMaxQuarters);
    double total = 0;
    for (int q = 1; q <= quarters; ++q)
        total += item.FQuarterAmounts[static_cast<std::size_t>(q)];
    item.FQuarterAmounts[0] = total;
    // As a file read back gives them: each year the sum of its four quarters.
    for (int y = 1; y <= std::clamp(ctx.YearCount, 0, kMaxYears); ++y) {
        double year = 0;
        // Year y sums quarters 4y-3 to 4y, so year 2 covers quarters 5 to 8.
        for (int q = 4 * y - 3; q <= 4 * y; ++q)
            year += item.FQuarterAmounts[static_cast<std::size_t>(q)];
        item.FYearAmounts[static_cast<std::size_t>(y)] = year;
    }
    // Leased equipment and other types keep their subtype. Otherwise the total decides, and a
    // total exactly at CapitalEquipmentLimit is Capital. The result says whether the group
    // changed.
    if (item.FBudgetType != BudgetTypes::btEquipment || item.FEquipmentType == EquipmentTypes::Leased)
        return false;
    const EquipmentTypes type =
        total >= CapitalEquipmentLimit ? EquipmentTypes::Capital : EquipmentTypes::Non_Capital;
    const bool regrouped = item.FEquipmentType != type;
    item.FEquipmentType = type;
    return regrouped;
}

} // namespace

tBudget* FindBudgetItem(tZOVAProject& project, int itemID) {
    for (auto& item : project.FBudgets)
        if (item.FID == itemID)
            return &item;
    return nullptr;
}

const tBudget* FindBudgetItem(const tZOVAProject& project, int itemID) {
    for (const auto& item : project.FBudgets)
        if (item.FID == itemID)
            return &item;
    return nullptr;
}

rBudgetEdit SetBudgetQuarterAmount(tZOVAProject& project, const tContext& ctx, int itemID, int quarter,
                                   std::string_view text) {
    if (!ctx.EditingEnabled)
        return Stored(false, std::string(text));
    tBudget* item = FindBudgetItem(project, itemID);
    // The last editable quarter is the smallest of the three limits: 12, 8 and 24 give 8.
    const int lastQuarter = std::min({ctx.QuarterCount, ctx.ProjectQuarters, kMaxQuarters});
    if (!item || quarter < 1 || quarter > lastQuarter)
        return Refused({});
    const std::optional<double> amount = ParseItemAmount(text);
    // Text that ParseItemAmount cannot read is refused with kAmountNotWhole, and the cell keeps
    // its value.
    if (!amount)
        return Refused(kAmountNotWhole);
    double& cell = item->FQuarterAmounts[static_cast<std::size_t>(quarter)];
    const bool changed = cell != *amount;
    cell = *amount;
    rBudgetEdit edit = Stored(changed, AmountText(*amount));
    edit.Regrouped = UpdateTotals(*item, ctx);
    // A group change counts as a proposal change even when the typed amount equals the old one.
    edit.Changed = edit.Changed || edit.Regrouped;
    return edit;
}

rBudgetEdit SetBudgetItemText(tZOVAProject& project, const tContext& ctx, int itemID, BudgetItemText which,
                              std::string_view text) {
    // The unary plus turns each captureless lambda into a plain function pointer. This gives the
    // conditional one type that matches StoreText's parameter.
    return StoreText(project, ctx, itemID, text,
                     which == BudgetItemText::Description ? +[](tBudget& b) -> std::string& { return DescriptionField(b); }
                                                          : +[](tBudget& b) -> std::string& {
                                                                return AnticipatedUseField(b);
                                                            });
}

rBudgetEdit SetBudgetSubtype(tZOVAProject& project, int itemID, BudgetTypes dropDownType, int position) {
    tBudget* item = FindBudgetItem(project, itemID);
    const auto items = SubtypeItems(dropDownType);
    // A position outside this drop-down's entries is refused before the item's type is checked.
    if (!item || position < 0 || static_cast<std::size_t>(position) >= items.size())
        return Refused({});
    // A drop-down of a different type than the item's is accepted but leaves the item untouched.
    if (item->FBudgetType != dropDownType)
        return Stored(false);
    // Changed compares the old subtype with the new position, so picking the current entry changes
    // nothing.
    const int before = BudgetSubtype(*item);
    const auto value = static_cast<std::uint8_t>(position);
    switch (dropDownType) {
    case BudgetTypes::btEquipment:
        item->FEquipmentType = static_cast<EquipmentTypes>(value);
        break;
    case BudgetTypes::btMaterials:
        item->FMaterialType = value;
        break;
    case BudgetTypes::btOtherDirectCosts:
        item->FOtherCostType = value;
        break;
    case BudgetTypes::btTravel:
        item->FTravelType = value;
        break;
    case BudgetTypes::btSubcontracts:
        break;
    }
    rBudgetEdit edit = Stored(before != position, std::string(items[static_cast<std::size_t>(position)]));
    // A subtype change moves the item to another grid group, so Regrouped equals Changed.
    edit.Regrouped = edit.Changed;
    return edit;
}

rBudgetEdit SetBudgetVCode(tZOVAProject& project, const tContext& ctx, int itemID, int position) {
    return StoreCode(project, ctx, itemID, position, VCodeTexts, &tBudget::FVCode);
}

rBudgetEdit SetBudgetPCode(tZOVAProject& project, const tContext& ctx, int itemID, int position) {
    return StoreCode(project, ctx, itemID, position, PCodeTexts, &tBudget::FPCode);
}

rBudgetEdit SetTravelCountry(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text) {
    return StoreText(
        project, ctx, itemID, text, +[](tBudget& b) -> std::string& { return b.FTravelCountry; });
}

rBudgetEdit SetTravelCity(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text) {
    return StoreText(
        project, ctx, itemID, text, +[](tBudget& b) -> std::string& { return b.FTravelCity; });
}

rBudgetEdit SetTravelPersons(tZOVAProject& project, const tContext& ctx, int itemID, std::string_view text) {
    if (!ctx.EditingEnabled)
        return Stored(false, std::string(text));
    tBudget* item = FindBudgetItem(project, itemID);
    if (!item)
        return Refused({});
    std::optional<std::int32_t> persons = 0;
    // Empty text, or text of only spaces and tabs, stores 0 persons.
    if (text.find_first_not_of(" \t") != std::string_view::npos)
        persons = ParseInteger(text);
    // Unreadable or negative counts are refused with kPersonsNotWhole.
    if (!persons || *persons < 0)
        return Refused(kPersonsNotWhole);
    const bool changed = item->FPersons != *persons;
    item->FPersons = *persons;
    return Stored(changed, std::to_string(*persons));
}

} // namespace zova
