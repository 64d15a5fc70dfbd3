/*
 * Shows the budget page: a tree of budget rows on the left, and on the right either a summary
 * grid, an item grid with a detail panel, or a panel of partner figures, plus a per-year chart.
 * The current tree, focused tree row and view are kept in FPage. Budget logic functions build
 * these, and ShowPage, ShowView and ShowDetail turn them into widgets, creating grid models over
 * the view's tables. User edits in the tree editors, grids, memos, travel fields, type combo,
 * partner edits and buttons go to the matching logic function, and the result is shown again.
 * Host().ProposalChanged() is called whenever a result reports a change. Widget updates made by
 * the page itself run inside tFilling scopes.
 */
#include "pages/budget_page.h"

#include "model/numbers.h"
#include "pages/budget_chart.h"
#include "pages/budget_item_edits.h"
#include "pages/budget_rates.h"
#include "pages/budget_texts.h"
#include "pages/number_display.h"
#include "pages/page_dialogs.h"
#include "widgets/budget_chart_view.h"
#include "widgets/grid_table_model.h"
#include "widgets/quarter_table_view.h"
#include "widgets/text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zova {

namespace {

namespace Col = BudgetItemColumn;
namespace SumCol = BudgetSummaryColumn;

// Each tree item stores its row index in FPage.Tree under this role, and TreeRowChanged reads it
// back.
constexpr int kRowRole = Qt::UserRole;

// The root's currency image: a euro or a dollar sign.
QIcon CurrencyIcon(int image) {
    // Draws on a transparent 16x16 pixmap: the image value 6 gives a euro sign, and any other
    // value gives a dollar sign.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font;
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(QColor(0x2e, 0x7d, 0x32));
    p.drawText(pixmap.rect(), Qt::AlignCenter, image == 6 ? QStringLiteral("\u20ac") : QStringLiteral("$"));
    return QIcon(pixmap);
}

// What a rate or amount editor shows after an edit: the typed text while it reads as the value
// stored (so that "12." can become "12.5"), else the logic's text ("" -> "0", "60" -> "50").
bool KeepsTyped(const QString& typed, double stored) {
    const std::string text = typed.toStdString();
    // A blank or whitespace-only text never counts as kept, so the logic's text replaces it.
    if (text.find_first_not_of(" \t") == std::string::npos)
        return false;
    std::string complete = text;
    // Drops one trailing dot so that a half-typed "12." parses as 12 and stays in the editor while
    // 12 is stored.
    if (!complete.empty() && complete.back() == '.')
        complete.pop_back();
    const std::optional<double> value = ParseNumber(complete);
    // The comparison is exact, so any rounding applied by the logic makes the editor show the
    // logic's text.
    return value && *value == stored;
}

QLineEdit* NumberEdit(QWidget* parent, const QString& pattern) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator is parented to the edit, so it is deleted with the edit.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

// Amount columns as wide as their widest figure (with room for the header), the rest as set.
void FitAmountColumns(tQuarterTableView* view, int first, int last) {
    for (int c = first; c <= last; ++c) {
        if (view->isColumnHidden(c))
            continue;
        view->resizeColumnToContents(c);
        // Each visible column gets its content width plus 6 pixels, but never less than 46.
        view->horizontalHeader()->resizeSection(c, std::max(view->columnWidth(c) + 6, 46));
    }
}

// Rates allow up to three integer digits and two decimals, such as "100.25". Amounts allow up to
// twelve integer digits. Both patterns accept an empty text.
const QString kRatePattern = QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,2})?");
const QString kAmountPattern = QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,2})?");

} // namespace

