/*
 * Builds and drives the organisations page: a grid of organisations above a scrollable panel of
 * detail groups for the focused row, covering the organisation itself, its head and its manager.
 * Enter rebuilds the grid and its model from the proposal, and moving the current row reloads the
 * detail controls through LoadDetails. Every edit handler first checks Context().EditingEnabled,
 * so controls filled by the program under tFilling write nothing back. A handler that changes the
 * proposal refreshes the affected grid row and calls Host().ProposalChanged(). An application-wide
 * event filter swaps the caption of the copy button while Shift is held, and JoinClick reads that
 * caption to choose the direction.
 */
#include "pages/organizations_page.h"

#include "model/helpers.h"
#include "pages/page_dialogs.h"
#include "widgets/country_combo_box.h"
#include "widgets/grid_table_model.h"
#include "widgets/quarter_table_view.h"
#include "widgets/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace zova {

namespace {

// The object names are indexed by PersonField value, so their order must follow that enum;
// BuildPerson assigns names[i] to the control of field i.
constexpr std::array<const char*, kPersonFieldCount> kHeadNames{
    "edHeadFirst",       "edHeadMiddle",     "edHeadLast",    "cbHeadDEgree",       "cbHeadtitle",
    "edHeadPostal",      "edHeadStreet",     "edHeadcity",    "edHeadPhoneCountry", "edHeadPhoneCity",
    "edHeadPhoneNumber", "edHeadFaxCountry", "edHeadFaxCity", "edHeadFaxNumber",    "edHeadEmail"};
constexpr std::array<const char*, kPersonFieldCount> kManagerNames{
    "edManagerFirst",        "edManagerMiddle",    "edManagerLast",        "cbManagerDegree",
    "cbManagerTitle",        "edManagerPostal",    "edManagerStreet",      "edManagerCity",
    "edManagerPhoneCountry", "edManagerPhoneCity", "edManagerPhoneNumber", "edManagerFaxCountry",
    "edManagerFaxCity",      "edManagerFaxNumber", "edManagerEmail"};

// Converts a PersonField to its index in rPersonControls::Fields and in the name tables above.
std::size_t At(PersonField field) {
    return static_cast<std::size_t>(field);
}

// Sets a control's text without the user's signals reaching a handler.
void Show(QWidget* control, const std::string& text) {
    // A QComboBox still emits currentTextChanged here, so callers wrap this in tFilling to stop
    // the edit handlers from acting on it.
    const QString value = FromUtf8(text);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(value);
    else if (auto* box = qobject_cast<QComboBox*>(control))
        box->setCurrentText(value);
}

} // namespace

