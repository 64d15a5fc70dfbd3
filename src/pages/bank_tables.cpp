/*
 * Serves the two bank-page grids from rows of rBankGridRow, each either a category row or a
 * scientist row holding positions into the proposal's scientists, banks or organisations. Every
 * lookup goes through RowAt and ScientistOf, which turn an out-of-range row or position into null,
 * so text and id queries give empty or -1 rather than index past a vector. Refill rebuilds both
 * row sets from a single FillBankGrids result. The only edit, choosing a bank for an unassigned
 * scientist, goes through BankChoices and AssignBank.
 */
#include "pages/bank_tables.h"

#include "pages/scientists.h"

namespace zova {

namespace {

// Category rows give null, and so does any scientist position outside FScientists. The row holds a
// position, not an FID.
const tScientist* ScientistOf(const tZOVAProject& project, const rBankGridRow& row) {
    if (row.IsCategory || row.Scientist < 0 ||
        static_cast<std::size_t>(row.Scientist) >= project.FScientists.size())
        return nullptr;
    return project.FScientists[static_cast<std::size_t>(row.Scientist)].get();
}

const rBankGridRow* RowAt(const std::vector<rBankGridRow>& rows, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? &rows[static_cast<std::size_t>(row)]
                                                                   : nullptr;
}

} // namespace

// ---- tBanksTable ------------------------------------------------------------------------------------

int tBanksTable::BankAt(int row) const {
    const rBankGridRow* r = RowAt(FRows, row);
    // Casting to size_t turns a negative Bank into a huge value, so one comparison rejects both
    // negative and too-large positions.
    return r && static_cast<std::size_t>(r->Bank) < FProject.FBanks.size() ? r->Bank : -1;
}

int tBanksTable::ScientistIdAt(int row) const {
    const rBankGridRow* r = RowAt(FRows, row);
    const tScientist* s = r ? ScientistOf(FProject, *r) : nullptr;
    return s ? s->FID : -1;
}

// Only category rows count, so scientist rows carrying the same bank position are skipped; the
// first match wins.
int tBanksTable::RowOfBank(int bankPosition) const {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].IsCategory && FRows[i].Bank == bankPosition)
            return static_cast<int>(i);
    return -1;
}

// Every row that is not a bank row, including an out-of-range one, gets the scientist caption.
std::string_view tBanksTable::DeleteCaption(int row) const {
    return IsGroupRow(row) ? kDeleteBankCaption : kDeleteScientistCaption;
}

std::string tBanksTable::Text(int row, int column) const {
    const rBankGridRow* r = RowAt(FRows, row);
    if (!r || column != 0)
        return {};
    if (r->IsCategory)
        return BankAt(row) >= 0 ? FProject.FBanks[static_cast<std::size_t>(r->Bank)].FName : std::string();
    const tScientist* s = ScientistOf(FProject, *r);
    return s ? ScientistCaption(*s, FProject.FLanguage) : std::string();
}

bool tBanksTable::IsGroupRow(int row) const {
    const rBankGridRow* r = RowAt(FRows, row);
    return r && r->IsCategory;
}

// ---- tUnassignedScientistsTable ---------------------------------------------------------------------

int tUnassignedScientistsTable::ScientistIdAt(int row) const {
    const rBankGridRow* r = RowAt(FRows, row);
    const tScientist* s = r ? ScientistOf(FProject, *r) : nullptr;
    return s ? s->FID : -1;
}

std::string tUnassignedScientistsTable::Text(int row, int column) const {
    const rBankGridRow* r = RowAt(FRows, row);
    if (!r)
        return {};
    if (r->IsCategory) {
        // Only the caption column of a category row has text. The organisation position is
        // range-checked with the same size_t cast.
        if (column != ColCaption ||
            static_cast<std::size_t>(r->Organization) >= FProject.FOrganizations.size())
            return {};
        return at(FProject.FOrganizations[static_cast<std::size_t>(r->Organization)].FFullName,
                  FProject.FLanguage);
    }
    const tScientist* s = ScientistOf(FProject, *r);
    if (!s)
        return {};
    if (column == ColCaption)
        return ScientistCaption(*s, FProject.FLanguage);
    if (column != ColBank)
        return {};
    // The bank is found by FID, not by position. An FID of -1, or one that matches no bank, shows
    // kSelectBank.
    if (s->FBankID != -1)
        for (const tBank& bank : FProject.FBanks)
            if (bank.FID == s->FBankID)
                return bank.FName;
    return std::string(kSelectBank);
}

bool tUnassignedScientistsTable::IsEditable(int row, int column) const {
    return column == ColBank && ScientistIdAt(row) != -1;
}

rCellEdit tUnassignedScientistsTable::SetText(int row, int column, std::string_view text) {
    // A cell that is not editable gives the all-false result without looking at the text.
    if (!IsEditable(row, column))
        return {false, false, {}};
    const std::vector<std::string> items = BankChoices(FProject);
    // The index of the first choice equal to the text goes to AssignBank, so when bank names
    // repeat the earliest one is used. Text that matches no choice is rejected.
    for (std::size_t item = 0; item < items.size(); ++item)
        if (items[item] == text)
            return {true, AssignBank(FProject, ScientistIdAt(row), static_cast<int>(item)), {}};
    return {false, false, {}};
}

std::vector<std::string> tUnassignedScientistsTable::Choices(int row, int column) const {
    return IsEditable(row, column) ? BankChoices(FProject) : std::vector<std::string>{};
}

bool tUnassignedScientistsTable::IsGroupRow(int row) const {
    const rBankGridRow* r = RowAt(FRows, row);
    return r && r->IsCategory;
}

// ---- tBankGridTables --------------------------------------------------------------------------------

void tBankGridTables::Refill() {
    // Both tables are filled from the same FillBankGrids result so that they stay in step. Their
    // rows are moved in, leaving grids spent afterwards.
    rBankGrids grids = FillBankGrids(FProject);
    FBanks.SetRows(std::move(grids.Banks));
    FUnassigned.SetRows(std::move(grids.Unassigned));
}

} // namespace zova
