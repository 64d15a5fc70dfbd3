/*
 * Shows the collaborators as a scrollable grid of cards under Add, Remove and Clear list buttons.
 * Enter gets the card data from FillCollaboratorCards, builds one QFrame per card and places them.
 * Each editor on a card captures the card's list position, sends the user's edits through the
 * SetCollaborator functions and reports any change to the host through Stored. The event filter
 * places the cards again when the view is resized, and marks a card focused when it or one of its
 * editors is clicked or gets focus; Remove acts on that card. Add, Remove and Clear list change
 * the list first and then call Enter, because any position a card holds may have moved.
 */
#include "pages/collaborators_page.h"

#include "model/calling_codes.h"
#include "pages/organizations.h"
#include "pages/page_dialogs.h"
#include "widgets/phone_edit.h"
#include "widgets/text.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zova {

namespace {

// Room for the captions and about 48 characters of text, so that an organisation's name shows whole.
int CardWidth(const QFontMetrics& metrics) {
    // A 110-pixel caption with a 7-pixel average character gives 110 + 7 * 48 + 48 = 494 pixels; a
    // narrow font still gets 400.
    constexpr int kMinimum = 400;
    constexpr int kTextCharacters = 48;
    constexpr int kMargins = 48;
    return std::max(kMinimum, metrics.horizontalAdvance(QStringLiteral("Mask for Number")) +
                                  metrics.averageCharWidth() * kTextCharacters + kMargins);
}

} // namespace

tCollaboratorsPage::tCollaboratorsPage(tPageHost& host, QWidget* parent) : tPage(host, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    sbColAdd = new QPushButton(QStringLiteral("Add"), this);
    sbColAdd->setObjectName(QStringLiteral("sbColAdd"));
    sbColDelete = new QPushButton(QStringLiteral("Remove"), this);
    sbColDelete->setObjectName(QStringLiteral("sbColDelete"));
    sbColClear = new QPushButton(QStringLiteral("Clear list"), this);
    sbColClear->setObjectName(QStringLiteral("sbColClear"));
    for (QPushButton* b : {sbColAdd, sbColDelete, sbColClear})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    gridCollaboratorsCardView1 = new QScrollArea(this);
    gridCollaboratorsCardView1->setObjectName(QStringLiteral("gridCollaboratorsCardView1"));
    gridCollaboratorsCardView1->setWidgetResizable(true);
    // The cards fill as many columns as the view is wide.
    gridCollaboratorsCardView1->viewport()->installEventFilter(this);
    // Stretch factor 1 gives the card view all the height that the button row does not use.
    layout->addWidget(gridCollaboratorsCardView1, 1);
    connect(sbColAdd, &QPushButton::clicked, this, &tCollaboratorsPage::AddClick);
    connect(sbColDelete, &QPushButton::clicked, this, &tCollaboratorsPage::DeleteClick);
    connect(sbColClear, &QPushButton::clicked, this, &tCollaboratorsPage::ClearClick);
    // Enter enables Remove when its card data allows it, and FocusCard enables it when the list is
    // not empty.
    sbColDelete->setEnabled(false);
}

void tCollaboratorsPage::Fill() {
    // Another proposal: no card may keep a position of the old one's list.
    Enter();
}

void tCollaboratorsPage::Enter() {
    // Editing is switched off while the cards are built. Setting a combo box's text emits
    // currentTextChanged, which would otherwise write the shown values back into the proposal. The
    // earlier state is restored afterwards; editing is not forced on.
    const bool was = Context().EditingEnabled;
    Context().EditingEnabled = false;
    const rCollaboratorCards cards = FillCollaboratorCards(Project());
    // The focus is cleared because a position from the old list could name a different
    // collaborator in the new one.
    FCards.clear();
    FFocused = -1;
    FCardPanel = new QWidget;
    FCardGrid = new QGridLayout(FCardPanel);
    // A computed column count is always at least 1, so 0 makes PlaceCards lay out the new panel.
    FColumns = 0;
    for (const rCollaboratorCard& card : cards.Cards)
        FCards.push_back(BuildCard(card, cards.TypeAndDegreeShown));
    PlaceCards();
    gridCollaboratorsCardView1->setWidget(FCardPanel); // deletes the old cards
    sbColDelete->setEnabled(cards.RemoveEnabled);
    // Editing is restored before the host hears of the telephone country codes that
    // FillCollaboratorCards looked up and stored.
    Context().EditingEnabled = was;
    if (cards.Changed)
        Host().ProposalChanged();
}

