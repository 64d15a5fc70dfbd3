/*
 * A Qt page for a proposal's scientists: a person grid that groups scientists under their
 * organisations, and below it a detail panel for the current scientist with a days/costs grid,
 * name, rate, code and birth-date edits, and a personal-data group. Every user edit goes to one of
 * the model functions (SetScientistText, SetDailyRate, EditBirthDate, ChooseWeaponCode and so on).
 * The page then redraws the affected grid row and calls Host().ProposalChanged() if something was
 * stored. Refill rebuilds FTable, FCosts and their two tGridTableModels, and LoadDetail copies the
 * current scientist into the panel. Writes the page makes itself run inside a tFilling scope, and
 * each handler returns early unless Context().EditingEnabled holds.
 */
#include "pages/scientists_page.h"

#include "documents/letters/letters.h"
#include "model/scientist_codes.h"
#include "pages/birth_date.h"
#include "pages/link_managers.h"
#include "pages/number_display.h"
#include "pages/page_dialogs.h"
#include "pages/scientists.h"
#include "widgets/grid_table_model.h"
#include "widgets/quarter_table_view.h"
#include "widgets/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <vector>

namespace zova {

namespace {

// Pixel width of each quarter column in the person grid; the days/costs grid gives each of its
// quarter columns 8 pixels more.
constexpr int kQuarterColumnWidth = 60;

// A line edit that accepts up to `length` digits. Its fixed width fits length + 2 zeros plus 12
// pixels; for example, the day edit (length 2) is as wide as "0000" plus 12.
QLineEdit* DigitsEdit(const char* name, const QString& placeholder, int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(length + 2, QLatin1Char('0'))) + 12);
    return edit;
}

// The daily rate as its edit shows it: the amount without thousands separators.
QString RateText(double rate) {
    // The commas are removed because edDailyrate's validator accepts only digits and one dot, so a
    // grouped amount would be rejected text in the edit.
    QString text = FromUtf8(FormatGrouped(rate, 2));
    text.remove(QLatin1Char(','));
    return text;
}

} // namespace