// Builds the layout: a horizontal splitter with the tree on the left, and on the right the button
// bar, a vertical splitter (heading, item grid and detail panel), the partner panel and the chart.
tBudgetPage::tBudgetPage(tPageHost& host, QWidget* parent) : tGridPage(host, parent) {
    auto* layout = new QHBoxLayout(this);
    auto* outer = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(outer);

    cxBudgetGrid = new QTreeWidget(outer);
    cxBudgetGrid->setObjectName(QStringLiteral("cxBudgetGrid"));
    cxBudgetGrid->setColumnCount(2);
    cxBudgetGrid->setHeaderLabels({QStringLiteral("Budget"), QStringLiteral("%")});
    cxBudgetGrid->header()->setStretchLastSection(false);
    cxBudgetGrid->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxBudgetGrid->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    cxBudgetGrid->header()->resizeSection(1, 64);
    cxBudgetGrid->setIndentation(14);
    cxBudgetGrid->setMinimumWidth(220);
    cxBudgetGrid->setDragDropMode(QAbstractItemView::NoDragDrop);
    outer->addWidget(cxBudgetGrid);
    // Every change of current tree item, including one set by the page itself, reaches
    // TreeRowChanged.
    connect(cxBudgetGrid, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeRowChanged(current); });

    auto* right = new QWidget(outer);
    auto* rightLayout = new QVBoxLayout(right);
    FRightLayout = rightLayout;
    rightLayout->setContentsMargins(0, 0, 0, 0);

    Panel27 = new QWidget(right);
    Panel27->setObjectName(QStringLiteral("Panel27"));
    auto* buttons = new QHBoxLayout(Panel27);
    buttons->setContentsMargins(0, 0, 0, 0);
    cxButton4 = new QPushButton(QStringLiteral("Add"), Panel27);
    cxButton4->setObjectName(QStringLiteral("cxButton4"));
    cxButton5 = new QPushButton(QStringLiteral("Delete"), Panel27);
    cxButton5->setObjectName(QStringLiteral("cxButton5"));
    cxButton6 = new QPushButton(QStringLiteral("Clear"), Panel27);
    cxButton6->setObjectName(QStringLiteral("cxButton6"));
    for (QPushButton* b : {cxButton4, cxButton5, cxButton6})
        buttons->addWidget(b);
    buttons->addStretch();
    rightLayout->addWidget(Panel27);
    connect(cxButton4, &QPushButton::clicked, this, &tBudgetPage::AddClick);
    connect(cxButton5, &QPushButton::clicked, this, &tBudgetPage::DeleteClick);
    connect(cxButton6, &QPushButton::clicked, this, &tBudgetPage::ClearClick);

    cxSplitter5 = new QSplitter(Qt::Vertical, right);
    cxSplitter5->setObjectName(QStringLiteral("cxSplitter5"));
    cxGrid2 = new QWidget(cxSplitter5);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    auto* gridLayout = new QVBoxLayout(cxGrid2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    lbBudgetHeading = new QLabel(cxGrid2);
    lbBudgetHeading->setObjectName(QStringLiteral("lbBudgetHeading"));
    QFont headingFont = lbBudgetHeading->font();
    headingFont.setBold(true);
    lbBudgetHeading->setFont(headingFont);
    lbBudgetHeading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(lbBudgetHeading);
    cxGridBudgetView = new tQuarterTableView(cxGrid2);
    cxGridBudgetView->setObjectName(QStringLiteral("cxGridBudgetView"));
    cxGridBudgetView->setWordWrap(false);
    gridLayout->addWidget(cxGridBudgetView, 1);
    gridLayout->addStretch(0);
    cxSplitter5->addWidget(cxGrid2);
    // BuildDetail parents its panel to cxSplitter5, so it must run after the splitter is created.
    Panel25 = BuildDetail();
    cxSplitter5->addWidget(Panel25);
    cxSplitter5->setStretchFactor(0, 3);
    cxSplitter5->setStretchFactor(1, 2);
    cxSplitter5->setChildrenCollapsible(false);
    rightLayout->addWidget(cxSplitter5, 1);

    Panel37 = BuildPartnerPanel();
    rightLayout->addWidget(Panel37, 1);

    chBudgetYears = new tBudgetChartView(right);
    chBudgetYears->setObjectName(QStringLiteral("chBudgetYears"));
    chBudgetYears->setMinimumHeight(180);
    rightLayout->addWidget(chBudgetYears, 1);

    outer->addWidget(right);
    outer->setStretchFactor(0, 0);
    outer->setStretchFactor(1, 1);
    outer->setSizes({260, 900});

    // The detail, partner and button panels stay hidden until ShowView decides what the first view
    // needs.
    Panel25->hide();
    Panel37->hide();
    Panel27->hide();
}

// Detaches the grid models from their views and deletes them before the widgets are destroyed.
tBudgetPage::~tBudgetPage() {
    DropModels();
}

