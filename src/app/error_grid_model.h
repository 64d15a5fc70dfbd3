#pragma once
// The rows of the errors grid as an item model; the view holds nothing of its own.

#include "model/checks.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <vector>

namespace zova {

class tErrorGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns cxTypeE, cxGroupE, cxLangE, cxTextE and the hidden cxGroupN.
    enum Column { TypeColumn, GroupColumn, LangColumn, TextColumn, GroupNumberColumn, ColumnCount };

    explicit tErrorGridModel(QObject* parent = nullptr);

    void SetRows(std::vector<rErrorGridRow> rows);
    const rErrorGridRow* Row(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<rErrorGridRow> rows_;
    QIcon warning_, error_, fatal_;
};

} // namespace zova
