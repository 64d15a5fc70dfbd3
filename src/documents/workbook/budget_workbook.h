#pragma once
// The budget workbook of a full form, a contract agreement or a project agreement, one per
// language, built in code. Sheets and coordinates:
//
// "Work Schedule"        stages from row 6: number (col 1) or substage number with a comma (col 2),
//                        name, institution, days of quarters 1..q (cols 5..q+4), total (q+5),
//                        milestones (q+6), agreements: end month (q+7)
// "Chart"                top-level stage c in row 6+2c: start month (col 2), months (col 3), a month
//                        grid from col 4 and a Gantt chart below
// "Personnel Commitment" participants from row 6 (cols 1..q+10, col 9 V-code only in project
//                        agreements); n participants move the blocks below by n rows: organisations
//                        from row 12+n, totals of former weapon scientists and others in rows 23+n
//                        and 24+n (days from col 11, costs from col q+13)
// "Equipment", "Materials", "Other Direct Costs", "Travel"
//                        one block per category; the block of category k starts at row 3k+6
//                        (equipment) or 3k+3 (materials, other direct costs), moved down by the items
//                        of the blocks above it; travel: international from row 6, domestic from 11
// "Financial Summary"    summary rows by quarter (cols 3..q+2), overhead in row 21, overhead rate in
//                        (24, 3), project quarters in (25, 3)
// "Organizations"        organisation n in rows 20n+4 .. 20n+22
// agreements: "Financial Summary (9)" and "Organizations (10)" (the same figures for the agreement's
// forms) and "List of Personnel" (participants from row 6, cols 2..20, then the bank blocks)
//
// q is the quarter count (12 up to 36 months, else 24), so a short agreement has no columns for
// quarters 13 to 24. Every total is a formula with its result stored.

#include "documents/office/spreadsheet.h"
#include "model/types.h"

#include <filesystem>

namespace zova {

class tDocumentSource;

// Texts longer than this many characters are cut.
inline constexpr std::size_t kWorkbookTextLimit = 900;

// First row of organisation n's block (from 0) on the sheet "Organizations".
constexpr int OrganizationBlockRow(int n) {
    return 20 * n + 4;
}

// The workbook of one language, in memory.
office::Spreadsheet FillBudgetWorkbook(const tDocumentSource& source, ProposalLanguages lang);

// Fills and writes the workbook to `file`. Throws office::OfficeError.
void ExportBudgetWorkbook(const tDocumentSource& source, const std::filesystem::path& file,
                          ProposalLanguages lang);

} // namespace zova