// Builds the detail panel for one item: a one-row cost grid, the description and anticipated-use
// memos, and beside them either the travel fields or the budget-type combo.
QWidget* tBudgetPage::BuildDetail() {
    auto* panel = new QWidget(cxSplitter5);
    panel->setObjectName(QStringLiteral("Panel25"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 4, 0, 0);

    auto* costs = new QGroupBox(QStringLiteral("Costs"), panel);
    auto* costsLayout = new QVBoxLayout(costs);
    cxGridBandedTableView1 = new tQuarterTableView(costs);
    cxGridBandedTableView1->setObjectName(QStringLiteral("cxGridBandedTableView1"));
    cxGridBandedTableView1->setAlternatingRowColors(false);
    cxGridBandedTableView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    costsLayout->addWidget(cxGridBandedTableView1);
    layout->addWidget(costs);

    auto* texts = new QHBoxLayout;
    auto* memos = new QGridLayout;
    cxLabel110 = new QLabel(QStringLiteral("Description"), panel);
    cxLabel110->setObjectName(QStringLiteral("cxLabel110"));
    cxLabel111 = new QLabel(QStringLiteral("Anticipated use"), panel);
    cxLabel111->setObjectName(QStringLiteral("cxLabel111"));
    mDescript = new QPlainTextEdit(panel);
    mDescript->setObjectName(QStringLiteral("mDescript"));
    mDescript->setTabChangesFocus(true);
    mAnticip = new QPlainTextEdit(panel);
    mAnticip->setObjectName(QStringLiteral("mAnticip"));
    mAnticip->setTabChangesFocus(true);
    memos->addWidget(cxLabel110, 0, 0);
    memos->addWidget(cxLabel111, 0, 1);
    memos->addWidget(mDescript, 1, 0);
    memos->addWidget(mAnticip, 1, 1);
    texts->addLayout(memos, 1);
    // setPlainText also emits textChanged, and ShowDetail sets each memo only when its text
    // differs.
    connect(mDescript, &QPlainTextEdit::textChanged, this, [this] { DetailTextEdited(true); });
    connect(mAnticip, &QPlainTextEdit::textChanged, this, [this] { DetailTextEdited(false); });

    auto* side = new QVBoxLayout;
    Panel40 = new QGroupBox(QStringLiteral("Travel"), panel);
    Panel40->setObjectName(QStringLiteral("Panel40"));
    auto* travel = new QFormLayout(Panel40);
    edCountry = new QLineEdit(Panel40);
    edCountry->setObjectName(QStringLiteral("edCountry"));
    edCity = new QLineEdit(Panel40);
    edCity->setObjectName(QStringLiteral("edCity"));
    edNumber = NumberEdit(Panel40, QStringLiteral("[0-9]{0,9}"));
    edNumber->setObjectName(QStringLiteral("edNumber"));
    edNumber->setMaximumWidth(80);
    travel->addRow(QStringLiteral("Country"), edCountry);
    travel->addRow(QStringLiteral("City"), edCity);
    travel->addRow(QStringLiteral("Number of persons"), edNumber);
    connect(edCountry, &QLineEdit::textEdited, this, [this] { TravelEdited(edCountry); });
    connect(edCity, &QLineEdit::textEdited, this, [this] { TravelEdited(edCity); });
    connect(edNumber, &QLineEdit::textEdited, this, [this] { TravelEdited(edNumber); });
    // An empty persons field gets "0" when editing ends. setText does not emit textEdited, so this
    // value is not passed on to TravelEdited.
    connect(edNumber, &QLineEdit::editingFinished, this, [this] {
        if (edNumber->text().trimmed().isEmpty()) {
            tFilling filling(Context());
            edNumber->setText(QStringLiteral("0"));
        }
    });
    side->addWidget(Panel40);

    Panel46 = new QWidget(panel);
    Panel46->setObjectName(QStringLiteral("Panel46"));
    auto* typeForm = new QFormLayout(Panel46);
    typeForm->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel46);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (std::string_view choice : BudgetTypeChoices)
        ComboBox1->addItem(FromUtf8(choice));
    typeForm->addRow(QStringLiteral("Budget Type"), ComboBox1);
    // activated fires only on a user's choice, not on the setCurrentIndex made in ShowDetail.
    connect(ComboBox1, &QComboBox::activated, this, &tBudgetPage::BudgetTypeChosen);
    side->addWidget(Panel46);
    side->addStretch();
    texts->addLayout(side);
    layout->addLayout(texts, 1);
    return panel;
}

// Builds one label and edit row per partner figure, indexed in PartnerEdit order, so FPartnerEdits
// and FPartnerLabels line up with the view's Edits. Only the fee edit takes the rate pattern and
// the key filter.
QGroupBox* tBudgetPage::BuildPartnerPanel() {
    auto* panel = new QGroupBox(QStringLiteral("Budget"), this);
    panel->setObjectName(QStringLiteral("Panel37"));
    auto* form = new QGridLayout(panel);
    for (std::size_t i = 0; i < kPartnerEditCount; ++i) {
        const rPartnerEditInfo& info = PartnerEdits[i];
        const bool fee = static_cast<PartnerEdit>(i) == PartnerEdit::Fee;
        QLineEdit* edit = NumberEdit(panel, fee ? kRatePattern : kAmountPattern);
        edit->setObjectName(FromUtf8(info.Name));
        edit->setMaximumWidth(180);
        auto* label = new QLabel(FromUtf8(info.Label), panel);
        label->setBuddy(edit);
        form->addWidget(label, static_cast<int>(i), 0);
        form->addWidget(edit, static_cast<int>(i), 1);
        FPartnerLabels[i] = label;
        FPartnerEdits[i] = edit;
        const int which = static_cast<int>(i);
        connect(edit, &QLineEdit::textEdited, this,
                [this, which](const QString& t) { PartnerEdited(which, t); });
        if (fee)
            edit->installEventFilter(this);
    }
    form->setColumnStretch(2, 1);
    form->setRowStretch(static_cast<int>(kPartnerEditCount), 1);
    panel->setEnabled(false); // until the first click into the tree
    return panel;
}

// Each view is detached before its model is deleted, so no view is left pointing at a deleted
// model.
void tBudgetPage::DropModels() {
    cxGridBandedTableView1->SetGridModel(nullptr);
    delete FCostsModel;
    FCostsModel = nullptr;
    cxGridBudgetView->SetGridModel(nullptr);
    delete FGridModel;
    FGridModel = nullptr;
}

// Also forgets the page state and the tree items, leaving nothing for the tree to point to.
void tBudgetPage::DropGrids() {
    DropModels();
    FPage = {};
    FTreeItems.clear();
    cxBudgetGrid->clear();
}

void tBudgetPage::Enter() {
    rBudgetPage page;
    {
        tFilling filling(Context());
        page = EnterBudgetPage(Project(), Context());
    }
    // Changed is read before the page is moved into ShowPage.
    const bool changed = page.Changed;
    ShowPage(std::move(page));
    if (changed)
        Host().ProposalChanged();
}