QFrame* tCollaboratorsPage::BuildCard(const rCollaboratorCard& card, bool typeAndDegreeShown) {
    auto* frame = new QFrame(FCardPanel);
    frame->setObjectName(QStringLiteral("card"));
    // eventFilter, FocusCard and AddClick use this property to tell which collaborator a card
    // belongs to.
    frame->setProperty("position", card.Position);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(CardWidth(fontMetrics()));
    // The filter goes on the frame and on each editor, so a click or focus anywhere in the card
    // reaches eventFilter.
    frame->installEventFilter(this);
    auto* form = new QFormLayout(frame);
    const int position = card.Position;

    // Rows with onEveryChange store on each keystroke through textEdited, which setText does not
    // emit. The other rows store once, when editing finishes. Both capture the position by value,
    // so a row writes to that list position until the cards are built again.
    auto text = [&](const char* name, const QString& caption, const std::string& value,
                    CollaboratorField field, bool onEveryChange) {
        auto* edit = new QLineEdit(FromUtf8(value), frame);
        edit->setObjectName(QString::fromLatin1(name));
        edit->installEventFilter(this);
        if (onEveryChange)
            connect(edit, &QLineEdit::textEdited, this, [this, position, field](const QString& t) {
                if (Context().EditingEnabled)
                    Stored(SetCollaboratorField(Project(), position, field, t.toStdString()));
            });
        else
            connect(edit, &QLineEdit::editingFinished, this, [this, position, field, edit] {
                if (Context().EditingEnabled)
                    Stored(SetCollaboratorField(Project(), position, field, edit->text().toStdString()));
            });
        form->addRow(caption, edit);
        return edit;
    };
    text("cxColFirst", QStringLiteral("First Name"), card.FirstName, CollaboratorField::FirstName, true);
    text("cxColMiddle", QStringLiteral("Middle Name"), card.MiddleName, CollaboratorField::MiddleName, true);
    text("cxColLast", QStringLiteral("Last Name"), card.LastName, CollaboratorField::LastName, true);

    auto* degree = new QComboBox(frame);
    degree->setObjectName(QStringLiteral("cxColDegree"));
    degree->setEditable(true);
    // NoInsert keeps typed degrees out of the suggestion list; typed text is still stored through
    // currentTextChanged.
    degree->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view s : DegreeSuggestions)
        degree->addItem(FromUtf8(s));
    degree->setCurrentText(FromUtf8(card.Degree));
    degree->installEventFilter(this);
    connect(degree, &QComboBox::currentTextChanged, this, [this, position](const QString& t) {
        if (Context().EditingEnabled)
            Stored(SetCollaboratorField(Project(), position, CollaboratorField::Degree, t.toStdString()));
    });
    form->addRow(QStringLiteral("Degree"), degree);
    // The row is built in every case and only hidden, so every card has the editor.
    form->setRowVisible(degree, typeAndDegreeShown);

    text("cxColOrgName", QStringLiteral("Organization"), card.Organization, CollaboratorField::Organization,
         false);
    text("cxColAddr", QStringLiteral("Address"), card.Street, CollaboratorField::Street, false);
    text("cxColCity", QStringLiteral("City"), card.City, CollaboratorField::City, true);
    text("cxColState", QStringLiteral("State/Province"), card.State, CollaboratorField::State, true);

    auto* country = new QComboBox(frame);
    country->setObjectName(QStringLiteral("cxColCountry"));
    for (std::string_view name : CallingCodeCountries())
        country->addItem(FromUtf8(name));
    // If the stored country is not in the list, findText returns -1 and the box shows no
    // selection.
    country->setCurrentIndex(country->findText(FromUtf8(card.Country)));
    country->installEventFilter(this);
    form->addRow(QStringLiteral("Country"), country);
    text("cxColPostal", QStringLiteral("Postal code"), card.Postal, CollaboratorField::Postal, true);

    auto* mask = new QLabel(FromUtf8(kPhoneMaskCaption), frame);
    mask->setObjectName(QStringLiteral("cxMaskForm"));
    form->addRow(QStringLiteral("Mask for Number"), mask);
    // Both number cells are kept here so the country handler can rewrite them; that lambda copies
    // the two pointers. Each cell's validator accepts exactly the texts ParsePhone can split, the
    // empty text included.
    tPhoneEdit* phones[2] = {};
    for (bool fax : {false, true}) {
        // The cards show "(380)(44)1234567" without the mask's blank; the parser takes both forms.
        auto* phone =
            new tPhoneEdit([](const QString& t) { return ParsePhone(t.toStdString()).has_value(); }, frame);
        phone->setObjectName(fax ? QStringLiteral("cxColFax") : QStringLiteral("cxColPhone"));
        phone->setText(FromUtf8(fax ? card.Fax : card.Phone));
        phone->installEventFilter(this);
        connect(phone, &QLineEdit::editingFinished, this, [this, position, fax, phone] {
            if (!Context().EditingEnabled)
                return;
            const rCellEdit edit =
                SetCollaboratorPhone(Project(), position, fax, phone->text().toStdString());
            // An error dialog appears only for a refused text that has a message; the Changed flag
            // is reported in either case.
            if (!edit.Accepted && !edit.Message.empty())
                Host().Dialogs().Error(this, FromUtf8(edit.Message));
            Stored(edit.Changed);
        });
        form->addRow(fax ? QStringLiteral("Fax Number") : QStringLiteral("Phone Number"), phone);
        phones[fax ? 1 : 0] = phone;
    }
    // activated fires only for a user's choice, not for setCurrentIndex while the card is built.
    // The number cells are rewritten only when the country was accepted, so they show the calling
    // code the proposal now holds.
    connect(country, &QComboBox::activated, this, [this, position, country, phones] {
        if (!Context().EditingEnabled)
            return;
        const rCollaboratorCountry result =
            SetCollaboratorCountry(Project(), position, country->currentText().toStdString());
        if (result.Edit.Accepted) {
            phones[0]->setText(FromUtf8(result.Phone));
            phones[1]->setText(FromUtf8(result.Fax));
        }
        Stored(result.Edit.Changed);
    });
    text("cxColMail", QStringLiteral("E-mail"), card.Email, CollaboratorField::Email, false);

    // A hidden label that holds the same position as the frame's property.
    auto* id = new QLabel(QString::number(card.Position), frame);
    id->setObjectName(QStringLiteral("cxCollID"));
    id->setVisible(false);

    auto* type = new QComboBox(frame);
    type->setObjectName(QStringLiteral("cxColType"));
    for (std::string_view s : PartnerTypes)
        type->addItem(FromUtf8(s));
    // The index follows PartnerTypes, and activated passes the chosen index straight to
    // SetPartnerType.
    type->setCurrentIndex(card.PartnerType);
    type->installEventFilter(this);
    connect(type, &QComboBox::activated, this, [this, position](int index) {
        if (Context().EditingEnabled)
            Stored(SetPartnerType(Project(), position, index));
    });
    form->addRow(QStringLiteral("Partner's Type"), type);
    form->setRowVisible(type, typeAndDegreeShown);
    return frame;
}