tOrganizationsPage::tOrganizationsPage(tPageHost& host, QWidget* parent) : tGridPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    sbOrgAdd = new QPushButton(QStringLiteral("Add"), this);
    sbOrgAdd->setObjectName(QStringLiteral("sbOrgAdd"));
    sbOrgDelete = new QPushButton(QStringLiteral("Remove"), this);
    sbOrgDelete->setObjectName(QStringLiteral("sbOrgDelete"));
    sbOrgClear = new QPushButton(QStringLiteral("Clear list"), this);
    sbOrgClear->setObjectName(QStringLiteral("sbOrgClear"));
    sbJoin = new QPushButton(FromUtf8(kCopyManagerToHead), this);
    sbJoin->setObjectName(QStringLiteral("sbJoin"));
    // The button starts with the Manager -> Head caption but is given the width of the Head ->
    // Manager caption plus 24 pixels, so the caption swap made by eventFilter does not need more
    // room.
    sbJoin->setMinimumWidth(sbJoin->fontMetrics().horizontalAdvance(FromUtf8(kCopyHeadToManager)) + 24);
    for (QPushButton* b : {sbOrgAdd, sbOrgDelete, sbOrgClear})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(sbJoin);
    layout->addLayout(buttons);

    // The splitter gives the details panel three parts of the height for every one part the grid
    // gets.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* gridPanel = new QGroupBox(QStringLiteral("Organization General Information"), splitter);
    auto* gridLayout = new QVBoxLayout(gridPanel);
    GridOrganizationsBandedTableView1 = new tQuarterTableView(gridPanel);
    GridOrganizationsBandedTableView1->setObjectName(QStringLiteral("GridOrganizationsBandedTableView1"));
    GridOrganizationsBandedTableView1->setToolTip(QStringLiteral("Click to Edit"));
    gridLayout->addWidget(GridOrganizationsBandedTableView1);
    splitter->addWidget(gridPanel);

    auto* scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    FDetails = new QWidget(scroll);
    auto* details = new QHBoxLayout(FDetails);
    details->setContentsMargins(0, 0, 0, 0);

    auto* org = new QGroupBox(QStringLiteral("Organization"), FDetails);
    auto* orgForm = new QFormLayout(org);
    edOrgName = new QPlainTextEdit(org);
    edOrgName->setObjectName(QStringLiteral("edOrgName"));
    edOrgName->setTabChangesFocus(true);
    edOrgName->setFixedHeight(edOrgName->fontMetrics().lineSpacing() * 3 + 12);
    edOrgAbbr = new QLineEdit(org);
    edOrgAbbr->setObjectName(QStringLiteral("edOrgAbbr"));
    edOrgJuri = new QPlainTextEdit(org);
    edOrgJuri->setObjectName(QStringLiteral("edOrgJuri"));
    edOrgJuri->setTabChangesFocus(true);
    edOrgJuri->setFixedHeight(edOrgJuri->fontMetrics().lineSpacing() * 4 + 12);
    edOrgJuri->setToolTip(
        QStringLiteral("The authority or government agency that the Organization is responsible "
                       "such as the Ministry of Sciences"));
    edOrgZKPO = new QLineEdit(org);
    edOrgZKPO->setObjectName(QStringLiteral("edOrgZKPO"));
    edOrgZKPO->setToolTip(QStringLiteral("Unique identifying code for Banks and Financial Institutions"));
    edOrgWeb = new QLineEdit(org);
    edOrgWeb->setObjectName(QStringLiteral("edOrgWeb"));
    orgForm->addRow(QStringLiteral("Name"), edOrgName);
    orgForm->addRow(QStringLiteral("Short Name"), edOrgAbbr);
    orgForm->addRow(QStringLiteral("Jurisdictions"), edOrgJuri);
    orgForm->addRow(QStringLiteral("ZKPO"), edOrgZKPO);
    orgForm->addRow(QStringLiteral("Web address"), edOrgWeb);
    details->addWidget(org, 1, Qt::AlignTop);
    // Multi-line fields report every change through textChanged, which also fires on setPlainText;
    // the EditingEnabled check in OrgFieldEdited is what drops the programmatic fills.
    connect(edOrgName, &QPlainTextEdit::textChanged, this,
            [this] { OrgFieldEdited(OrgField::Name, edOrgName->toPlainText()); });
    connect(edOrgJuri, &QPlainTextEdit::textChanged, this,
            [this] { OrgFieldEdited(OrgField::Jurisdictions, edOrgJuri->toPlainText()); });
    // QLineEdit::textEdited fires only on user input, not on setText.
    connect(edOrgAbbr, &QLineEdit::textEdited, this,
            [this](const QString& t) { OrgFieldEdited(OrgField::ShortName, t); });
    connect(edOrgZKPO, &QLineEdit::textEdited, this,
            [this](const QString& t) { OrgFieldEdited(OrgField::ZKPO, t); });
    connect(edOrgWeb, &QLineEdit::textEdited, this,
            [this](const QString& t) { OrgFieldEdited(OrgField::Web, t); });

    QWidget* head = BuildPerson(OrgPerson::Head, QStringLiteral("Head of Organization"));
    head->setToolTip(
        QStringLiteral("Individual with the final responsibility for the management and operation "
                       "of an Organization or Institute"));
    details->addWidget(head, 1, Qt::AlignTop);
    details->addWidget(BuildPerson(OrgPerson::Manager, QStringLiteral("Manager")), 1, Qt::AlignTop);
    scroll->setWidget(FDetails);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    connect(sbOrgAdd, &QPushButton::clicked, this, &tOrganizationsPage::AddClick);
    connect(sbOrgDelete, &QPushButton::clicked, this, &tOrganizationsPage::DeleteClick);
    connect(sbOrgClear, &QPushButton::clicked, this, &tOrganizationsPage::ClearClick);
    connect(sbJoin, &QPushButton::clicked, this, &tOrganizationsPage::JoinClick);

    // Reading order: the buttons, the grid, then the groups from left to right, each top to bottom.
    std::vector<QWidget*> order{
        sbOrgAdd,  sbOrgDelete, sbOrgClear, sbJoin,    GridOrganizationsBandedTableView1,
        edOrgName, edOrgAbbr,   edOrgJuri,  edOrgZKPO, edOrgWeb};
    // The Head group is laid out left of the Manager group, so its controls come first in the tab
    // order. The fax city "=" button sits between the fax city and fax number fields, as it does
    // in the layout.
    for (OrgPerson person : {OrgPerson::Head, OrgPerson::Manager}) {
        rPersonControls& c = Controls(person);
        for (PersonField f :
             {PersonField::FirstName, PersonField::MiddleName, PersonField::LastName, PersonField::Degree,
              PersonField::Title, PersonField::Postal, PersonField::Street, PersonField::City})
            order.push_back(c.Fields[At(f)]);
        order.push_back(c.Country);
        for (PersonField f : {PersonField::PhoneCountry, PersonField::PhoneCity, PersonField::PhoneNumber,
                              PersonField::FaxCountry, PersonField::FaxCity})
            order.push_back(c.Fields[At(f)]);
        order.push_back(c.FaxCity);
        order.push_back(c.Fields[At(PersonField::FaxNumber)]);
        order.push_back(c.Fields[At(PersonField::Email)]);
    }
    // Chains each control to the next one; the first control in the list starts the chain.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The details stay disabled until LoadDetails finds an organisation to show.
    FDetails->setEnabled(false);
    qApp->installEventFilter(this);
}

