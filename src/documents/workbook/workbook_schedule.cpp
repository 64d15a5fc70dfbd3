// The sheets "Work Schedule" and "Chart".

#include "documents/workbook/workbook_builder.h"

#include <algorithm>

namespace zova {

namespace {

// Stages start in this row on both sheets of this file.
constexpr int kFirstRow = 6;

// "2.1" becomes "2,1"; a number that holds a comma already stays as it is.
std::string CommaNumber(const std::string& number) {
    // Every dot is replaced, so "1.2.3" becomes "1,2,3".
    if (number.find(',') != std::string::npos)
        return number;
    std::string out = number;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

} // namespace

// Stage i of FStages goes in row 6+i, so stages and substages keep their stored order. The stage
// total column is q+5, milestones are in q+6 and, for agreements only, the end month is in q+7.
void tWorkbookBuilder::WorkSchedule() {
    office::Sheet& sheet = FBook.AddSheet("Work Schedule");
    sheet.SetLandscape();
    Header(sheet, "Work Schedule");
    const int q = FQuarters;
    const int total = q + 5;
    const int milestones = q + 6;
    std::vector<std::string> titles{"Stage", "Substage", "Name", "Institution"};
    Titles(sheet, 5, 1, titles);
    sheet.SetText(4, 5, "Person-days per quarter", FStyles.Heading);
    sheet.Merge({4, 5, 4, q + 4});
    QuarterTitles(sheet, 5, 5);
    sheet.SetText(5, total, "Total", FStyles.Heading);
    sheet.SetText(5, milestones, "Milestones", FStyles.Heading);
    if (FAgreement)
        sheet.SetText(5, q + 7, "End month", FStyles.Heading);

    // Rows of the substages of each stage, for the stage's total.
    std::unordered_map<int, std::vector<int>> substageRows;
    const int rows = static_cast<int>(FProject.FStages.size());
    for (int i = 0; i < rows; ++i) {
        const tStage& stage = FProject.FStages[static_cast<std::size_t>(i)];
        if (stage.IsSubstage())
            substageRows[stage.FParentID].push_back(kFirstRow + i);
    }
    // Substages first, so that each stage's total adds stored results.
    for (bool substages : {true, false}) {
        for (int i = 0; i < rows; ++i) {
            const tStage& stage = FProject.FStages[static_cast<std::size_t>(i)];
            if (stage.IsSubstage() != substages)
                continue;
            const int row = kFirstRow + i;
            const tOrganization* org = FProject.FindOrganization(stage.FOrganizationID);
            sheet.SetText(row, 3, Lang(stage.FName), FStyles.Wrapped);
            std::string institution;
            if (org != nullptr)
                institution = Lang(org->FShortName).empty() ? Lang(org->FFullName) : Lang(org->FShortName);
            sheet.SetText(row, 4, institution, FStyles.Wrapped);
            sheet.SetText(row, milestones, Lang(stage.FMilestones), FStyles.Wrapped);
            if (substages) {
                sheet.SetText(row, 1, "", FStyles.Text);
                sheet.SetText(row, 2, Text(CommaNumber(stage.FNumber)), FStyles.Text);
                for (int k = 1; k <= q; ++k)
                    sheet.SetNumber(row, 4 + k, stage.FDays[static_cast<std::size_t>(k)], FStyles.Number);
                SumFormula(sheet, row, total, row, 5, row, q + 4, FStyles.Number);
            } else {
                sheet.SetText(row, 1, Text(stage.FNumber), FStyles.Category);
                sheet.SetText(row, 2, "", FStyles.Category);
                for (int k = 1; k <= q; ++k)
                    sheet.SetStyle(row, 4 + k, FStyles.Number);
                std::vector<std::pair<int, int>> cells;
                for (int sub : substageRows[stage.FID])
                    cells.emplace_back(sub, total);
                AddFormula(sheet, row, total, cells, FStyles.TotalNumber);
                if (FAgreement)
                    sheet.SetNumber(row, q + 7, stage.FEndQuarter * 3, FStyles.Number);
            }
        }
    }
    const int totalRow = kFirstRow + rows;
    sheet.SetText(totalRow, 3, "Total", FStyles.TotalLabel);
    for (int c = 5; c <= total; ++c) {
        // With no stages there is nothing to sum, so every total cell is a plain zero.
        if (rows == 0) {
            sheet.SetNumber(totalRow, c, 0, FStyles.TotalNumber);
            continue;
        }
        if (c == total)
            SumFormula(sheet, totalRow, c, totalRow, 5, totalRow, q + 4, FStyles.TotalNumber);
        else
            SumFormula(sheet, totalRow, c, kFirstRow, c, totalRow - 1, c, FStyles.TotalNumber);
    }

    sheet.SetColumnWidth(1, 2, 9);
    sheet.SetColumnWidth(3, 3, 40);
    sheet.SetColumnWidth(4, 4, 16);
    sheet.SetColumnWidth(5, q + 4, 6);
    sheet.SetColumnWidth(total, total, 9);
    sheet.SetColumnWidth(milestones, milestones, 40);
    if (FAgreement)
        sheet.SetColumnWidth(q + 7, q + 7, 9);
    sheet.Freeze(kFirstRow, 5);
    sheet.RepeatRowsWhenPrinted(4, 5);
}

// Top-level stage c is in row 6+2c, leaving a blank row under each stage. Columns 2 and 3 hold the
// start month and length that the Gantt chart reads, and month m's grid cell is in column 3+m.
void tWorkbookBuilder::Chart() {
    office::Sheet& sheet = FBook.AddSheet("Chart");
    sheet.SetLandscape();
    Header(sheet, "Work Plan Chart");
    const int months = 3 * FQuarters;
    Titles(sheet, 5, 1, {"Stage", "Start month", "Months"});
    // One merged "Year" heading spans each twelve months: q 12 gives 36 months and three years.
    for (int y = 0; y < months / 12; ++y) {
        sheet.SetText(4, 4 + 12 * y, "Year " + std::to_string(y + 1), FStyles.Heading);
        sheet.Merge({4, 4 + 12 * y, 4, 15 + 12 * y});
    }
    for (int m = 1; m <= months; ++m)
        sheet.SetNumber(5, 3 + m, m, FStyles.Heading);

    int c = 0;
    for (const tStage& stage : FProject.FStages) {
        if (stage.IsSubstage())
            continue;
        const int row = kFirstRow + 2 * c;
        // Quarter 2 starts at month 4. Begin quarter 2 and end quarter 3 give a length of 6, so
        // the bars cover months 4 to 9.
        const int start = stage.FBeginQuarter * 3 - 2;
        // A stage without substages has its begin after its end: it covers no month.
        const int length = std::max(0, (stage.FEndQuarter - stage.FBeginQuarter + 1) * 3);
        std::string label = stage.FNumber;
        const std::string name = Lang(stage.FName);
        if (!name.empty())
            label += (label.empty() ? "" : " ") + name;
        sheet.SetText(row, 1, Text(label), FStyles.Text);
        sheet.SetNumber(row, 2, start, FStyles.Number);
        sheet.SetNumber(row, 3, length, FStyles.Number);
        // The bar is clipped to months 1 to `months`, so a start before month 1 or an end past the
        // grid colours no cell outside it.
        for (int m = std::max(start, 1); m < start + length && m <= months; ++m)
            sheet.SetStyle(row, 3 + m, FStyles.Bar);
        ++c;
    }
    sheet.SetColumnWidth(1, 1, 36);
    sheet.SetColumnWidth(2, 3, 8);
    sheet.SetColumnWidth(4, 3 + months, 3);
    sheet.Freeze(kFirstRow, 4);
    sheet.RepeatRowsWhenPrinted(4, 5);
    // With no top-level stage, no chart is added; the grid and titles remain.
    if (c == 0)
        return;
    office::GanttChart gantt;
    gantt.FirstRow = kFirstRow;
    // The chart's data rows run from the first to the last stage row. The blank rows between
    // stages are part of that range.
    gantt.LastRow = kFirstRow + 2 * (c - 1);
    gantt.LabelColumn = 1;
    gantt.StartColumn = 2;
    gantt.LengthColumn = 3;
    gantt.Title = "Work plan by month";
    gantt.StartName = "Start month";
    gantt.LengthName = "Months";
    gantt.AnchorRow = gantt.LastRow + 3;
    gantt.AnchorColumn = 1;
    gantt.XScale = 2;
    // The chart height grows by 0.35 per stage and is never below 1.
    gantt.YScale = std::max(1.0, 0.35 * c);
    gantt.ValueMin = 1;
    // The axis ends one past the last month, so a bar that ends with the last month still fits on
    // it.
    gantt.ValueMax = months + 1;
    sheet.AddChart(gantt);
}

} // namespace zova