QTreeWidgetItem* tBudgetPage::TreeItem(int row) const {
    return row >= 0 && row < static_cast<int>(FTreeItems.size()) ? FTreeItems[static_cast<std::size_t>(row)]
                                                                 : nullptr;
}

void tBudgetPage::ShowPage(rBudgetPage page) {
    // The new view is taken out first and handed to ShowView, after the models built over the old
    // view's tables have been dropped and FPage has been replaced.
    rBudgetView view = std::move(page.View);
    DropModels();
    FPage = std::move(page);
    BuildTree();
    ShowView(std::move(view));
}

// Rebuilds the tree in two passes. The first creates items and relies on each row's Parent coming
// before it in the list. The second sets expansion and adds the rate editors in column 1.
void tBudgetPage::BuildTree() {
    tFilling filling(Context());
    cxBudgetGrid->clear();
    FTreeItems.clear();
    const rBudgetTree& tree = FPage.Tree;
    FTreeItems.reserve(tree.Rows.size());
    // Five-pages proposals have no rate editors in the tree.
    cxBudgetGrid->setColumnHidden(1, Project().FKind == ProposalStages::PP);
    QFont bold = cxBudgetGrid->font();
    bold.setBold(true);
    QFont typeFont = cxBudgetGrid->font();
    typeFont.setItalic(true);
    for (std::size_t i = 0; i < tree.Rows.size(); ++i) {
        const rBudgetTreeRow& r = tree.Rows[i];
        QTreeWidgetItem* parent = r.Parent >= 0 ? FTreeItems[static_cast<std::size_t>(r.Parent)] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(cxBudgetGrid);
        item->setText(0, FromUtf8(r.Caption));
        item->setToolTip(0, FromUtf8(r.Caption));
        item->setData(0, kRowRole, static_cast<int>(i));
        // Style 3 draws the caption bold and style 5 italic; any other style keeps the tree's
        // font.
        if (r.Style == 3)
            item->setFont(0, bold);
        else if (r.Style == 5)
            item->setFont(0, typeFont);
        if (r.Image >= 0)
            item->setIcon(0, CurrencyIcon(r.Image));
        FTreeItems.push_back(item);
    }
    for (std::size_t i = 0; i < tree.Rows.size(); ++i) {
        const rBudgetTreeRow& r = tree.Rows[i];
        QTreeWidgetItem* item = FTreeItems[i];
        // Rows above the type level are always expanded, while type rows and deeper follow their
        // own Expanded flag.
        item->setExpanded(r.Level < BudgetTreeLevel::Type || r.Expanded);
        if (r.Editor == BudgetTreeEditor::None)
            continue;
        QLineEdit* edit = NumberEdit(cxBudgetGrid, kRatePattern);
        edit->setObjectName(r.Editor == BudgetTreeEditor::FeeRate ? QStringLiteral("cxFee")
                                                                  : QStringLiteral("cxCurrencyOver"));
        // The fee rate shows as a plain number, and an overhead rate shows grouped with two
        // decimals.
        edit->setText(FromUtf8(r.Editor == BudgetTreeEditor::FeeRate ? FormatNumber(r.EditorValue)
                                                                     : FormatGrouped(r.EditorValue, 2)));
        edit->setToolTip(FromUtf8(r.Hint));
        edit->setFrame(false);
        const int row = static_cast<int>(i);
        // The fee editor ignores its row, because FeeEdited always focuses row 0, while an
        // overhead editor passes its own row.
        if (r.Editor == BudgetTreeEditor::FeeRate)
            connect(edit, &QLineEdit::textEdited, this,
                    [this, edit](const QString& t) { FeeEdited(edit, t); });
        else
            connect(edit, &QLineEdit::textEdited, this,
                    [this, row, edit](const QString& t) { OverheadEdited(row, edit, t); });
        item->setToolTip(0, FromUtf8(r.Hint));
        cxBudgetGrid->setItemWidget(item, 1, edit);
    }
    if (QTreeWidgetItem* focused = TreeItem(FPage.FocusedRow)) {
        cxBudgetGrid->setCurrentItem(focused);
        cxBudgetGrid->scrollToItem(focused);
    }
}

