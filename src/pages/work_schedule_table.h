#pragma once
// The work-schedule grid and its day grid as tables over the stage list. Row r is FStages[r]: the
// list is in display order after every refill. Both tables read the proposal on every call, so an
// edit in one shows in the other at once.

#include "model/context.h"
#include "model/project.h"
#include "pages/grid_table.h"

#include <string_view>
#include <unordered_map>

namespace zova {

class tWorkScheduleTable : public tGridTable {
public:
    // Columns cxWorkNumber, cxWorkName, cxWorkInst, cxBegin, cxWorkQ1..cxWorkQ24, cxEnd, cxWorkTotal,
    // cxWorkMile.
    enum Column : int {
        ColNumber = 0,
        ColName,
        ColInst,
        ColBegin,
        ColQ1,
        ColEnd = ColQ1 + kMaxQuarters,
        ColTotal,
        ColMilestones,
        ColCount
    };

    tWorkScheduleTable(tZOVAProject& project, const tContext& ctx);

    // FillWorkSchedule, then the rows of the refilled list. Returns whether the proposal changed.
    bool Refill();

    // Band of a column: "N", "Name", "Inst.", "Quarters", "Total" or "Milestones".
    static std::string_view BandOf(int column);

    int RowCount() const override;
    int ColumnCount() const override { return ColCount; }
    std::string Header(int column) const override;
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int column) const override;
    int QuarterOfColumn(int column) const override;
    // Quarter cells take whole numbers; FirstRow/LastRow span the edited stage and its substages.
    rCellEdit SetText(int row, int column, std::string_view text) override;
    // The Inst. cell of a substage offers every organisation's full name (FillInstitutionList).
    std::vector<std::string> Choices(int row, int column) const override;
    // Stage rows.
    bool IsGroupRow(int row) const override;

private:
    void BuildLookups();
    std::string Institution(int organizationId) const;

    tZOVAProject& FProject;
    const tContext& FContext;
    std::unordered_map<int, std::size_t> FOrganizationAt; // first organisation of an identifier
    std::unordered_map<int, std::size_t> FCollaboratorAt; // first collaborator of an identifier
};

// The day grid cxWorkDays: one row with the quarter cells of the focused substage (no row while a
// stage is focused). SetText reports only its own row; the widget refreshes the work-schedule rows
// given by StageBlockRows for the focused row.
class tWorkDaysTable : public tGridTable {
public:
    tWorkDaysTable(tZOVAProject& project, const tContext& ctx) : FProject(project), FContext(ctx) {}

    void SetFocusedRow(int row) { FRow = row; }
    int FocusedRow() const { return FRow; }

    int RowCount() const override;
    int ColumnCount() const override { return kMaxQuarters; }
    std::string Header(int column) const override;
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int) const override { return CellAlignment::Right; }
    int QuarterOfColumn(int column) const override;
    // Quarters 13..23 round a decimal entry; the others take whole numbers.
    rCellEdit SetText(int row, int column, std::string_view text) override;

private:
    const tStage* Focused() const;

    tZOVAProject& FProject;
    const tContext& FContext;
    int FRow = -1;
};

} // namespace zova
