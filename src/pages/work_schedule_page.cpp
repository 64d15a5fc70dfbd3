/*
 * Builds and drives the work-schedule page: a grid of stages and substages on top, and below it a
 * detail panel for the focused row beside a Gantt chart with an export button. Refill rebuilds
 * both table adapters and their models over the project, sets column widths, wires the model
 * signals and restores the focus. Each edit path then refreshes what it touched, redraws the chart
 * and tells the host when the proposal changed. The two tables and two models are owned here and
 * are always freed together by DropGrids, before a rebuild or on destruction. Edits through the
 * memos, spins and command buttons do nothing unless the context allows editing.
 */
#include "pages/work_schedule_page.h"

#include "model/durable_file.h"
#include "pages/page_dialogs.h"
#include "pages/work_schedule.h"
#include "pages/work_schedule_gantt.h"
#include "widgets/gantt_chart.h"
#include "widgets/grid_table_model.h"
#include "widgets/language_text_edit.h"
#include "widgets/quarter_table_view.h"
#include "widgets/text.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace zova {

namespace {

// Width in pixels of every quarter column in both grids, applied again on each refill.
constexpr int kQuarterColumnWidth = 44;

} // namespace

// Builds the widgets once; the grids get no model until Refill supplies one, and the detail panel
// starts disabled.
tWorkSchedulePage::tWorkSchedulePage(tPageHost& host, QWidget* parent) : tGridPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    sbAdd = new QPushButton(QStringLiteral("Add Stage"), this);
    sbAdd->setObjectName(QStringLiteral("sbAdd"));
    sbSubAdd = new QPushButton(QStringLiteral("Add SubStage"), this);
    sbSubAdd->setObjectName(QStringLiteral("sbSubAdd"));
    sbStDelete = new QPushButton(QStringLiteral("Remove"), this);
    sbStDelete->setObjectName(QStringLiteral("sbStDelete"));
    sbStClear = new QPushButton(QStringLiteral("Clear list"), this);
    sbStClear->setObjectName(QStringLiteral("sbStClear"));
    for (QPushButton* b : {sbAdd, sbSubAdd, sbStDelete, sbStClear})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    GridWorkBandedTableView1 = new tQuarterTableView(splitter);
    GridWorkBandedTableView1->setObjectName(QStringLiteral("GridWorkBandedTableView1"));
    GridWorkBandedTableView1->SetDecimalEntry(true);
    GridWorkBandedTableView1->setWordWrap(false);
    splitter->addWidget(GridWorkBandedTableView1);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);

    FDetails = new QWidget(lower);
    auto* details = new QVBoxLayout(FDetails);
    details->setContentsMargins(0, 0, 0, 0);
    auto* daysBox = new QGroupBox(QStringLiteral("Days"), FDetails);
    auto* daysLayout = new QVBoxLayout(daysBox);
    cxWorkDays = new tQuarterTableView(daysBox);
    cxWorkDays->setObjectName(QStringLiteral("cxWorkDays"));
    cxWorkDays->SetDecimalEntry(true);
    cxWorkDays->setAlternatingRowColors(false);
    // The day grid never holds more than one row, so it needs no vertical scroll bar.
    cxWorkDays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header and one row, and room for the scroll bar of a long project.
    const int line = cxWorkDays->fontMetrics().height() + 12;
    // Worked height: with a font 14 pixels high, line is 26, so header and row take 52 pixels,
    // plus the horizontal scroll bar's hint, two frame widths and 4.
    cxWorkDays->setFixedHeight(2 * line + cxWorkDays->horizontalScrollBar()->sizeHint().height() +
                               2 * cxWorkDays->frameWidth() + 4);
    daysLayout->addWidget(cxWorkDays);
    details->addWidget(daysBox);

    auto* form = new QFormLayout;
    edWorkName = new tLanguageTextEdit(FDetails);
    edWorkName->setObjectName(QStringLiteral("edWorkName"));
    // Three lines of text plus 12 pixels, the same rule for both memos.
    edWorkName->setFixedHeight(edWorkName->fontMetrics().lineSpacing() * 3 + 12);
    edMile = new tLanguageTextEdit(FDetails);
    edMile->setObjectName(QStringLiteral("edMile"));
    edMile->setFixedHeight(edMile->fontMetrics().lineSpacing() * 3 + 12);
    edMile->setToolTip(QStringLiteral(
        "Milestones are used to establish achievable goals throughout the project's life cycle"));
    form->addRow(QStringLiteral("Name"), edWorkName);
    form->addRow(QStringLiteral("Milestones"), edMile);
    auto* quarters = new QHBoxLayout;
    FBeginLabel = new QLabel(QStringLiteral("Begin"), FDetails);
    seBegin = new QSpinBox(FDetails);
    seBegin->setObjectName(QStringLiteral("seBegin"));
    FEndLabel = new QLabel(QStringLiteral("End"), FDetails);
    seEnd = new QSpinBox(FDetails);
    seEnd->setObjectName(QStringLiteral("seEnd"));
    for (QSpinBox* spin : {seBegin, seEnd}) {
        // Range 1..1 until LoadDetail sets the focused substage's real maximum quarter.
        spin->setRange(1, 1);
        spin->setValue(1);
        spin->setKeyboardTracking(false); // the value counts when the typing is done
    }
    quarters->addWidget(FBeginLabel);
    quarters->addWidget(seBegin);
    quarters->addSpacing(12);
    quarters->addWidget(FEndLabel);
    quarters->addWidget(seEnd);
    quarters->addStretch();
    form->addRow(quarters);
    details->addLayout(form);
    details->addStretch();
    lowerLayout->addWidget(FDetails, 2);

    auto* chartBox = new QGroupBox(QStringLiteral("Work schedule chart"), lower);
    auto* chartLayout = new QVBoxLayout(chartBox);
    auto* chartScroll = new QScrollArea(chartBox);
    chartScroll->setObjectName(QStringLiteral("scrollGantt"));
    // Not resizable: the chart keeps its own size and the scroll area scrolls when the chart is
    // larger than the view.
    chartScroll->setWidgetResizable(false);
    chartScroll->setBackgroundRole(QPalette::Base);
    FChart = new tGanttChart(chartScroll);
    FChart->setObjectName(QStringLiteral("chartWorkSchedule"));
    chartScroll->setWidget(FChart);
    chartLayout->addWidget(chartScroll, 1);
    FExportChart = new QPushButton(QStringLiteral("Export Chart..."), chartBox);
    FExportChart->setObjectName(QStringLiteral("sbChartExport"));
    FExportChart->setToolTip(
        QStringLiteral("Save the chart as a PNG picture, an SVG drawing or a PDF page to print"));
    auto* chartButtons = new QHBoxLayout;
    chartButtons->addStretch();
    chartButtons->addWidget(FExportChart);
    chartLayout->addLayout(chartButtons);
    // Panel and chart share the lower row in a 2 to 3 ratio.
    lowerLayout->addWidget(chartBox, 3);

    splitter->addWidget(lower);
    // Grid and lower row take equal shares of spare height.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // Each memo loads its text from the focused row and stores it back only while editing is
    // enabled; with editing off the store callback returns false without touching the project.
    edWorkName->Bind(
        [this] {
            const auto d = LoadStageDetail(Project(), Context(), FocusedRow());
            return d ? d->Name : std::string();
        },
        [this](std::string_view text) {
            return Context().EditingEnabled && SetStageName(Project(), FocusedRow(), text);
        });
    edMile->Bind(
        [this] {
            const auto d = LoadStageDetail(Project(), Context(), FocusedRow());
            return d ? d->Milestones : std::string();
        },
        [this](std::string_view text) {
            return Context().EditingEnabled && SetStageMilestones(Project(), FocusedRow(), text);
        });
    for (tLanguageTextEdit* memo : {edWorkName, edMile})
        connect(memo, &tLanguageTextEdit::Stored, this, [this] {
            // FModel is null between DropGrids and the next Refill.
            if (FModel)
                FModel->RowsChanged(FocusedRow(), FocusedRow());
            UpdateChart();
            Host().ProposalChanged();
        });
    // Both spins share one handler; the flag tells whether the substage's begin or end is being
    // set.
    connect(seBegin, &QSpinBox::valueChanged, this, [this](int v) { QuarterSpinChanged(true, v); });
    connect(seEnd, &QSpinBox::valueChanged, this, [this](int v) { QuarterSpinChanged(false, v); });
    // A click loads the panel even on the row focused already (page entry leaves it disabled).
    connect(GridWorkBandedTableView1, &QAbstractItemView::pressed, this, [this] { LoadDetail(); });
    connect(sbAdd, &QPushButton::clicked, this, &tWorkSchedulePage::AddClick);
    connect(sbSubAdd, &QPushButton::clicked, this, &tWorkSchedulePage::SubAddClick);
    connect(sbStDelete, &QPushButton::clicked, this, &tWorkSchedulePage::DeleteClick);
    connect(sbStClear, &QPushButton::clicked, this, &tWorkSchedulePage::ClearClick);
    connect(FExportChart, &QPushButton::clicked, this, &tWorkSchedulePage::ExportChart);

    FDetails->setEnabled(false);
}