// Builds the widget tree and connects the signals, but loads no data: Enter fills the grids, and
// Panel15 stays disabled until LoadDetail finds a scientist.
tScientistsPage::tScientistsPage(tPageHost& host, QWidget* parent) : tGridPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    sbPAdd = new QPushButton(QStringLiteral("Add"), this);
    sbPAdd->setObjectName(QStringLiteral("sbPAdd"));
    sbPDelete = new QPushButton(QStringLiteral("Delete"), this);
    sbPDelete->setObjectName(QStringLiteral("sbPDelete"));
    sbPclear = new QPushButton(QStringLiteral("Clear"), this);
    sbPclear->setObjectName(QStringLiteral("sbPclear"));
    cxButton1 = new QPushButton(QStringLiteral("Scientist Questionnaire"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Scientist Questionnaire"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setVisible(false);
    // Both questionnaire buttons run the same export; the second one starts hidden.
    for (QPushButton* b : {cxButton1, cxButton2})
        connect(b, &QPushButton::clicked, this, &tScientistsPage::cxButton1Click);
    for (QPushButton* b : {sbPAdd, sbPDelete, sbPclear})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* gridPerson = new QWidget(splitter);
    gridPerson->setObjectName(QStringLiteral("GridPerson"));
    auto* gridLayout = new QVBoxLayout(gridPerson);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    cxGridPersonTableView1 = new tQuarterTableView(gridPerson);
    cxGridPersonTableView1->setObjectName(QStringLiteral("cxGridPersonTableView1"));
    cxGridPersonTableView1->SetDecimalEntry(true);
    cxGridPersonTableView1->setWordWrap(false);
    gridLayout->addWidget(cxGridPersonTableView1);
    splitter->addWidget(gridPerson);

    auto* scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Panel15 = new QWidget(scroll);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    auto* panel = new QVBoxLayout(Panel15);
    panel->setContentsMargins(0, 0, 0, 0);

    auto* costsBox = new QGroupBox(QStringLiteral("Days/Costs (first row days, second row costs)"), Panel15);
    costsBox->setObjectName(QStringLiteral("cxGridCosts"));
    auto* costsLayout = new QVBoxLayout(costsBox);
    cxGridCostsView = new tQuarterTableView(costsBox);
    cxGridCostsView->setObjectName(QStringLiteral("cxGridCostsView"));
    cxGridCostsView->SetDecimalEntry(true);
    cxGridCostsView->setAlternatingRowColors(false);
    cxGridCostsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header and the two rows, and room for the scroll bar of a long project.
    const int line = cxGridCostsView->fontMetrics().height() + 12;
    // For example, a font height of 14 gives line = 26, so the view is 78 pixels plus the scroll
    // bar's height, both frames and 4 pixels.
    cxGridCostsView->setFixedHeight(3 * line + cxGridCostsView->horizontalScrollBar()->sizeHint().height() +
                                    2 * cxGridCostsView->frameWidth() + 4);
    costsLayout->addWidget(cxGridCostsView);
    panel->addWidget(costsBox);

    auto* row = new QHBoxLayout;
    dxfGroupBox9 = new QGroupBox(Panel15);
    dxfGroupBox9->setObjectName(QStringLiteral("dxfGroupBox9"));
    auto* grid = new QGridLayout(dxfGroupBox9);
    edPersonF = new QLineEdit(dxfGroupBox9);
    edPersonF->setObjectName(QStringLiteral("edPersonF"));
    edPersonF->setPlaceholderText(QStringLiteral("First Name"));
    edPersonM = new QLineEdit(dxfGroupBox9);
    edPersonM->setObjectName(QStringLiteral("edPersonM"));
    edPersonM->setPlaceholderText(QStringLiteral("Middle Name"));
    edPersonL = new QLineEdit(dxfGroupBox9);
    edPersonL->setObjectName(QStringLiteral("edPersonL"));
    edPersonL->setPlaceholderText(QStringLiteral("Last Name"));
    // The Position and Degree boxes are editable with NoInsert, so typed text is stored without
    // growing the suggestion list. Index -1 makes each box start empty instead of showing its
    // first suggestion.
    auto suggestions = [this](const char* name, auto texts) {
        auto* box = new QComboBox(dxfGroupBox9);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (std::string_view s : texts)
            box->addItem(FromUtf8(s));
        box->setCurrentIndex(-1);
        return box;
    };
    cbPersonP = suggestions("cbPersonP", PositionSuggestions);
    cbPersonD = suggestions("cbPersonD", DegreeSuggestions);
    // The Gender box is not editable; its first value, "-Select One-", is what LoadDetail falls
    // back to when the stored gender is not in the list.
    cbPersonG = new QComboBox(dxfGroupBox9);
    cbPersonG->setObjectName(QStringLiteral("cbPersonG"));
    for (std::string_view s : GenderValues)
        cbPersonG->addItem(FromUtf8(s));
    edDailyrate = new QLineEdit(dxfGroupBox9);
    edDailyrate->setObjectName(QStringLiteral("edDailyrate"));
    edDailyrate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edDailyrate->setPlaceholderText(QStringLiteral("0"));
    // Accepts up to 12 integer digits and an optional dot with up to 6 decimals. The empty text is
    // accepted too, and SetDailyRate stores it as 0.
    edDailyrate->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,12}(\\.[0-9]{0,6})?")), edDailyrate));
    cbWC = new QComboBox(dxfGroupBox9);
    cbWC->setObjectName(QStringLiteral("cbWC"));
    cbWC->setToolTip(
        QStringLiteral("A specific code for the kind of Weapon the particular Scientist was involved in"));
    // The list order matters: the index chosen here is the position ChooseWeaponCode receives, and
    // LoadDetail shows WeaponPosition by index.
    for (std::string_view s : WeaponCodeTexts)
        cbWC->addItem(FromUtf8(s));
    edDay = DigitsEdit("edDay", QStringLiteral("dd"), 2, dxfGroupBox9);
    edMonth = DigitsEdit("edMonth", QStringLiteral("mm"), 2, dxfGroupBox9);
    edYear = DigitsEdit("edYear", QStringLiteral("yyyy"), 4, dxfGroupBox9);
    // The date shown before any scientist is loaded; LoadDetail overwrites all three edits.
    edDay->setText(QStringLiteral("01"));
    edMonth->setText(QStringLiteral("01"));
    edYear->setText(QStringLiteral("1900"));
    auto* date = new QHBoxLayout;
    date->addWidget(edDay);
    date->addWidget(new QLabel(QStringLiteral("."), dxfGroupBox9));
    date->addWidget(edMonth);
    date->addWidget(new QLabel(QStringLiteral("."), dxfGroupBox9));
    date->addWidget(edYear);
    date->addStretch();
    clbCode = new QListWidget(dxfGroupBox9);
    clbCode->setObjectName(QStringLiteral("clbCode"));
    // Item i stands for ProjectCodeTexts[i]. ProjectCodeChecked sends these indices to
    // SetProjectCodes, and LoadDetail reads them from ProjectCodes.
    for (std::string_view s : ProjectCodeTexts) {
        auto* item = new QListWidgetItem(FromUtf8(s), clbCode);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    clbCode->setMinimumWidth(clbCode->sizeHintForColumn(0) + 40);

    auto label = [this](const char* text) {
        return new QLabel(QString::fromUtf8(text), dxfGroupBox9);
    };
    grid->addWidget(label("First Name"), 0, 0);
    grid->addWidget(edPersonF, 0, 1);
    grid->addWidget(label("Middle Name"), 1, 0);
    grid->addWidget(edPersonM, 1, 1);
    grid->addWidget(label("Last Name"), 2, 0);
    grid->addWidget(edPersonL, 2, 1);
    grid->addWidget(label("Position"), 3, 0);
    grid->addWidget(cbPersonP, 3, 1);
    grid->addWidget(label("Degree"), 4, 0);
    grid->addWidget(cbPersonD, 4, 1);
    grid->addWidget(label("Gender"), 5, 0);
    grid->addWidget(cbPersonG, 5, 1);
    grid->addWidget(label("Daily rate"), 0, 2);
    grid->addWidget(edDailyrate, 0, 3);
    grid->addWidget(label("Weapon code"), 1, 2);
    grid->addWidget(cbWC, 1, 3);
    grid->addWidget(label("Date of Birth"), 2, 2);
    grid->addLayout(date, 2, 3);
    grid->addWidget(label("Project Code"), 3, 2, Qt::AlignTop);
    // The project-code list spans rows 3 to 6 of column 3, beside the Position, Degree and Gender
    // rows.
    grid->addWidget(clbCode, 3, 3, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    row->addWidget(dxfGroupBox9, 3);

    // Refill shows this group only for proposals of kind CA or PA.
    Panel30 = new QGroupBox(QStringLiteral("Personal Data"), Panel15);
    Panel30->setObjectName(QStringLiteral("Panel30"));
    auto* personal = new QFormLayout(Panel30);
    // The captions of the default layout; ApplyLayout at the end of the constructor also sets that
    // layout's input masks.
    cxLabel73 = new QLabel(FromUtf8(kDefaultPersonalDataLayout.TaxCaption), Panel30);
    cxLabel73->setObjectName(QStringLiteral("cxLabel73"));
    cxLabel74 = new QLabel(FromUtf8(kDefaultPersonalDataLayout.PassportCaption), Panel30);
    cxLabel74->setObjectName(QStringLiteral("cxLabel74"));
    edPerosnTax = new QLineEdit(Panel30);
    edPerosnTax->setObjectName(QStringLiteral("edPerosnTax"));
    edPersonPas = new QLineEdit(Panel30);
    edPersonPas->setObjectName(QStringLiteral("edPersonPas"));
    edPersonAcc = new QLineEdit(Panel30);
    edPersonAcc->setObjectName(QStringLiteral("edPersonAcc"));
    // The long caption wraps in a label beside the box instead of widening the panel.
    const QString anotherCaption = QStringLiteral(
        "I have worked on other ZOVA Projects. Please provide project numbers and work % details.");
    cbAnother = new QCheckBox(Panel30);
    cbAnother->setObjectName(QStringLiteral("cbAnother"));
    cbAnother->setAccessibleName(anotherCaption);
    auto* anotherLabel = new QLabel(anotherCaption, Panel30);
    anotherLabel->setWordWrap(true);
    anotherLabel->setBuddy(cbAnother);
    auto* anotherRow = new QHBoxLayout;
    anotherRow->addWidget(cbAnother, 0, Qt::AlignTop);
    anotherRow->addWidget(anotherLabel, 1);
    mProjects = new QPlainTextEdit(Panel30);
    mProjects->setObjectName(QStringLiteral("mProjects"));
    mProjects->setTabChangesFocus(true);
    mProjects->setFixedHeight(mProjects->fontMetrics().lineSpacing() * 3 + 12);
    personal->addRow(cxLabel73, edPerosnTax);
    personal->addRow(cxLabel74, edPersonPas);
    personal->addRow(QStringLiteral("Bank Account (IBAN)"), edPersonAcc);
    personal->addRow(anotherRow);
    personal->addRow(mProjects);
    row->addWidget(Panel30, 2, Qt::AlignTop);
    panel->addLayout(row);
    panel->addStretch();
    scroll->setWidget(Panel15);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    ApplyLayout(kDefaultPersonalDataLayout);

    connect(edPersonF, &QLineEdit::textEdited, this,
            [this](const QString& t) { TextEdited(ScientistText::FirstName, t); });
    connect(edPersonM, &QLineEdit::textEdited, this,
            [this](const QString& t) { TextEdited(ScientistText::MiddleName, t); });
    connect(edPersonL, &QLineEdit::textEdited, this,
            [this](const QString& t) { TextEdited(ScientistText::LastName, t); });
    // Unlike textEdited, currentTextChanged also fires when LoadDetail calls setCurrentText. The
    // same holds for the memo's textChanged below. Those calls happen inside a tFilling scope.
    connect(cbPersonP, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { TextEdited(ScientistText::Position, t); });
    connect(cbPersonD, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { TextEdited(ScientistText::Degree, t); });
    connect(cbPersonG, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { TextEdited(ScientistText::Gender, t); });
    connect(edPerosnTax, &QLineEdit::textEdited, this,
            [this](const QString& t) { TextEdited(ScientistText::TaxID, t); });
    connect(edPersonAcc, &QLineEdit::textEdited, this,
            [this](const QString& t) { TextEdited(ScientistText::BankAccount, t); });
    connect(edPersonPas, &QLineEdit::textEdited, this,
            [this](const QString& t) { TextEdited(ScientistText::Passport, t); });
    connect(mProjects, &QPlainTextEdit::textChanged, this,
            [this] { TextEdited(ScientistText::OtherProjectsText, mProjects->toPlainText()); });
    // clicked fires only for the user, not for LoadDetail's setChecked.
    connect(cbAnother, &QCheckBox::clicked, this, &tScientistsPage::OtherProjectsClicked);
    // The rate is stored when editing finishes (Enter or focus loss), not on every keystroke.
    connect(edDailyrate, &QLineEdit::editingFinished, this, &tScientistsPage::DailyRateEdited);
    connect(edDay, &QLineEdit::textEdited, this, [this] { BirthDateEdited(BirthDatePart::Day); });
    connect(edMonth, &QLineEdit::textEdited, this, [this] { BirthDateEdited(BirthDatePart::Month); });
    connect(edYear, &QLineEdit::textEdited, this, [this] { BirthDateEdited(BirthDatePart::Year); });
    // activated fires only for the user's choice, so WeaponCodeChosen's own setCurrentIndex does
    // not call it again.
    connect(cbWC, &QComboBox::activated, this, &tScientistsPage::WeaponCodeChosen);
    // itemChanged also fires for each setCheckState made in LoadDetail, which is why
    // ProjectCodeChecked checks EditingEnabled.
    connect(clbCode, &QListWidget::itemChanged, this, &tScientistsPage::ProjectCodeChecked);
    // A press reloads the panel even when the current row does not change; currentRowChanged,
    // connected in Refill, covers keyboard moves.
    connect(cxGridPersonTableView1, &QAbstractItemView::pressed, this, [this] { LoadDetail(); });
    connect(sbPAdd, &QPushButton::clicked, this, &tScientistsPage::AddClick);
    connect(sbPDelete, &QPushButton::clicked, this, &tScientistsPage::DeleteClick);
    connect(sbPclear, &QPushButton::clicked, this, &tScientistsPage::ClearClick);

    Panel15->setEnabled(false);
}

// The views must let go of the models before the models are deleted, so DropGrids runs here.
tScientistsPage::~tScientistsPage() {
    DropGrids();
}

// The order is required. Views are detached first so they never point at a deleted model. The
// models are built over *FTable and *FCosts, so they are deleted before the tables they read.
void tScientistsPage::DropGrids() {
    cxGridPersonTableView1->SetGridModel(nullptr);
    cxGridCostsView->SetGridModel(nullptr);
    delete FModel;
    delete FCostsModel;
    FModel = nullptr;
    FCostsModel = nullptr;
    FTable.reset();
    FCosts.reset();
}

void tScientistsPage::Enter() {
    // Before the person grid is rebuilt: a file read holds each manager twice.
    LinkManagers(Project(), Context().ProjectQuarters);
    // With -1 the focus goes to the first scientist row of the rebuilt grid.
    Refill(-1);
    Panel15->setEnabled(false);
}

// Rebuilds both tables and models and puts focus on the row of focusId. If that scientist has no
// row, or focusId is negative, focus goes to the first row whose ScientistIdAt is not negative, so
// organisation rows are skipped. ProposalChanged is signalled only when FTable->Refill reported a
// changed value, and only after the filling scope has closed.
void tScientistsPage::Refill(int focusId) {
    DropGrids();
    bool changed = false;
    {
        tFilling filling(Context());
        FTable = std::make_unique<tScientistsTable>(Project(), Context());
        changed = FTable->Refill();
        FCosts = std::make_unique<tScientistQuartersTable>(Project(), Context());
        FModel = new tGridTableModel(*FTable, this);
        FCostsModel = new tGridTableModel(*FCosts, this);
        cxGridPersonTableView1->SetProjectQuarters(Context().ProjectQuarters);
        cxGridPersonTableView1->SetGridModel(FModel);
        cxGridCostsView->SetProjectQuarters(Context().ProjectQuarters);
        cxGridCostsView->SetGridModel(FCostsModel);
        auto* header = cxGridPersonTableView1->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setMinimumSectionSize(24);
        using C = ScientistColumn;
        const auto width = [&](C field, int pixels) {
            if (const int c = FTable->ColumnOf(field); c >= 0)
                header->resizeSection(c, pixels);
        };
        width(C::Number, 36);
        width(C::FirstName, 95);
        width(C::LastName, 105);
        width(C::MiddleName, 105);
        width(C::BirthDate, 84);
        width(C::VCode, 150);
        width(C::DailyRate, 70);
        width(C::WeaponCode, 120);
        width(C::Percent, 40);
        width(C::TotalDays, 80);
        width(C::TotalCosts, 100);
        // Every column up to kMaxQuarters gets a width, not just ProjectQuarters, because ColumnOf
        // is asked for each of them.
        for (int q = 1; q <= kMaxQuarters; ++q)
            header->resizeSection(FTable->ColumnOf(C::Quarter, q), kQuarterColumnWidth);
        auto* costsHeader = cxGridCostsView->horizontalHeader();
        for (int q = 0; q < kMaxQuarters; ++q)
            costsHeader->resizeSection(q, kQuarterColumnWidth + 8);
        // An organisation's row carries its caption across the whole grid.
        cxGridPersonTableView1->clearSpans();
        for (int r = 0; r < FTable->RowCount(); ++r)
            if (FTable->IsGroupRow(r))
                cxGridPersonTableView1->setSpan(r, 0, 1, FTable->ColumnCount());
        connect(FModel, &tGridTableModel::ProposalEdited, this, &tScientistsPage::GridEdited);
        connect(FModel, &tGridTableModel::Message, this, &tScientistsPage::ShowMessage);
        connect(FCostsModel, &tGridTableModel::ProposalEdited, this, &tScientistsPage::CostsEdited);
        connect(FCostsModel, &tGridTableModel::Message, this, &tScientistsPage::ShowMessage);
        // The selection model is taken after SetGridModel, so this connection follows the model
        // just installed.
        connect(cxGridPersonTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { LoadDetail(); });
        int focus = focusId >= 0 ? FTable->RowOfScientist(focusId) : -1;
        for (int r = 0; focus < 0 && r < FTable->RowCount(); ++r)
            if (FTable->ScientistIdAt(r) >= 0)
                focus = r;
        if (focus >= 0)
            cxGridPersonTableView1->setCurrentIndex(
                FModel->index(focus, FTable->ColumnOf(ScientistColumn::FirstName)));
        Panel30->setVisible(Project().FKind == ProposalStages::CA || Project().FKind == ProposalStages::PA);
        sbPDelete->setEnabled(DeleteScientistEnabled(Project()));
    }
    // Runs after the filling scope closes, because LoadDetail opens its own.
    LoadDetail();
    if (changed)
        Host().ProposalChanged();
}

// The identifier reported for the current row; -1 before the first Refill has built FTable.
int tScientistsPage::CurrentScientist() const {
    if (!FTable)
        return -1;
    return FTable->ScientistIdAt(cxGridPersonTableView1->currentIndex().row());
}

// Sets the tax and passport captions and input masks. An empty mask leaves the edit without a
// validator. The old validator, which is parented to the edit, is deleted first so that repeated
// calls do not pile up validators.
void tScientistsPage::ApplyLayout(const rPersonalDataLayout& layout) {
    cxLabel73->setText(FromUtf8(layout.TaxCaption));
    cxLabel74->setText(FromUtf8(layout.PassportCaption));
    const auto mask = [](QLineEdit* edit, std::string_view pattern) {
        delete edit->validator();
        edit->setValidator(
            pattern.empty() ? nullptr
                            : new QRegularExpressionValidator(QRegularExpression(FromUtf8(pattern)), edit));
    };
    mask(edPerosnTax, layout.TaxMask);
    mask(edPersonPas, layout.PassportMask);
}

// Fills the panel from LoadScientistDetail. When there is no scientist (an organisation row, or no
// rows at all), the panel is disabled, the costs grid is pointed at -1, and every control gets the
// values of a default-constructed rScientistDetail. The personal-data controls are written only
// when PersonalData is set, so otherwise they keep their earlier contents.
void tScientistsPage::LoadDetail() {
    tFilling filling(Context());
    const int id = CurrentScientist();
    const auto d = LoadScientistDetail(Project(), id);
    Panel15->setEnabled(d.has_value());
    if (FCosts && FCostsModel) {
        FCosts->SetScientist(d ? id : -1);
        FCostsModel->Reset();
    }
    const rScientistDetail none;
    const rScientistDetail& v = d ? *d : none;
    dxfGroupBox9->setTitle(FromUtf8(v.Caption));
    edPersonF->setText(FromUtf8(v.FirstName));
    edPersonM->setText(FromUtf8(v.MiddleName));
    edPersonL->setText(FromUtf8(v.LastName));
    cbPersonP->setCurrentText(FromUtf8(v.Position));
    cbPersonD->setCurrentText(FromUtf8(v.Degree));
    // findText gives -1 for an unknown gender, and std::max turns that into index 0, "-Select
    // One-".
    cbPersonG->setCurrentIndex(std::max(0, cbPersonG->findText(FromUtf8(v.Gender))));
    edDailyrate->setText(RateText(v.DailyRate));
    cbWC->setCurrentIndex(v.WeaponPosition);
    edDay->setText(FromUtf8(v.Day));
    edMonth->setText(FromUtf8(v.Month));
    edYear->setText(FromUtf8(v.Year));
    for (int i = 0; i < clbCode->count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Items beyond the size of ProjectCodes are unchecked.
        clbCode->item(i)->setCheckState(at < v.ProjectCodes.size() && v.ProjectCodes[at] ? Qt::Checked
                                                                                         : Qt::Unchecked);
    }
    if (v.PersonalData) {
        // Another country keeps the labels and masks of the scientist shown before.
        if (v.Layout)
            ApplyLayout(*v.Layout);
        edPerosnTax->setText(FromUtf8(v.TaxID));
        edPersonPas->setText(FromUtf8(v.Passport));
        edPersonAcc->setText(FromUtf8(v.BankAccount));
        cbAnother->setChecked(v.OtherProjects);
        mProjects->setEnabled(v.OtherProjects);
        mProjects->setPlainText(FromUtf8(v.OtherProjectsText));
    }
}

// Redraws only the current scientist's row after an edit stored through the model functions; it
// does nothing when that scientist has no row.
void tScientistsPage::RefreshCurrentRow() {
    if (!FModel || !FTable)
        return;
    const int row = FTable->RowOfScientist(CurrentScientist());
    if (row >= 0)
        FModel->RowsChanged(row, row);
}

// An accepted edit with a message is shown as information, and a refused one as an error.
void tScientistsPage::ShowMessage(const QString& text, bool accepted) {
    if (accepted)
        Host().Dialogs().Information(this, text);
    else
        Host().Dialogs().Error(this, text);
}

void tScientistsPage::GridEdited() {
    // A name, rate, code or quarter typed into the grid: the panel and the per-quarter grid follow.
    LoadDetail();
    Host().ProposalChanged();
}

// Days typed into the days/costs grid also change that scientist's totals in the person grid. Both
// rows of the days/costs grid are redrawn because the cost row follows the days.
void tScientistsPage::CostsEdited() {
    RefreshCurrentRow();
    if (FCostsModel)
        FCostsModel->RowsChanged(0, 1);
    Host().ProposalChanged();
}

// The caption is "last name, blank, first name", so only those two fields reload it; for example,
// "Marie" and "Curie" give "Curie Marie". When SetScientistText reports no change, nothing is
// redrawn.
void tScientistsPage::TextEdited(ScientistText field, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    if (!SetScientistText(Project(), CurrentScientist(), field, text.toStdString()))
        return;
    if (field == ScientistText::FirstName || field == ScientistText::LastName) {
        const auto d = LoadScientistDetail(Project(), CurrentScientist());
        dxfGroupBox9->setTitle(d ? FromUtf8(d->Caption) : QString());
    }
    RefreshCurrentRow();
    Host().ProposalChanged();
}

// Any message is shown, whether the rate was accepted or refused. The edit is then reloaded from
// the stored rate, and the person row and both days/costs rows are redrawn only if something
// changed.
void tScientistsPage::DailyRateEdited() {
    if (!Context().EditingEnabled)
        return;
    const int id = CurrentScientist();
    const rCellEdit edit = SetDailyRate(Project(), Context(), id, edDailyrate->text().toStdString());
    if (!edit.Message.empty())
        ShowMessage(FromUtf8(edit.Message), edit.Accepted);
    {
        // A refused rate gives way to the stored one; an emptied edit shows the 0 it stored.
        tFilling filling(Context());
        if (const auto d = LoadScientistDetail(Project(), id))
            edDailyrate->setText(RateText(d->DailyRate));
    }
    if (edit.Changed) {
        RefreshCurrentRow();
        if (FCostsModel)
            FCostsModel->RowsChanged(0, 1);
        Host().ProposalChanged();
    }
}

// EditBirthDate returns the three parts as they should be shown. Only edits whose text differs are
// rewritten, so the edit being typed into keeps its cursor when its own text stays the same.
void tScientistsPage::BirthDateEdited(BirthDatePart part) {
    if (!Context().EditingEnabled)
        return;
    const rBirthDateEdit edit =
        EditBirthDate(Project(), CurrentScientist(), edDay->text().toStdString(),
                      edMonth->text().toStdString(), edYear->text().toStdString(), part);
    {
        tFilling filling(Context());
        for (auto [line, text] :
             {std::pair{edDay, &edit.Day}, std::pair{edMonth, &edit.Month}, std::pair{edYear, &edit.Year}})
            if (line->text() != FromUtf8(*text))
                line->setText(FromUtf8(*text));
    }
    if (edit.Changed) {
        RefreshCurrentRow();
        Host().ProposalChanged();
    }
}

// ChooseWeaponCode may move a heading to its group's first code, so the box is set to the position
// it returns.
void tScientistsPage::WeaponCodeChosen(int position) {
    if (!Context().EditingEnabled)
        return;
    const rWeaponChoice choice = ChooseWeaponCode(Project(), CurrentScientist(), position);
    {
        tFilling filling(Context());
        cbWC->setCurrentIndex(choice.Position);
    }
    if (choice.Changed) {
        RefreshCurrentRow();
        Host().ProposalChanged();
    }
}

// Rebuilds the whole checked set from every item rather than using the item that changed, so the
// positions go out ascending and each appears once.
void tScientistsPage::ProjectCodeChecked(QListWidgetItem*) {
    if (!Context().EditingEnabled)
        return;
    std::vector<int> checked;
    for (int i = 0; i < clbCode->count(); ++i)
        if (clbCode->item(i)->checkState() == Qt::Checked)
            checked.push_back(i);
    if (SetProjectCodes(Project(), CurrentScientist(), checked))
        Host().ProposalChanged();
}

// The memo is disabled and emptied to match the model, where unchecking empties the projects text.
// This happens inside the filling scope so the memo's textChanged does not store anything.
void tScientistsPage::OtherProjectsClicked(bool checked) {
    if (!Context().EditingEnabled)
        return;
    const bool changed = SetOtherProjects(Project(), CurrentScientist(), checked);
    {
        tFilling filling(Context());
        mProjects->setEnabled(checked);
        if (!checked)
            mProjects->clear();
    }
    if (changed)
        Host().ProposalChanged();
}

// The new scientist joins the organisation of the focused row (-1 before the grid exists, and
// AddScientist then uses the first organisation). Refill then puts focus on the new row.
void tScientistsPage::AddClick() {
    if (!Context().EditingEnabled)
        return;
    if (const auto refusal = AddScientistRefusal(Project())) {
        Host().Dialogs().Information(this, FromUtf8(*refusal));
        return;
    }
    const int row = cxGridPersonTableView1->currentIndex().row();
    const int id = AddScientist(Project(), Context(), FTable ? FTable->OrganizationIdAt(row) : -1);
    Refill(id);
    sbPDelete->setEnabled(true);
    Host().ProposalChanged();
}

// A manager is refused with a notice. Other scientists are deleted only if the question is
// answered Yes. After a refusal or a No, Refill keeps focus on the same scientist; after a
// deletion, focus goes to the first scientist row.
void tScientistsPage::DeleteClick() {
    if (!Context().EditingEnabled)
        return;
    const int id = CurrentScientist();
    if (id < 0)
        return;
    bool changed = false;
    if (const auto refusal = DeleteScientistRefusal(Project(), id))
        Host().Dialogs().Information(this, FromUtf8(*refusal));
    else if (Host().Dialogs().Question(this, FromUtf8(kDeleteScientistQuestion), false) ==
             tDialogs::Answer::Yes)
        changed = DeleteScientist(Project(), Context(), id);
    Refill(changed ? -1 : id);
    sbPDelete->setEnabled(DeleteScientistEnabled(Project()));
    if (changed)
        Host().ProposalChanged();
}

// Clears without asking. The wait cursor stays up through both the clear and the grid rebuild.
void tScientistsPage::ClearClick() {
    if (!Context().EditingEnabled)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool changed = ClearScientists(Project(), Context());
    Refill(-1);
    QApplication::restoreOverrideCursor();
    sbPDelete->setEnabled(false);
    if (changed)
        Host().ProposalChanged();
}

// Writes the questionnaire into the folder of the proposal's file, so an unsaved proposal is
// refused with a notice. An exception from the export is reported with its message, and the
// success notice names the folder in native form.
void tScientistsPage::cxButton1Click() {
    const QString file = Host().ProposalFileName();
    const QString name = QString::fromUtf8(kQuestionnaireFileName);
    // Without a file there is no folder to write beside.
    if (file.isEmpty()) {
        Host().Dialogs().Information(this,
                                     QStringLiteral("Save the proposal first: %1 is written in the folder "
                                                    "of the proposal's file.")
                                         .arg(name));
        return;
    }
    tDocumentOptions options;
    options.TemplatesFolder = Host().Settings().TemplatesFolder;
    try {
        // QFile::encodeName gives the file name in the local 8-bit encoding for std::filesystem.
        ExportQuestionnaire(std::filesystem::path(QFile::encodeName(file).toStdString()), options);
    } catch (const std::exception& error) {
        Host().Dialogs().Error(this, QStringLiteral("%1 could not be written.").arg(name),
                               QString::fromUtf8(error.what()));
        return;
    }
    Host().Dialogs().Information(this,
                                 QStringLiteral("You can find %1 in following folder - %2")
                                     .arg(name, QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
}

// Creates the page for the host; the parent widget takes ownership of it.
tPage* MakeScientistsPage(tPageHost& host, QWidget* parent) {
    return new tScientistsPage(host, parent);
}

} // namespace zova
