/*
 * Builds the budget spreadsheet of a proposal through one tWorkbookBuilder that holds the shared
 * cell styles, the numbering of organisations and banks and the ordered participant list.
 * FillBudgetWorkbook calls the sheet builders in a fixed order and, for agreements, then mirrors
 * two finished sheets and adds the personnel list, so the mirrored sheets must exist first. The
 * formula helpers compute each formula's value from cells already written, so a total has to be
 * written after the cells it sums.
 */
#include "documents/workbook/budget_workbook.h"

#include "documents/common/document_source.h"
#include "documents/common/texts.h"
#include "documents/workbook/workbook_builder.h"

namespace zova {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx) and cuts before the character
// that would pass the limit. With limit 2 and "aéb", the lead bytes of a and é count 0 and 1, é's
// second byte is skipped and b hits 2, so "aé" is returned; limit 0 gives an empty string for any
// text.
std::string CutCharacters(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == limit)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

office::CellStyle Bordered() {
    office::CellStyle style;
    style.Border = true;
    style.Top = true;
    return style;
}

} // namespace

// The quarter count is clamped to 1..kMaxQuarters, so a count of 0 still gives one quarter column;
// both CA and PA proposals count as agreements.
tWorkbookBuilder::tWorkbookBuilder(const tDocumentSource& source, ProposalLanguages lang,
                                   office::Spreadsheet& book)
    : FSource(source), FProject(source.Project()), FLanguage(lang), FBook(book),
      FQuarters(std::clamp(source.Context().QuarterCount, 1, kMaxQuarters)),
      FAgreement(FProject.FKind == ProposalStages::CA || FProject.FKind == ProposalStages::PA),
      FPartnerAgreement(FProject.FKind == ProposalStages::PA) {
    // Each style is registered with the book once here, and cells later refer to it by the handle
    // kept in FStyles.
    office::CellStyle title;
    title.Bold = true;
    title.FontSize = 14;
    FStyles.Title = book.Style(title);
    office::CellStyle subtitle;
    subtitle.Italic = true;
    FStyles.Subtitle = book.Style(subtitle);
    office::CellStyle heading = Bordered();
    heading.Bold = true;
    heading.Wrap = true;
    heading.Align = office::HorizontalAlign::Center;
    heading.Fill = 0xD9D9D9;
    FStyles.Heading = book.Style(heading);
    office::CellStyle category;
    category.Bold = true;
    category.Fill = 0xF2F2F2;
    FStyles.Category = book.Style(category);
    FStyles.Text = book.Style(Bordered());
    office::CellStyle wrapped = Bordered();
    wrapped.Wrap = true;
    FStyles.Wrapped = book.Style(wrapped);
    FStyles.Number = book.Style(Bordered());
    office::CellStyle money = Bordered();
    money.NumberFormat = "#,##0.00";
    FStyles.Money = book.Style(money);
    office::CellStyle totalNumber = Bordered();
    totalNumber.Bold = true;
    totalNumber.Fill = 0xF2F2F2;
    FStyles.TotalNumber = book.Style(totalNumber);
    // Total labels share the total-number style rather than having one of their own.
    FStyles.TotalLabel = FStyles.TotalNumber;
    office::CellStyle totalMoney = totalNumber;
    totalMoney.NumberFormat = "#,##0.00";
    FStyles.TotalMoney = book.Style(totalMoney);
    office::CellStyle percent = Bordered();
    percent.NumberFormat = "0.00";
    FStyles.Percent = book.Style(percent);
    office::CellStyle bar;
    bar.Fill = 0x4472C4;
    FStyles.Bar = book.Style(bar);

    // Participants grouped by organisation in organisation order; those of no listed organisation last.
    std::unordered_map<int, std::size_t> positions;
    // Numbers are 1-based positions; when an ID repeats, emplace keeps its first entry.
    for (std::size_t i = 0; i < FProject.FOrganizations.size(); ++i) {
        positions.emplace(FProject.FOrganizations[i].FID, i);
        FOrganizationNumbers.emplace(FProject.FOrganizations[i].FID, static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < FProject.FBanks.size(); ++i)
        FBankNumbers.emplace(FProject.FBanks[i].FID, static_cast<int>(i) + 1);
    // One bucket per organisation plus a last one for scientists whose organisation ID matches
    // none; null entries are skipped, and the project's order is kept within each bucket.
    std::vector<std::vector<const tScientist*>> byOrganization(FProject.FOrganizations.size() + 1);
    for (const auto& scientist : FProject.FScientists) {
        if (!scientist)
            continue;
        const auto found = positions.find(scientist->FOrganizationID);
        byOrganization[found == positions.end() ? FProject.FOrganizations.size() : found->second].push_back(
            scientist.get());
    }
    for (const auto& group : byOrganization)
        FParticipants.insert(FParticipants.end(), group.begin(), group.end());
}

std::string tWorkbookBuilder::Text(std::string_view text) const {
    return CutCharacters(text, kWorkbookTextLimit);
}

std::string tWorkbookBuilder::Lang(const LangTexts& texts) const {
    return Text(at(texts, FLanguage));
}

int tWorkbookBuilder::OrganizationNumber(int id) const {
    const auto found = FOrganizationNumbers.find(id);
    // 0 marks an ID that matches no listed entry; BankNumber follows the same rule.
    return found == FOrganizationNumbers.end() ? 0 : found->second;
}

int tWorkbookBuilder::BankNumber(int id) const {
    const auto found = FBankNumbers.find(id);
    return found == FBankNumbers.end() ? 0 : found->second;
}

void tWorkbookBuilder::Header(office::Sheet& sheet, const std::string& title) const {
    // Row 1 holds the sheet title and row 2 the project number, followed by ": " and the title in
    // this language when that title is not empty, all cut to the text limit.
    sheet.SetText(1, 1, title, FStyles.Title);
    std::string project = "Project " + FProject.FFFGeneral.FProjectNumber;
    const std::string name = Lang(FProject.FFFGeneral.FTitle);
    if (!name.empty())
        project += ": " + name;
    sheet.SetText(2, 1, Text(project), FStyles.Subtitle);
    sheet.SetRowHeight(1, 20);
}

void tWorkbookBuilder::Titles(office::Sheet& sheet, int row, int firstColumn,
                              const std::vector<std::string>& titles) const {
    // An empty title leaves its column without a heading cell.
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (!titles[i].empty())
            sheet.SetText(row, firstColumn + static_cast<int>(i), titles[i], FStyles.Heading);
}

void tWorkbookBuilder::QuarterTitles(office::Sheet& sheet, int row, int firstColumn,
                                     std::string_view prefix) const {
    // With prefix "Q" and four quarters this writes Q1 to Q4 in columns firstColumn to
    // firstColumn+3.
    for (int q = 1; q <= FQuarters; ++q)
        sheet.SetText(row, firstColumn + q - 1, std::string(prefix) + std::to_string(q), FStyles.Heading);
}

double tWorkbookBuilder::Stored(const office::Sheet& sheet, int row, int column) {
    const office::SheetCell* cell = sheet.Find(row, column);
    // Missing cells and text cells count as 0.
    return cell != nullptr && cell->Type != office::SheetCell::Kind::Text ? cell->Value : 0;
}

void tWorkbookBuilder::SumFormula(office::Sheet& sheet, int row, int column, int firstRow, int firstColumn,
                                  int lastRow, int lastColumn, int style) const {
    double sum = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            sum += Stored(sheet, r, c);
    // An inverted range gets a plain 0 instead of a formula; the loop above adds nothing in that
    // case.
    if (lastRow < firstRow || lastColumn < firstColumn) {
        sheet.SetNumber(row, column, 0, style);
        return;
    }
    // The sum of the values already in the sheet is passed as the formula's value together with
    // its text.
    sheet.SetFormula(row, column,
                     "=SUM(" + office::RangeName(firstRow, firstColumn, lastRow, lastColumn) + ")", sum,
                     style);
}

void tWorkbookBuilder::AddFormula(office::Sheet& sheet, int row, int column,
                                  const std::vector<std::pair<int, int>>& cells, int style) const {
    // With no cells a plain 0 is written; otherwise the formula lists the cells joined by '+', so
    // two cells give "=<cell>+<cell>".
    if (cells.empty()) {
        sheet.SetNumber(row, column, 0, style);
        return;
    }
    double sum = 0;
    std::string formula = "=";
    for (const auto& [r, c] : cells) {
        sum += Stored(sheet, r, c);
        if (formula.size() > 1)
            formula += '+';
        formula += office::CellName(r, c);
    }
    sheet.SetFormula(row, column, formula, sum, style);
}

void tWorkbookBuilder::Mirror(const std::string& source, const std::string& name) {
    const office::Sheet* from = FBook.FindSheet(source);
    office::Sheet& sheet = FBook.AddSheet(name);
    // The new sheet is added even when the source is missing, and it then stays empty.
    if (from == nullptr)
        return;
    const std::string reference = office::QuotedSheetName(source) + "!";
    for (const auto& [where, cell] : from->Cells()) {
        const auto [row, column] = where;
        // Text in rows 1 and 2 is copied, except that row 1 gets the new sheet's name; cells that
        // are neither text nor blank become references to the same cell of the source sheet and
        // carry its current value.
        if (row <= 2 && cell.Type == office::SheetCell::Kind::Text) {
            sheet.SetText(row, column, row == 1 ? name : cell.Text, cell.Style);
        } else if (cell.Type == office::SheetCell::Kind::Text) {
            sheet.SetText(row, column, cell.Text, cell.Style);
        } else if (cell.Type == office::SheetCell::Kind::Blank) {
            sheet.SetStyle(row, column, cell.Style);
        } else {
            sheet.SetFormula(row, column, "=" + reference + office::CellName(row, column), cell.Value,
                             cell.Style);
        }
    }
    // Layout is copied too: widths, heights, frozen panes, rows repeated in print and merges; the
    // copy is always landscape.
    for (const auto& [column, width] : from->ColumnWidths())
        sheet.SetColumnWidth(column, column, width);
    for (const auto& [row, height] : from->RowHeights())
        sheet.SetRowHeight(row, height);
    if (const auto frozen = from->Frozen())
        sheet.Freeze(frozen->first, frozen->second);
    if (const auto repeated = from->RepeatedRows())
        sheet.RepeatRowsWhenPrinted(repeated->first, repeated->second);
    for (const office::CellRange& range : from->Merges())
        sheet.Merge(range);
    sheet.SetLandscape();
}

office::Spreadsheet FillBudgetWorkbook(const tDocumentSource& source, ProposalLanguages lang) {
    office::Spreadsheet book;
    tWorkbookBuilder builder(source, lang, book);
    builder.WorkSchedule();
    builder.Chart();
    builder.PersonnelCommitment();
    builder.Equipment();
    builder.Materials();
    builder.OtherDirectCosts();
    builder.Travel();
    builder.FinancialSummary();
    builder.Organizations();
    // Mirror reads finished sheets, so it runs only after FinancialSummary and Organizations.
    if (builder.Agreement()) {
        builder.Mirror("Financial Summary", "Financial Summary (9)");
        builder.Mirror("Organizations", "Organizations (10)");
        builder.ListOfPersonnel();
    }
    book.SetActiveSheet(0); // "Work Schedule"
    return book;
}

void ExportBudgetWorkbook(const tDocumentSource& source, const std::filesystem::path& file,
                          ProposalLanguages lang) {
    office::SaveSpreadsheet(FillBudgetWorkbook(source, lang), file);
}

} // namespace zova
