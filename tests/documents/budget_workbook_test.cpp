// The budget workbook: values where the layout puts them, every amount equal to the summary's,
// formulas that agree with their stored results, and the proposal left as it was.

#include "documents/common/document_source.h"
#include "documents/export/export_run.h"
#include "documents/office/spreadsheet.h"
#include "documents/office/validate.h"
#include "documents/workbook/budget_workbook.h"
#include "export_fixtures.h"
#include "model/summaries.h"
#include "office_fixtures/libreoffice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zova {
namespace {

using office::StoredCell;
using office::StoredSheet;
using test::Generated;
using test::kGeorgia;
using test::kUkraine;
namespace fs = std::filesystem;

// Tolerance of half a cent for amounts read back from the file: 100.004 against an expected 100
// passes, and 100.006 fails.
constexpr double kCent = 0.005;

// Keeps a project together with the context derived from it, so each test reads both from one
// place.
struct rPrepared {
    tZOVAProject Project;
    tContext Context;
};

// The project is moved into the result first and the context is then derived from that stored
// copy. PrepareExport then runs on the same pair that the workbook will be written from.
rPrepared Prepare(tZOVAProject project) {
    rPrepared p{std::move(project), {}};
    p.Context = ContextFor(p.Project);
    PrepareExport(p.Project, p.Context);
    return p;
}

// A missing cell and a text cell both read as 0, so an amount of zero that the workbook leaves
// blank still compares equal to the summary.
double Number(const StoredSheet& sheet, int row, int column) {
    const auto found = sheet.find({row, column});
    return found == sheet.end() || found->second.IsText ? 0 : found->second.Number;
}

// A missing cell gives an empty string, which callers compare like any other text.
std::string TextAt(const StoredSheet& sheet, int row, int column) {
    const auto found = sheet.find({row, column});
    return found == sheet.end() ? std::string() : found->second.Text;
}

// Writes the workbook, expects the package check to report no problems, and returns every sheet's
// cells keyed by sheet name. EXPECT is used so the cells are still returned and compared after a
// failed check.
std::map<std::string, StoredSheet> WriteAndRead(const tDocumentSource& source, ProposalLanguages lang,
                                                const fs::path& file) {
    ExportBudgetWorkbook(source, file, lang);
    const std::string bytes = test::ReadBytes(file);
    EXPECT_TRUE(office::ValidatePackage(bytes).empty());
    return office::ReadSpreadsheetCells(bytes);
}

// Every figure of the sheets "Financial Summary" and "Organizations" read back from the file equals
// the quarterly summary of the proposal and of each organisation.
void ExpectSummaryFigures(rPrepared& p, const std::map<std::string, StoredSheet>& cells) {
    // Quarter k is read from column k + 2 and the row total from column q + 3. With q = 12, the
    // quarters sit in columns 3 to 14 and the total in column 15.
    const int q = p.Context.QuarterCount;
    // Each pair maps a row of "Financial Summary" to the summary row whose quarterly values it
    // must show.
    const std::pair<int, int> totalRows[] = {
        {5, SummaryRow::GrantsFWS},        {6, SummaryRow::GrantsNFWS},
        {7, SummaryRow::GrantsTotal},      {9, SummaryRow::Equipment},
        {10, SummaryRow::Materials},       {11, SummaryRow::OtherDirectCosts},
        {13, SummaryRow::TravelUnknown},   {14, SummaryRow::TravelInternational},
        {15, SummaryRow::TravelDomestic},  {16, SummaryRow::TravelTotal},
        {18, SummaryRow::TotalExpenses},   {21, SummaryRow::Overhead},
        {22, SummaryRow::TotalProjectCost}};
    // -1 requests the figures of the whole proposal, where the loop below passes each
    // organisation's FID.
    const tFinSummaryQ total = GetQuarterSummary(p.Project, p.Context, -1);
    const StoredSheet& summary = cells.at("Financial Summary");
    for (const auto& [row, summaryRow] : totalRows) {
        double sum = 0;
        // Quarters are counted from 1 because FValues is indexed by quarter number here.
        for (int k = 1; k <= q; ++k) {
            const double expected =
                total.FValues[static_cast<std::size_t>(summaryRow)][static_cast<std::size_t>(k)];
            EXPECT_NEAR(Number(summary, row, k + 2), expected, kCent)
                << "summary row " << summaryRow << " Q" << k;
            sum += expected;
        }
        // The total column is checked against the sum of the expected quarter values, not against
        // any total stored in the summary.
        EXPECT_NEAR(Number(summary, row, q + 3), sum, kCent) << "summary row " << summaryRow << " total";
    }
    // The sheet states the project's length in quarters at row 25, column 3.
    EXPECT_EQ(Number(summary, 25, 3), p.Context.ProjectQuarters);

    // Offsets within one organisation's block. The travel rows come in a different order than on
    // "Financial Summary": international, domestic, then unknown.
    const std::pair<int, int> blockRows[] = {{10, SummaryRow::GrantsFWS},
                                             {11, SummaryRow::GrantsNFWS},
                                             {12, SummaryRow::GrantsTotal},
                                             {13, SummaryRow::Equipment},
                                             {14, SummaryRow::Materials},
                                             {15, SummaryRow::OtherDirectCosts},
                                             {16, SummaryRow::TravelInternational},
                                             {17, SummaryRow::TravelDomestic},
                                             {18, SummaryRow::TravelUnknown},
                                             {19, SummaryRow::TotalExpenses},
                                             {21, SummaryRow::Overhead},
                                             {22, SummaryRow::TotalProjectCost}};
    const StoredSheet& organizations = cells.at("Organizations");
    // Each organisation takes a block of 20 rows. For the second organisation (n = 1), top is 20,
    // its name is at row 24 and its GrantsFWS figures are at row 30.
    for (std::size_t n = 0; n < p.Project.FOrganizations.size(); ++n) {
        const tFinSummaryQ org = GetQuarterSummary(p.Project, p.Context, p.Project.FOrganizations[n].FID);
        const int top = 20 * static_cast<int>(n);
        // The block is identified by the organisation's English full name in column 1, four rows
        // below its top.
        EXPECT_EQ(TextAt(organizations, top + 4, 1),
                  at(p.Project.FOrganizations[n].FFullName, ProposalLanguages::EN));
        for (const auto& [row, summaryRow] : blockRows)
            for (int k = 1; k <= q; ++k)
                EXPECT_NEAR(Number(organizations, top + row, k + 2),
                            org.FValues[static_cast<std::size_t>(summaryRow)][static_cast<std::size_t>(k)],
                            kCent)
                    << "organisation " << n << " row " << summaryRow << " Q" << k;
    }
}

// Runs the same checks over the three example files and two generated projects of different kinds
// and lengths.
TEST(BudgetWorkbook, EveryAmountEqualsTheSummaryInEveryExampleAndKind) {
    test::tTempFolder folder;
    const struct {
        const char* label;
        // A plain function pointer is enough because every lambda below captures nothing.
        tZOVAProject (*make)();
    } cases[] = {
        {"example.ff",
         [] {
             return test::LoadExample("example.ff");
         }},
        {"example.ca",
         [] {
             return test::LoadExample("example.ca");
         }},
        {"example.pa",
         [] {
             return test::LoadExample("example.pa");
         }},
        {"generated 48-month full form",
         [] {
             return Generated(ProposalStages::FF, {kUkraine, kGeorgia}, 48);
         }},
        {"generated 24-month contract agreement",
         [] {
             return Generated(ProposalStages::CA, {kUkraine}, 24);
         }},
    };
    // The label appears in any failure message, so the failure can be traced to its case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        rPrepared p = Prepare(c.make());
        // Appending " #" and the item's ID makes every description unique, so the row search below
        // cannot match another item with the same text.
        for (tBudget& item : p.Project.FBudgets)
            item.FDescription += " #" + std::to_string(item.FID); // to find each item's row
        const tDocumentSource source(p.Project, p.Context);
        // Every case writes to the same path, replacing the file of the previous case.
        const auto cells = WriteAndRead(source, ProposalLanguages::EN, folder.Path() / "book.xlsx");
        ExpectSummaryFigures(p, cells);

        // Each item's amounts, found by its description on its sheet.
        const auto amountsOf = [&](const tBudget& item) -> std::pair<std::string, int> {
            const bool pa = p.Project.FKind == ProposalStages::PA;
            switch (item.FBudgetType) {
            case BudgetTypes::btEquipment:
                return {"Equipment", pa ? 7 : 5};
            case BudgetTypes::btMaterials:
                return {"Materials", pa ? 7 : 6};
            case BudgetTypes::btOtherDirectCosts:
                return {"Other Direct Costs", pa ? 7 : 6};
            // Every remaining type goes to "Travel"; subcontracts never reach this lambda because
            // the loop skips them.
            default:
                return {"Travel", pa ? 9 : 8};
            }
        };
        for (const tBudget& item : p.Project.FBudgets) {
            // Subcontract items are not looked for on any sheet.
            if (item.FBudgetType == BudgetTypes::btSubcontracts)
                continue;
            const auto [sheetName, first] = amountsOf(item);
            const StoredSheet& sheet = cells.at(sheetName);
            // The column holding the description: 7 on "Travel", 2 on "Equipment", 3 on the other
            // sheets.
            const int textColumn = item.FBudgetType == BudgetTypes::btTravel      ? 7
                                   : item.FBudgetType == BudgetTypes::btEquipment ? 2
                                                                                  : 3;
            int row = 0;
            // Rows 1 to 4 are excluded from the search. If several rows matched, the row visited
            // last would be kept.
            for (const auto& [where, cell] : sheet)
                if (where.second == textColumn && cell.IsText && cell.Text == item.FDescription &&
                    where.first > 4)
                    row = where.first;
            // ASSERT returns from the whole test body, so a missing row also skips every later
            // case.
            ASSERT_NE(row, 0) << item.FDescription;
            // Quarter k sits in column first + k - 1. An equipment item outside a PA shows Q3 in
            // column 7. The comparison is exact because the amounts are written as they are
            // stored.
            for (int k = 1; k <= p.Context.QuarterCount; ++k)
                EXPECT_EQ(Number(sheet, row, first + k - 1),
                          item.FQuarterAmounts[static_cast<std::size_t>(k)]);
        }
    }
}

