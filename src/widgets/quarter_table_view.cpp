/*
 * Provides a table view for a tGridTableModel whose columns past the project's last quarter are
 * hidden. Its delegate reads kChoicesRole and the text alignment from the model to choose a combo
 * box, a numeric line edit or the default editor. The delegate writes back only when the value
 * differs. ApplyQuarters re-runs on model reset and whenever the model or the quarter count is
 * set. FittingHeight reports the height needed to show a given number of rows.
 */
#include "widgets/quarter_table_view.h"

#include "widgets/grid_table_model.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace zova {

namespace {

// Drop-downs for cells with choices, whole numbers for amounts, plain text for the rest.
class tGridCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList choices = index.data(tGridTableModel::kChoicesRole).toStringList();
        if (!choices.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->addItems(choices);
            return box;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // Right alignment marks amount columns, which receive the numeric validator.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && (alignment & Qt::AlignRight)) {
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The delegate is created with the view as its parent, which lets it read the view's
            // DecimalEntry setting.
            const auto* view = qobject_cast<const tQuarterTableView*>(this->parent());
            // Whole numbers of up to 12 digits, optionally with up to 6 decimals when decimal
            // entry is on.
            const QString pattern = view && view->DecimalEntry()
                                        ? QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,6})?")
                                        : QStringLiteral("[0-9]{0,12}");
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), line));
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // A text not among the choices leaves the box with no selection.
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Writes only a chosen item that differs from the current text, so closing the box
            // without a change stores nothing.
            if (box->currentIndex() >= 0 && box->currentText() != index.data(Qt::EditRole).toString())
                model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && line->text() == index.data(Qt::EditRole).toString())
            return; // nothing typed: nothing to store
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

tQuarterTableView::tQuarterTableView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new tGridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
}

void tQuarterTableView::SetGridModel(tGridTableModel* model) {
    FModel = model;
    setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &tQuarterTableView::ApplyQuarters);
    ApplyQuarters();
}

void tQuarterTableView::SetProjectQuarters(int quarters) {
    FQuarters = quarters;
    ApplyQuarters();
}

int tQuarterTableView::FittingHeight(int rows) {
    // Rows sized now, as a view not laid out yet does not know their heights.
    resizeRowsToContents();
    // The base height is the header, both frame edges and 2 spare pixels.
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth() + 2;
    int width = 0;
    for (int c = 0; c < horizontalHeader()->count(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    // The horizontal scroll bar's height is added only when the visible columns are wider than the
    // viewport.
    if (width > viewport()->width())
        height += horizontalScrollBar()->sizeHint().height();
    // Only the first rows count, capped at the model's row count. Example: asking for 3 rows of a
    // 10-row model sums the heights of rows 0 to 2.
    const int count = model() ? std::min(rows, model()->rowCount()) : 0;
    for (int r = 0; r < count; ++r)
        height += rowHeight(r);
    return height;
}

void tQuarterTableView::ApplyQuarters() {
    if (!FModel)
        return;
    const tGridTable& table = FModel->Table();
    for (int column = 0; column < FModel->columnCount(); ++column) {
        const int quarter = table.QuarterOfColumn(column);
        // A column is shown only when its quarter is at most FQuarters. Example: with 6 quarters,
        // a quarter-7 column is hidden.
        setColumnHidden(column, quarter > FQuarters);
    }
}

} // namespace zova