// Detaches the model from the view before the model and grid are destroyed.
tOrganizationsPage::~tOrganizationsPage() {
    DropGrids();
}

QWidget* tOrganizationsPage::BuildPerson(OrgPerson person, const QString& title) {
    const auto& names = person == OrgPerson::Head ? kHeadNames : kManagerNames;
    rPersonControls& c = Controls(person);
    auto* group = new QGroupBox(title, FDetails);
    auto* form = new QFormLayout(group);
    for (std::size_t i = 0; i < kPersonFieldCount; ++i) {
        const auto field = static_cast<PersonField>(i);
        QWidget* control = nullptr;
        // Degree and Title are editable combo boxes that offer suggestions. NoInsert keeps typed
        // text out of the list, and index -1 starts them blank.
        if (field == PersonField::Degree || field == PersonField::Title) {
            auto* box = new QComboBox(group);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            if (field == PersonField::Degree)
                for (std::string_view s : DegreeSuggestions)
                    box->addItem(FromUtf8(s));
            else
                for (std::string_view s : TitleSuggestions)
                    box->addItem(FromUtf8(s));
            box->setCurrentIndex(-1);
            // This connection is made after the items are added and the index is reset, so the
            // currentTextChanged signals raised while filling the list reach no handler.
            connect(box, &QComboBox::currentTextChanged, this,
                    [this, person, field](const QString& t) { PersonFieldEdited(person, field, t); });
            control = box;
        } else {
            auto* edit = new QLineEdit(group);
            connect(edit, &QLineEdit::textEdited, this,
                    [this, person, field](const QString& t) { PersonFieldEdited(person, field, t); });
            control = edit;
        }
        control->setObjectName(QString::fromLatin1(names[i]));
        c.Fields[i] = control;
    }
    // The country and city code fields of phone and fax are capped at 64 pixels wide.
    for (PersonField f :
         {PersonField::PhoneCountry, PersonField::PhoneCity, PersonField::FaxCountry, PersonField::FaxCity})
        c.Fields[At(f)]->setMaximumWidth(64);
    c.Country = new tCountryComboBox(group);
    c.Country->setObjectName(person == OrgPerson::Head ? QStringLiteral("cbHeadCountry")
                                                       : QStringLiteral("cbManagerCountry"));
    // currentIndexChanged also fires when LoadDetails sets the index; CountryChanged returns early
    // then, because EditingEnabled is cleared.
    connect(c.Country, &QComboBox::currentIndexChanged, this,
            [this, person](int index) { CountryChanged(person, index); });
    c.FaxCity = new QPushButton(QStringLiteral("="), group);
    c.FaxCity->setObjectName(person == OrgPerson::Head ? QStringLiteral("cxButton8")
                                                       : QStringLiteral("cxButton7"));
    c.FaxCity->setToolTip(QStringLiteral("Fax city code as the telephone's"));
    c.FaxCity->setFixedWidth(c.FaxCity->fontMetrics().horizontalAdvance(QStringLiteral("==")) + 16);
    connect(c.FaxCity, &QPushButton::clicked, this, [this, person] { CopyFaxCity(person); });

    form->addRow(QStringLiteral("First Name"), c.Fields[At(PersonField::FirstName)]);
    form->addRow(QStringLiteral("Middle Name"), c.Fields[At(PersonField::MiddleName)]);
    form->addRow(QStringLiteral("Last Name"), c.Fields[At(PersonField::LastName)]);
    form->addRow(QStringLiteral("Degree"), c.Fields[At(PersonField::Degree)]);
    form->addRow(QStringLiteral("Title"), c.Fields[At(PersonField::Title)]);
    auto* address = new QGroupBox(QStringLiteral("Address"), group);
    auto* addressForm = new QFormLayout(address);
    addressForm->addRow(QStringLiteral("Postal code"), c.Fields[At(PersonField::Postal)]);
    addressForm->addRow(QStringLiteral("Street"), c.Fields[At(PersonField::Street)]);
    addressForm->addRow(QStringLiteral("City"), c.Fields[At(PersonField::City)]);
    addressForm->addRow(QStringLiteral("Country"), c.Country);
    form->addRow(address);
    auto* phone = new QHBoxLayout;
    for (PersonField f : {PersonField::PhoneCountry, PersonField::PhoneCity, PersonField::PhoneNumber})
        phone->addWidget(c.Fields[At(f)], f == PersonField::PhoneNumber ? 1 : 0);
    form->addRow(QStringLiteral("Telephone"), phone);
    auto* fax = new QHBoxLayout;
    fax->addWidget(c.Fields[At(PersonField::FaxCountry)]);
    fax->addWidget(c.Fields[At(PersonField::FaxCity)]);
    fax->addWidget(c.FaxCity);
    fax->addWidget(c.Fields[At(PersonField::FaxNumber)], 1);
    form->addRow(QStringLiteral("Fax"), fax);
    form->addRow(QStringLiteral("E-mail"), c.Fields[At(PersonField::Email)]);
    return group;
}