tWorkSchedulePage::~tWorkSchedulePage() {
    // Frees models and tables here instead of leaving the models to Qt's deletion of children,
    // which would run only after the unique_ptr members had already destroyed the tables the
    // models refer to.
    DropGrids();
}

// Order matters: the views let go of their models first, then the models, which refer to the
// tables, are deleted before the tables. Deleting a model whose parent is this page also removes
// it from the page's children, so Qt never deletes it twice.
void tWorkSchedulePage::DropGrids() {
    GridWorkBandedTableView1->SetGridModel(nullptr);
    cxWorkDays->SetGridModel(nullptr);
    delete FModel;
    delete FDaysModel;
    FModel = nullptr;
    FDaysModel = nullptr;
    FTable.reset();
    FDaysTable.reset();
}

void tWorkSchedulePage::Enter() {
    // Focuses the first row; LoadDetail inside Refill enables the panel for it, so the next line
    // disables it again.
    Refill(0);
    // Entering shows the plan; the detail panel waits for the user's click.
    FDetails->setEnabled(false);
}

// Rebuilds everything over the current proposal and focuses focusRow clamped to the rows there
// are: asking for row 5 of three rows focuses row 2, and an empty list focuses nothing.
void tWorkSchedulePage::Refill(int focusRow) {
    DropGrids();
    bool changed = false;
    {
        // The tFilling guard holds for the whole rebuild and ends before the panel, commands and
        // chart are refreshed below.
        tFilling filling(Context());
        FTable = std::make_unique<tWorkScheduleTable>(Project(), Context());
        // FillWorkSchedule may change the stage list; its result decides whether the host is told
        // of a change at the end.
        changed = FTable->Refill();
        FDaysTable = std::make_unique<tWorkDaysTable>(Project(), Context());
        FModel = new tGridTableModel(*FTable, this);
        FDaysModel = new tGridTableModel(*FDaysTable, this);
        GridWorkBandedTableView1->SetProjectQuarters(Context().ProjectQuarters);
        GridWorkBandedTableView1->SetGridModel(FModel);
        cxWorkDays->SetProjectQuarters(Context().ProjectQuarters);
        cxWorkDays->SetGridModel(FDaysModel);
        auto* header = GridWorkBandedTableView1->horizontalHeader();
        // Interactive first, so the fixed widths below hold; only the milestones column then
        // stretches to fill the rest.
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setMinimumSectionSize(24);
        header->resizeSection(tWorkScheduleTable::ColNumber, 44);
        header->resizeSection(tWorkScheduleTable::ColName, 230);
        header->resizeSection(tWorkScheduleTable::ColInst, 80);
        header->resizeSection(tWorkScheduleTable::ColBegin, 40);
        header->resizeSection(tWorkScheduleTable::ColEnd, 40);
        // Every possible quarter column gets a width, including those beyond the project's
        // quarters.
        for (int q = 0; q < kMaxQuarters; ++q)
            header->resizeSection(tWorkScheduleTable::ColQ1 + q, kQuarterColumnWidth);
        header->resizeSection(tWorkScheduleTable::ColTotal, 64);
        header->setSectionResizeMode(tWorkScheduleTable::ColMilestones, QHeaderView::Stretch);
        auto* daysHeader = cxWorkDays->horizontalHeader();
        for (int q = 0; q < kMaxQuarters; ++q)
            daysHeader->resizeSection(q, kQuarterColumnWidth);
        connect(FModel, &tGridTableModel::ProposalEdited, this, &tWorkSchedulePage::GridEdited);
        connect(FModel, &tGridTableModel::Message, this, &tWorkSchedulePage::ShowMessage);
        connect(FDaysModel, &tGridTableModel::ProposalEdited, this, &tWorkSchedulePage::DaysEdited);
        connect(FDaysModel, &tGridTableModel::Message, this, &tWorkSchedulePage::ShowMessage);
        // Connected before the focus is set, so setCurrentIndex already loads the panel; the
        // LoadDetail call below still covers an empty list, where no index is set.
        connect(GridWorkBandedTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { LoadDetail(); });
        if (FTable->RowCount() > 0)
            GridWorkBandedTableView1->setCurrentIndex(
                FModel->index(std::clamp(focusRow, 0, FTable->RowCount() - 1), tWorkScheduleTable::ColName));
    }
    LoadDetail();
    UpdateCommands();
    UpdateChart();
    // Reported after the rebuild, so the host hears of the change only once the page shows the
    // refilled list.
    if (changed)
        Host().ProposalChanged();
}

