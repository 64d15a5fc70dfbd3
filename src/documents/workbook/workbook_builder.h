#pragma once
// Internal to the budget workbook: what every sheet needs (the proposal, the language, the quarter
// count, the styles, the participants in sheet order) and one member per sheet.

#include "documents/common/document_source.h"
#include "documents/office/spreadsheet.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zova {

struct rWorkbookStyles {
    int Title = 0;
    int Subtitle = 0;
    int Heading = 0;  // column titles
    int Category = 0; // block headings
    int Text = 0;
    int Wrapped = 0;
    int Number = 0; // days, counts
    int Money = 0;  // amounts
    int TotalNumber = 0;
    int TotalMoney = 0;
    int TotalLabel = 0;
    int Percent = 0;
    int Bar = 0; // a month of a stage on the chart grid
};

class tWorkbookBuilder {
public:
    tWorkbookBuilder(const tDocumentSource& source, ProposalLanguages lang, office::Spreadsheet& book);

    void WorkSchedule();
    void Chart();
    void PersonnelCommitment();
    void Equipment();
    void Materials();
    void OtherDirectCosts();
    void Travel();
    void FinancialSummary();
    void Organizations();
    // A sheet that shows the figures of `source` through formulas that refer to them.
    void Mirror(const std::string& source, const std::string& name);
    void ListOfPersonnel();

    bool Agreement() const { return FAgreement; }

private:
    // Text in the workbook's language, cut to the text limit.
    std::string Text(std::string_view text) const;
    std::string Lang(const LangTexts& texts) const;
    // Position of the organisation in the list, from 1; 0 when there is none.
    int OrganizationNumber(int id) const;
    int BankNumber(int id) const;
    // Title and project lines, and the column titles in `row`.
    void Header(office::Sheet& sheet, const std::string& title) const;
    void Titles(office::Sheet& sheet, int row, int firstColumn, const std::vector<std::string>& titles) const;
    // Column titles "Q1".."Qq" from `firstColumn`.
    void QuarterTitles(office::Sheet& sheet, int row, int firstColumn, std::string_view prefix = "Q") const;
    // A formula summing a range, with the sum of the stored values as its result.
    void SumFormula(office::Sheet& sheet, int row, int column, int firstRow, int firstColumn, int lastRow,
                    int lastColumn, int style) const;
    // A formula adding the given cells, with their stored values' sum as its result.
    void AddFormula(office::Sheet& sheet, int row, int column, const std::vector<std::pair<int, int>>& cells,
                    int style) const;
    static double Stored(const office::Sheet& sheet, int row, int column);

    // One block per category of an item sheet: a heading row, the items, a subtotal row.
    struct rBlock {
        std::string Heading;
        std::vector<const tBudget*> Items;
        int Start = 0; // first item row
    };
    // Writes the blocks from their Start rows: the heading above, the items with their amounts from
    // `amountColumn` and a total after them, a subtotal below; then a grand total two rows further.
    // Materials and other direct costs: category k (from 1) starts at row 3k + 3; numbers "k.n".
    void CategoryItems(const std::string& name, BudgetTypes type, int categories,
                       std::uint8_t tBudget::*field, std::string_view (*text)(int));
    void ItemBlocks(
        office::Sheet& sheet, const std::vector<rBlock>& blocks, int labelColumn, int amountColumn,
        const std::function<void(int row, int number, const tBudget& item, std::size_t block)>& fields);

    const tDocumentSource& FSource;
    const tZOVAProject& FProject;
    ProposalLanguages FLanguage;
    office::Spreadsheet& FBook;
    int FQuarters;
    bool FAgreement;
    bool FPartnerAgreement;
    rWorkbookStyles FStyles;
    std::vector<const tScientist*> FParticipants; // grouped by organisation, in organisation order
    std::unordered_map<int, int> FOrganizationNumbers;
    std::unordered_map<int, int> FBankNumbers;
};

} // namespace zova
