/*
 * A Qt page with three columns: banks with their scientists, scientists without a bank grouped by
 * organisation, and the details or assignment box. Refill rebuilds both grids from the project
 * after every structural change. It drops the old models, builds tBankGridTables, wraps them in
 * tGridTableModel and connects the selection signals again. Focusing a row decides which
 * right-hand box shows. Edits pass through the functions in banks.h and call
 * Host().ProposalChanged only when they report a change. The edit handlers return early unless
 * Context().EditingEnabled holds.
 */
#include "pages/banks_page.h"

#include "model/helpers.h"
#include "pages/page_dialogs.h"
#include "widgets/country_combo_box.h"
#include "widgets/grid_table_model.h"
#include "widgets/quarter_table_view.h"
#include "widgets/text.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zova {

namespace {

// A vertical grid: one column of captions (and, for the unassigned scientists, one of choices).
void ShapeVerticalGrid(tQuarterTableView* view) {
    // With the header hidden, the stretched last section makes the caption column fill the view.
    view->horizontalHeader()->setVisible(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setShowGrid(false);
    view->setWordWrap(false);
}

} // namespace

tBanksPage::tBanksPage(tPageHost& host, QWidget* parent) : tGridPage(host, parent) {
    auto* layout = new QHBoxLayout(this);

    auto* banksColumn = new QVBoxLayout;
    auto* banksBox = new QGroupBox(QStringLiteral("Banks"), this);
    auto* banksLayout = new QVBoxLayout(banksBox);
    cxGridBank = new tQuarterTableView(banksBox);
    cxGridBank->setObjectName(QStringLiteral("cxGridBank"));
    ShapeVerticalGrid(cxGridBank);
    banksLayout->addWidget(cxGridBank, 1);
    auto* buttons = new QHBoxLayout;
    cbBAdd = new QPushButton(QStringLiteral("Add"), banksBox);
    cbBAdd->setObjectName(QStringLiteral("cbBAdd"));
    cbBDelete = new QPushButton(FromUtf8(kDeleteBankCaption), banksBox);
    cbBDelete->setObjectName(QStringLiteral("cbBDelete"));
    // Sized for the longer "Delete Scientist" caption, because BankGridClicked swaps the text with
    // the focused row. The fixed width keeps the button from resizing at each swap.
    cbBDelete->setMinimumWidth(cbBDelete->fontMetrics().horizontalAdvance(FromUtf8(kDeleteScientistCaption)) +
                               24);
    cbBClear = new QPushButton(QStringLiteral("Clear"), banksBox);
    cbBClear->setObjectName(QStringLiteral("cbBClear"));
    for (QPushButton* b : {cbBAdd, cbBDelete, cbBClear})
        buttons->addWidget(b);
    buttons->addStretch();
    banksLayout->addLayout(buttons);
    banksColumn->addWidget(banksBox, 1);
    layout->addLayout(banksColumn, 2);

    auto* personColumn = new QVBoxLayout;
    auto* personBox = new QGroupBox(QStringLiteral("Scientists without a bank"), this);
    auto* personLayout = new QVBoxLayout(personBox);
    cxGridBankPerson = new tQuarterTableView(personBox);
    cxGridBankPerson->setObjectName(QStringLiteral("cxGridBankPerson"));
    ShapeVerticalGrid(cxGridBankPerson);
    personLayout->addWidget(cxGridBankPerson, 1);
    cxButton3 = new QPushButton(QStringLiteral("Move Selection"), personBox);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setToolTip(QStringLiteral("Move the scientists with a chosen bank under their banks"));
    auto* moveRow = new QHBoxLayout;
    moveRow->addWidget(cxButton3);
    moveRow->addStretch();
    personLayout->addLayout(moveRow);
    personColumn->addWidget(personBox, 1);
    layout->addLayout(personColumn, 2);

    auto* detailsColumn = new QVBoxLayout;
    FBankInfo = new QGroupBox(QStringLiteral("Bank's information"), this);
    FBankInfo->setObjectName(QStringLiteral("gbBankInfo"));
    auto* info = new QFormLayout(FBankInfo);
    mBankName = new QPlainTextEdit(FBankInfo);
    mBankName->setObjectName(QStringLiteral("mBankName"));
    mBankName->setTabChangesFocus(true);
    // Three text lines plus 12 pixels of frame.
    mBankName->setFixedHeight(mBankName->fontMetrics().lineSpacing() * 3 + 12);
    // Gives every edit its object name, so it can be found by name.
    const auto line = [](const char* name, QWidget* owner) {
        auto* edit = new QLineEdit(owner);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    edShName = line("edShName", FBankInfo);
    edTransit = line("edTransit", FBankInfo);
    edMFO = line("edMFO", FBankInfo);
    edZKPO = line("edZKPO", FBankInfo);
    info->addRow(QStringLiteral("Bank Name"), mBankName);
    info->addRow(QStringLiteral("Short Name"), edShName);
    info->addRow(QStringLiteral("Transit Account Number"), edTransit);
    info->addRow(QStringLiteral("MFO Bank Code"), edMFO);
    info->addRow(QStringLiteral("ZKPO Bank Code"), edZKPO);
    auto* address = new QGroupBox(QStringLiteral("Address"), FBankInfo);
    auto* addressForm = new QFormLayout(address);
    edBankPostal = line("edBankPostal", address);
    edBankRegion = line("edBankRegion", address);
    edBankCity = line("edBankCity", address);
    edBankStreet = line("edBankStreet", address);
    cbBankCountry = new QComboBox(address);
    cbBankCountry->setObjectName(QStringLiteral("cbBankCountry"));
    for (std::size_t i = 0; i < BankCountries.size(); ++i)
        // The countries beyond the recipient countries share the picture of "-Select One-".
        cbBankCountry->addItem(CountryFlag(i < CountryNames.size() ? static_cast<int>(i) : 0),
                               FromUtf8(BankCountries[i]));
    addressForm->addRow(QStringLiteral("Postal Code"), edBankPostal);
    addressForm->addRow(QStringLiteral("Region"), edBankRegion);
    addressForm->addRow(QStringLiteral("City"), edBankCity);
    addressForm->addRow(QStringLiteral("Street"), edBankStreet);
    addressForm->addRow(QStringLiteral("Country"), cbBankCountry);
    info->addRow(address);
    // Creates the three edits through the reference out-parameters and lays them in one row. The
    // two code fields are capped at 90 pixels and the local number takes the rest.
    const auto phoneRow = [&](const char* country, const char* city, const char* local, QLineEdit*& c,
                              QLineEdit*& ci, QLineEdit*& l) {
        c = line(country, FBankInfo);
        ci = line(city, FBankInfo);
        l = line(local, FBankInfo);
        c->setPlaceholderText(QStringLiteral("Country Code"));
        ci->setPlaceholderText(QStringLiteral("City Code"));
        l->setPlaceholderText(QStringLiteral("Local Number"));
        c->setMaximumWidth(90);
        ci->setMaximumWidth(90);
        auto* row = new QHBoxLayout;
        row->addWidget(c);
        row->addWidget(ci);
        row->addWidget(l, 1);
        return row;
    };
    info->addRow(QStringLiteral("Telephone"),
                 phoneRow("edTelCountry", "edTelCity", "edTelLocal", edTelCountry, edTelCity, edTelLocal));
    info->addRow(QStringLiteral("Fax"),
                 phoneRow("edFaxCountry", "edFaxCity", "edFaxLocal", edFaxCountry, edFaxCity, edFaxLocal));
    detailsColumn->addWidget(FBankInfo);

    FAssignment = new QGroupBox(QStringLiteral("Assign a bank"), this);
    FAssignment->setObjectName(QStringLiteral("gbBankAssignment"));
    auto* assign = new QFormLayout(FAssignment);
    FAssignedName = new QLabel(FAssignment);
    FAssignedName->setObjectName(QStringLiteral("lbBankPerson"));
    QFont bold = FAssignedName->font();
    bold.setBold(true);
    FAssignedName->setFont(bold);
    cxBankP = new QComboBox(FAssignment);
    cxBankP->setObjectName(QStringLiteral("cxBankP"));
    assign->addRow(FAssignedName);
    assign->addRow(QStringLiteral("Bank Name"), cxBankP);
    detailsColumn->addWidget(FAssignment);
    detailsColumn->addStretch();
    layout->addLayout(detailsColumn, 3);

    // textChanged fires on programmatic setPlainText too, unlike the user-only textEdited used for
    // the line edits below.
    connect(mBankName, &QPlainTextEdit::textChanged, this,
            [this] { BankTextEdited(BankText::Name, mBankName->toPlainText()); });
    // The array size must equal the number of pairs listed.
    const std::array<std::pair<QLineEdit*, BankText>, 14> texts{{{edShName, BankText::ShortName},
                                                                 {edTransit, BankText::TransitAccount},
                                                                 {edMFO, BankText::MFOCode},
                                                                 {edZKPO, BankText::ZKPOCode},
                                                                 {edBankPostal, BankText::ZipCode},
                                                                 {edBankRegion, BankText::Province},
                                                                 {edBankCity, BankText::City},
                                                                 {edBankStreet, BankText::Street},
                                                                 {edTelCountry, BankText::PhoneCountry},
                                                                 {edTelCity, BankText::PhoneCity},
                                                                 {edTelLocal, BankText::PhoneNumber},
                                                                 {edFaxCountry, BankText::FaxCountry},
                                                                 {edFaxCity, BankText::FaxCity},
                                                                 {edFaxLocal, BankText::FaxNumber}}};
    for (const auto& [edit, field] : texts)
        connect(edit, &QLineEdit::textEdited, this,
                [this, field = field](const QString& t) { BankTextEdited(field, t); });
    // activated is emitted only on user choice, so BankGridClicked's setCurrentIndex does not call
    // CountryChosen.
    connect(cbBankCountry, &QComboBox::activated, this, &tBanksPage::CountryChosen);
    connect(cxBankP, &QComboBox::activated, this, &tBanksPage::AssignmentChosen);
    // pressed fires even when the current row does not change. That lets a click on the already
    // focused row swap the right-hand box back after the other grid was used. Row changes made by
    // keyboard arrive through the currentRowChanged connections made in Refill.
    connect(cxGridBank, &QAbstractItemView::pressed, this, [this] { BankGridClicked(); });
    connect(cxGridBankPerson, &QAbstractItemView::pressed, this, [this] { UnassignedGridClicked(); });
    connect(cxButton3, &QPushButton::clicked, this, &tBanksPage::MoveSelectionClick);
    connect(cbBAdd, &QPushButton::clicked, this, &tBanksPage::AddClick);
    connect(cbBDelete, &QPushButton::clicked, this, &tBanksPage::DeleteClick);
    connect(cbBClear, &QPushButton::clicked, this, &tBanksPage::ClearClick);

    // Both boxes and Delete stay off until a row is focused.
    FBankInfo->setVisible(false);
    FAssignment->setVisible(false);
    cbBDelete->setEnabled(false);
}

tBanksPage::~tBanksPage() {
    DropGrids();
}

// The views let go of the models before the models are deleted. The models were built over
// FTables' tables, so FTables is released last.
void tBanksPage::DropGrids() {
    cxGridBank->SetGridModel(nullptr);
    cxGridBankPerson->SetGridModel(nullptr);
    delete FBanksModel;
    delete FUnassignedModel;
    FBanksModel = nullptr;
    FUnassignedModel = nullptr;
    FTables.reset();
}

// Focusing row 0 shows the first bank's details, or hides them when there are no banks.
void tBanksPage::Enter() {
    Refill();
    FocusBankRow(0);
}

// The selection connections are made again on every refill, against the selection models the views
// hold once the new models are set.
void tBanksPage::Refill() {
    tFilling filling(Context());
    DropGrids();
    FTables = std::make_unique<tBankGridTables>(Project());
    FBanksModel = new tGridTableModel(FTables->Banks(), this);
    FUnassignedModel = new tGridTableModel(FTables->Unassigned(), this);
    cxGridBank->SetGridModel(FBanksModel);
    cxGridBankPerson->SetGridModel(FUnassignedModel);
    // Leaves the caption column 200 pixels wide; the stretched choice column takes the rest.
    cxGridBankPerson->horizontalHeader()->resizeSection(tUnassignedScientistsTable::ColCaption, 200);
    // An organisation's name spans both columns; only its scientists have a bank to choose.
    cxGridBankPerson->clearSpans();
    for (int r = 0; r < FTables->Unassigned().RowCount(); ++r)
        if (FTables->Unassigned().IsGroupRow(r))
            cxGridBankPerson->setSpan(r, 0, 1, tUnassignedScientistsTable::ColCount);
    // Edits made inside the unassigned grid's model are reported as proposal changes.
    connect(FUnassignedModel, &tGridTableModel::ProposalEdited, this, [this] { Host().ProposalChanged(); });
    connect(cxGridBank->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { BankGridClicked(); });
    connect(cxGridBankPerson->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UnassignedGridClicked(); });
    FillBankChoices();
}

void tBanksPage::FillBankChoices() {
    tFilling filling(Context());
    cxBankP->clear();
    for (const std::string& choice : BankChoices(Project()))
        cxBankP->addItem(FromUtf8(choice));
    // Item 0 is the placeholder, so nothing is assigned until the user picks a bank.
    cxBankP->setCurrentIndex(0);
}

// A negative row, such as a RowOfBank result for no bank, becomes 0. A row beyond the grid leaves
// the focus where it is. BankGridClicked is called in every case, because setting the same current
// index emits no currentRowChanged.
void tBanksPage::FocusBankRow(int row) {
    row = std::max(row, 0);
    if (FTables && row >= 0 && row < FTables->Banks().RowCount())
        cxGridBank->setCurrentIndex(FBanksModel->index(row, 0));
    BankGridClicked();
}

int tBanksPage::CurrentBank() const {
    return FTables ? FTables->Banks().BankAt(cxGridBank->currentIndex().row()) : -1;
}

void tBanksPage::BankGridClicked() {
    tFilling filling(Context());
    FAssignment->setVisible(false);
    // With no banks the grid still exists, but there is nothing to show or delete.
    if (!FTables || Project().FBanks.empty()) {
        cbBDelete->setEnabled(false);
        FBankInfo->setVisible(false);
        return;
    }
    const int row = cxGridBank->currentIndex().row();
    const int bank = FTables->Banks().BankAt(row);
    cbBDelete->setText(FromUtf8(FTables->Banks().DeleteCaption(row)));
    // Details load only on a bank's category row; a scientist row leaves d empty and hides the
    // box.
    const auto d =
        FTables->Banks().ScientistIdAt(row) == -1 ? LoadBankDetails(Project(), bank) : std::nullopt;
    FBankInfo->setVisible(d.has_value());
    if (d) {
        // setPlainText would emit textChanged and reset the cursor, so the text is replaced only
        // when it differs.
        if (mBankName->toPlainText() != FromUtf8(d->Name))
            mBankName->setPlainText(FromUtf8(d->Name));
        edShName->setText(FromUtf8(d->ShortName));
        edTransit->setText(FromUtf8(d->TransitAccount));
        edMFO->setText(FromUtf8(d->MFOCode));
        edZKPO->setText(FromUtf8(d->ZKPOCode));
        edBankPostal->setText(FromUtf8(d->ZipCode));
        edBankRegion->setText(FromUtf8(d->Province));
        edBankCity->setText(FromUtf8(d->City));
        edBankStreet->setText(FromUtf8(d->Street));
        // A country of -1 shows item 0.
        cbBankCountry->setCurrentIndex(d->Country < 0 ? 0 : d->Country);
        edTelCountry->setText(FromUtf8(d->Phone.FCountryCode));
        edTelCity->setText(FromUtf8(d->Phone.FCityCode));
        edTelLocal->setText(FromUtf8(d->Phone.FNumber));
        edFaxCountry->setText(FromUtf8(d->Fax.FCountryCode));
        edFaxCity->setText(FromUtf8(d->Fax.FCityCode));
        edFaxLocal->setText(FromUtf8(d->Fax.FNumber));
    }
    // Delete works on either row kind: a bank row deletes the bank, a scientist row unassigns the
    // scientist.
    cbBDelete->setEnabled(row >= 0);
}

void tBanksPage::UnassignedGridClicked() {
    tFilling filling(Context());
    FBankInfo->setVisible(false);
    cbBDelete->setEnabled(false);
    const int row = cxGridBankPerson->currentIndex().row();
    const int id = FTables ? FTables->Unassigned().ScientistIdAt(row) : -1;
    // Organisation rows give -1 and hide the box. A scientist row shows its caption and resets the
    // drop-down to the placeholder.
    FAssignment->setVisible(id != -1);
    if (id != -1) {
        FAssignedName->setText(
            FromUtf8(FTables->Unassigned().Text(row, tUnassignedScientistsTable::ColCaption)));
        cxBankP->setCurrentIndex(0);
    }
}

void tBanksPage::BankTextEdited(BankText field, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    // With no focused bank, CurrentBank gives -1 and SetBankText refuses it.
    const int bank = CurrentBank();
    if (!SetBankText(Project(), bank, field, text.toStdString()))
        return;
    // The bank's category row shows its name, so only that row is repainted.
    if (field == BankText::Name && FBanksModel) {
        const int row = FTables->Banks().RowOfBank(bank);
        FBanksModel->RowsChanged(row, row);
    }
    Host().ProposalChanged();
}

void tBanksPage::CountryChosen(int index) {
    if (!Context().EditingEnabled)
        return;
    const rBankCountryEdit edit = SetBankCountry(Project(), CurrentBank(), index);
    {
        tFilling filling(Context());
        // Written even when SetBankCountry refuses, so the fields show the stored codes again.
        edTelCountry->setText(FromUtf8(edit.PhoneCountryCode));
        edFaxCountry->setText(FromUtf8(edit.FaxCountryCode));
    }
    if (edit.Changed)
        Host().ProposalChanged();
}

void tBanksPage::AssignmentChosen(int item) {
    if (!Context().EditingEnabled || !FTables)
        return;
    const int id = FTables->Unassigned().ScientistIdAt(cxGridBankPerson->currentIndex().row());
    if (!AssignBank(Project(), id, item))
        return;
    // The scientist moves from one grid to the other, so both are rebuilt and focus returns to the
    // first bank.
    Refill();
    FocusBankRow(0);
    Host().ProposalChanged();
}

// Rebuilds the grids without changing the project, so nothing is reported. Focus goes back to the
// bank that was current, looked up by position again in the new grid.
void tBanksPage::MoveSelectionClick() {
    if (!Context().EditingEnabled)
        return;
    const int bank = CurrentBank();
    Refill();
    FocusBankRow(FTables->Banks().RowOfBank(bank));
}

void tBanksPage::AddClick() {
    if (!Context().EditingEnabled)
        return;
    // The new bank's category row is focused, so its details open for editing.
    const int bank = AddBank(Project());
    Refill();
    FocusBankRow(FTables->Banks().RowOfBank(bank));
    Host().ProposalChanged();
}

void tBanksPage::DeleteClick() {
    if (!Context().EditingEnabled || !FTables)
        return;
    const int row = cxGridBank->currentIndex().row();
    const int bank = FTables->Banks().BankAt(row);
    const int scientist = FTables->Banks().ScientistIdAt(row);
    if (bank < 0)
        return;
    if (Host().Dialogs().Question(this, FromUtf8(kDeleteBankQuestion), false) != tDialogs::Answer::Yes)
        return;
    // A scientist row unassigns just that scientist. A bank row deletes the bank and unassigns
    // every scientist it had.
    const bool changed =
        scientist != -1 ? UnassignScientist(Project(), scientist) : DeleteBank(Project(), bank);
    Refill();
    FocusBankRow(0);
    if (changed)
        Host().ProposalChanged();
}

void tBanksPage::ClearClick() {
    if (!Context().EditingEnabled)
        return;
    if (Host().Dialogs().Question(this, FromUtf8(kClearBanksQuestion), false) != tDialogs::Answer::Yes)
        return;
    const bool changed = ClearBanks(Project());
    Refill();
    FocusBankRow(0);
    if (changed)
        Host().ProposalChanged();
}

// Factory that returns the page as a tPage.
tPage* MakeBanksPage(tPageHost& host, QWidget* parent) {
    return new tBanksPage(host, parent);
}

} // namespace zova
