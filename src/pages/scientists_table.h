#pragma once
// The scientists grid, grouped by organisation, and the per-quarter grid of the current scientist.
// Rows are built by Refill; every text is read from the proposal when asked for, so an edit in one
// grid or in the detail panel shows in the others at once.

#include "model/context.h"
#include "model/project.h"
#include "pages/grid_table.h"

#include <cstddef>
#include <vector>

namespace zova {

enum class ScientistColumn {
    Number,     // cxPersonN
    FirstName,  // cxPersonF
    LastName,   // cxPersonL
    MiddleName, // cxPersonM
    BirthDate,  // cxDOB
    VCode,      // cxVCodeP, kinds PP and PA only
    DailyRate,  // cxDailyRate
    WeaponCode, // cxWC
    Percent,    // cxProcent
    Quarter,    // cxPersonQ1..cxPersonQ24
    TotalDays,  // cxPersonTotal
    TotalCosts  // cxPersonTcosts
};

class tScientistsTable : public tGridTable {
public:
    tScientistsTable(tZOVAProject& project, const tContext& ctx);

    // RefreshScientistGrid, then one group row per organisation with scientists (in organisation
    // order) followed by its scientists, numbered in list order and sorted by identifier. Scientists of
    // no organisation get no row. Returns whether the proposal changed.
    bool Refill();

    // The column showing a field (for Quarter, quarter 1..24); -1 when the kind does not show it.
    int ColumnOf(ScientistColumn field, int quarter = 0) const;
    // Band of a column: "N", "Main Information", "Quarters" or "Total".
    std::string BandOf(int column) const;
    // The scientist of a row (-1 for a group row) and the organisation the row belongs to.
    int ScientistIdAt(int row) const;
    int OrganizationIdAt(int row) const;
    // The row of a scientist, or -1.
    int RowOfScientist(int scientistId) const;

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return static_cast<int>(FColumns.size()); }
    std::string Header(int column) const override;
    // A group row shows "position. full name" in its first column.
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int column) const override;
    int QuarterOfColumn(int column) const override;
    rCellEdit SetText(int row, int column, std::string_view text) override;
    // The VCode and WC cells offer their fixed lists.
    std::vector<std::string> Choices(int row, int column) const override;
    bool IsGroupRow(int row) const override;

private:
    struct rColumn {
        ScientistColumn Field;
        int Quarter = 0;
    };
    struct rRow {
        std::size_t Organization = 0; // position in FOrganizations
        long Scientist = -1;          // position in FScientists; -1 for the group row
        int Number = 0;
        int Id = 0; // the scientist's identifier when the rows were built: their order
    };

    void BuildColumns();
    void BuildRows();
    // The row's scientist in the proposal the table views; nullptr on a group row.
    tScientist* ScientistAt(int row) const;

    tZOVAProject& FProject;
    const tContext& FContext;
    std::vector<rColumn> FColumns;
    std::vector<rRow> FRows;
};

// The per-quarter grid cxGridCostsView of the current scientist: row 0 the days, row 1 the costs
// (read-only: a cost follows from the days and the daily rate), one column per quarter.
class tScientistQuartersTable : public tGridTable {
public:
    tScientistQuartersTable(tZOVAProject& project, const tContext& ctx) : FProject(project), FContext(ctx) {}

    // The current scientist (the last entry with that identifier); -1 for none.
    void SetScientist(int scientistId);
    int Scientist() const { return FScientistId; }

    int RowCount() const override;
    int ColumnCount() const override { return kMaxQuarters; }
    std::string Header(int column) const override;
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    CellAlignment Alignment(int) const override { return CellAlignment::Right; }
    int QuarterOfColumn(int column) const override;
    rCellEdit SetText(int row, int column, std::string_view text) override;

private:
    tScientist* Current() const;

    tZOVAProject& FProject;
    const tContext& FContext;
    int FScientistId = -1;
    long FAt = -1; // its place in the list when it was set
};

} // namespace zova
