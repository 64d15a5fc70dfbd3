#pragma once
// The work-schedule page: the grid of stages and substages with their days per quarter, the day grid
// and detail panel of the focused row, and the Gantt chart of the plan beside them. Rows are positions
// in the stage list, which every refill puts in display order.

#include "pages/grid_page.h"
#include "pages/work_schedule_table.h"

#include <memory>

class QEvent;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zova {

class tGanttChart;
class tGridTableModel;
class tLanguageTextEdit;
class tQuarterTableView;

class tWorkSchedulePage final : public tGridPage {
    Q_OBJECT
public:
    tWorkSchedulePage(tPageHost& host, QWidget* parent);
    ~tWorkSchedulePage() override;

    // FillWorkSchedule and FillInstitutionList; the detail panel waits for a click.
    void Enter() override;
    void LanguageChanged() override { Enter(); }

    // The focused row of the grid, -1 when none.
    int FocusedRow() const;

protected:
    // The window may replace the proposal and switch pages before it tells this page (Fill): the
    // grids over the old proposal go as the first control hides, before a view lays itself out.

private:
    void DropGrids() override;
    void Refill(int focusRow);
    void LoadDetail();
    void RefreshAfterEdit(int row);
    void GridEdited();
    void DaysEdited();
    void QuarterSpinChanged(bool begin, int value);
    void ShowMessage(const QString& text, bool accepted);
    void UpdateCommands();
    void UpdateChart();
    void AddClick();
    void SubAddClick();
    void DeleteClick();
    void ClearClick();
    void ExportChart();

    std::unique_ptr<tWorkScheduleTable> FTable;
    std::unique_ptr<tWorkDaysTable> FDaysTable;
    tGridTableModel* FModel = nullptr;
    tGridTableModel* FDaysModel = nullptr;

    QPushButton* sbAdd;
    QPushButton* sbSubAdd;
    QPushButton* sbStDelete;
    QPushButton* sbStClear;
    tQuarterTableView* GridWorkBandedTableView1;
    tQuarterTableView* cxWorkDays;
    QWidget* FDetails;
    tLanguageTextEdit* edWorkName;
    tLanguageTextEdit* edMile;
    QLabel* FBeginLabel;
    QLabel* FEndLabel;
    QSpinBox* seBegin;
    QSpinBox* seEnd;
    tGanttChart* FChart;
    QPushButton* FExportChart;
};

tPage* MakeWorkSchedulePage(tPageHost& host, QWidget* parent);

} // namespace zova
