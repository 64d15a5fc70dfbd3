// The budget item sheets: "Equipment", "Materials", "Other Direct Costs" and "Travel".

#include "documents/common/code_texts.h"
#include "documents/workbook/workbook_builder.h"

namespace zova {

namespace {

std::vector<const tBudget*> ItemsOf(const tZOVAProject& project, BudgetTypes type,
                                    const std::function<bool(const tBudget&)>& inCategory) {
    std::vector<const tBudget*> items;
    for (const tBudget& item : project.FBudgets)
        if (item.FBudgetType == type && inCategory(item))
            items.push_back(&item);
    return items;
}

} // namespace

// Quarter amounts go in columns amountColumn to amountColumn+q-1, and the row total goes right
// after them. Each block has its heading one row above Start, its items from Start, and its
// subtotal in the row after the last item. The grand total adds the subtotal rows only. Every sum
// formula stores a result built from cells written earlier, so items must be written before their
// subtotals and subtotals before the grand total.
void tWorkbookBuilder::ItemBlocks(office::Sheet& sheet, const std::vector<rBlock>& blocks, int labelColumn,
                                  int amountColumn,
                                  const std::function<void(int, int, const tBudget&, std::size_t)>& fields) {
    const int q = FQuarters;
    // For example, amountColumn 5 and q 12 put the quarters in columns 5 to 16 and the total in
    // column 17.
    const int total = amountColumn + q;
    QuarterTitles(sheet, 4, amountColumn);
    sheet.SetText(4, total, "Total", FStyles.Heading);
    std::vector<int> subtotals;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const rBlock& block = blocks[b];
        sheet.SetText(block.Start - 1, labelColumn, block.Heading, FStyles.Category);
        int row = block.Start;
        int number = 1;
        for (const tBudget* item : block.Items) {
            fields(row, number++, *item, b);
            for (int k = 1; k <= q; ++k)
                sheet.SetNumber(row, amountColumn + k - 1, item->FQuarterAmounts[static_cast<std::size_t>(k)],
                                FStyles.Money);
            // The item's row total sums its own quarter cells, which are all set just above.
            SumFormula(sheet, row, total, row, amountColumn, row, total - 1, FStyles.TotalMoney);
            ++row;
        }
        sheet.SetText(row, labelColumn, "Subtotal", FStyles.TotalLabel);
        // The subtotal also covers the total column, so a block's overall figure is the sum of its
        // items' row totals.
        for (int c = amountColumn; c <= total; ++c)
            SumFormula(sheet, row, c, block.Start, c, row - 1, c, FStyles.TotalMoney);
        subtotals.push_back(row);
    }
    // With no blocks the sheet gets only its quarter titles: no grand total, column widths, freeze
    // or print titles.
    if (subtotals.empty())
        return;
    // One blank row separates the last subtotal from the grand total.
    const int grand = subtotals.back() + 2;
    sheet.SetText(grand, labelColumn, "Total", FStyles.TotalLabel);
    for (int c = amountColumn; c <= total; ++c) {
        std::vector<std::pair<int, int>> cells;
        for (int row : subtotals)
            cells.emplace_back(row, c);
        // The grand total adds the subtotal cells one by one, because a range over the blocks
        // would count the item rows a second time.
        AddFormula(sheet, grand, c, cells, FStyles.TotalMoney);
    }
    sheet.SetColumnWidth(amountColumn, total - 1, 11);
    sheet.SetColumnWidth(total, total, 13);
    sheet.Freeze(5, amountColumn);
    sheet.RepeatRowsWhenPrinted(4, 4);
}