// Rebuilds the right side for a view. Partner views show only the partner panel and return early.
// Other views get a summary or item grid, then the detail panel and the chart. FCurrentItemID is
// reset here, and the grid's current-row signal sets it again.
void tBudgetPage::ShowView(rBudgetView view) {
    tFilling filling(Context());
    DropModels();
    FCurrentItemID = -1;
    FPage.View = std::move(view);
    rBudgetView& v = FPage.View;
    const bool partner = v.Content == BudgetContent::PartnerBudget;

    cxSplitter5->setVisible(!partner && v.GridVisible);
    Panel37->setVisible(partner && v.PartnerVisible);
    chBudgetYears->setVisible(!partner);
    Panel27->setVisible(!partner && v.ButtonsVisible);
    cxButton4->setEnabled(v.AddEnabled);
    cxButton5->setEnabled(v.DeleteEnabled);
    cxButton6->setEnabled(v.ClearEnabled);
    if (partner) {
        Panel37->setEnabled(true);
        Panel37->setTitle(FromUtf8(Heading()));
        ShowPartner();
        return;
    }

    lbBudgetHeading->setText(FromUtf8(Heading()));
    // Both grids mark as editable only the quarters within the smaller of the shown and project
    // quarter counts.
    const int quarters = std::min(Context().QuarterCount, Context().ProjectQuarters);
    cxGridBudgetView->SetProjectQuarters(quarters);
    QHeaderView* header = cxGridBudgetView->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    if (v.Summary) {
        FGridModel = new tGridTableModel(*v.Summary, this);
        cxGridBudgetView->SetGridModel(FGridModel);
        // The caption column holds the summary's row captions (cxVerticalB).
        cxGridBudgetView->setColumnHidden(SumCol::Caption, !v.SummaryCaptionsVisible);
        cxGridBudgetView->resizeColumnToContents(SumCol::Caption);
        // The caption column gets its content width plus 16 pixels.
        header->resizeSection(SumCol::Caption, cxGridBudgetView->columnWidth(SumCol::Caption) + 16);
        FitAmountColumns(cxGridBudgetView, SumCol::Q1, SumCol::Total);
        // The summary is short: the chart below takes the room it leaves.
        const int fitting = cxGridBudgetView->FittingHeight(v.Summary->RowCount());
        // The grid is capped at the height of its rows, and its minimum at 320 pixels, so a long
        // summary can still shrink.
        cxGridBudgetView->setMinimumHeight(std::min(fitting, 320));
        cxGridBudgetView->setMaximumHeight(fitting);
        cxGrid2->setMaximumHeight(fitting + lbBudgetHeading->sizeHint().height() + 8);
        FRightLayout->setStretchFactor(cxSplitter5, 0);
        chBudgetYears->setMaximumHeight(QWIDGETSIZE_MAX);
    } else if (v.Items) {
        FGridModel = new tGridTableModel(*v.Items, this);
        cxGridBudgetView->SetGridModel(FGridModel);
        cxGridBudgetView->setColumnHidden(Col::Description, !v.TextColumnsVisible);
        cxGridBudgetView->setColumnHidden(Col::AnticipatedUse, !v.TextColumnsVisible);
        cxGridBudgetView->setColumnHidden(Col::Type, !v.TypeColumnVisible);
        cxGridBudgetView->setColumnHidden(Col::Id, true);
        cxGridBudgetView->setColumnHidden(Col::VCode, !v.VCodeVisible);
        cxGridBudgetView->setColumnHidden(Col::PCode, !v.PCodeVisible);
        header->resizeSection(Col::Description, 200);
        header->resizeSection(Col::AnticipatedUse, 200);
        FitAmountColumns(cxGridBudgetView, Col::Q1, Col::Total);
        header->resizeSection(Col::Type, 170);
        header->resizeSection(Col::VCode, 200);
        header->resizeSection(Col::PCode, 200);
        cxGridBudgetView->setMinimumHeight(0);
        // Item views undo the summary's height caps and give the grid splitter stretch 3, while
        // the chart is limited to 220 pixels.
        cxGridBudgetView->setMaximumHeight(QWIDGETSIZE_MAX);
        cxGrid2->setMaximumHeight(QWIDGETSIZE_MAX);
        FRightLayout->setStretchFactor(cxSplitter5, 3);
        chBudgetYears->setMaximumHeight(220);
        // The type first, as the grid groups by it; the amounts follow.
        header->moveSection(header->visualIndex(Col::Type), 0);
        // The moves use current visual positions, so repeating them on later views gives the same
        // order: type, description, anticipated use, V-code, P-code, then the amounts.
        header->moveSection(header->visualIndex(Col::VCode), header->visualIndex(Col::AnticipatedUse) + 1);
        header->moveSection(header->visualIndex(Col::PCode), header->visualIndex(Col::VCode) + 1);
        connect(FGridModel, &tGridTableModel::ProposalEdited, this, &tBudgetPage::GridEdited);
        connect(FGridModel, &tGridTableModel::Message, this, &tBudgetPage::ShowMessage);
        connect(cxGridBudgetView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    // Keeps the ID of the item on the current grid row for GridEdited, before the
                    // detail is loaded for that row.
                    FCurrentItemID = FPage.View.Items ? FPage.View.Items->ItemID(current.row()) : -1;
                    ItemRowChanged(current.row());
                });
        // Focuses the view's chosen row on its Type column.
        if (v.FocusedItemRow >= 0)
            cxGridBudgetView->setCurrentIndex(FGridModel->index(v.FocusedItemRow, Col::Type));
    }
    ShowDetail();
    RefreshChart();
}

// Builds the heading from the focused tree row. With no row or a proposal row it uses the view's
// type caption, or the total caption when that is empty. Otherwise it walks up Parent links to the
// organisation row: a type row under "North" gives "<type caption> of North".
std::string tBudgetPage::Heading() const {
    const rBudgetTree& tree = FPage.Tree;
    const rBudgetTreeRow* row = tree.Row(FPage.FocusedRow);
    if (!row || row->Level == BudgetTreeLevel::Proposal)
        return FPage.View.TypeColumnCaption.empty() ? std::string(kTotalBudgetCaption)
                                                    : FPage.View.TypeColumnCaption;
    int orgRow = FPage.FocusedRow;
    while (orgRow >= 0 && tree.Rows[static_cast<std::size_t>(orgRow)].Level > BudgetTreeLevel::Organization)
        orgRow = tree.Rows[static_cast<std::size_t>(orgRow)].Parent;
    const std::string& org = tree.Rows[static_cast<std::size_t>(orgRow)].Caption;
    if (row->Level == BudgetTreeLevel::Organization)
        return "Budget of " + org;
    return std::string(BudgetTypeCaption(row->Type)) + " of " + org;
}