// The view lets go of the model before the model is deleted, and the model goes before FGrid,
// which it was built on. Calling this twice is harmless because both pointers end up null.
void tOrganizationsPage::DropGrids() {
    GridOrganizationsBandedTableView1->SetGridModel(nullptr);
    delete FModel;
    FModel = nullptr;
    FGrid.reset();
}

// Everything is built under tFilling so that no edit handler acts while the grid fills. Selecting
// the first row happens after that scope ends, and LoadDetails sets up its own tFilling.
void tOrganizationsPage::Enter() {
    DropGrids();
    {
        tFilling filling(Context());
        FGrid = std::make_unique<tOrganizationsGrid>(Project(), Context());
        FGrid->Fill();
        FModel = new tGridTableModel(*FGrid, this);
        // The lead column is shown as a check box, and the other columns get fixed starting
        // widths, with the name column taking the remaining space.
        FModel->SetCheckColumn(tOrganizationsGrid::kLead);
        GridOrganizationsBandedTableView1->SetGridModel(FModel);
        auto* header = GridOrganizationsBandedTableView1->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionResizeMode(tOrganizationsGrid::kName, QHeaderView::Stretch);
        header->resizeSection(tOrganizationsGrid::kLead, 50);
        header->resizeSection(tOrganizationsGrid::kShortName, 140);
        header->resizeSection(tOrganizationsGrid::kHead, 150);
        header->resizeSection(tOrganizationsGrid::kManager, 150);
        header->resizeSection(tOrganizationsGrid::kCountry, 130);
        connect(FModel, &tGridTableModel::ProposalEdited, this, &tOrganizationsPage::GridEdited);
        // The model reports an accepted edit as information and a refused one as an error.
        connect(FModel, &tGridTableModel::Message, this, [this](const QString& text, bool accepted) {
            if (accepted)
                Host().Dialogs().Information(this, text);
            else
                Host().Dialogs().Error(this, text);
        });
        connect(GridOrganizationsBandedTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged,
                this, [this] { LoadDetails(); });
        sbOrgDelete->setEnabled(FGrid->RemoveEnabled());
    }
    if (FGrid->RowCount() > 0)
        GridOrganizationsBandedTableView1->setCurrentIndex(FModel->index(0, 0));
    // Called directly as well because, with an empty grid, no row becomes current; this call then
    // clears the details and disables them.
    LoadDetails();
}

