#pragma once
// The Budget page: the budget tree (cxBudgetGrid) with its overhead and fee editors, the item grid
// (cxGridBudgetView) that shows the summary or the items of one organisation and type, the detail
// panel of the selected item, the buttons, the year chart and, for PP, the five-pages panel. Every
// click and typed text goes to the operations of pages/budget*.h; the page shows what they return.

#include "pages/budget.h"
#include "pages/grid_page.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace zova {

class tBudgetChartView;
class tGridTableModel;
class tQuarterTableView;

class tBudgetPage final : public tGridPage {
    Q_OBJECT
public:
    tBudgetPage(tPageHost& host, QWidget* parent);
    ~tBudgetPage() override;

    // FillBudgetTree: the tree from the proposal, the root focused, the proposal's summary shown.
    void Enter() override;

    // The tree row focused now (index into the logic's tree), and the tree as the logic built it.
    int FocusedRow() const { return FPage.FocusedRow; }
    const rBudgetTree& Tree() const { return FPage.Tree; }
    // The tree widget's item of a row of the logic's tree.
    QTreeWidgetItem* TreeItem(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildDetail();
    QGroupBox* BuildPartnerPanel();
    // Shows a whole page (tree and view) as an operation returned it; the tree is rebuilt.
    void ShowPage(rBudgetPage page);
    void BuildTree();
    // Shows what the logic returned for the focused tree row.
    void ShowView(rBudgetView view);
    void ShowDetail();
    // The line above the grid: what it shows ("Total Budget", "Budget of ...", "Travel of ...").
    std::string Heading() const;
    void ShowPartner();
    void RefreshChart();
    void DropModels();
    void DropGrids() override;

    void TreeRowChanged(QTreeWidgetItem* current);
    void ItemRowChanged(int gridRow);
    void OverheadEdited(int row, QLineEdit* edit, const QString& text);
    void FeeEdited(QLineEdit* edit, const QString& text);
    void GridEdited();
    void CostsEdited();
    void ShowMessage(const QString& text, bool accepted);
    void DetailTextEdited(bool description);
    void TravelEdited(QLineEdit* edit);
    void BudgetTypeChosen(int index);
    void PartnerEdited(int which, const QString& text);
    void AddClick();
    void DeleteClick();
    void ClearClick();
    void Finish(bool changed);

    rBudgetPage FPage;
    tGridTableModel* FGridModel = nullptr;
    tGridTableModel* FCostsModel = nullptr;
    std::vector<QTreeWidgetItem*> FTreeItems; // by row of FPage.Tree
    QVBoxLayout* FRightLayout = nullptr;      // the grid and details above the chart
    int FCurrentItemID = -1;                  // the item of the item grid's current row

    QTreeWidget* cxBudgetGrid;
    QWidget* cxGrid2;
    QLabel* lbBudgetHeading;
    tQuarterTableView* cxGridBudgetView;
    tBudgetChartView* chBudgetYears;
    QWidget* Panel27;
    QPushButton* cxButton4;
    QPushButton* cxButton5;
    QPushButton* cxButton6;
    QSplitter* cxSplitter5;
    QWidget* Panel25;
    tQuarterTableView* cxGridBandedTableView1;
    QLabel* cxLabel110;
    QLabel* cxLabel111;
    QPlainTextEdit* mDescript;
    QPlainTextEdit* mAnticip;
    QWidget* Panel40;
    QLineEdit* edCountry;
    QLineEdit* edCity;
    QLineEdit* edNumber;
    QWidget* Panel46;
    QComboBox* ComboBox1;
    QGroupBox* Panel37;
    std::array<QLabel*, kPartnerEditCount> FPartnerLabels{};
    std::array<QLineEdit*, kPartnerEditCount> FPartnerEdits{};
};

tPage* MakeBudgetPage(tPageHost& host, QWidget* parent);

} // namespace zova