// Rebuilds only the detail panel and its cost grid from FPage.View. When the detail is hidden, or
// has no cost table, it stops after setting visibility.
void tBudgetPage::ShowDetail() {
    tFilling filling(Context());
    cxGridBandedTableView1->SetGridModel(nullptr);
    delete FCostsModel;
    FCostsModel = nullptr;
    const rBudgetView& v = FPage.View;
    Panel25->setVisible(v.DetailVisible);
    if (!v.DetailVisible || !v.Costs)
        return;
    const rBudgetItemDetail& d = v.Detail;
    cxLabel110->setText(FromUtf8(d.DescriptionLabel));
    cxLabel111->setText(FromUtf8(d.AnticipatedLabel));
    // Each memo is set only when its text differs, so an unchanged memo keeps its cursor.
    if (mDescript->toPlainText() != FromUtf8(d.Description))
        mDescript->setPlainText(FromUtf8(d.Description));
    if (mAnticip->toPlainText() != FromUtf8(d.AnticipatedUse))
        mAnticip->setPlainText(FromUtf8(d.AnticipatedUse));
    // Travel items show country, city and persons; other items show the budget-type combo instead.
    Panel40->setVisible(d.Travel);
    Panel46->setVisible(!d.Travel);
    edCountry->setText(FromUtf8(d.Country));
    edCity->setText(FromUtf8(d.City));
    edNumber->setText(FromUtf8(d.Persons));
    ComboBox1->setCurrentIndex(d.BudgetTypeIndex);

    FCostsModel = new tGridTableModel(*v.Costs, this);
    cxGridBandedTableView1->SetGridModel(FCostsModel);
    cxGridBandedTableView1->SetProjectQuarters(std::min(Context().QuarterCount, Context().ProjectQuarters));
    // The cost grid holds one row of quarter amounts, so its height is fixed to fit that row.
    FitAmountColumns(cxGridBandedTableView1, 0, kMaxQuarters - 1);
    cxGridBandedTableView1->setFixedHeight(cxGridBandedTableView1->FittingHeight(1));
    connect(FCostsModel, &tGridTableModel::ProposalEdited, this, &tBudgetPage::CostsEdited);
    connect(FCostsModel, &tGridTableModel::Message, this, &tBudgetPage::ShowMessage);
}

// Refreshes each partner edit from FPage.View.Partner, including its enabled state and the
// visibility of the edit and its label.
void tBudgetPage::ShowPartner() {
    tFilling filling(Context());
    const rPartnerPanel& panel = FPage.View.Partner;
    for (std::size_t i = 0; i < kPartnerEditCount; ++i) {
        const rPartnerEditState& state = panel.Edits[i];
        QLineEdit* edit = FPartnerEdits[i];
        // Figures that cannot be typed read grouped, with cents; typed ones as the user types them.
        if (!state.Enabled && static_cast<PartnerEdit>(i) != PartnerEdit::Fee)
            edit->setText(FromUtf8(FormatGrouped(state.Value, 2)));
        else if (!edit->hasFocus() || !KeepsTyped(edit->text(), state.Value))
            edit->setText(FromUtf8(state.Text));
        edit->setEnabled(state.Enabled);
        edit->setVisible(state.Visible);
        FPartnerLabels[i]->setVisible(state.Visible);
    }
}

void tBudgetPage::RefreshChart() {
    // PP proposals show no chart, so no chart data is built for them.
    if (Project().FKind == ProposalStages::PP)
        return;
    chBudgetYears->SetChart(BudgetYearChart(Project(), Context(), FPage.View.OrganizationID));
}

// Ignored while editing is disabled. Otherwise the clicked row becomes the focused row, and the
// view the logic returns for it is shown.
void tBudgetPage::TreeRowChanged(QTreeWidgetItem* current) {
    if (!Context().EditingEnabled || !current)
        return;
    FPage.FocusedRow = current->data(0, kRowRole).toInt();
    rBudgetView view = BudgetTreeClick(Project(), Context(), FPage.Tree, FPage.FocusedRow);
    const bool changed = view.Changed;
    ShowView(std::move(view));
    if (changed)
        Host().ProposalChanged();
}

// The cost model is dropped before BudgetItemCellClick rewrites FPage.View, because the model was
// built over the view's old cost table.
void tBudgetPage::ItemRowChanged(int gridRow) {
    if (!Context().EditingEnabled || !FPage.View.Items)
        return;
    cxGridBandedTableView1->SetGridModel(nullptr);
    delete FCostsModel;
    FCostsModel = nullptr;
    BudgetItemCellClick(Project(), Context(), FPage.Tree, FPage.FocusedRow, FPage.View, gridRow);
    ShowDetail();
}

