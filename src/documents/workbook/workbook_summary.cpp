// The sheets "Financial Summary" and "Organizations".

#include "documents/workbook/budget_workbook.h"
#include "documents/workbook/workbook_builder.h"
#include "model/numbers.h"
#include "model/summaries.h"

namespace zova {

namespace {

namespace R = SummaryRow;

// A participant whose FWeaponCode equals this goes to the NFWS person-days of the Organizations
// sheet; every other code counts as FWS.
constexpr int kNonWeaponScientist = 12;

// Both sheets label their rows through this one caption table, and the Financial Summary's SUMIFs
// match on the text, so both sides must keep using it.
std::string Caption(int row) {
    return std::string(SummaryRowCaptions[static_cast<std::size_t>(row)]);
}

// Quarter is 1-based: every caller loops k from 1 to the quarter count.
double Value(const tFinSummaryQ& summary, int row, int quarter) {
    return summary.FValues[static_cast<std::size_t>(row)][static_cast<std::size_t>(quarter)];
}

// Rows of an organisation's block, from its first row.
namespace Block {
// Offsets from the top row that OrganizationBlockRow gives a block; offset 16 is left blank
// between Expenses and Overhead.
constexpr int Name = 0;
constexpr int DaysTitle = 1;
constexpr int DaysFWS = 2;
constexpr int DaysOthers = 3;
constexpr int DaysTotal = 4;
constexpr int CostsTitle = 5;
constexpr int GrantsFWS = 6;
constexpr int GrantsNFWS = 7;
constexpr int GrantsTotal = 8;
constexpr int Equipment = 9;
constexpr int Materials = 10;
constexpr int Other = 11;
constexpr int TravelInternational = 12;
constexpr int TravelDomestic = 13;
constexpr int TravelUnknown = 14;
constexpr int Expenses = 15;
constexpr int Overhead = 17;
constexpr int Cost = 18;
} // namespace Block

// The summary rows that an organisation's block takes from its quarterly summary.
constexpr std::pair<int, int> kBlockSummaryRows[] = {
    {Block::GrantsFWS, R::GrantsFWS},
    {Block::GrantsNFWS, R::GrantsNFWS},
    {Block::Equipment, R::Equipment},
    {Block::Materials, R::Materials},
    {Block::Other, R::OtherDirectCosts},
    {Block::TravelInternational, R::TravelInternational},
    {Block::TravelDomestic, R::TravelDomestic},
    {Block::TravelUnknown, R::TravelUnknown},
    {Block::Overhead, R::Overhead},
};

} // namespace

// Quarter k goes in column k + 2 and the total in column q + 3, the same columns the Organizations
// sheet uses; the SUMIF formulas rely on this, since each one adds the Organizations column of the
// same name. Plain rows add, from every organisation block, the rows whose column A holds this
// row's caption. Total rows are additions of other rows of this sheet, and every row ends with a
// sum over its quarters. Example: with 8 quarters, the quarters fill columns 3 to 10 and the total
// fills column 11.
void tWorkbookBuilder::FinancialSummary() {
    office::Sheet& sheet = FBook.AddSheet("Financial Summary");
    sheet.SetLandscape();
    Header(sheet, "Financial Summary");
    const int q = FQuarters;
    const int total = q + 3;
    sheet.SetText(4, 1, "Item", FStyles.Heading);
    sheet.SetText(4, 2, "", FStyles.Heading);
    QuarterTitles(sheet, 4, 3);
    sheet.SetText(4, total, "Total", FStyles.Heading);

    // Sheet row of each summary row.
    const std::pair<int, int> rows[] = {
        {5, R::GrantsFWS},        {6, R::GrantsNFWS},           {7, R::GrantsTotal},
        {9, R::Equipment},        {10, R::Materials},           {11, R::OtherDirectCosts},
        {13, R::TravelUnknown},   {14, R::TravelInternational}, {15, R::TravelDomestic},
        {16, R::TravelTotal},     {18, R::TotalExpenses},       {21, R::Overhead},
        {22, R::TotalProjectCost}};
    // The project's totals per quarter, passed with each SUMIF formula and written directly for
    // Overhead.
    const tFinSummaryQ& summary = FSource.QuarterTotal();
    // Writes one quarter cell of a total row as the sum of the same column in the listed sheet
    // rows; rows 18 and 22 get the bold total style.
    const auto derived = [&](int row, const std::vector<int>& parts, int quarter) {
        std::vector<std::pair<int, int>> cells;
        for (int part : parts)
            cells.emplace_back(part, quarter + 2);
        const bool bold = row == 18 || row == 22;
        AddFormula(sheet, row, quarter + 2, cells, bold ? FStyles.TotalMoney : FStyles.Money);
    };
    for (const auto& [row, summaryRow] : rows) {
        const bool bold = row == 18 || row == 22;
        sheet.SetText(row, 1, Caption(summaryRow), bold ? FStyles.TotalLabel : FStyles.Text);
        for (int k = 1; k <= q; ++k) {
            // Total rows add rows of this sheet: GrantsTotal rows 5 and 6, TravelTotal 13 to 15,
            // TotalExpenses 7, 9, 10, 11 and 16, TotalProjectCost 18 and 21. These numbers must
            // follow the row table above if it changes.
            switch (summaryRow) {
            case R::GrantsTotal:
                derived(row, {5, 6}, k);
                break;
            case R::TravelTotal:
                derived(row, {13, 14, 15}, k);
                break;
            case R::TotalExpenses:
                derived(row, {7, 9, 10, 11, 16}, k);
                break;
            case R::TotalProjectCost:
                derived(row, {18, 21}, k);
                break;
            // Overhead takes the stored figure as a plain number instead of a SUMIF over the
            // Organizations sheet.
            case R::Overhead:
                sheet.SetNumber(row, k + 2, Value(summary, R::Overhead, k), FStyles.Money);
                break;
            default: {
                // Each organisation's block carries the row under the same caption.
                const std::string column = office::ColumnName(k + 2);
                // Example: row 5, quarter 1, with X the name of column 3, gives
                // =SUMIF(Organizations!$A:$A,$A5,Organizations!X:X), adding column X of every
                // block row captioned like A5. The person-day rows carry captions of their own, so
                // they are never matched.
                sheet.SetFormula(row, k + 2,
                                 "=SUMIF(Organizations!$A:$A,$A" + std::to_string(row) + ",Organizations!" +
                                     column + ":" + column + ")",
                                 Value(summary, summaryRow, k), FStyles.Money);
                break;
            }
            }
        }
        // Sums quarter columns 3 to q + 2 of the row into its total column.
        SumFormula(sheet, row, total, row, 3, row, q + 2, bold ? FStyles.TotalMoney : FStyles.Money);
    }
    sheet.SetText(24, 1, "Overhead rate, %", FStyles.Text);
    sheet.SetNumber(24, 3, FProject.FOverhead, FStyles.Percent);
    sheet.SetText(25, 1, "Project quarters", FStyles.Text);
    sheet.SetNumber(25, 3, FSource.Context().ProjectQuarters, FStyles.Number);
    if (FPartnerAgreement) {
        // The centre's fee of a project agreement (a contract agreement has no such block).
        const double rate = FProject.FPPGeneral.FBudget.FFeeRate;
        // The fee uses the total project cost read back from row 22's total column. Example: a
        // rate of 5 and a cost of 120000 give 6000 before RoundHalfEven.
        const double cost = Stored(sheet, 22, total);
        const double fee = RoundHalfEven(rate * cost / 100);
        sheet.SetText(24, 11, "ZOVA Fee, %", FStyles.Text);
        sheet.SetNumber(24, 15, rate, FStyles.Percent);
        sheet.SetText(25, 11, "ZOVA Fee", FStyles.Text);
        sheet.SetNumber(25, 15, fee, FStyles.Money);
        sheet.SetText(26, 11, "Total Cost With Fee", FStyles.TotalLabel);
        // Adds the project cost total and the fee cell at row 25, column 15.
        AddFormula(sheet, 26, 15, {{22, total}, {25, 15}}, FStyles.TotalMoney);
    }
    sheet.SetColumnWidth(1, 1, 22);
    sheet.SetColumnWidth(2, 2, 2);
    sheet.SetColumnWidth(3, q + 2, 11);
    sheet.SetColumnWidth(total, total, 13);
    sheet.Freeze(5, 3);
    sheet.RepeatRowsWhenPrinted(4, 4);
}

// Writes one block per organisation, starting at OrganizationBlockRow(n): a name row, person-day
// rows counted from the participants, then cost rows. Their captions and quarter columns line up
// with the Financial Summary, so its SUMIFs add each cost row across all blocks. Organisation n's
// figures come from QuarterSummary(n), so the summaries are expected in the order of
// FOrganizations.
void tWorkbookBuilder::Organizations() {
    office::Sheet& sheet = FBook.AddSheet("Organizations");
    sheet.SetLandscape();
    Header(sheet, "Organizations");
    const int q = FQuarters;
    const int total = q + 3;
    for (std::size_t n = 0; n < FProject.FOrganizations.size(); ++n) {
        const tOrganization& org = FProject.FOrganizations[n];
        const tFinSummaryQ& summary = FSource.QuarterSummary(n);
        const int top = OrganizationBlockRow(static_cast<int>(n));
        sheet.SetText(top + Block::Name, 1, Lang(org.FFullName), FStyles.Category);
        // The overhead label sits in column q + 2, the last quarter column of the name row.
        sheet.SetText(top + Block::Name, q + 2, "Overhead " + FormatNumber(org.FOverhead) + "%",
                      FStyles.Category);

        sheet.SetText(top + Block::DaysTitle, 1, "Person-days", FStyles.Heading);
        sheet.SetText(top + Block::DaysTitle, 2, "", FStyles.Heading);
        QuarterTitles(sheet, top + Block::DaysTitle, 3);
        sheet.SetText(top + Block::DaysTitle, total, "Total", FStyles.Heading);
        sheet.SetText(top + Block::DaysFWS, 1, "Person-days FWS", FStyles.Text);
        sheet.SetText(top + Block::DaysOthers, 1, "Person-days NFWS", FStyles.Text);
        sheet.SetText(top + Block::DaysTotal, 1, "Person-days total", FStyles.TotalLabel);
        for (int k = 1; k <= q; ++k) {
            double former = 0;
            double others = 0;
            // Participants are matched on organisation ID, and each one's days for quarter k go to
            // one of the two sums. Example: two scientists of this organisation with 10 and 4
            // days, the second carrying kNonWeaponScientist, give 10 FWS and 4 NFWS.
            for (const tScientist* s : FParticipants) {
                if (s->FOrganizationID != org.FID)
                    continue;
                (s->FWeaponCode != kNonWeaponScientist ? former : others) +=
                    s->FDays[static_cast<std::size_t>(k)];
            }
            sheet.SetNumber(top + Block::DaysFWS, k + 2, former, FStyles.Number);
            sheet.SetNumber(top + Block::DaysOthers, k + 2, others, FStyles.Number);
            AddFormula(sheet, top + Block::DaysTotal, k + 2,
                       {{top + Block::DaysFWS, k + 2}, {top + Block::DaysOthers, k + 2}},
                       FStyles.TotalNumber);
        }
        // Each of the three day rows gets a total over its quarters; the day total row is also
        // summed across quarters instead of from the two totals.
        for (int row : {Block::DaysFWS, Block::DaysOthers, Block::DaysTotal})
            SumFormula(sheet, top + row, total, top + row, 3, top + row, q + 2, FStyles.TotalNumber);

        sheet.SetText(top + Block::CostsTitle, 1, "Costs", FStyles.Heading);
        sheet.SetText(top + Block::CostsTitle, 2, "", FStyles.Heading);
        QuarterTitles(sheet, top + Block::CostsTitle, 3);
        sheet.SetText(top + Block::CostsTitle, total, "Total", FStyles.Heading);
        // These rows carry the summary's figures as plain numbers; the total rows are formulas and
        // are written by derived below.
        for (const auto& [row, summaryRow] : kBlockSummaryRows) {
            sheet.SetText(top + row, 1, Caption(summaryRow), FStyles.Text);
            for (int k = 1; k <= q; ++k)
                sheet.SetNumber(top + row, k + 2, Value(summary, summaryRow, k), FStyles.Money);
        }
        const auto derived = [&](int row, int summaryRow, const std::vector<int>& parts) {
            sheet.SetText(top + row, 1, Caption(summaryRow), FStyles.TotalLabel);
            for (int k = 1; k <= q; ++k) {
                std::vector<std::pair<int, int>> cells;
                for (int part : parts)
                    cells.emplace_back(top + part, k + 2);
                AddFormula(sheet, top + row, k + 2, cells, FStyles.TotalMoney);
            }
        };
        derived(Block::GrantsTotal, R::GrantsTotal, {Block::GrantsFWS, Block::GrantsNFWS});
        // Expenses adds GrantsTotal rather than its two parts, so grants enter once; Cost then
        // adds Expenses and Overhead.
        derived(Block::Expenses, R::TotalExpenses,
                {Block::GrantsTotal, Block::Equipment, Block::Materials, Block::Other,
                 Block::TravelInternational, Block::TravelDomestic, Block::TravelUnknown});
        derived(Block::Cost, R::TotalProjectCost, {Block::Expenses, Block::Overhead});
        // Rows 6 to 18 of the block each get a sum in the total column, except offset 16, which
        // stays empty. The three derived rows take the bold money style.
        for (int row = Block::GrantsFWS; row <= Block::Cost; ++row)
            if (row != Block::Expenses + 1)
                SumFormula(sheet, top + row, total, top + row, 3, top + row, q + 2,
                           row == Block::GrantsTotal || row == Block::Expenses || row == Block::Cost
                               ? FStyles.TotalMoney
                               : FStyles.Money);
    }
    sheet.SetColumnWidth(1, 1, 24);
    sheet.SetColumnWidth(2, 2, 2);
    sheet.SetColumnWidth(3, q + 2, 11);
    sheet.SetColumnWidth(total, total, 13);
    sheet.Freeze(4, 3);
}

} // namespace zova
