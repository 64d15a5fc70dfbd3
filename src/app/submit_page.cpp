/*
 * The errors page: a read-only table over tErrorGridModel with single-row selection. It is
 * refilled from the proposal and context by FillErrorGrid each time the page is entered or the
 * data language changes. A double click maps the row's error group to a tab for the proposal's
 * kind and asks the host to select it, as the user would.
 */
#include "app/submit_page.h"

#include "app/error_grid_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zova {

tSubmitPage::tSubmitPage(tPageHost& host, QWidget* parent)
    : tPage(host, parent), model_(new tErrorGridModel(this)), view_(new QTableView(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* hint =
        new QLabel(QStringLiteral("Double-click a row to go to the page where the problem lies."), this);
    hint->setObjectName(QStringLiteral("lbSubmitHint"));
    layout->addWidget(hint);

    view_->setObjectName(QStringLiteral("cxGridCheckTableView"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Each row is one text line high plus 8 pixels of padding.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    // The group number stays in the model for ShowPageOfRow but is not shown.
    view_->setColumnHidden(tErrorGridModel::GroupNumberColumn, true);
    auto* header = view_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(tErrorGridModel::TypeColumn, QHeaderView::Interactive);
    header->resizeSection(tErrorGridModel::TypeColumn, 110);
    header->resizeSection(tErrorGridModel::GroupColumn, 160);
    header->resizeSection(tErrorGridModel::LangColumn, 50);
    header->setStretchLastSection(true);
    layout->addWidget(view_, 1);

    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowPageOfRow(index.row()); });
}

void tSubmitPage::Enter() {
    model_->SetRows(FillErrorGrid(Project(), Context()));
}

void tSubmitPage::ShowPageOfRow(int row) {
    // The "no errors" row has no group and leads nowhere.
    const rErrorGridRow* entry = model_->Row(row);
    // Nothing happens for a row the model has no entry for, or for a group outside
    // 1..kErrorGroupCount.
    if (!entry || entry->GroupNumber < 1 || entry->GroupNumber > kErrorGroupCount)
        return;
    // The target depends on the proposal's kind, so the same group can lead to different tabs in
    // different proposals.
    rErrorTarget target = ErrorGroupTarget(entry->GroupNumber, Project().FKind);
    Host().SelectTab(target.Tab);
}

tPage* MakeSubmitPage(tPageHost& host, QWidget* parent) {
    return new tSubmitPage(host, parent);
}

} // namespace zova
