#pragma once
// The one item model over any grid of the page logic: it shows the texts the logic returns and hands
// every typed text back to the logic, so no page widget keeps a copy of the proposal's data.

#include "pages/grid_table.h"

#include <QAbstractTableModel>

namespace zova {

class tGridTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The drop-down items of a cell (QStringList), empty when the cell is typed freely.
    static constexpr int kChoicesRole = Qt::UserRole + 1;

    explicit tGridTableModel(tGridTable& table, QObject* parent = nullptr);

    tGridTable& Table() const { return FTable; }
    // The logic rebuilt its rows (after Add, Remove, a language change...): the views start over.
    void Reset();
    // The texts of rows first..last changed outside the grid (a detail edit of the same record).
    void RowsChanged(int first, int last);
    // A column whose "1"/"0" texts show as a check box.
    void SetCheckColumn(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The logic's message for an edit (a refusal when !accepted), to show to the user.
    void Message(const QString& text, bool accepted);
    // An edit changed the proposal.
    void ProposalEdited();

private:
    tGridTable& FTable;
    // Held between resets, so the views never see the logic's rows change under them.
    int FRows = 0;
    int FColumns = 0;
    int FCheckColumn = -1;
};

} // namespace zova