// Every cell that holds a formula must carry a stored result equal to what LibreOffice computes
// when it recalculates the file.
TEST(BudgetWorkbook, LibreOfficeRecalculatesTheSameFigures) {
    if (!test::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    test::tTempFolder folder;
    std::vector<fs::path> files;
    // All three examples are written in Ukrainian before one conversion call.
    for (const char* example : {"example.ff", "example.ca", "example.pa"}) {
        rPrepared p = Prepare(test::LoadExample(example));
        const tDocumentSource source(p.Project, p.Context);
        // substr(8) drops the eight characters "example.", so "example.ff" becomes "ff.xlsx".
        const fs::path file = folder.Path() / (std::string(example).substr(8) + ".xlsx");
        ExportBudgetWorkbook(source, file, ProposalLanguages::UA);
        files.push_back(file);
    }
    // LibreOffice writes its recalculated copies into the "lo" subfolder under the same file
    // names, which the loop below relies on.
    ASSERT_TRUE(test::ConvertWithLibreOffice(files, "xlsx", folder.Path() / "lo"));
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto stored = office::ReadSpreadsheetCells(test::ReadBytes(file));
        const auto recalculated =
            office::ReadSpreadsheetCells(test::ReadBytes(folder.Path() / "lo" / file.filename()));
        // Requiring more than 100 formula cells per file keeps the comparison from passing when
        // few or no formulas are stored.
        int formulas = 0;
        for (const auto& [sheetName, sheet] : stored) {
            const StoredSheet& other = recalculated.at(sheetName);
            for (const auto& [where, cell] : sheet) {
                // Cells without a formula hold plain values and are not compared.
                if (cell.Formula.empty())
                    continue;
                ++formulas;
                // This tolerance is far tighter than kCent, because a recalculation of the same
                // formula should give the same number.
                EXPECT_NEAR(Number(other, where.first, where.second), cell.Number, 1e-6)
                    << sheetName << " " << office::CellName(where.first, where.second) << " ="
                    << cell.Formula;
            }
        }
        EXPECT_GT(formulas, 100);
    }
}

