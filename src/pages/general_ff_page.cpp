/*
 * Builds the general page for every proposal kind but the short form and keeps its widgets in step
 * with the project through the free functions of general_ff.h. Each user edit goes to a handler
 * that first checks Context().EditingEnabled, calls one model function, redraws what that function
 * may have changed and reports a real change with Host().ProposalChanged(). Showing turns
 * EditingEnabled off while stored values are pushed into the widgets, so the signals those updates
 * raise reach the handlers and are ignored. Fill, which Enter and LanguageChanged also call,
 * reloads everything and then lets the stored duration set the quarter counts in the context.
 */
#include "pages/general_ff_page.h"

#include "pages/general_ff.h"
#include "pages/page_dialogs.h"
#include "widgets/language_text_edit.h"
#include "widgets/text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zova {

namespace {

// The memo order: index i here matches FMemos, FCaptions, rGeneralFF::Texts and Captions, and the
// index MemoClicked receives.
constexpr std::array kTexts{FFText::Title, FFText::Summary, FFText::Facilities};

} // namespace

// The flag is saved and restored rather than set to true afterwards, so a Showing nested in
// another, or run while editing is already disabled, leaves it as it found it.
template <typename F> void tGeneralFFPage::Showing(F show) {
    const bool was = Context().EditingEnabled;
    Context().EditingEnabled = false;
    show();
    Context().EditingEnabled = was;
}