void tCollaboratorsPage::Stored(bool changed) {
    if (changed)
        Host().ProposalChanged();
}

void tCollaboratorsPage::PlaceCards() {
    // A resize can arrive before the first Enter has made a grid.
    if (!FCardGrid)
        return;
    const int spacing = FCardGrid->spacing();
    const QMargins margins = FCardGrid->contentsMargins();
    const int room = gridCollaboratorsCardView1->viewport()->width() - margins.left() - margins.right();
    // Each card takes its width plus one spacing, and the last card needs no spacing, so the
    // spacing is added to the room. A 1000-pixel room with 6-pixel spacing and 494-pixel cards
    // gives (1000 + 6) / 500 = 2 columns.
    const int columns = std::max(1, (room + spacing) / (CardWidth(fontMetrics()) + spacing));
    // If the column count is unchanged, the grid is left as it is, so most resizes do no layout
    // work.
    if (columns == FColumns)
        return;
    FColumns = columns;
    for (QFrame* card : FCards)
        FCardGrid->removeWidget(card);
    // Down each column first, as a card view laid out vertically reads; the focus moves in the same
    // order, since the cards were made in it.
    const int count = static_cast<int>(FCards.size());
    // Card i goes to row i % rows, column i / rows. For example, 5 cards in 2 columns make 3 rows:
    // cards 0 to 2 fill the first column, and cards 3 and 4 fill the second. With no cards there
    // is still one row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    for (int i = 0; i < count; ++i)
        FCardGrid->addWidget(FCards[static_cast<std::size_t>(i)], i % rows, i / rows,
                             Qt::AlignLeft | Qt::AlignTop);
    // The cards keep to the top left; the space that is left goes below and to the right.
    for (int row = 0; row <= rows; ++row)
        FCardGrid->setRowStretch(row, row == rows ? 1 : 0);
    for (int column = 0; column <= columns; ++column)
        FCardGrid->setColumnStretch(column, column == columns ? 1 : 0);
}