// A 24-month contract agreement is built in memory with FillBudgetWorkbook, without a file round
// trip.
TEST(BudgetWorkbook, AShortContractAgreementHasNoColumnsForQuartersThirteenToTwentyFour) {
    rPrepared p = Prepare(Generated(ProposalStages::CA, {kUkraine}, 24));
    const tDocumentSource source(p.Project, p.Context);
    const office::Spreadsheet book = FillBudgetWorkbook(source, ProposalLanguages::EN);
    std::vector<std::string> names;
    for (const office::Sheet& sheet : book.Sheets()) {
        names.push_back(sheet.Name());
        for (const auto& [where, cell] : sheet.Cells()) {
            // "Q13" and "Cost Q13", plain and cost-prefixed, must be absent from every cell of
            // every sheet.
            EXPECT_NE(cell.Text, "Q13") << sheet.Name();
            EXPECT_NE(cell.Text, "Cost Q13") << sheet.Name();
        }
    }
    // Both the set of sheets and their order are fixed for a contract agreement.
    EXPECT_EQ(names, (std::vector<std::string>{"Work Schedule", "Chart", "Personnel Commitment", "Equipment",
                                               "Materials", "Other Direct Costs", "Travel",
                                               "Financial Summary", "Organizations", "Financial Summary (9)",
                                               "Organizations (10)", "List of Personnel"}));
    // The chart's month grid ends with month 36.
    const office::Sheet& chart = *book.FindSheet("Chart");
    // The last cell of the grid holds 36, and nothing follows it in that row.
    EXPECT_EQ(chart.Find(5, 39)->Value, 36);
    EXPECT_EQ(chart.Find(5, 40), nullptr);
    // Agreements show the end month of a stage; the stage number stays in the proposal as it was.
    const office::Sheet& schedule = *book.FindSheet("Work Schedule");
    // The end-month heading sits in row 5, column 19.
    EXPECT_EQ(schedule.Find(5, 12 + 7)->Text, "End month");

    // A 48-month full form serves as the contrast case. Its Q24 heading is at column 4 + 24 = 28,
    // the end-month position (column 31) is empty, and the "List of Personnel" sheet is absent.
    rPrepared full = Prepare(Generated(ProposalStages::FF, {kUkraine}, 48));
    const tDocumentSource fullSource(full.Project, full.Context);
    const office::Spreadsheet fullBook = FillBudgetWorkbook(fullSource, ProposalLanguages::EN);
    const office::Sheet& fullSchedule = *fullBook.FindSheet("Work Schedule");
    EXPECT_EQ(fullSchedule.Find(5, 4 + 24)->Text, "Q24");
    EXPECT_EQ(fullSchedule.Find(5, 24 + 7), nullptr); // a full form has no end-month column
    EXPECT_EQ(fullBook.FindSheet("List of Personnel"), nullptr);
}