tGeneralFFPage::tGeneralFFPage(tPageHost& host, QWidget* parent) : tPage(host, parent) {
    auto* layout = new QVBoxLayout(this);

    FNumberPanel = new QWidget(this);
    auto* numberRow = new QHBoxLayout(FNumberPanel);
    numberRow->setContentsMargins(0, 0, 0, 0);
    auto* numberCaption = new QLabel(QStringLiteral("Project Number"), FNumberPanel);
    edFFProjectNumber = new QLineEdit(FNumberPanel);
    edFFProjectNumber->setObjectName(QStringLiteral("edFFProjectNumber"));
    edFFProjectNumber->setReadOnly(true);
    edFFProjectNumber->setEnabled(false);
    edFFProjectNumber->setMaxLength(10);
    edFFProjectNumber->setMaximumWidth(160);
    numberCaption->setBuddy(edFFProjectNumber);
    numberRow->addWidget(numberCaption);
    numberRow->addWidget(edFFProjectNumber);
    numberRow->addStretch();
    layout->addWidget(FNumberPanel);

    FTitleWords = new QLabel(this);
    FTitleWords->setObjectName(QStringLiteral("lbTitleWords"));
    FSummaryWords = new QLabel(this);
    FSummaryWords->setObjectName(QStringLiteral("lbSummaryWords"));
    // Only the title and summary rows get a word count; the facilities row gets none.
    const std::array<QLabel*, 3> counts{FTitleWords, FSummaryWords, nullptr};
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const FFText text = kTexts[i];
        auto* caption = new QLabel(this);
        FCaptions[i] = caption;
        auto* memo = new tLanguageTextEdit(this);
        memo->setObjectName(FromUtf8(FFTextControl(text)));
        caption->setBuddy(memo);
        FMemos[i] = memo;
        if (text == FFText::Title) {
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Two lines of the font plus room for frame and margins, with no scroll bar, for a
            // title limited to 15 words.
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 14);
        } else {
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        if (text == FFText::Facilities)
            memo->setToolTip(
                QStringLiteral("An area such as a laboratory or department that will be used, "
                               "built, installed, or established to serve a particular purpose."));
        // The getter reads the current data language's slot each time Show runs; the setter
        // refuses while EditingEnabled is off, so text pushed in under Showing is never stored
        // back.
        memo->Bind([this, text] { return FFTextOf(Project(), text); },
                   [this, text](std::string_view value) {
                       return Context().EditingEnabled && SetFFText(Project(), text, value);
                   });
        // Runs only after a text has been stored, so the counts read the new text from the model.
        connect(memo, &tLanguageTextEdit::Stored, this, [this] {
            ShowWordCounts();
            Host().ProposalChanged();
        });
        connect(memo, &tLanguageTextEdit::Clicked, this, [this, i] { MemoClicked(static_cast<int>(i)); });
        // Leaving any memo puts placeholders back into whichever memos of the current language are
        // empty.
        connect(memo, &tLanguageTextEdit::Left, this, &tGeneralFFPage::RestorePlaceholders);
        auto* row = new QHBoxLayout;
        row->addWidget(caption);
        row->addStretch();
        if (counts[i])
            row->addWidget(counts[i]);
        layout->addLayout(row);
        // The title keeps its fixed height while summary and facilities share the spare vertical
        // space.
        layout->addWidget(memo, text == FFText::Title ? 0 : 1);
    }

    auto* bottom = new QHBoxLayout;
    auto* areas = new QGroupBox(QStringLiteral("Technology Areas"), this);
    auto* areaGrid = new QGridLayout(areas);
    auto* primaryCaption = new QLabel(QStringLiteral("Primary"), areas);
    cbPrimary = new QComboBox(areas);
    cbPrimary->setObjectName(QStringLiteral("cbPrimary"));
    cbPrimary->setMaxVisibleItems(9);
    for (std::string_view area : TechnologyAreas)
        cbPrimary->addItem(FromUtf8(area));
    primaryCaption->setBuddy(cbPrimary);
    auto* secondaryCaption = new QLabel(QStringLiteral("Secondary"), areas);
    clbTechnoArea = new QListWidget(areas);
    clbTechnoArea->setObjectName(QStringLiteral("clbTechnoArea"));
    for (std::string_view area : TechnologyAreas) {
        auto* item = new QListWidgetItem(FromUtf8(area), clbTechnoArea);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // Nine rows plus the frame, matching cbPrimary's nine visible items, so the secondary list
    // needs no scrolling.
    clbTechnoArea->setFixedHeight(clbTechnoArea->sizeHintForRow(0) * 9 + 2 * clbTechnoArea->frameWidth() + 2);
    secondaryCaption->setBuddy(clbTechnoArea);
    areaGrid->addWidget(primaryCaption, 0, 0);
    areaGrid->addWidget(cbPrimary, 0, 1);
    areaGrid->addWidget(secondaryCaption, 1, 0, Qt::AlignTop);
    areaGrid->addWidget(clbTechnoArea, 1, 1);
    bottom->addWidget(areas, 1);

    auto* durationBox = new QGroupBox(QStringLiteral("Project Duration (months)"), this);
    auto* durationRow = new QVBoxLayout(durationBox);
    cxDuration = new QSpinBox(durationBox);
    cxDuration->setObjectName(QStringLiteral("cxDuration"));
    // Two digits may be typed: anything above the longest duration becomes the longest.
    cxDuration->setRange(kMinDuration, 99);
    cxDuration->setValue(6);
    cxDuration->setToolTip(QStringLiteral("The expected duration of a project usually expressed in months."));
    durationRow->addWidget(cxDuration);
    durationRow->addStretch();
    bottom->addWidget(durationBox, 0, Qt::AlignTop);
    layout->addLayout(bottom);

    // Connected last, so the setValue(6), the check states and the combo items set above never
    // reach PrimaryChanged, SecondaryChanged or DurationChanged.
    connect(cbPrimary, &QComboBox::currentIndexChanged, this, &tGeneralFFPage::PrimaryChanged);
    connect(clbTechnoArea, &QListWidget::itemChanged, this, &tGeneralFFPage::SecondaryChanged);
    connect(cxDuration, &QSpinBox::valueChanged, this, &tGeneralFFPage::DurationChanged);

    setTabOrder(FMemos[0], FMemos[1]);
    setTabOrder(FMemos[1], FMemos[2]);
    setTabOrder(FMemos[2], cbPrimary);
    setTabOrder(cbPrimary, clbTechnoArea);
    setTabOrder(clbTechnoArea, cxDuration);
}

void tGeneralFFPage::Fill() {
    // Read once before any widget changes, so every value shown comes from the same state of the
    // project.
    const rGeneralFF page = LoadGeneralFF(Project());
    Showing([&] {
        FNumberPanel->setVisible(page.ProjectNumberShown);
        edFFProjectNumber->setText(FromUtf8(page.ProjectNumber));
        for (std::size_t i = 0; i < kTexts.size(); ++i) {
            FCaptions[i]->setText(FromUtf8(page.Captions[i]));
            FMemos[i]->Show();
        }
        cxDuration->setValue(page.Duration);
    });
    // ShowAreas wraps its own updates in Showing; ShowWordCounts only sets label texts and styles.
    ShowAreas();
    ShowWordCounts();
    // The quarters the other pages show follow the stored duration, as after a load. Bringing a
    // duration from a file into range is part of reading it, not an edit of the user's.
    ApplyDuration(Project(), Context());
}