bool tCollaboratorsPage::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on in every case, so the viewport and the editors still handle it.
    if (event->type() == QEvent::Resize && watched == gridCollaboratorsCardView1->viewport()) {
        PlaceCards();
        return tPage::eventFilter(watched, event);
    }
    // Clicks and focus land on editors inside a card, so the loop walks up the parents until it
    // finds the card frame.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        for (QObject* o = watched; o; o = o->parent())
            if (auto* frame = qobject_cast<QFrame*>(o);
                frame && frame->objectName() == QLatin1String("card")) {
                FocusCard(frame->property("position").toInt());
                break;
            }
    }
    return tPage::eventFilter(watched, event);
}

void tCollaboratorsPage::FocusCard(int position) {
    FFocused = position;
    for (QFrame* card : FCards) {
        const bool focused = card->property("position").toInt() == position;
        card->setStyleSheet(focused ? QStringLiteral("QFrame#card { border: 2px solid palette(highlight); }")
                                    : QString());
    }
    // Remove depends on the list, not on the card: it is enabled whenever there is any
    // collaborator.
    sbColDelete->setEnabled(!Project().FCollaborators.empty());
}

void tCollaboratorsPage::AddClick() {
    if (!Context().EditingEnabled)
        return;
    // The new position is taken before Enter, which builds the cards again and clears the focus.
    // The new card is then focused and scrolled into view.
    const int position = AddCollaborator(Project());
    Enter();
    FocusCard(position);
    for (QFrame* card : FCards)
        if (card->property("position").toInt() == position)
            gridCollaboratorsCardView1->ensureWidgetVisible(card);
    // Adding always changes the proposal, so the host is told unconditionally.
    Host().ProposalChanged();
}

void tCollaboratorsPage::DeleteClick() {
    // Remove needs a focused card. FFocused is read before Enter resets it to -1.
    if (!Context().EditingEnabled || FFocused < 0)
        return;
    if (Host().Dialogs().Question(this, FromUtf8(kAreYouSure), false) != tDialogs::Answer::Yes)
        return;
    const bool changed = RemoveCollaborator(Project(), FFocused);
    Enter();
    if (changed)
        Host().ProposalChanged();
}

void tCollaboratorsPage::ClearClick() {
    if (!Context().EditingEnabled)
        return;
    // An empty question means one collaborator or none, and the list is cleared without asking.
    const std::string_view question = ClearCollaboratorsQuestion(Project());
    if (!question.empty() &&
        Host().Dialogs().Question(this, FromUtf8(question), false) != tDialogs::Answer::Yes)
        return;
    const bool changed = ClearCollaborators(Project());
    Enter();
    if (changed)
        Host().ProposalChanged();
}

tPage* MakeCollaboratorsPage(tPageHost& host, QWidget* parent) {
    return new tCollaboratorsPage(host, parent);
}

} // namespace zova