// Typing into another row's overhead editor first makes that row the focused one, so the returned
// view belongs to it. The editor keeps the typed text while it reads as the stored rate; otherwise
// it shows the logic's text.
void tBudgetPage::OverheadEdited(int row, QLineEdit* edit, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    if (FPage.FocusedRow != row) {
        tFilling filling(Context());
        FPage.FocusedRow = row;
        cxBudgetGrid->setCurrentItem(TreeItem(row));
    }
    rRateEdit result = SetOverheadRate(Project(), Context(), FPage.Tree, row, text.toStdString());
    if (!KeepsTyped(text, result.Value))
        edit->setText(FromUtf8(result.Text));
    ShowView(std::move(result.View));
    Finish(result.Changed);
}

// The fee rate belongs to the tree's first row, so focus moves there before the rate is set.
void tBudgetPage::FeeEdited(QLineEdit* edit, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    if (FPage.FocusedRow != 0) {
        tFilling filling(Context());
        FPage.FocusedRow = 0;
        cxBudgetGrid->setCurrentItem(TreeItem(0));
    }
    rRateEdit result = SetFeeRate(Project(), Context(), FPage.Tree, text.toStdString());
    if (!KeepsTyped(text, result.Value))
        edit->setText(FromUtf8(result.Text));
    ShowView(std::move(result.View));
    Finish(result.Changed);
}

// Accepted messages appear as information, and refused ones as errors.
void tBudgetPage::ShowMessage(const QString& text, bool accepted) {
    if (accepted)
        Host().Dialogs().Information(this, text);
    else
        Host().Dialogs().Error(this, text);
}

void tBudgetPage::GridEdited() {
    // The edited row's item: its tree caption, the detail panel and the chart follow the grid.
    // Taken from before the edit: a changed subtype lists the grid again, so the row may now be another's.
    const int itemID = FCurrentItemID;
    if (const int row = RefreshBudgetTreeCaption(FPage.Tree, Project(), itemID); row >= 0)
        if (QTreeWidgetItem* item = TreeItem(row)) {
            item->setText(0, FromUtf8(FPage.Tree.Rows[static_cast<std::size_t>(row)].Caption));
            item->setToolTip(0, item->text(0));
        }
    // The detail is reloaded only when it shows the edited item.
    if (FPage.View.DetailVisible && FPage.View.Detail.ItemID == itemID)
        if (const tBudget* item = FindBudgetItem(Project(), itemID)) {
            FPage.View.Detail = BudgetItemDetail(*item);
            ShowDetail();
        }
    if (FPage.View.Items && itemID >= 0) {
        // A regrouped item may have moved: the focus follows it.
        const int row = FPage.View.Items->RowOfItem(itemID);
        // The current column is kept when focus follows the item to its new row.
        if (row >= 0 && row != cxGridBudgetView->currentIndex().row()) {
            tFilling filling(Context());
            cxGridBudgetView->setCurrentIndex(
                FGridModel->index(row, cxGridBudgetView->currentIndex().column()));
        }
    }
    RefreshChart();
    Host().ProposalChanged();
}

// Relists the item grid and resets its model, then returns focus to the detail's item on its Type
// column. The chart is refreshed and a change reported every time.
void tBudgetPage::CostsEdited() {
    // An equipment item may change group with its total: the item grid is listed again.
    if (FPage.View.Items && FGridModel) {
        tFilling filling(Context());
        const int itemID = FPage.View.Detail.ItemID;
        FPage.View.Items->Relist();
        FGridModel->Reset();
        if (const int row = FPage.View.Items->RowOfItem(itemID); row >= 0)
            cxGridBudgetView->setCurrentIndex(FGridModel->index(row, Col::Type));
    }
    RefreshChart();
    Host().ProposalChanged();
}

// Stores the edited memo text for the detail's item. When the store changes something, it updates
// the view's detail text, that item's grid row and its tree caption. When nothing changes, it
// returns without reporting a change.
void tBudgetPage::DetailTextEdited(bool description) {
    if (!Context().EditingEnabled || !FPage.View.DetailVisible)
        return;
    const int itemID = FPage.View.Detail.ItemID;
    const QString text = description ? mDescript->toPlainText() : mAnticip->toPlainText();
    const rBudgetEdit edit = SetBudgetItemText(
        Project(), Context(), itemID,
        description ? BudgetItemText::Description : BudgetItemText::AnticipatedUse, text.toStdString());
    if (!edit.Changed)
        return;
    if (description)
        FPage.View.Detail.Description = edit.Text;
    else
        FPage.View.Detail.AnticipatedUse = edit.Text;
    if (FPage.View.Items && FGridModel)
        if (const int row = FPage.View.Items->RowOfItem(itemID); row >= 0)
            FGridModel->RowsChanged(row, row);
    if (const int row = RefreshBudgetTreeCaption(FPage.Tree, Project(), itemID); row >= 0)
        if (QTreeWidgetItem* item = TreeItem(row)) {
            item->setText(0, FromUtf8(FPage.Tree.Rows[static_cast<std::size_t>(row)].Caption));
            item->setToolTip(0, item->text(0));
        }
    Host().ProposalChanged();
}