// Gives -1 without a table or when the current index lies outside the rows; an invalid index, as
// with no selection, has row -1.
int tWorkSchedulePage::FocusedRow() const {
    if (!FTable)
        return -1;
    const int row = GridWorkBandedTableView1->currentIndex().row();
    return row >= 0 && row < FTable->RowCount() ? row : -1;
}

// Shows the focused row in the panel: disabled with no row, name and milestones for any row, and
// the quarter spins and day grid only for a substage.
void tWorkSchedulePage::LoadDetail() {
    tFilling filling(Context());
    const int row = FocusedRow();
    const auto d = LoadStageDetail(Project(), Context(), row);
    FDetails->setEnabled(d.has_value());
    edWorkName->Show();
    edMile->Show();
    const bool substage = d && d->IsSubstage;
    for (QWidget* w : {static_cast<QWidget*>(FBeginLabel), static_cast<QWidget*>(FEndLabel),
                       static_cast<QWidget*>(seBegin), static_cast<QWidget*>(seEnd)})
        w->setVisible(substage);
    cxWorkDays->parentWidget()->setVisible(substage);
    if (d) {
        // The range is widened before the values are set: with the initial range 1..1, setting a
        // begin of 5 first would be clamped to 1.
        for (QSpinBox* spin : {seBegin, seEnd})
            spin->setRange(1, d->MaxQuarter);
        seBegin->setValue(d->Begin);
        seEnd->setValue(d->End);
    }
    if (FDaysTable && FDaysModel) {
        // A stage or no row gives the day grid focus -1, which leaves it with no row; the model is
        // reset so the view rereads its rows.
        FDaysTable->SetFocusedRow(substage ? row : -1);
        FDaysModel->Reset();
    }
}