TEST(BudgetWorkbook, StagesKeepTheirNumbersAndLongTextsAreCut) {
    tZOVAProject project = Generated(ProposalStages::FF, {kUkraine}, 24);
    ASSERT_GE(project.FStages.size(), 2u);
    ASSERT_TRUE(project.FStages[1].IsSubstage());
    // A 1000-character stage name must come out cut to 900 characters.
    project.FStages[0].FName[0] = std::string(1000, 'x');
    // The Cyrillic letter lies past the 900-character limit, so the cut milestone is exactly 900
    // 'y'.
    project.FStages[1].FMilestones[0] = std::string(950, 'y') + "ї";
    // The substage number is saved before Prepare so the test can show that writing the workbook
    // leaves it unchanged.
    const std::string substageNumber = project.FStages[1].FNumber;
    ASSERT_NE(substageNumber.find('.'), std::string::npos);
    rPrepared p = Prepare(std::move(project));
    const tDocumentSource source(p.Project, p.Context);
    const office::Spreadsheet book = FillBudgetWorkbook(source, ProposalLanguages::EN);
    const office::Sheet& schedule = *book.FindSheet("Work Schedule");
    // Row 6 holds the first stage and row 7 the substage.
    EXPECT_EQ(schedule.Find(6, 3)->Text, std::string(900, 'x'));
    EXPECT_EQ(schedule.Find(7, 12 + 6)->Text, std::string(900, 'y'));
    std::string comma = substageNumber;
    // The sheet prints the number with commas for dots, so "2.1" would appear as "2,1".
    std::replace(comma.begin(), comma.end(), '.', ',');
    EXPECT_EQ(schedule.Find(7, 2)->Text, comma);
    EXPECT_EQ(p.Project.FStages[1].FNumber, substageNumber);
    // A stage's total adds its substages' totals.
    EXPECT_EQ(schedule.Find(6, 12 + 5)->Text.substr(0, 3), "=Q7");
}