// Identifies the edit by pointer: country and city have their own setters, and any other edit is
// treated as the persons field.
void tBudgetPage::TravelEdited(QLineEdit* edit) {
    if (!Context().EditingEnabled || !FPage.View.DetailVisible)
        return;
    const int itemID = FPage.View.Detail.ItemID;
    const std::string text = edit->text().toStdString();
    rBudgetEdit result;
    if (edit == edCountry)
        result = SetTravelCountry(Project(), Context(), itemID, text);
    else if (edit == edCity)
        result = SetTravelCity(Project(), Context(), itemID, text);
    else
        result = SetTravelPersons(Project(), Context(), itemID, text);
    // On refusal the message is shown and the function returns without reporting a change.
    if (!result.Accepted) {
        ShowMessage(FromUtf8(result.Message), false);
        if (const tBudget* item = FindBudgetItem(Project(), itemID)) {
            tFilling filling(Context());
            edit->setText(FromUtf8(BudgetItemDetail(*item).Persons));
        }
        return;
    }
    Finish(result.Changed);
}

// A new type moves the item to another branch of the tree, so the whole page is rebuilt from the
// returned page. A nullopt result changes nothing.
void tBudgetPage::BudgetTypeChosen(int index) {
    if (!Context().EditingEnabled || index < 0 || !FPage.View.DetailVisible)
        return;
    std::optional<rBudgetPage> page = ChangeBudgetType(Project(), Context(), FPage.View.Detail.ItemID,
                                                       ComboBox1->itemText(index).toStdString());
    if (!page)
        return;
    ShowPage(std::move(*page));
    Host().ProposalChanged();
}

// The index is the PartnerEdit position given in BuildPartnerPanel. The panel state is replaced
// from the result even when the text is refused.
void tBudgetPage::PartnerEdited(int which, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    const auto edit = static_cast<PartnerEdit>(which);
    rPartnerEditResult result =
        edit == PartnerEdit::Fee
            ? SetPartnerFee(Project(), Context(), FPage.Tree, FPage.FocusedRow, text.toStdString())
            : SetPartnerAmount(Project(), Context(), FPage.Tree, FPage.FocusedRow, edit, text.toStdString());
    FPage.View.Partner = std::move(result.Panel);
    if (!result.Accepted) {
        if (!result.Message.empty())
            ShowMessage(FromUtf8(result.Message), false);
        // The refused text goes; the edit shows the stored figure again.
        tFilling filling(Context());
        FPartnerEdits[static_cast<std::size_t>(which)]->setText(
            FromUtf8(FPage.View.Partner.Edits[static_cast<std::size_t>(which)].Text));
    }
    ShowPartner();
    Finish(result.Changed);
}

void tBudgetPage::AddClick() {
    if (!Context().EditingEnabled)
        return;
    std::optional<rBudgetPage> page = AddBudgetItem(Project(), Context(), FPage.Tree, FPage.FocusedRow);
    // When nothing can be added, the detail panel is hidden and the page is left as it is.
    if (!page) {
        FPage.View.DetailVisible = false;
        ShowDetail();
        return;
    }
    ShowPage(std::move(*page));
    Host().ProposalChanged();
}

void tBudgetPage::DeleteClick() {
    if (!Context().EditingEnabled)
        return;
    // An empty question means there is nothing to delete at the focused row, so no dialog is
    // shown.
    const std::string_view question = DeleteBudgetItemQuestion(FPage.Tree, FPage.FocusedRow);
    std::optional<rBudgetPage> page;
    if (!question.empty() &&
        Host().Dialogs().Question(this, FromUtf8(question), false) == tDialogs::Answer::Yes)
        page = DeleteBudgetItem(Project(), Context(), FPage.Tree, FPage.FocusedRow);
    // A refused question or nothing to delete hides the detail panel instead of rebuilding the
    // page.
    if (!page) {
        FPage.View.DetailVisible = false;
        ShowDetail();
        return;
    }
    ShowPage(std::move(*page));
    Host().ProposalChanged();
}

void tBudgetPage::ClearClick() {
    if (!Context().EditingEnabled)
        return;
    // The budget is cleared only after a Yes answer.
    if (Host().Dialogs().Question(this, FromUtf8(kClearBudgetQuestion), false) != tDialogs::Answer::Yes)
        return;
    rBudgetPage page = ClearBudget(Project(), Context());
    const bool changed = page.Changed;
    ShowPage(std::move(page));
    Finish(changed);
}

void tBudgetPage::Finish(bool changed) {
    if (changed)
        Host().ProposalChanged();
}

bool tBudgetPage::eventFilter(QObject* watched, QEvent* event) {
    // edZOVAFeeKeyPress: no negative rate can be typed.
    if (event->type() == QEvent::KeyPress &&
        watched == FPartnerEdits[static_cast<std::size_t>(PartnerEdit::Fee)]) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only single-character key texts are checked; returning true swallows a key that
        // PartnerFeeKeyAccepted refuses.
        if (text.size() == 1 && !PartnerFeeKeyAccepted(text.at(0).unicode()))
            return true;
    }
    return tPage::eventFilter(watched, event);
}

// Factory that creates the budget page under the given parent.
tPage* MakeBudgetPage(tPageHost& host, QWidget* parent) {
    return new tBudgetPage(host, parent);
}

} // namespace zova