// Three fixed equipment categories, with type values 0 to 2. Each block is headed "k+1. " and the
// category text.
void tWorkbookBuilder::Equipment() {
    office::Sheet& sheet = FBook.AddSheet("Equipment");
    sheet.SetLandscape();
    Header(sheet, "Equipment");
    // Columns 5 (V-Code) and 6 (P-Code) only in project agreements.
    const int amounts = FPartnerAgreement ? 7 : 5;
    Titles(sheet, 4, 1, {"No.", "Description", "Org. No.", "Justification"});
    if (FPartnerAgreement)
        Titles(sheet, 4, 5, {"V-Code", "P-Code"});
    // Category k starts at row 3k + 6, below the items of the categories above it.
    std::vector<rBlock> blocks;
    int shift = 0;
    for (int k = 0; k <= 2; ++k) {
        rBlock& block = blocks.emplace_back();
        block.Heading = std::to_string(k + 1) + ". " + std::string(EquipmentTypeText(k));
        block.Items = ItemsOf(FProject, BudgetTypes::btEquipment, [k](const tBudget& item) {
            // Only FEquipmentType values 0, 1 and 2 are matched, so an item with any other type
            // appears in no block.
            return static_cast<int>(item.FEquipmentType) == k;
        });
        // For category item counts 2, 0 and 1 the starts are 6, 11 and 14. The first block fills
        // rows 6 and 7 with its subtotal in 8. Row 9 is blank and row 10 holds the next heading.
        // The empty second block has its subtotal at 11, and the third block's heading is at 13.
        // So each block takes its item count plus three rows.
        block.Start = 3 * k + 6 + shift;
        shift += static_cast<int>(block.Items.size());
    }
    // Headings and the "Subtotal" and "Total" labels go in the Description column, column 2. Item
    // numbers restart at 1 in each block.
    ItemBlocks(sheet, blocks, 2, amounts, [&](int row, int number, const tBudget& item, std::size_t) {
        sheet.SetNumber(row, 1, number, FStyles.Number);
        sheet.SetText(row, 2, Text(item.FDescription), FStyles.Wrapped);
        // OrganizationNumber gives 0 for an organisation it does not know, so the cell then shows
        // 0.
        sheet.SetNumber(row, 3, OrganizationNumber(item.FOrganizationID), FStyles.Number);
        sheet.SetText(row, 4, Text(item.FAnticipatedUse), FStyles.Wrapped);
        if (FPartnerAgreement) {
            sheet.SetText(row, 5, VCodeLetter(item.FVCode), FStyles.Text);
            sheet.SetText(row, 6, PCodeLetter(item.FPCode), FStyles.Text);
        }
    });
    sheet.SetColumnWidth(1, 1, 5);
    sheet.SetColumnWidth(2, 2, 32);
    sheet.SetColumnWidth(3, 3, 7);
    sheet.SetColumnWidth(4, 4, 32);
    if (FPartnerAgreement)
        sheet.SetColumnWidth(5, 6, 7);
}

void tWorkbookBuilder::Materials() {
    CategoryItems("Materials", BudgetTypes::btMaterials, 5, &tBudget::FMaterialType, MaterialTypeText);
}

void tWorkbookBuilder::OtherDirectCosts() {
    CategoryItems("Other Direct Costs", BudgetTypes::btOtherDirectCosts, 9, &tBudget::FOtherCostType,
                  OtherCostTypeText);
}

// Used for both materials and other direct costs. Categories are numbered from 1, the sheet starts
// one column to the right of the equipment layout, and column 1 stays empty. `field` selects which
// byte of tBudget holds the category, and `text` names category k.
void tWorkbookBuilder::CategoryItems(const std::string& name, BudgetTypes type, int categories,
                                     std::uint8_t tBudget::*field, std::string_view (*text)(int)) {
    office::Sheet& sheet = FBook.AddSheet(name);
    sheet.SetLandscape();
    Header(sheet, name);
    // Column 6 (V-Code) only in project agreements.
    const int amounts = FPartnerAgreement ? 7 : 6;
    Titles(sheet, 4, 2, {"No.", "Description", "Org. No.", "Justification"});
    if (FPartnerAgreement)
        sheet.SetText(4, 6, "V-Code", FStyles.Heading);
    std::vector<rBlock> blocks;
    int shift = 0;
    for (int k = 1; k <= categories; ++k) {
        rBlock& block = blocks.emplace_back();
        block.Heading = std::to_string(k) + "." + std::string(text(k));
        // Items whose category byte is 0 or above `categories` match no block and are left out.
        // Capturing k by reference works here because ItemsOf finishes before k changes.
        block.Items = ItemsOf(FProject, type, [&](const tBudget& item) { return item.*field == k; });
        // Category 1 starts at row 6. Each later category comes three rows plus the items above it
        // further down, the same spacing as on the equipment sheet.
        block.Start = 3 * k + 3 + shift;
        shift += static_cast<int>(block.Items.size());
    }
    ItemBlocks(sheet, blocks, 3, amounts, [&](int row, int number, const tBudget& item, std::size_t b) {
        // The number is "block.item", for example "2.3" for the third item of the second category.
        // b counts from 0, so b+1 equals the category k.
        sheet.SetText(row, 2, std::to_string(b + 1) + "." + std::to_string(number), FStyles.Text);
        sheet.SetText(row, 3, Text(item.FDescription), FStyles.Wrapped);
        sheet.SetNumber(row, 4, OrganizationNumber(item.FOrganizationID), FStyles.Number);
        sheet.SetText(row, 5, Text(item.FAnticipatedUse), FStyles.Wrapped);
        if (FPartnerAgreement)
            sheet.SetText(row, 6, VCodeLetter(item.FVCode), FStyles.Text);
    });
    sheet.SetColumnWidth(1, 1, 3);
    sheet.SetColumnWidth(2, 2, 6);
    sheet.SetColumnWidth(3, 3, 32);
    sheet.SetColumnWidth(4, 4, 7);
    sheet.SetColumnWidth(5, 5, 32);
    if (FPartnerAgreement)
        sheet.SetColumnWidth(6, 6, 7);
}

