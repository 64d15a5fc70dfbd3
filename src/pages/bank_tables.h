#pragma once
// The two grids of the banks page as tables: the banks with their scientists (cxGridBank) and the
// unassigned scientists by organisation with a bank choice each (cxGridBankPerson). Rows are built by
// Refill; captions are read from the proposal when asked for, so a renamed bank shows at once.

#include "model/project.h"
#include "pages/banks.h"
#include "pages/grid_table.h"

#include <string_view>
#include <vector>

namespace zova {

class tBanksTable : public tGridTable {
public:
    explicit tBanksTable(const tZOVAProject& project) : FProject(project) {}
    void SetRows(std::vector<rBankGridRow> rows) { FRows = std::move(rows); }

    // The bank position of a row (its own bank for a scientist row), -1 outside the grid.
    int BankAt(int row) const;
    // The scientist of a scientist row, -1 on a bank row.
    int ScientistIdAt(int row) const;
    // The row of the bank at a position, -1 when none.
    int RowOfBank(int bankPosition) const;
    // "Delete Bank" on a bank row, "Delete Scientist" on a scientist row.
    std::string_view DeleteCaption(int row) const;

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return 1; }
    std::string Header(int) const override { return {}; }
    // A bank row shows the bank's name, a scientist row the scientist's caption.
    std::string Text(int row, int column) const override;
    bool IsGroupRow(int row) const override;

private:
    const tZOVAProject& FProject;
    std::vector<rBankGridRow> FRows;
};

class tUnassignedScientistsTable : public tGridTable {
public:
    enum Column : int { ColCaption = 0, ColBank, ColCount };

    explicit tUnassignedScientistsTable(tZOVAProject& project) : FProject(project) {}
    void SetRows(std::vector<rBankGridRow> rows) { FRows = std::move(rows); }

    int ScientistIdAt(int row) const;

    int RowCount() const override { return static_cast<int>(FRows.size()); }
    int ColumnCount() const override { return ColCount; }
    std::string Header(int) const override { return {}; }
    // Column 0: the organisation's name or the scientist's caption. Column 1 of a scientist row: the
    // name of the bank chosen for it (it stays in this grid until the next refill), else
    // "-Select Bank-".
    std::string Text(int row, int column) const override;
    bool IsEditable(int row, int column) const override;
    // A bank name (the first bank of that name) or "-Select Bank-", as the drop-down offers them.
    rCellEdit SetText(int row, int column, std::string_view text) override;
    // The bank cell of a scientist row: BankChoices.
    std::vector<std::string> Choices(int row, int column) const override;
    bool IsGroupRow(int row) const override;

private:
    tZOVAProject& FProject;
    std::vector<rBankGridRow> FRows;
};

// Both grids of the page, rebuilt together on page entry, after an assignment through the assignment
// box, "Move Selection", Add, Delete and Clear.
class tBankGridTables {
public:
    explicit tBankGridTables(tZOVAProject& project)
        : FProject(project), FBanks(project), FUnassigned(project) {
        Refill();
    }
    void Refill();

    tBanksTable& Banks() { return FBanks; }
    tUnassignedScientistsTable& Unassigned() { return FUnassigned; }

private:
    tZOVAProject& FProject;
    tBanksTable FBanks;
    tUnassignedScientistsTable FUnassigned;
};

} // namespace zova