// Refreshes the rows StageBlockRows gives for the edited row, the stage and its substages, then
// the day grid's single row and the chart.
void tWorkSchedulePage::RefreshAfterEdit(int row) {
    if (FModel && row >= 0) {
        const auto [first, last] = StageBlockRows(Project(), row);
        FModel->RowsChanged(first, last);
    }
    if (FDaysModel)
        FDaysModel->RowsChanged(0, 0);
    UpdateChart();
}

void tWorkSchedulePage::GridEdited() {
    // A typed cell may be Beg, End or Inst.: the panel and the chart follow.
    LoadDetail();
    UpdateChart();
    Host().ProposalChanged();
}

// The day grid's edit reports no rows of the main grid, so the focused substage's block is
// refreshed here.
void tWorkSchedulePage::DaysEdited() {
    RefreshAfterEdit(FocusedRow());
    Host().ProposalChanged();
}

// Applies a spin's new begin or end quarter to the focused substage; the result carries an
// optional message, whether it was accepted, and whether the project changed.
void tWorkSchedulePage::QuarterSpinChanged(bool begin, int value) {
    if (!Context().EditingEnabled)
        return;
    const int row = FocusedRow();
    const rCellEdit edit = begin ? SetSubstageBegin(Project(), Context(), row, value)
                                 : SetSubstageEnd(Project(), Context(), row, value);
    {
        // The other spin edit follows a begin above the end (or an end below the begin).
        tFilling filling(Context());
        if (const auto d = LoadStageDetail(Project(), Context(), row)) {
            seBegin->setValue(d->Begin);
            seEnd->setValue(d->End);
        }
    }
    if (!edit.Message.empty())
        ShowMessage(FromUtf8(edit.Message), edit.Accepted);
    if (edit.Changed) {
        RefreshAfterEdit(row);
        Host().ProposalChanged();
    }
}