// Two fixed blocks, travel types 1 and 2. Amounts start in column 9 with the V-code column and in
// column 8 without it.
void tWorkbookBuilder::Travel() {
    office::Sheet& sheet = FBook.AddSheet("Travel");
    sheet.SetLandscape();
    Header(sheet, "Travel");
    // Column 8 (V-Code) only in project agreements.
    const int amounts = FPartnerAgreement ? 9 : 8;
    Titles(sheet, 4, 1,
           {"No.", "Country", "City", "Org. No.", "Persons", "Organisation", "Purpose of travel"});
    if (FPartnerAgreement)
        sheet.SetText(4, 8, "V-Code", FStyles.Heading);
    // Widths are set before the early return below, so a sheet without travel keeps its column
    // layout.
    sheet.SetColumnWidth(1, 1, 5);
    sheet.SetColumnWidth(2, 3, 14);
    sheet.SetColumnWidth(4, 5, 8);
    sheet.SetColumnWidth(6, 7, 28);
    const auto ofType = [&](int type) {
        return ItemsOf(FProject, BudgetTypes::btTravel,
                       [type](const tBudget& item) { return item.FTravelType == type; });
    };
    std::vector<rBlock> blocks(2);
    blocks[0].Heading = "1." + std::string(TravelTypeText(1));
    blocks[0].Items = ofType(1);
    blocks[0].Start = 6;
    blocks[1].Heading = "2." + std::string(TravelTypeText(2));
    blocks[1].Items = ofType(2);
    // The second block has a fixed start of 11 plus the first block's items. With two
    // international trips these fill rows 6 and 7, the subtotal goes in row 8, the domestic
    // heading in row 12 and domestic items from row 13.
    blocks[1].Start = 11 + static_cast<int>(blocks[0].Items.size());
    // With neither kind of travel, ItemBlocks is not called, so the sheet also lacks the quarter
    // titles, totals, freeze and print titles.
    if (blocks[0].Items.empty() && blocks[1].Items.empty())
        return; // no travel: the sheet keeps its headings only
    ItemBlocks(sheet, blocks, 2, amounts, [&](int row, int number, const tBudget& item, std::size_t) {
        sheet.SetNumber(row, 1, number, FStyles.Number);
        sheet.SetText(row, 2, Text(item.FTravelCountry), FStyles.Text);
        sheet.SetText(row, 3, Text(item.FTravelCity), FStyles.Text);
        sheet.SetNumber(row, 4, OrganizationNumber(item.FOrganizationID), FStyles.Number);
        sheet.SetNumber(row, 5, item.FPersons, FStyles.Number);
        sheet.SetText(row, 6, Text(item.FTravelOrganization), FStyles.Wrapped);
        sheet.SetText(row, 7, Text(item.FDescription), FStyles.Wrapped);
        if (FPartnerAgreement)
            sheet.SetText(row, 8, VCodeLetter(item.FVCode), FStyles.Text);
    });
}

} // namespace zova
