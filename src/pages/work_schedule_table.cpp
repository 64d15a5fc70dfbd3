/*
 * Adapts the stage list to two grid tables: the main work-schedule grid, one row per stage or
 * substage, and the day grid, a single row of quarter cells for the focused substage. Both read
 * the project on each call and hand edits to the stage setters, returning their rCellEdit. Quarter
 * cells read FDays at the quarter's own number, while FDays[0] holds the total; quarters past the
 * smaller of the processed and visible counts show 0 and cannot be edited. The main table keeps ID
 * lookups for organisations and collaborators, built at construction and again on each Refill.
 */
#include "pages/work_schedule_table.h"

#include "pages/number_display.h"
#include "pages/quarter_limits.h"
#include "pages/work_schedule.h"

#include <algorithm>

namespace zova {

namespace {

int ShownQuarters(const tContext& ctx) {
    return std::min(ProcessedQuarters(ctx), VisibleQuarters(ctx));
}

std::string QuarterText(const tStage& stage, int quarter, const tContext& ctx) {
    // Quarters past the limit read as 0 whatever FDays holds, e.g. quarter 10 of a project showing
    // 8.
    if (quarter < 1 || quarter > ShownQuarters(ctx))
        return "0";
    return FormatGrouped(stage.FDays[static_cast<std::size_t>(quarter)], 0);
}

std::string QuarterHeader(int quarter) {
    return "Q" + std::to_string(quarter);
}

} // namespace

// ---- tWorkScheduleTable -----------------------------------------------------------------------------

tWorkScheduleTable::tWorkScheduleTable(tZOVAProject& project, const tContext& ctx)
    : FProject(project), FContext(ctx) {
    BuildLookups();
}

bool tWorkScheduleTable::Refill() {
    const bool changed = FillWorkSchedule(FProject, FContext);
    BuildLookups();
    return changed;
}

// Maps each ID to the index of its first organisation or collaborator; try_emplace keeps the first
// index when an ID repeats.
void tWorkScheduleTable::BuildLookups() {
    FOrganizationAt.clear();
    FCollaboratorAt.clear();
    FOrganizationAt.reserve(FProject.FOrganizations.size());
    for (std::size_t i = 0; i < FProject.FOrganizations.size(); ++i)
        FOrganizationAt.try_emplace(FProject.FOrganizations[i].FID, i);
    for (std::size_t i = 0; i < FProject.FCollaborators.size(); ++i)
        FCollaboratorAt.try_emplace(FProject.FCollaborators[i].FID, i);
}

std::string tWorkScheduleTable::Institution(int organizationId) const {
    // An organisation wins over a collaborator with the same ID; each index is checked against its
    // list's size, and an unknown ID gives an empty name.
    if (auto org = FOrganizationAt.find(organizationId);
        org != FOrganizationAt.end() && org->second < FProject.FOrganizations.size())
        return at(FProject.FOrganizations[org->second].FShortName, FProject.FLanguage);
    if (auto c = FCollaboratorAt.find(organizationId);
        c != FCollaboratorAt.end() && c->second < FProject.FCollaborators.size())
        return FProject.FCollaborators[c->second].FOrganization;
    return {};
}

std::string_view tWorkScheduleTable::BandOf(int column) {
    if (column == ColNumber)
        return "N";
    if (column == ColName)
        return "Name";
    if (column == ColInst)
        return "Inst.";
    // Quarter columns lie between ColBegin and ColEnd, so Beg, every quarter and End share the
    // Quarters band.
    if (column >= ColBegin && column <= ColEnd)
        return "Quarters";
    if (column == ColTotal)
        return "Total";
    if (column == ColMilestones)
        return "Milestones";
    return {};
}

int tWorkScheduleTable::RowCount() const {
    return static_cast<int>(FProject.FStages.size());
}

std::string tWorkScheduleTable::Header(int column) const {
    switch (column) {
    case ColNumber:
        return "N";
    case ColName:
        return "Name";
    case ColInst:
        return "Inst.";
    case ColBegin:
        return "Beg";
    case ColEnd:
        return "End";
    case ColTotal:
        return "Total";
    case ColMilestones:
        return "Milestones";
    default:
        // A quarter column's number counts from ColBegin: ColQ1 gives Q1, ColQ1 + 2 gives Q3.
        return column > ColBegin && column < ColEnd ? QuarterHeader(column - ColBegin) : std::string();
    }
}

std::string tWorkScheduleTable::Text(int row, int column) const {
    if (row < 0 || row >= RowCount())
        return {};
    const tStage& stage = FProject.FStages[static_cast<std::size_t>(row)];
    switch (column) {
    case ColNumber:
        return stage.FNumber;
    case ColName:
        return at(stage.FName, FProject.FLanguage);
    case ColInst:
        // Stage rows leave Inst., Beg and End blank.
        return stage.IsSubstage() ? Institution(stage.FOrganizationID) : std::string();
    case ColBegin:
        return stage.IsSubstage() ? std::to_string(stage.FBeginQuarter) : std::string();
    case ColEnd:
        return stage.IsSubstage() ? std::to_string(stage.FEndQuarter) : std::string();
    case ColTotal:
        return FormatGrouped(stage.FDays[0], 0);
    case ColMilestones:
        return at(stage.FMilestones, FProject.FLanguage);
    default:
        return QuarterOfColumn(column) > 0 ? QuarterText(stage, QuarterOfColumn(column), FContext)
                                           : std::string();
    }
}

// Name and milestones edit on every row, the rest only on substages, and quarter cells only up to
// the shown quarters. Number and Total reach the default with quarter 0, so they never edit.
bool tWorkScheduleTable::IsEditable(int row, int column) const {
    if (row < 0 || row >= RowCount())
        return false;
    const bool substage = FProject.FStages[static_cast<std::size_t>(row)].IsSubstage();
    switch (column) {
    case ColName:
    case ColMilestones:
        return true;
    case ColInst:
    case ColBegin:
    case ColEnd:
        return substage;
    default: {
        const int quarter = QuarterOfColumn(column);
        return substage && quarter > 0 && quarter <= ShownQuarters(FContext);
    }
    }
}

CellAlignment tWorkScheduleTable::Alignment(int column) const {
    // Right-aligns the columns from ColBegin through ColTotal: Beg, the quarters, End and Total.
    return column >= ColBegin && column <= ColTotal ? CellAlignment::Right : CellAlignment::Left;
}

int tWorkScheduleTable::QuarterOfColumn(int column) const {
    // ColQ1 maps to quarter 1; any column outside the quarter range gives 0.
    return column >= ColQ1 && column < ColQ1 + kMaxQuarters ? column - ColQ1 + 1 : 0;
}

rCellEdit tWorkScheduleTable::SetText(int row, int column, std::string_view text) {
    // Refused cells leave the project untouched.
    if (!IsEditable(row, column))
        return {false, false, {}};
    switch (column) {
    case ColName:
        return {true, SetStageName(FProject, row, text), {}};
    case ColMilestones:
        return {true, SetStageMilestones(FProject, row, text), {}};
    case ColInst:
        return {true, ChooseInstitution(FProject, row, text), {}};
    case ColBegin:
        return SetSubstageBeginText(FProject, FContext, row, text);
    case ColEnd:
        return SetSubstageEndText(FProject, FContext, row, text);
    default:
        return SetStageDays(FProject, FContext, row, QuarterOfColumn(column), text,
                            DayConversion::WholeNumber);
    }
}

std::vector<std::string> tWorkScheduleTable::Choices(int row, int column) const {
    if (column != ColInst || !IsEditable(row, column))
        return {};
    return FillInstitutionList(FProject);
}

bool tWorkScheduleTable::IsGroupRow(int row) const {
    return row >= 0 && row < RowCount() && !FProject.FStages[static_cast<std::size_t>(row)].IsSubstage();
}

// ---- tWorkDaysTable ---------------------------------------------------------------------------------

const tStage* tWorkDaysTable::Focused() const {
    // Only an in-range substage counts as focused; a stage or out-of-range row gives null, and
    // with it zero rows.
    if (FRow < 0 || static_cast<std::size_t>(FRow) >= FProject.FStages.size())
        return nullptr;
    const tStage& stage = FProject.FStages[static_cast<std::size_t>(FRow)];
    return stage.IsSubstage() ? &stage : nullptr;
}

int tWorkDaysTable::RowCount() const {
    return Focused() ? 1 : 0;
}

std::string tWorkDaysTable::Header(int column) const {
    // Column c shows quarter c + 1, so column 0 is Q1.
    return QuarterOfColumn(column) > 0 ? QuarterHeader(column + 1) : std::string();
}

std::string tWorkDaysTable::Text(int row, int column) const {
    const tStage* stage = Focused();
    if (!stage || row != 0 || QuarterOfColumn(column) == 0)
        return {};
    return QuarterText(*stage, column + 1, FContext);
}

bool tWorkDaysTable::IsEditable(int row, int column) const {
    // Edits stop at the shown quarters, as in the main grid.
    return Focused() && row == 0 && QuarterOfColumn(column) > 0 && column + 1 <= ShownQuarters(FContext);
}

int tWorkDaysTable::QuarterOfColumn(int column) const {
    return column >= 0 && column < kMaxQuarters ? column + 1 : 0;
}

rCellEdit tWorkDaysTable::SetText(int row, int column, std::string_view text) {
    if (!IsEditable(row, column))
        return {false, false, {}};
    const int quarter = column + 1;
    // The conversion rule depends on the quarter, unlike the main grid's fixed whole-number rule.
    rCellEdit edit =
        SetStageDays(FProject, FContext, FRow, quarter, text, DayConversionOf(/*dayGrid=*/true, quarter));
    // Clearing the row span keeps the model from refreshing main-grid rows; the page's DaysEdited
    // refreshes the block instead.
    edit.FirstRow = edit.LastRow = -1;
    return edit;
}

} // namespace zova