// Returns -1 before the first Enter, while FGrid is still null. Otherwise the grid maps the view's
// current row to the organisation identifier.
int tOrganizationsPage::CurrentOrganization() const {
    if (!FGrid)
        return -1;
    return FGrid->OrganizationID(GridOrganizationsBandedTableView1->currentIndex().row());
}

// When no organisation is found, a default-constructed rOrganizationDetails fills every control,
// so the fields are emptied as well as disabled.
void tOrganizationsPage::LoadDetails() {
    tFilling filling(Context());
    const auto d = LoadOrganizationDetails(Project(), CurrentOrganization());
    FDetails->setEnabled(d.has_value());
    const rOrganizationDetails none;
    const rOrganizationDetails& v = d ? *d : none;
    edOrgName->setPlainText(FromUtf8(v.Name));
    edOrgAbbr->setText(FromUtf8(v.ShortName));
    edOrgJuri->setPlainText(FromUtf8(v.Jurisdictions));
    edOrgZKPO->setText(FromUtf8(v.ZKPO));
    edOrgWeb->setText(FromUtf8(v.Web));
    for (OrgPerson person : {OrgPerson::Head, OrgPerson::Manager}) {
        const rPersonDetails& p = person == OrgPerson::Head ? v.Head : v.Manager;
        rPersonControls& c = Controls(person);
        // The pointers are listed in PersonField order, the order in which Show walks c.Fields.
        const std::array<const std::string*, kPersonFieldCount> texts{
            &p.FirstName,       &p.MiddleName,    &p.LastName,
            &p.Degree,          &p.Title,         &p.Postal,
            &p.Street,          &p.City,          &p.Phone.FCountryCode,
            &p.Phone.FCityCode, &p.Phone.FNumber, &p.Fax.FCountryCode,
            &p.Fax.FCityCode,   &p.Fax.FNumber,   &p.Email};
        for (std::size_t i = 0; i < kPersonFieldCount; ++i)
            Show(c.Fields[i], *texts[i]);
        c.Country->setCurrentIndex(p.Country);
    }
}

// Repaints only the grid row of the current organisation, so that columns such as head, manager
// and country follow the detail edits.
void tOrganizationsPage::RefreshRow() {
    if (FModel && FGrid) {
        const int row = FGrid->RowOf(CurrentOrganization());
        if (row >= 0)
            FModel->RowsChanged(row, row);
    }
}

void tOrganizationsPage::OrgFieldEdited(OrgField field, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    // The row is refreshed and the host notified only when SetOrganizationField reports a change;
    // otherwise nothing happens.
    if (SetOrganizationField(Project(), Context(), CurrentOrganization(), field, text.toStdString())) {
        RefreshRow();
        Host().ProposalChanged();
    }
}

void tOrganizationsPage::PersonFieldEdited(OrgPerson person, PersonField field, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    if (SetPersonField(Project(), Context(), CurrentOrganization(), person, field, text.toStdString())) {
        RefreshRow();
        Host().ProposalChanged();
    }
}

void tOrganizationsPage::CountryChanged(OrgPerson person, int index) {
    if (!Context().EditingEnabled)
        return;
    // The country change is applied first, and its phone and fax country codes are then written
    // into the fields under tFilling, even when Changed is false.
    const rCountryChange change =
        SetPersonCountry(Project(), Context(), CurrentOrganization(), person, index);
    {
        tFilling filling(Context());
        rPersonControls& c = Controls(person);
        Show(c.Fields[At(PersonField::PhoneCountry)], change.PhoneCountryCode);
        Show(c.Fields[At(PersonField::FaxCountry)], change.FaxCountryCode);
    }
    if (change.Changed) {
        RefreshRow();
        // The host's language buttons depend on a manager's country, so they are re-evaluated
        // after a change.
        Host().RefreshLanguageButtons();
        Host().ProposalChanged();
    }
}

