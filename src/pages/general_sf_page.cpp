/*
 * Builds the short-form general page: a title editor and one line edit for each other SFField,
 * grouped into the lead organisation and its project manager, plus a country combo. Each user edit
 * goes to FieldEdited or CountryChanged, which store through general_sf.h only while
 * Context().EditingEnabled is on and then report a change to the host. Fill turns the flag off
 * while it copies LoadGeneralSF's values into the widgets, so signals raised by those updates
 * store nothing.
 */
#include "pages/general_sf_page.h"

#include "widgets/country_combo_box.h"
#include "widgets/text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zova {

tGeneralSFPage::tGeneralSFPage(tPageHost& host, QWidget* parent) : tPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* titleCaption = new QLabel(QStringLiteral("Project Title (Less then 15 words)"), this);
    mSFProjectTitle = new QPlainTextEdit(this);
    mSFProjectTitle->setObjectName(QStringLiteral("mSFProjectTitle"));
    // Tab moves to the next field instead of typing a tab character into the title.
    mSFProjectTitle->setTabChangesFocus(true);
    mSFProjectTitle->setFixedHeight(mSFProjectTitle->fontMetrics().lineSpacing() * 3 + 14);
    titleCaption->setBuddy(mSFProjectTitle);
    layout->addWidget(titleCaption);
    layout->addWidget(mSFProjectTitle);
    connect(mSFProjectTitle, &QPlainTextEdit::textChanged, this,
            [this] { FieldEdited(SFField::ProjectTitle, mSFProjectTitle->toPlainText()); });

    // Starts at 1: the title uses the plain-text editor, so FEdits[0] stays null and
    // Edit(SFField::ProjectTitle) returns null.
    for (std::size_t i = 1; i < kSFFieldCount; ++i) {
        const auto field = static_cast<SFField>(i);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(FromUtf8(SFFieldControl(field)));
        FEdits[i] = edit;
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { FieldEdited(field, text); });
    }
    Edit(SFField::ZKPO)
        ->setToolTip(QStringLiteral("Unique identifying code for Banks and Financial Institutions"));
    for (SFField code : {SFField::PhoneCountry, SFField::PhoneCity, SFField::FaxCountry, SFField::FaxCity})
        Edit(code)->setMaximumWidth(70);

    auto* groups = new QHBoxLayout;
    auto* lead = new QGroupBox(QStringLiteral("Lead Organization"), this);
    auto* leadForm = new QFormLayout(lead);
    cbSFLeadCountry = new tCountryComboBox(lead);
    cbSFLeadCountry->setObjectName(QStringLiteral("cbSFLeadCountry"));
    leadForm->addRow(QStringLiteral("Name"), Edit(SFField::LeadName));
    leadForm->addRow(QStringLiteral("City"), Edit(SFField::LeadCity));
    leadForm->addRow(QStringLiteral("Country"), cbSFLeadCountry);
    leadForm->addRow(QStringLiteral("ZKPO"), Edit(SFField::ZKPO));
    groups->addWidget(lead, 1, Qt::AlignTop);
    connect(cbSFLeadCountry, &QComboBox::currentIndexChanged, this, &tGeneralSFPage::CountryChanged);

    auto* manager = new QGroupBox(QStringLiteral("Project manager"), this);
    auto* managerForm = new QFormLayout(manager);
    managerForm->addRow(QStringLiteral("First Name"), Edit(SFField::PMFirst));
    managerForm->addRow(QStringLiteral("Middle Name"), Edit(SFField::PMMiddle));
    managerForm->addRow(QStringLiteral("Last Name"), Edit(SFField::PMLast));
    for (auto [caption, first] : {std::pair{QStringLiteral("Telephone"), SFField::PhoneCountry},
                                  std::pair{QStringLiteral("Fax"), SFField::FaxCountry}}) {
        auto* row = new QHBoxLayout;
        for (int part = 0; part < 3; ++part)
            row->addWidget(Edit(static_cast<SFField>(static_cast<int>(first) + part)), part == 2 ? 1 : 0);
        managerForm->addRow(caption, row);
    }
    managerForm->addRow(QStringLiteral("E-mail"), Edit(SFField::Email));
    groups->addWidget(manager, 1, Qt::AlignTop);
    layout->addLayout(groups);
    layout->addStretch();

    // Reading order: title, the lead organisation from top to bottom, then the manager.
    QWidget* order[] = {mSFProjectTitle,          Edit(SFField::LeadName),    Edit(SFField::LeadCity),
                        cbSFLeadCountry,          Edit(SFField::ZKPO),        Edit(SFField::PMFirst),
                        Edit(SFField::PMMiddle),  Edit(SFField::PMLast),      Edit(SFField::PhoneCountry),
                        Edit(SFField::PhoneCity), Edit(SFField::PhoneNumber), Edit(SFField::FaxCountry),
                        Edit(SFField::FaxCity),   Edit(SFField::FaxNumber),   Edit(SFField::Email)};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QLineEdit* tGeneralSFPage::Edit(SFField field) const {
    return FEdits[static_cast<std::size_t>(field)];
}

void tGeneralSFPage::Fill() {
    const rGeneralSF page = LoadGeneralSF(Project());
    const bool was = Context().EditingEnabled;
    Context().EditingEnabled = false;
    // setPlainText clears the editor's undo history and moves the cursor, so the title is replaced
    // only when the stored text differs.
    if (mSFProjectTitle->toPlainText() != FromUtf8(page.Texts[0]))
        mSFProjectTitle->setPlainText(FromUtf8(page.Texts[0]));
    for (std::size_t i = 1; i < kSFFieldCount; ++i)
        FEdits[i]->setText(FromUtf8(page.Texts[i]));
    // Runs with editing off, so CountryChanged returns at once and does not rewrite the stored
    // codes just shown.
    cbSFLeadCountry->setCurrentIndex(page.LeadCountry);
    Context().EditingEnabled = was;
}

void tGeneralSFPage::FieldEdited(SFField field, const QString& text) {
    if (!Context().EditingEnabled)
        return;
    if (SetSFField(Project(), Context(), field, text.toStdString()))
        Host().ProposalChanged();
}

void tGeneralSFPage::CountryChanged(int index) {
    if (!Context().EditingEnabled)
        return;
    const rLeadCountry result = SetSFLeadCountry(Project(), index);
    // setText raises no textEdited, so showing the codes does not pass through FieldEdited.
    Edit(SFField::PhoneCountry)->setText(FromUtf8(result.PhoneCountryCode));
    Edit(SFField::FaxCountry)->setText(FromUtf8(result.FaxCountryCode));
    if (result.Changed) {
        // Only a real change refreshes the host's language buttons and marks the proposal changed.
        Host().RefreshLanguageButtons();
        Host().ProposalChanged();
    }
}

tPage* MakeGeneralSFPage(tPageHost& host, QWidget* parent) {
    return new tGeneralSFPage(host, parent);
}

} // namespace zova
