/*
 * Serves the rows of the errors grid to a Qt view. SetRows swaps the whole list inside a model
 * reset. Every accessor looks its row up through Row, which turns an out-of-range index into null,
 * so such an index gets an empty QVariant. Display and tooltip show the same text, and only the
 * type column carries an icon, picked by the row's type string.
 */
#include "app/error_grid_model.h"

#include "app/icons.h"

namespace zova {

// The three icons are made once here, and data returns them for every row of the matching type.
tErrorGridModel::tErrorGridModel(QObject* parent)
    : QAbstractTableModel(parent), warning_(AppIcon(eIcon::Warning)), error_(AppIcon(eIcon::Error)),
      fatal_(AppIcon(eIcon::FatalError)) {}

// The reset makes views drop all their indexes and selections, and any pointer taken earlier from
// Row no longer refers into the new list.
void tErrorGridModel::SetRows(std::vector<rErrorGridRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Rejects negative rows, such as an invalid index's -1, and rows past the end. With three rows,
// Row(3) and Row(-1) both give null.
const rErrorGridRow* tErrorGridModel::Row(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

// A table has no children: only the invalid root index reports rows.
int tErrorGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int tErrorGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant tErrorGridModel::data(const QModelIndex& index, int role) const {
    const rErrorGridRow* row = Row(index.row());
    if (!row)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case TypeColumn:
            return QString::fromStdString(row->Type);
        case GroupColumn:
            return QString::fromStdString(row->Group);
        case LangColumn:
            return QString::fromStdString(row->Lang);
        case TextColumn:
            return QString::fromStdString(row->Text);
        // The hidden group number is served as a number, not text, although headerData gives this
        // column no title.
        case GroupNumberColumn:
            return row->GroupNumber;
        default:
            return {};
        }
    }
    // A type string other than these three exact spellings gets no icon and falls through to the
    // empty value.
    if (role == Qt::DecorationRole && index.column() == TypeColumn) {
        if (row->Type == "Warning")
            return warning_;
        if (row->Type == "Error")
            return error_;
        if (row->Type == "FatalError")
            return fatal_;
    }
    return {};
}

// Only horizontal display titles are given. GroupNumberColumn and any other section fall to the
// default and stay untitled.
QVariant tErrorGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TypeColumn:
        return QStringLiteral("Type");
    case GroupColumn:
        return QStringLiteral("Group");
    case LangColumn:
        return QStringLiteral("Lang");
    case TextColumn:
        return QStringLiteral("Errors and Warnings");
    default:
        return {};
    }
}

} // namespace zova