TEST(BudgetWorkbook, PersonnelCommitmentBlocksMoveDownWithTheParticipants) {
    const struct {
        const char* label;
        ProposalStages kind;
        int rateColumn; // column 9 (V-Code) is kept only in project agreements
    } cases[] = {{"full form", ProposalStages::FF, 9}, {"project agreement", ProposalStages::PA, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Three organisations are generated, two of them in Ukraine, and the context comes from
        // Prepare before the extra organisation is added.
        rPrepared p = Prepare(Generated(c.kind, {kUkraine, kGeorgia, kUkraine}));
        // An organisation without participants: zeros in its block.
        tOrganization& empty = p.Project.FOrganizations.emplace_back(1004);
        empty.FFullName = {"Empty Institute", "Порожній інститут", "Пустой институт"};
        int fws = 0;
        // fws counts participants whose weapon code is not 12; the others make up n - fws.
        for (const auto& s : p.Project.FScientists)
            fws += s->FWeaponCode != 12;
        const int n = static_cast<int>(p.Project.FScientists.size());
        const tDocumentSource source(p.Project, p.Context);
        const office::Spreadsheet book = FillBudgetWorkbook(source, ProposalLanguages::EN);
        const office::Sheet& sheet = *book.FindSheet("Personnel Commitment");
        EXPECT_EQ(sheet.Find(5, c.rateColumn)->Text, "Daily rate");
        // Each block moves down by one row per participant, so the first organisation's short name
        // sits at row 12 + n.
        EXPECT_EQ(sheet.Find(12 + n, 1)->Text,
                  at(p.Project.FOrganizations[0].FShortName, ProposalLanguages::EN));
        EXPECT_EQ(sheet.Find(12 + n + 3, 5)->Value, 0);
        // With n = 6 and four participants counted in fws, row 29 holds 4 and row 30 holds 2.
        EXPECT_EQ(sheet.Find(23 + n, 5)->Value, fws);
        EXPECT_EQ(sheet.Find(24 + n, 5)->Value, n - fws);
        const office::Sheet& organizations = *book.FindSheet("Organizations");
        // The empty organisation is the fourth, index 3; its rows at offsets 2 and 6 must be zero
        // for quarters 1 to 12.
        const int top = OrganizationBlockRow(3);
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(organizations.Find(top + 2, k + 2)->Value, 0);
            EXPECT_EQ(organizations.Find(top + 6, k + 2)->Value, 0);
        }
    }
}

