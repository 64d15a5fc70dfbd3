/*
 * Adapts a tGridTable to Qt's item views without copying cell data. Texts are read from the table
 * on every data call, and edits go back through SetText. Row and column counts are cached in FRows
 * and FColumns and refreshed only by Reset, so views see one consistent shape between resets.
 * setData decides from the table's reply whether to reset, which rows to repaint, and whether to
 * emit Message and ProposalEdited.
 */
#include "widgets/grid_table_model.h"

#include "widgets/text.h"

#include <QFont>

#include <algorithm>

namespace zova {

namespace {

Qt::Alignment ToQt(CellAlignment alignment) {
    switch (alignment) {
    case CellAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::Center:
        return Qt::AlignCenter;
    case CellAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

tGridTableModel::tGridTableModel(tGridTable& table, QObject* parent)
    : QAbstractTableModel(parent), FTable(table), FRows(table.RowCount()), FColumns(table.ColumnCount()) {}

void tGridTableModel::Reset() {
    beginResetModel();
    FRows = FTable.RowCount();
    FColumns = FTable.ColumnCount();
    endResetModel();
}

void tGridTableModel::RowsChanged(int first, int last) {
    // An empty model has no index to report, so nothing is emitted.
    if (FRows == 0 || FColumns == 0)
        return;
    // The range is clamped into the cached rows. Example: with 5 rows, first -2 and last 9 become
    // 0 to 4.
    first = std::clamp(first, 0, FRows - 1);
    last = std::clamp(last, first, FRows - 1);
    emit dataChanged(index(first, 0), index(last, FColumns - 1));
}

void tGridTableModel::SetCheckColumn(int column) {
    FCheckColumn = column;
}

int tGridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRows;
}

int tGridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FColumns;
}

QVariant tGridTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The check column shows only its box, not the "1"/"0" text.
        if (column == FCheckColumn)
            return {};
        return FromUtf8(FTable.Text(row, column));
    case Qt::EditRole: {
        if (column == FCheckColumn)
            return {};
        QString text = FromUtf8(FTable.Text(row, column));
        // An amount is edited without its thousands separators, which no number reader takes back.
        if (FTable.Alignment(column) == CellAlignment::Right)
            text.remove(QLatin1Char(','));
        return text;
    }
    case Qt::CheckStateRole:
        if (column != FCheckColumn)
            return {};
        // Any text other than "1" counts as unchecked.
        return FTable.Text(row, column) == "1" ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // The first cell of a group row holds the group's caption, which a view may span across the row.
        if (column == 0 && FTable.IsGroupRow(row))
            return QVariant::fromValue(ToQt(CellAlignment::Left));
        return QVariant::fromValue(ToQt(FTable.Alignment(column)));
    case Qt::FontRole:
        if (FTable.IsGroupRow(row)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case kChoicesRole: {
        QStringList choices;
        for (const std::string& choice : FTable.Choices(row, column))
            choices << FromUtf8(choice);
        return choices;
    }
    default:
        return {};
    }
}

QVariant tGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= FColumns)
        return {};
    return FromUtf8(FTable.Header(section));
}

Qt::ItemFlags tGridTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FTable.IsEditable(index.row(), index.column()))
        f |= index.column() == FCheckColumn ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool tGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const bool check = index.column() == FCheckColumn;
    // The check column accepts only check-state writes, and other columns accept only edit-role
    // writes.
    if (check ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    if (!FTable.IsEditable(index.row(), index.column()))
        return false;
    const std::string text =
        check ? std::string(value.toInt() == Qt::Checked ? "1" : "0") : value.toString().toStdString();
    const rCellEdit edit = FTable.SetText(index.row(), index.column(), text);
    // A change in the table's shape forces a full reset, since the cached counts no longer match.
    if (FTable.RowCount() != FRows || FTable.ColumnCount() != FColumns) {
        Reset();
    } else if (edit.FirstRow >= 0 && FRows > 0) {
        // The logic's row range is clamped to the cached rows, with an unset LastRow treated as
        // FirstRow. Example: FirstRow 3 and LastRow -1 repaint row 3 alone; with only 2 rows, row
        // 1 is repainted.
        const int last = std::min(std::max(edit.LastRow, edit.FirstRow), FRows - 1);
        emit dataChanged(this->index(std::min(edit.FirstRow, last), 0), this->index(last, FColumns - 1));
    } else {
        // Without a row range from the logic, the whole edited row is repainted.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), FColumns - 1));
    }
    if (!edit.Message.empty())
        emit Message(FromUtf8(edit.Message), edit.Accepted);
    if (edit.Changed)
        emit ProposalEdited();
    // A refused edit returns false, after its message has already been emitted.
    return edit.Accepted;
}

} // namespace zova