void tGeneralFFPage::ShowAreas() {
    const rTechnologyAreas areas = TechnologyAreaState(Project());
    Showing([&] {
        // An index of -1 leaves the combo with no selection.
        cbPrimary->setCurrentIndex(areas.Primary);
        for (std::size_t i = 0; i < areas.Checked.size(); ++i) {
            QListWidgetItem* item = clbTechnoArea->item(static_cast<int>(i));
            item->setCheckState(areas.Checked[i] ? Qt::Checked : Qt::Unchecked);
            // The primary area's item loses every flag, so it is greyed out and cannot be checked;
            // every other item gets back the flags it was built with.
            item->setFlags(areas.Enabled[i] ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::NoItemFlags);
        }
    });
}

void tGeneralFFPage::ShowWordCounts() {
    const std::pair<QLabel*, rWordCount> counts[] = {{FTitleWords, TitleWordCount(Project())},
                                                     {FSummaryWords, SummaryWordCount(Project())}};
    for (const auto& [label, count] : counts) {
        label->setText(FromUtf8(count.Text()));
        // Red and bold over the limit, e.g. "16 / 15 words" on the title; an empty style sheet
        // returns the label to its default look.
        label->setStyleSheet(count.Over() ? QStringLiteral("color: #b00020; font-weight: bold;") : QString());
    }
}

void tGeneralFFPage::RestorePlaceholders() {
    if (!Context().EditingEnabled)
        return;
    // A placeholder counts as an empty text: putting it back is no change the user has to save.
    if (::zova::RestorePlaceholders(Project())) {
        Showing([&] {
            // All three memos are redrawn, since any of them may have received its placeholder.
            for (tLanguageTextEdit* memo : FMemos)
                memo->Show();
        });
        ShowWordCounts();
    }
}

void tGeneralFFPage::MemoClicked(int text) {
    if (!Context().EditingEnabled)
        return;
    if (ClearPlaceholderOnClick(Project(), kTexts[static_cast<std::size_t>(text)])) {
        // Only the clicked memo can have been emptied, so only it is redrawn.
        Showing([&] { FMemos[static_cast<std::size_t>(text)]->Show(); });
        ShowWordCounts();
    }
}

void tGeneralFFPage::PrimaryChanged(int index) {
    if (!Context().EditingEnabled)
        return;
    const bool changed = SetPrimaryArea(Project(), index);
    // Redrawn even without a change: syncing may have unchecked and disabled the new primary area
    // in the secondary list, e.g. when an area already checked as secondary is chosen as primary.
    ShowAreas();
    if (changed)
        Host().ProposalChanged();
}

void tGeneralFFPage::SecondaryChanged(QListWidgetItem* item) {
    if (!Context().EditingEnabled)
        return;
    const rSecondaryAreaChange change =
        SetSecondaryArea(Project(), clbTechnoArea->row(item), item->checkState() == Qt::Checked);
    // Redrawn before the message, so a refused third check, which SetSecondaryArea did not store,
    // is already undone in the list while the dialog is open.
    ShowAreas();
    if (!change.Message.empty())
        Host().Dialogs().Information(this, FromUtf8(change.Message));
    if (change.Changed)
        Host().ProposalChanged();
}

void tGeneralFFPage::DurationChanged() {
    if (!Context().EditingEnabled)
        return;
    // The typed text is passed rather than value(), so SetDuration decides what counts as a number
    // and applies the 72-month cap.
    const rDuration duration = SetDuration(Project(), Context(), cxDuration->text().toStdString());
    // Writes a capped value back, e.g. 85 typed and 72 stored; under Showing the valueChanged this
    // raises does not run DurationChanged again.
    if (duration.Accepted && cxDuration->value() != duration.Months)
        Showing([&] { cxDuration->setValue(duration.Months); });
    if (duration.Changed)
        Host().ProposalChanged();
}

tPage* MakeGeneralFFPage(tPageHost& host, QWidget* parent) {
    return new tGeneralFFPage(host, parent);
}

} // namespace zova