TEST(BudgetWorkbook, ItemCategoriesStartWhereTheirBlocksBelow) {
    rPrepared p = Prepare(Generated(ProposalStages::FF, {kUkraine}));
    // Counts equipment items by FEquipmentType, whose values index three categories.
    std::array<int, 3> equipment{};
    for (const tBudget& item : p.Project.FBudgets)
        if (item.FBudgetType == BudgetTypes::btEquipment)
            ++equipment[static_cast<std::size_t>(item.FEquipmentType)];
    const tDocumentSource source(p.Project, p.Context);
    const office::Spreadsheet book = FillBudgetWorkbook(source, ProposalLanguages::EN);
    const office::Sheet& sheet = *book.FindSheet("Equipment");
    int shift = 0;
    // Category k's heading is at row 3k + 5 + shift, where shift is the number of item rows of
    // earlier categories. For counts {2, 0, 1} the headings fall on rows 5, 10 and 13.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The heading begins with its number and a dot, such as "1. ".
        EXPECT_EQ(sheet.Find(3 * k + 5 + shift, 2)->Text.substr(0, 3), std::to_string(k + 1) + ". ");
        if (equipment[static_cast<std::size_t>(k)] > 0) {
            // The first item of a non-empty category sits directly below its heading and is
            // numbered 1.
            EXPECT_EQ(sheet.Find(3 * k + 6 + shift, 1)->Value, 1);
        }
        shift += equipment[static_cast<std::size_t>(k)];
    }
}

TEST(BudgetWorkbook, FiveBanksFillARowOfThreeBlocksAndTwoOfTheNext) {
    rPrepared p = Prepare(Generated(ProposalStages::CA, {kUkraine}));
    // The generated banks are replaced by five known ones, numbered 500 to 504.
    p.Project.FBanks.clear();
    for (int i = 0; i < 5; ++i) {
        tBank& bank = p.Project.FBanks.emplace_back(500 + i);
        bank.FName = "Bank " + std::to_string(i + 1);
        bank.FMFOCode = std::to_string(300000 + i);
    }
    // The fifth bank's empty MFO code must print as "None given".
    p.Project.FBanks[4].FMFOCode.clear();
    const int n = static_cast<int>(p.Project.FScientists.size());
    const tDocumentSource source(p.Project, p.Context);
    const office::Spreadsheet book = FillBudgetWorkbook(source, ProposalLanguages::RU);
    const office::Sheet& sheet = *book.FindSheet("List of Personnel");
    // Blocks are placed three to a row, six columns apart, with rows of blocks eight apart, all
    // starting at row n + 11 below the participant list.
    const std::pair<int, int> corners[] = {{n + 11, 2}, {n + 11, 8}, {n + 11, 14}, {n + 19, 2}, {n + 19, 8}};
    for (int w = 0; w < 5; ++w) {
        SCOPED_TRACE(w);
        const auto [row, column] = corners[w];
        // Each block shows its number at its corner and the bank name with " (None given)" to its
        // right. "None given" appears one row below, and the MFO label and value four rows below.
        EXPECT_EQ(sheet.Find(row, column)->Value, w + 1);
        EXPECT_EQ(sheet.Find(row, column + 1)->Text, "Bank " + std::to_string(w + 1) + " (None given)");
        EXPECT_EQ(sheet.Find(row + 1, column + 1)->Text, "None given");
        EXPECT_EQ(sheet.Find(row + 4, column + 1)->Text, "MFO");
        EXPECT_EQ(sheet.Find(row + 4, column + 4)->Text, w == 4 ? "None given" : std::to_string(300000 + w));
    }
    // The third place of the second row stays empty because there are only five banks.
    EXPECT_EQ(sheet.Find(n + 19, 14), nullptr);
    // In a Russian workbook the surname column shows its heading and each participant's Russian
    // surname.
    EXPECT_EQ(sheet.Find(5, 3)->Text, "Surname (RU)");
    EXPECT_EQ(sheet.Find(6, 3)->Text, at(p.Project.FScientists[0]->FLastName, ProposalLanguages::RU));
}

} // namespace
} // namespace zova
