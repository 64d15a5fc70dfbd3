/*
 * Serves the scientists page's two grids from the proposal without copying any values.
 * tScientistsTable keeps a column list, which depends on the proposal kind, and a row list of
 * positions in the organisation and scientist lists; Refill rebuilds both. Every text is read from
 * the proposal when asked for. tScientistQuartersTable shows one scientist's days and costs per
 * quarter. It caches the scientist's list position and falls back to a lookup by identifier when
 * that position no longer holds the scientist. Edits go through the shared Set... functions, and
 * each returns an rCellEdit that the grid model acts on.
 */
#include "pages/scientists_table.h"

#include "model/numbers.h"
#include "model/scientist_codes.h"
#include "pages/number_display.h"
#include "pages/quarter_limits.h"
#include "pages/scientists.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace zova {

namespace {

// Quarters beyond either the processed or the visible count show zero and cannot be edited, in
// both grids.
int ShownQuarters(const tContext& ctx) {
    return std::min(ProcessedQuarters(ctx), VisibleQuarters(ctx));
}

// FDays is indexed by the quarter number itself, so quarter 1 reads FDays[1].
std::string DaysText(const tScientist& s, int quarter, const tContext& ctx) {
    if (quarter > ShownQuarters(ctx))
        return FormatGrouped(0, 2);
    return FormatGrouped(s.FDays[static_cast<std::size_t>(quarter)], 2);
}

// Edited VCode and WC cells must match an entry of their fixed list exactly; any other text gives
// -1, and SetText refuses it.
template <std::size_t N> int PositionOf(const std::array<std::string_view, N>& texts, std::string_view text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

} // namespace

// ---- tScientistsTable -------------------------------------------------------------------------------

tScientistsTable::tScientistsTable(tZOVAProject& project, const tContext& ctx)
    : FProject(project), FContext(ctx) {
    BuildColumns();
    BuildRows();
}

// The grid refresh runs first so that the rows are built over the updated lists; the columns are
// rebuilt too, because the kind decides whether VCode is shown.
bool tScientistsTable::Refill() {
    const bool changed = RefreshScientistGrid(FProject, FContext);
    BuildColumns();
    BuildRows();
    return changed;
}

// Column order is Number, the three names, DOB, then VCode (PP and PA only), DailyRate, WC, %, one
// column per quarter up to kMaxQuarters, and the two totals. Without VCode every later column
// moves one place left, so callers look columns up with ColumnOf.
void tScientistsTable::BuildColumns() {
    using F = ScientistColumn;
    FColumns = {{F::Number}, {F::FirstName}, {F::LastName}, {F::MiddleName}, {F::BirthDate}};
    if (FProject.FKind == ProposalStages::PP || FProject.FKind == ProposalStages::PA)
        FColumns.push_back({F::VCode});
    FColumns.insert(FColumns.end(), {{F::DailyRate}, {F::WeaponCode}, {F::Percent}});
    for (int q = 1; q <= kMaxQuarters; ++q)
        FColumns.push_back({F::Quarter, q});
    FColumns.insert(FColumns.end(), {{F::TotalDays}, {F::TotalCosts}});
}

// Builds one group row per organisation that has members, followed by that organisation's
// scientist rows.
void tScientistsTable::BuildRows() {
    // One pass over the list in its order, noting each member's identifier, so that ordering a group
    // never reads the scientists again in the group's scattered order.
    const auto& scientists = FProject.FScientists;
    struct rMember {
        long Scientist;
        int Id;
    };
    std::unordered_map<int, std::vector<rMember>> members;
    // Each organisation gets an entry before the scan, so a scientist whose organisation
    // identifier matches none of them is skipped. The lookup with at() below also always finds its
    // key. Organisations that share an identifier share one entry.
    members.reserve(FProject.FOrganizations.size());
    for (const tOrganization& org : FProject.FOrganizations)
        members.try_emplace(org.FID);
    for (std::size_t i = 0; i < scientists.size(); ++i)
        if (const auto& s = scientists[i])
            if (auto group = members.find(s->FOrganizationID); group != members.end())
                group->second.push_back({static_cast<long>(i), s->FID});

    // Rows hold positions rather than pointers, so they go stale when either list changes;
    // ScientistAt checks the position before using it.
    FRows.clear();
    FRows.reserve(scientists.size() + FProject.FOrganizations.size());
    for (std::size_t o = 0; o < FProject.FOrganizations.size(); ++o) {
        const std::vector<rMember>& group = members.at(FProject.FOrganizations[o].FID);
        if (group.empty())
            continue;
        // Group rows carry Scientist -1, which Text, IsGroupRow and ScientistAt use to tell them
        // apart.
        FRows.push_back({o, -1, 0, 0});
        const auto first = FRows.size();
        int number = 0;
        // Example: list order with identifiers 7, 3, 5 gives numbers 1, 2, 3. After sorting, the
        // rows show identifier 3 as N 2, identifier 5 as N 3 and identifier 7 as N 1.
        for (const rMember& m : group)
            FRows.push_back({o, m.Scientist, ++number, m.Id});
        // Numbered in list order, shown in the order of the identifiers.
        const auto byId = [](const rRow& a, const rRow& b) {
            return a.Id < b.Id;
        };
        const auto begin = FRows.begin() + static_cast<std::ptrdiff_t>(first);
        // The stable sort keeps rows with equal identifiers in list order. The is_sorted check
        // skips the sort when the list is already in order.
        if (!std::is_sorted(begin, FRows.end(), byId))
            std::stable_sort(begin, FRows.end(), byId);
    }
}

// Returns nullptr for a group row, a row out of range, or a position beyond a list that has shrunk
// since the rows were built.
tScientist* tScientistsTable::ScientistAt(int row) const {
    if (row < 0 || row >= RowCount())
        return nullptr;
    const long s = FRows[static_cast<std::size_t>(row)].Scientist;
    if (s < 0 || static_cast<std::size_t>(s) >= FProject.FScientists.size())
        return nullptr;
    return FProject.FScientists[static_cast<std::size_t>(s)].get();
}

// The quarter argument only matters for Quarter; every other field matches its single column.
int tScientistsTable::ColumnOf(ScientistColumn field, int quarter) const {
    for (std::size_t c = 0; c < FColumns.size(); ++c)
        if (FColumns[c].Field == field &&
            (field != ScientistColumn::Quarter || FColumns[c].Quarter == quarter))
            return static_cast<int>(c);
    return -1;
}

std::string tScientistsTable::BandOf(int column) const {
    if (column < 0 || column >= ColumnCount())
        return {};
    switch (FColumns[static_cast<std::size_t>(column)].Field) {
    case ScientistColumn::Number:
        return "N";
    case ScientistColumn::Quarter:
        return "Quarters";
    case ScientistColumn::TotalDays:
    case ScientistColumn::TotalCosts:
        return "Total";
    default:
        return "Main Information";
    }
}

// Gives -1 on a group row, so RowOfScientist(-1) finds the first group row.
int tScientistsTable::ScientistIdAt(int row) const {
    const tScientist* s = ScientistAt(row);
    return s ? s->FID : -1;
}

// Works for group rows as well, so a group row still reports its organisation.
int tScientistsTable::OrganizationIdAt(int row) const {
    if (row < 0 || row >= RowCount())
        return -1;
    const std::size_t o = FRows[static_cast<std::size_t>(row)].Organization;
    return o < FProject.FOrganizations.size() ? FProject.FOrganizations[o].FID : -1;
}

// Linear scan that returns the first matching row.
int tScientistsTable::RowOfScientist(int scientistId) const {
    for (int row = 0; row < RowCount(); ++row)
        if (ScientistIdAt(row) == scientistId)
            return row;
    return -1;
}

std::string tScientistsTable::Header(int column) const {
    if (column < 0 || column >= ColumnCount())
        return {};
    const rColumn& c = FColumns[static_cast<std::size_t>(column)];
    switch (c.Field) {
    case ScientistColumn::Number:
        return "N";
    case ScientistColumn::FirstName:
        return "First Name";
    case ScientistColumn::LastName:
        return "Last Name";
    case ScientistColumn::MiddleName:
        return "Middle Name";
    case ScientistColumn::BirthDate:
        return "DOB";
    case ScientistColumn::VCode:
        return "VCode";
    case ScientistColumn::DailyRate:
        // The daily-rate header follows the proposal's currency.
        return FProject.IsEuro() ? "€/D" : "$/D";
    case ScientistColumn::WeaponCode:
        return "WC";
    case ScientistColumn::Percent:
        return "%";
    case ScientistColumn::Quarter:
        return "Q" + std::to_string(c.Quarter);
    case ScientistColumn::TotalDays:
        return "Total Days";
    case ScientistColumn::TotalCosts:
        return "Total Costs";
    }
    return {};
}

std::string tScientistsTable::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return {};
    const rRow& r = FRows[static_cast<std::size_t>(row)];
    // A group row fills only column 0, with its 1-based organisation position. Example: the
    // organisation at position 0 shows "1. " followed by its full name in the proposal language.
    if (r.Scientist < 0) {
        if (column != 0 || r.Organization >= FProject.FOrganizations.size())
            return {};
        return std::to_string(r.Organization + 1) + ". " +
               at(FProject.FOrganizations[r.Organization].FFullName, FProject.FLanguage);
    }
    const tScientist* s = ScientistAt(row);
    if (!s)
        return {};
    const rColumn& c = FColumns[static_cast<std::size_t>(column)];
    const ProposalLanguages lang = FProject.FLanguage;
    switch (c.Field) {
    case ScientistColumn::Number:
        return std::to_string(r.Number);
    case ScientistColumn::FirstName:
        return at(s->FFirstName, lang);
    case ScientistColumn::LastName:
        return at(s->FLastName, lang);
    case ScientistColumn::MiddleName:
        return at(s->FMiddleName, lang);
    case ScientistColumn::BirthDate:
        return FormatDate(s->FBirthDate);
    case ScientistColumn::VCode:
        // A VCode outside the list shows an empty cell.
        return s->FVCode < VCodeTexts.size() ? std::string(VCodeTexts[s->FVCode]) : std::string();
    case ScientistColumn::DailyRate:
        return FormatGrouped(s->FDailyRate, 2);
    case ScientistColumn::WeaponCode:
        return std::string(WeaponCodeTexts[static_cast<std::size_t>(WeaponCodeToIndex(s->FWeaponCode))]);
    case ScientistColumn::Percent:
        // The percentage is taken over the visible quarters, not the processed ones.
        return std::to_string(FullTimePercent(s->FTotalDays, VisibleQuarters(FContext)));
    case ScientistColumn::Quarter:
        return DaysText(*s, c.Quarter, FContext);
    case ScientistColumn::TotalDays:
        return FormatGrouped(s->FTotalDays, 2);
    case ScientistColumn::TotalCosts:
        // Total costs come from FCosts[0], while quarter days use indices from 1.
        return FormatGrouped(s->FCosts[0], 2);
    }
    return {};
}

