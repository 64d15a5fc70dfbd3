/*
 * Shows the proposal's check results as a read-only grid and takes the user to the tab where a
 * chosen problem lies. tErrorGridModel keeps the rows in a vector that SetRows replaces as a
 * whole. The view reads text, tooltips and type icons through data. Enter and LanguageChanged
 * refill the model from CheckResultRows. A double click, or Return or Enter on the current row,
 * goes through ShowPageOfRow, which maps the row's group number to a tab with ErrorGroupTarget and
 * asks the host to select it.
 */
#include "pages/submit_page.h"

#include "pages/codes_outside_tables.h"
#include "widgets/icons.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zova {

// The three icons are built once here; data hands back these same members for the Type column of
// every row.
tErrorGridModel::tErrorGridModel(QObject* parent)
    : QAbstractTableModel(parent), FWarning(AppIcon(eIcon::Warning)), FError(AppIcon(eIcon::Error)),
      FFatal(AppIcon(eIcon::FatalError)) {}

// The reset pair tells the view that every row changed. Without it the view would keep the old row
// count and indexes that may point past a shorter list.
void tErrorGridModel::SetRows(std::vector<rErrorGridRow> rows) {
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

// Returns nullptr for -1, which is the row of an invalid index, and for any row past the end, so
// every caller must check the result.
const rErrorGridRow* tErrorGridModel::Row(int row) const {
    if (row < 0 || row >= static_cast<int>(FRows.size()))
        return nullptr;
    return &FRows[static_cast<std::size_t>(row)];
}

// The table is flat: only the invisible root has rows, and any valid parent has none.
int tErrorGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int tErrorGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant tErrorGridModel::data(const QModelIndex& index, int role) const {
    const rErrorGridRow* row = Row(index.row());
    if (!row)
        return {};
    // The tooltip repeats the cell text, so text cut off by the column width, with word wrap off,
    // can still be read in full.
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
        // This column is hidden in the view, but its value is still served as an int.
        case GroupNumberColumn:
            return row->GroupNumber;
        default:
            return {};
        }
    }
    // The icon is chosen by an exact match on the Type text; any other Type shows no icon.
    if (role == Qt::DecorationRole && index.column() == TypeColumn) {
        if (row->Type == "Warning")
            return FWarning;
        if (row->Type == "Error")
            return FError;
        if (row->Type == "FatalError")
            return FFatal;
    }
    return {};
}

// Only horizontal captions are given; GroupNumberColumn and any other section get none.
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

tSubmitPage::tSubmitPage(tPageHost& host, QWidget* parent)
    : tPage(host, parent), FModel(new tErrorGridModel(this)), FView(new QTableView(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* hint =
        new QLabel(QStringLiteral("Double-click a row, or press Enter on it, to go to the page where the "
                                  "problem lies."),
                   this);
    hint->setObjectName(QStringLiteral("lbSubmitHint"));
    layout->addWidget(hint);

    FView->setObjectName(QStringLiteral("cxGridCheckTableView"));
    FView->setModel(FModel);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab enters and leaves the grid; Enter on a row does what the double click does.
    FView->setTabKeyNavigation(false);
    // Key presses on the grid reach eventFilter before the view handles them.
    FView->installEventFilter(this);
    FView->setAlternatingRowColors(true);
    FView->setWordWrap(false);
    FView->verticalHeader()->hide();
    // Rows are the font height plus 8 pixels; for example, a 16-pixel font gives 24-pixel rows.
    FView->verticalHeader()->setDefaultSectionSize(FView->fontMetrics().height() + 8);
    FView->setColumnHidden(tErrorGridModel::GroupNumberColumn, true);
    auto* header = FView->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(tErrorGridModel::TypeColumn, QHeaderView::Interactive);
    header->resizeSection(tErrorGridModel::TypeColumn, 110);
    header->resizeSection(tErrorGridModel::GroupColumn, 160);
    header->resizeSection(tErrorGridModel::LangColumn, 50);
    // The text column, which is the last visible one, takes whatever width is left.
    header->setStretchLastSection(true);
    layout->addWidget(FView, 1);

    connect(FView, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowPageOfRow(index.row()); });
}

// Handles both Return and keypad Enter, but only while a row is current. Returning true consumes
// the key, so the view does not act on it as well. Every other event goes to the base class.
bool tSubmitPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FView && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            FView->currentIndex().isValid()) {
            ShowPageOfRow(FView->currentIndex().row());
            return true;
        }
    }
    return tPage::eventFilter(watched, event);
}

// The rows are recomputed on each entry from the current project and context, so the grid always
// reflects the latest checks.
void tSubmitPage::Enter() {
    FModel->SetRows(CheckResultRows(Project(), Context()));
}

void tSubmitPage::ShowPageOfRow(int row) {
    // The "no errors" row has no group and leads nowhere.
    const rErrorGridRow* entry = FModel->Row(row);
    // Only group numbers from 1 to kErrorGroupCount lead anywhere. For example, a row with
    // GroupNumber 0 returns here without changing the tab.
    if (!entry || entry->GroupNumber < 1 || entry->GroupNumber > kErrorGroupCount)
        return;
    rErrorTarget target = ErrorGroupTarget(entry->GroupNumber, Project().FKind);
    Host().SelectTab(target.Tab);
}

// With a non-null parent, the Qt parent deletes the page.
tPage* MakeSubmitPage(tPageHost& host, QWidget* parent) {
    return new tSubmitPage(host, parent);
}

} // namespace zova
