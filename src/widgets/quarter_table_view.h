#pragma once
// The table of every data page: a view over a tGridTableModel that shows only the quarters of the
// project, right-aligns amounts, offers a cell's choices in a drop-down and takes whole numbers (or,
// when asked, decimals) in right-aligned cells.

#include <QTableView>

namespace zova {

class tGridTableModel;

class tQuarterTableView final : public QTableView {
    Q_OBJECT
public:
    explicit tQuarterTableView(QWidget* parent = nullptr);

    void SetGridModel(tGridTableModel* model);
    // Shows the quarter columns 1..quarters and hides those beyond.
    void SetProjectQuarters(int quarters);
    int ProjectQuarters() const { return FQuarters; }
    // Right-aligned cells take a decimal point as well (days, rates); the logic judges the number.
    void SetDecimalEntry(bool decimals) { FDecimals = decimals; }
    bool DecimalEntry() const { return FDecimals; }
    // The height that shows the header and the first `rows` rows without a vertical scroll bar (with
    // room for the horizontal one when the visible columns are wider than the view), so that a short
    // grid takes no more room than it needs.
    int FittingHeight(int rows);

private:
    void ApplyQuarters();

    tGridTableModel* FModel = nullptr;
    int FQuarters = 24;
    bool FDecimals = false;
};

} // namespace zova