bool tScientistsTable::IsEditable(int row, int column) const {
    // Group rows are read-only because ScientistAt gives nullptr there. DOB, N, % and both totals
    // are read-only in this grid.
    if (!ScientistAt(row) || column < 0 || column >= ColumnCount())
        return false;
    const rColumn& c = FColumns[static_cast<std::size_t>(column)];
    switch (c.Field) {
    case ScientistColumn::FirstName:
    case ScientistColumn::LastName:
    case ScientistColumn::MiddleName:
    case ScientistColumn::VCode:
    case ScientistColumn::DailyRate:
    case ScientistColumn::WeaponCode:
        return true;
    case ScientistColumn::Quarter:
        // A quarter cell is editable only up to ShownQuarters, so hidden or unprocessed quarters
        // keep showing zero.
        return c.Quarter <= ShownQuarters(FContext);
    default:
        return false;
    }
}

CellAlignment tScientistsTable::Alignment(int column) const {
    if (column < 0 || column >= ColumnCount())
        return CellAlignment::Left;
    switch (FColumns[static_cast<std::size_t>(column)].Field) {
    case ScientistColumn::Number:
    case ScientistColumn::DailyRate:
    case ScientistColumn::Percent:
    case ScientistColumn::Quarter:
    case ScientistColumn::TotalDays:
    case ScientistColumn::TotalCosts:
        return CellAlignment::Right;
    default:
        return CellAlignment::Left;
    }
}