void tOrganizationsPage::CopyFaxCity(OrgPerson person) {
    if (!Context().EditingEnabled)
        return;
    // The whole detail panel is reloaded to show the copied fax city code rather than just that
    // one field.
    if (CopyPhoneCityToFax(Project(), CurrentOrganization(), person)) {
        LoadDetails();
        Host().ProposalChanged();
    }
}

void tOrganizationsPage::JoinClick() {
    if (!Context().EditingEnabled)
        return;
    // The direction follows the caption that eventFilter shows: while Shift is held the caption is
    // kCopyHeadToManager, so headToManager is true.
    const bool headToManager = sbJoin->text() == FromUtf8(kCopyHeadToManager);
    if (CopyBetweenHeadAndManager(Project(), CurrentOrganization(), headToManager)) {
        RefreshRow();
        LoadDetails();
        Host().RefreshLanguageButtons();
        Host().ProposalChanged();
    }
}

void tOrganizationsPage::AddClick() {
    if (!Context().EditingEnabled)
        return;
    // Enter rebuilds the grid after the addition and makes the first row current.
    AddOrganization(Project());
    Enter();
    Host().ProposalChanged();
}

void tOrganizationsPage::DeleteClick() {
    if (!Context().EditingEnabled)
        return;
    const int id = CurrentOrganization();
    if (id < 0)
        return;
    bool changed = false;
    // A non-empty refusal is shown and nothing is removed. Otherwise removal needs a Yes to
    // kAreYouSure.
    if (const std::string_view refusal = RemoveOrganizationRefusal(Project(), id); !refusal.empty())
        Host().Dialogs().Information(this, FromUtf8(refusal));
    else if (Host().Dialogs().Question(this, FromUtf8(kAreYouSure), false) == tDialogs::Answer::Yes)
        changed = RemoveOrganization(Project(), id);
    // The language buttons are refreshed and the grid rebuilt even when nothing was removed. The
    // host is told of a change only when RemoveOrganization reports one.
    Host().RefreshLanguageButtons();
    Enter();
    if (changed)
        Host().ProposalChanged();
}

void tOrganizationsPage::ClearClick() {
    if (!Context().EditingEnabled)
        return;
    const std::string_view question = ClearOrganizationsQuestion(Project());
    // An empty question means there is nothing to clear, so the method returns without asking.
    if (question.empty() ||
        Host().Dialogs().Question(this, FromUtf8(question), false) != tDialogs::Answer::Yes)
        return;
    // The wait cursor spans both the clearing and the rebuild of the grid.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool changed = ClearOrganizations(Project());
    Enter();
    QApplication::restoreOverrideCursor();
    Host().RefreshLanguageButtons();
    if (changed)
        Host().ProposalChanged();
}

void tOrganizationsPage::GridEdited() {
    // A lead change reorders the rows: the focus goes back to the first, as after every refill.
    if (GridOrganizationsBandedTableView1->currentIndex().column() == tOrganizationsGrid::kLead &&
        FGrid->RowCount() > 0)
        GridOrganizationsBandedTableView1->setCurrentIndex(FModel->index(0, 0));
    // A grid edit can change whether removal is allowed, so the Remove button is re-evaluated.
    sbOrgDelete->setEnabled(FGrid->RemoveEnabled());
    LoadDetails();
    Host().RefreshLanguageButtons();
    Host().ProposalChanged();
}

bool tOrganizationsPage::eventFilter(QObject* watched, QEvent* event) {
    // Acts on presses and releases of Shift alone, only while the page is visible and the proposal
    // kind is not SF. A press sets JoinCaption(true) and a release sets JoinCaption(false).
    const bool press = event->type() == QEvent::KeyPress;
    if ((press || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift && Project().FKind != ProposalStages::SF &&
        isVisible()) {
        sbJoin->setText(FromUtf8(JoinCaption(press)));
        // repaint draws the new caption at once rather than waiting for the next paint cycle.
        sbJoin->repaint();
    }
    // The event is never consumed here; it always continues to the base filter.
    return tPage::eventFilter(watched, event);
}

// The page is created as a child of parent, which owns it from then on.
tPage* MakeOrganizationsPage(tPageHost& host, QWidget* parent) {
    return new tOrganizationsPage(host, parent);
}

} // namespace zova