// Shared by both models' Message signals and the quarter spins: an accepted edit's message shows
// as information, a refused one as an error.
void tWorkSchedulePage::ShowMessage(const QString& text, bool accepted) {
    if (accepted)
        Host().Dialogs().Information(this, text);
    else
        Host().Dialogs().Error(this, text);
}

// Add Stage is never disabled; only the other three follow StageCommandsEnabled.
void tWorkSchedulePage::UpdateCommands() {
    const bool any = StageCommandsEnabled(Project());
    sbSubAdd->setEnabled(any);
    sbStDelete->setEnabled(any);
    sbStClear->setEnabled(any);
}

// The chart is rebuilt whole from the project on each call; export needs at least one stage.
void tWorkSchedulePage::UpdateChart() {
    FChart->SetChart(WorkScheduleGantt(Project(), Context()));
    FExportChart->setEnabled(!Project().FStages.empty());
}

void tWorkSchedulePage::AddClick() {
    if (!Context().EditingEnabled)
        return;
    const int row = AddStage(Project(), Context());
    // Refill focuses the row AddStage returns for the new stage.
    Refill(row);
    Host().ProposalChanged();
}

void tWorkSchedulePage::SubAddClick() {
    if (!Context().EditingEnabled)
        return;
    const int row = AddSubStage(Project(), Context(), FocusedRow());
    // A negative row means no substage was added, so neither the grid nor the host is touched.
    if (row < 0)
        return;
    Refill(row);
    Host().ProposalChanged();
}

void tWorkSchedulePage::DeleteClick() {
    if (!Context().EditingEnabled)
        return;
    const int row = FocusedRow();
    if (row < 0)
        return;
    // Any answer but Yes cancels the removal.
    if (Host().Dialogs().Question(this, FromUtf8(kRemoveStageQuestion), false) != tDialogs::Answer::Yes)
        return;
    const bool changed = RemoveStageRow(Project(), Context(), row);
    // Focus moves to the row above: removing row 3 focuses row 2, removing row 0 stays on row 0,
    // and Refill clamps again if the list got shorter. The grid is refilled even when nothing
    // changed.
    Refill(std::max(0, row - 1));
    if (changed)
        Host().ProposalChanged();
}

void tWorkSchedulePage::ClearClick() {
    if (!Context().EditingEnabled)
        return;
    const auto question = ClearStagesQuestion(Project());
    // When ClearStagesQuestion gives no text, the click does nothing.
    if (!question || Host().Dialogs().Question(this, FromUtf8(*question), false) != tDialogs::Answer::Yes)
        return;
    const bool changed = ClearStages(Project(), Context());
    Refill(0);
    if (changed)
        Host().ProposalChanged();
}

void tWorkSchedulePage::ExportChart() {
    const QString name = Host().Dialogs().SaveFileName(
        this, QStringLiteral("Export Work Schedule Chart"),
        QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg);;PDF for printing (*.pdf)"),
        QDir::home().filePath(QStringLiteral("work-schedule.png")));
    if (name.isEmpty())
        return;
    // The name's ending chooses the format; any other name gets a picture.
    const QByteArray bytes = name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)   ? FChart->Svg()
                             : name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? FChart->Pdf()
                                                                                         : FChart->Png();
    try {
        // The name goes through QFile::encodeName, the local file-name encoding, before it becomes
        // a path; a WriteError is shown with its text as the error's detail.
        WriteFileDurably(std::filesystem::path(QFile::encodeName(name).toStdString()),
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const WriteError& e) {
        Host().Dialogs().Error(this, QStringLiteral("The chart could not be saved."), FromUtf8(e.what()));
    }
}

// Hands the host a new page, owned by parent as a Qt child when one is given.
tPage* MakeWorkSchedulePage(tPageHost& host, QWidget* parent) {
    return new tWorkSchedulePage(host, parent);
}

} // namespace zova