// Non-quarter columns report 0, the default Quarter of rColumn.
int tScientistsTable::QuarterOfColumn(int column) const {
    if (column < 0 || column >= ColumnCount())
        return 0;
    return FColumns[static_cast<std::size_t>(column)].Quarter;
}

// Passing IsEditable guarantees that ScientistAt(row) is non-null for the dereferences below.
// Every refusal returns {false, false, {}}.
rCellEdit tScientistsTable::SetText(int row, int column, std::string_view text) {
    if (!IsEditable(row, column))
        return {false, false, {}};
    const int id = ScientistIdAt(row);
    const rColumn& c = FColumns[static_cast<std::size_t>(column)];
    switch (c.Field) {
    case ScientistColumn::FirstName:
        return {true, SetScientistText(FProject, id, ScientistText::FirstName, text), {}};
    case ScientistColumn::LastName:
        return {true, SetScientistText(FProject, id, ScientistText::LastName, text), {}};
    case ScientistColumn::MiddleName:
        return {true, SetScientistText(FProject, id, ScientistText::MiddleName, text), {}};
    case ScientistColumn::VCode: {
        const int position = PositionOf(VCodeTexts, text);
        if (position < 0)
            return {false, false, {}};
        return {true, SetVCode(FProject, id, position), {}};
    }
    case ScientistColumn::DailyRate:
        // The daily rate and quarter days are parsed and validated by their own functions, which
        // build the whole rCellEdit.
        return SetDailyRate(*ScientistAt(row), FContext, text);
    case ScientistColumn::WeaponCode: {
        const int position = PositionOf(WeaponCodeTexts, text);
        if (position < 0)
            return {false, false, {}};
        return {true, ChooseWeaponCode(FProject, id, position).Changed, {}};
    }
    case ScientistColumn::Quarter:
        return SetScientistDays(*ScientistAt(row), FContext, c.Quarter, text);
    default:
        return {false, false, {}};
    }
}

// Only editable VCode and WC cells get a list; every other cell is edited as free text.
std::vector<std::string> tScientistsTable::Choices(int row, int column) const {
    if (!IsEditable(row, column))
        return {};
    switch (FColumns[static_cast<std::size_t>(column)].Field) {
    case ScientistColumn::VCode:
        return {VCodeTexts.begin(), VCodeTexts.end()};
    case ScientistColumn::WeaponCode:
        return {WeaponCodeTexts.begin(), WeaponCodeTexts.end()};
    default:
        return {};
    }
}

bool tScientistsTable::IsGroupRow(int row) const {
    return row >= 0 && row < RowCount() && FRows[static_cast<std::size_t>(row)].Scientist < 0;
}

// ---- tScientistQuartersTable ------------------------------------------------------------------------

void tScientistQuartersTable::SetScientist(int scientistId) {
    FScientistId = scientistId;
    FAt = -1;
    for (std::size_t i = FProject.FScientists.size(); i-- > 0;) {
        if (FProject.FScientists[i] && FProject.FScientists[i]->FID == scientistId) {
            FAt = static_cast<long>(i);
            break;
        }
    }
}

// When the cached position still holds the identifier, the lookup by identifier is skipped.
tScientist* tScientistQuartersTable::Current() const {
    // The list may have changed since SetScientist: look the scientist up again when its place moved.
    const auto& list = FProject.FScientists;
    if (FAt >= 0 && static_cast<std::size_t>(FAt) < list.size() && list[static_cast<std::size_t>(FAt)] &&
        list[static_cast<std::size_t>(FAt)]->FID == FScientistId)
        return list[static_cast<std::size_t>(FAt)].get();
    return FindScientist(FProject, FScientistId);
}

int tScientistQuartersTable::RowCount() const {
    // Two rows, days then costs, only while the scientist exists.
    return Current() ? 2 : 0;
}

std::string tScientistQuartersTable::Header(int column) const {
    // Column 0 is Q1; columns past kMaxQuarters get no header.
    return QuarterOfColumn(column) > 0 ? "Q" + std::to_string(column + 1) : std::string();
}

std::string tScientistQuartersTable::Text(int row, int column) const {
    const tScientist* s = Current();
    const int quarter = QuarterOfColumn(column);
    if (!s || quarter == 0 || row < 0 || row > 1)
        return {};
    if (row == 0)
        return DaysText(*s, quarter, FContext);
    if (quarter > ShownQuarters(FContext))
        return FormatGrouped(0, 2);
    // The cost is days times daily rate, rounded to cents. Example: 2.5 days at a rate of 120
    // gives 300.00. Beyond ShownQuarters it shows zero, matching the days row.
    return FormatGrouped(RoundToCents(s->FDays[static_cast<std::size_t>(quarter)] * s->FDailyRate), 2);
}

bool tScientistQuartersTable::IsEditable(int row, int column) const {
    const int quarter = QuarterOfColumn(column);
    // Only the days row is editable; the costs row always follows from the days.
    return row == 0 && quarter > 0 && quarter <= ShownQuarters(FContext) && Current();
}

int tScientistQuartersTable::QuarterOfColumn(int column) const {
    return column >= 0 && column < kMaxQuarters ? column + 1 : 0;
}

rCellEdit tScientistQuartersTable::SetText(int row, int column, std::string_view text) {
    if (!IsEditable(row, column))
        return {false, false, {}};
    // column + 1 is the quarter number, as in QuarterOfColumn.
    return SetScientistDays(*Current(), FContext, column + 1, text);
}

} // namespace zova
