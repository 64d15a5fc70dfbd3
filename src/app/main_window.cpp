/*
 * TfmMain is the application window. It holds toolbars for files, documents, icon style and
 * language, plus a navigation panel and a tab bar that both select pages. The pages sit in a stack
 * of empty slots, one per registry page, and each page is created the first time it is needed. The
 * window owns the proposal: ApplyKind lays the window out for the proposal's kind, and FillWindow
 * has every created page read the proposal. Edits arrive through ProposalChanged, which feeds the
 * undo and recovery keepers and the changed mark in the caption. Export and Letters first commit
 * pending typing and then pass the proposal and settings to their command functions; closing asks
 * to save a changed proposal.
 */
#include "app/main_window.h"

#include "app/dialogs.h"
#include "app/export_command.h"
#include "app/file_types.h"
#include "app/letters_command.h"
#include "app/navigation_bar.h"
#include "app/page_factory.h"
#include "app/recovery.h"
#include "app/settings.h"
#include "app/undo_actions.h"
#include "documents/common/document_source.h"
#include "help/help_window.h"
#include "pages/window_layout.h"
#include "widgets/icons.h"
#include "widgets/text.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zova {

namespace {

const QString kSmallIcons = QStringLiteral("Small Icons");
const QString kLargeIcons = QStringLiteral("Large Icons");
const QString kTextOnly = QStringLiteral("Text Only");
const QString kIconOnly = QStringLiteral("Icon Only");
const QString kImageAndText = QStringLiteral("Image and Text");
constexpr int kSmallIconSize = 20;
constexpr int kLargeIconSize = 32;

// The short form fits a small fixed window.
constexpr QSize kShortFormSize(790, 376);

// A shortcut is added to the tooltip in the platform's notation, e.g. "Open a proposal file
// (Ctrl+O)"; the status tip gets the plain hint.
QAction* MakeAction(QObject* parent, const char* name, const QString& text, const QIcon& icon,
                    const QKeySequence& shortcut, const QString& hint) {
    auto* action = new QAction(icon, text, parent);
    action->setObjectName(QLatin1StringView(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setToolTip(hint + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + u')');
    } else {
        action->setToolTip(hint);
    }
    action->setStatusTip(hint);
    return action;
}

// Fixed bars at the top with text beside small icons; ApplyIconStyle may change the icon size and
// button style later.
QToolBar* MakeToolBar(QMainWindow* window, const char* name, const QString& title) {
    auto* bar = new QToolBar(title, window);
    bar->setObjectName(QLatin1StringView(name));
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

// The executable's modification time is shown in the caption, in day-first form; it changes
// whenever the program file is replaced.
QString ProgramStamp() {
    QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return built.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

// A null dialogs pointer is replaced by tQtDialogs; the window starts with an empty tZOVAProject
// that a loaded file may replace.
TfmMain::TfmMain(const QStringList& arguments, std::shared_ptr<tDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), FDialogs(dialogs ? std::move(dialogs) : std::make_shared<tQtDialogs>()),
      FProject(std::make_unique<tZOVAProject>()) {
    setObjectName(QStringLiteral("TfmMain"));
    setWindowTitle(QStringLiteral("ZOVA Proposal Software 3.1.0"));
    setWindowIcon(AppIcon(eIcon::Application));
    setContextMenuPolicy(Qt::NoContextMenu); // toolbars cannot be switched off by the user
    // Numbers read and show "." as the decimal separator and no thousands separator, whatever the
    // user's locale.
    QLocale numbers = QLocale::c();
    // Set as the default before any page is built, so every default-constructed QLocale made
    // afterwards reads and writes numbers this way.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(numbers);

    // Toolbars come first because the undo actions are added to the file bar; ApplyKind below
    // needs the toolbars, the tab bar and the navigation panel that BuildCentre makes.
    BuildToolbars();
    FUndo = new tUndoActions(*this);
    FFileBar->addAction(FUndo->UndoAction());
    FFileBar->addAction(FUndo->RedoAction());
    FRecovery = new tRecoveryKeeper(*this);
    BuildCentre();
    // Runs at every start; unchanged files are not rewritten, and only a change starts the
    // database tools.
    RegisterFileTypes(QCoreApplication::applicationFilePath(), UserFileTypeFolders(), true);

    // Set before ApplyKind, which fills the tab bar with its signals blocked and then enters the
    // first page itself.
    FContext.TabsReady = true;
    ApplyKind(FProject->FKind);

    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    // When the command line names a file, that proposal is loaded; otherwise the empty new
    // proposal fills the pages.
    FCommandLine = ParseCommandLine(args);
    QString path = QString::fromStdString(CommandLinePath(FCommandLine));
    if (!path.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool loaded = LoadProposal(path);
        AfterLoad(path, loaded, false);
        QApplication::restoreOverrideCursor();
    } else {
        FillWindow();
        FUndo->ProposalReplaced(true);
    }
    // Cleared only after the first load or fill has finished.
    FStarting = false;
}

TfmMain::~TfmMain() {
    // Focus moves while the pages go: no step is taken of a proposal being destroyed.
    delete std::exchange(FUndo, nullptr);
    // Pages show the proposal until they go: they go before it does, while the window is still whole.
    for (auto& [name, page] : FPages)
        delete page;
    // Cleared so that no later lookup during the base destructor finds a deleted page.
    FPages.clear();
}

// Builds the four bars in the order File, Documents, View and Language, connects each action to
// its handler, and restores the saved icon style last.
void TfmMain::BuildToolbars() {
    FFileBar = MakeToolBar(this, "dxBarManager1Bar1", QStringLiteral("File"));
    dxBNew = MakeAction(this, "dxBNew", QStringLiteral("New"), AppIcon(eIcon::New), QKeySequence::New,
                        QStringLiteral("Start a new proposal"));
    dxBOpen = MakeAction(this, "dxBOpen", QStringLiteral("Open"), AppIcon(eIcon::Open), QKeySequence::Open,
                         QStringLiteral("Open a proposal file"));
    dxBSave1 = MakeAction(this, "dxBSave1", QStringLiteral("Save"), AppIcon(eIcon::Save), QKeySequence::Save,
                          QStringLiteral("Save the proposal"));
    dxBSave = MakeAction(this, "dxBSave", QStringLiteral("Save As"), AppIcon(eIcon::SaveAs),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                         QStringLiteral("Save the proposal under a new name"));
    // Rebuilt from RecentFiles each time it opens, through UpdateRecentMenu.
    FRecentMenu = new QMenu(this);
    FRecentMenu->setObjectName(QStringLiteral("mnRecentFiles"));
    dxBOpen->setMenu(FRecentMenu);
    FFileBar->addAction(dxBNew);
    FFileBar->addAction(dxBOpen);
    FFileBar->addAction(dxBSave1);
    FFileBar->addAction(dxBSave);
    // The tool button exists only after the action is on the bar. MenuButtonPopup keeps a click on
    // Open as Open and puts the recent list behind the arrow.
    if (auto* button = qobject_cast<QToolButton*>(FFileBar->widgetForAction(dxBOpen)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(dxBNew, &QAction::triggered, this, &TfmMain::dxBNewClick);
    connect(dxBOpen, &QAction::triggered, this, &TfmMain::dxBOpenClick);
    connect(dxBSave1, &QAction::triggered, this, [this] { dxBSave1Click(); });
    connect(dxBSave, &QAction::triggered, this, [this] { dxBSaveClick(); });
    connect(FRecentMenu, &QMenu::aboutToShow, this, &TfmMain::UpdateRecentMenu);

    FToolsBar = MakeToolBar(this, "dxBarManager1Bar2", QStringLiteral("Documents"));
    dxBExport = MakeAction(this, "dxBExport", QStringLiteral("Export"), AppIcon(eIcon::Export),
                           QKeySequence(), QStringLiteral("Export the proposal documents"));
    dxBHelp = MakeAction(this, "dxBHelp", QStringLiteral("Help"), AppIcon(eIcon::Help),
                         QKeySequence(Qt::Key_F1), QStringLiteral("Help on the page shown"));
    dxBAbout = MakeAction(this, "dxBAbout", QStringLiteral("Letters"), AppIcon(eIcon::Letters),
                          QKeySequence(), QStringLiteral("Write the letters"));
    FToolsBar->addAction(dxBExport);
    FToolsBar->addAction(dxBHelp);
    FToolsBar->addAction(dxBAbout);
    connect(dxBExport, &QAction::triggered, this, &TfmMain::dxBExportClick);
    connect(dxBHelp, &QAction::triggered, this, &TfmMain::dxBHelpClick);
    connect(dxBAbout, &QAction::triggered, this, &TfmMain::dxBAboutClick);

    FStyleBar = MakeToolBar(this, "dxBarManager1Bar3", QStringLiteral("View"));
    auto* styleLabel = new QLabel(QStringLiteral("Icons "), FStyleBar);
    styleLabel->setContentsMargins(6, 0, 0, 0);
    FStyleBar->addWidget(styleLabel);
    dxBStyle = new QComboBox(FStyleBar);
    dxBStyle->setObjectName(QStringLiteral("dxBStyle"));
    dxBStyle->addItems({kSmallIcons, kLargeIcons, kTextOnly, kIconOnly, kImageAndText});
    dxBStyle->setToolTip(QStringLiteral("How the toolbars show their buttons"));
    // Arrow keys meant for a page must not change (and save) the style: focus only on a click.
    dxBStyle->setFocusPolicy(Qt::ClickFocus);
    FStyleBar->addWidget(dxBStyle);
    dxBExit = MakeAction(this, "dxBExit", QStringLiteral("Exit"), AppIcon(eIcon::Exit),
                         QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Close the program"));
    FStyleBar->addAction(dxBExit);
    // textActivated fires only on the user's choice, not on setCurrentText, so restoring the saved
    // style at the end of this function does not save it again.
    connect(dxBStyle, &QComboBox::textActivated, this, [this](const QString& style) {
        ApplyIconStyle(style);
        SetIconStyleSetting(style);
        FocusPage();
    });
    connect(dxBExit, &QAction::triggered, this, &QWidget::close);

    FLanguageBar = MakeToolBar(this, "dxBarManager1Bar4", QStringLiteral("Language"));
    FLanguageBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    struct LanguageButton {
        QAction** action;
        const char* name;
        const char* caption;
        const char* hint;
        ProposalLanguages language;
    };
    // FillWindow and SetLanguage list the buttons in this same order, Eng, Ukr, Rus, in arrays
    // indexed by idx(language).
    const LanguageButton buttons[] = {
        {&dxBarButton2, "dxBarButton2", "Eng", "English", ProposalLanguages::EN},
        {&dxBarButton1, "dxBarButton1", "Ukr", "Ukrainian", ProposalLanguages::UA},
        {&dxBarButton3, "dxBarButton3", "Rus", "Russian", ProposalLanguages::RU},
    };
    for (const auto& b : buttons) {
        auto* action = new QAction(QLatin1StringView(b.caption), group);
        action->setObjectName(QLatin1StringView(b.name));
        action->setToolTip(QLatin1StringView(b.hint));
        action->setCheckable(true);
        action->setData(FromUtf8(LanguageName(b.language)));
        FLanguageBar->addAction(action);
        // Copied out of the array, which ends with this function, so the lambda keeps its own
        // value.
        ProposalLanguages language = b.language;
        connect(action, &QAction::triggered, this, [this, language] { SetLanguage(language); });
        *b.action = action;
    }
    // English stays ticked until FillWindow or SetLanguage ticks the proposal's language.
    dxBarButton2->setChecked(true);

    // A saved style that is not one of the five items is ignored, and the bars keep their
    // defaults.
    QString style = IconStyleSetting();
    if (dxBStyle->findText(style) >= 0) {
        dxBStyle->setCurrentText(style);
        ApplyIconStyle(style);
    }
}

// Puts the navigation panel beside a tab bar over a stack with one empty slot per registry page;
// each slot's object name is the page name and its key in FPageSlots.
void TfmMain::BuildCentre() {
    cxSplitter1 = new QSplitter(Qt::Horizontal, this);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->setChildrenCollapsible(false);

    dxNavBar1 = new tNavigationBar(cxSplitter1);
    dxNavBar1->setMinimumWidth(150);
    // TabsReady is cleared while the tab moves, so TabSet1Change does not enter a page as well;
    // the item's own page is entered once at the end. An item with no tab (tab < 0) leaves the tab
    // bar as it was.
    connect(dxNavBar1, &tNavigationBar::ItemClicked, this, [this](int item) {
        int tab = TabOfNavItem(*FProject, item);
        FContext.TabsReady = false;
        if (tab >= 0)
            TabSet1->setCurrentIndex(tab);
        FContext.TabsReady = true;
        dxNavBar1->EnableAllExcept(item);
        EnterPage(FromUtf8(PageOfNavItem(FProject->FKind, item)));
    });

    auto* right = new QWidget(cxSplitter1);
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TabSet1 = new QTabBar(right);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setExpanding(false);
    TabSet1->setDocumentMode(true);
    TabSet1->setUsesScrollButtons(true);
    TabSet1->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(TabSet1);
    connect(TabSet1, &QTabBar::currentChanged, this, &TfmMain::TabSet1Change);

    Notebook1 = new QStackedWidget(right);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    for (const rPageEntry& page : PageRegistry) {
        auto* slot = new QWidget(Notebook1);
        slot->setObjectName(FromUtf8(page.Name));
        auto* slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(6, 6, 6, 6);
        Notebook1->addWidget(slot);
        FPageSlots.emplace(slot->objectName(), slot);
    }
    layout->addWidget(Notebook1, 1);

    cxSplitter1->addWidget(dxNavBar1);
    cxSplitter1->addWidget(right);
    cxSplitter1->setStretchFactor(1, 1);
    // Starting widths; the stretch factor gives any extra width to the page side.
    cxSplitter1->setSizes({190, 1000});
    setCentralWidget(cxSplitter1);

    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    // Wraps around: with 5 tabs, from index 4 the next is (4 + 1) % 5 = 0.
    connect(next, &QShortcut::activated, this, [this] {
        if (TabSet1->isVisible() && TabSet1->count() > 0)
            TabSet1->setCurrentIndex((TabSet1->currentIndex() + 1) % TabSet1->count());
    });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    // Adding count - 1 instead of subtracting 1 keeps the remainder non-negative: from 0 with 5
    // tabs, (0 + 4) % 5 = 4.
    connect(previous, &QShortcut::activated, this, [this] {
        if (TabSet1->isVisible() && TabSet1->count() > 0)
            TabSet1->setCurrentIndex((TabSet1->currentIndex() + TabSet1->count() - 1) % TabSet1->count());
    });
}

// Icon size and button style are set apart: a size item changes only the size and a text item only
// the style, so a choice of each combines. The language bar only follows the size and keeps its
// text-only buttons.
void TfmMain::ApplyIconStyle(const QString& style) {
    const std::array bars{FFileBar, FToolsBar, FStyleBar};
    for (QToolBar* bar : bars) {
        if (style == kSmallIcons || style == kLargeIcons) {
            int size = style == kLargeIcons ? kLargeIconSize : kSmallIconSize;
            bar->setIconSize(QSize(size, size));
        } else if (style == kTextOnly) {
            bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else if (style == kIconOnly) {
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else if (style == kImageAndText) {
            bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
    FLanguageBar->setIconSize(FFileBar->iconSize());
}

// Entries are numbered from 1 after an ampersand, which makes the digit the item's keyboard
// mnemonic; each action captures its own path.
void TfmMain::UpdateRecentMenu() {
    FRecentMenu->clear();
    const QStringList files = RecentFiles();
    if (files.isEmpty()) {
        FRecentMenu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
        return;
    }
    int number = 1;
    for (const QString& file : files) {
        QString text = QStringLiteral("&%1  %2").arg(number++).arg(QFileInfo(file).fileName());
        QAction* action = FRecentMenu->addAction(text);
        action->setToolTip(file);
        action->setStatusTip(file);
        connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
    }
}

// Lays the window out for a proposal kind. The short form hides Export, the tabs and the
// navigation panel and gets a fixed size, centred on its screen; the other kinds are maximised
// with a minimum width. The tab captions and navigation items are then rebuilt and the first tab's
// page is entered. Painting stays off until the end so the steps in between are not drawn.
void TfmMain::ApplyKind(ProposalStages kind) {
    setUpdatesEnabled(false);
    const bool shortForm = kind == ProposalStages::SF;

    dxBExport->setVisible(!shortForm);
    TabSet1->setVisible(!shortForm);
    dxNavBar1->setVisible(!shortForm);
    if (shortForm) {
        // A shown window is made normal before the fixed size applies; a hidden one only loses the
        // maximised flag.
        if (isVisible())
            showNormal();
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setFixedSize(kShortFormSize);
        if (QScreen* screen = this->screen()) {
            QRect frame(QPoint(), kShortFormSize);
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    } else {
        setMinimumSize(QSize(640, 420));
        setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        if (isVisible())
            showMaximized();
        else
            setWindowState(windowState() | Qt::WindowMaximized);
        // Every navigation item is enabled except item 0.
        dxNavBar1->EnableAllExcept(0);
    }

    // When the combo shows a size, it is set to the size the bars really have; a text style stays
    // as chosen.
    QString largeOrSmall = FFileBar->iconSize().width() >= kLargeIconSize ? kLargeIcons : kSmallIcons;
    if (dxBStyle->currentText() == kSmallIcons || dxBStyle->currentText() == kLargeIcons)
        dxBStyle->setCurrentText(largeOrSmall);

    {
        // Blocked so that removing and adding tabs does not call TabSet1Change for each; the page
        // is entered once further down.
        QSignalBlocker block(TabSet1);
        while (TabSet1->count() > 0)
            TabSet1->removeTab(0);
        for (const std::string& caption : TabCaptions(*FProject))
            TabSet1->addTab(QString::fromStdString(caption));
        TabSet1->setCurrentIndex(0);
    }
    if (!shortForm) {
        // Un-maximised, the window still shows every tab beside the navigation panel, and the
        // toolbars up to the language buttons; never more than the screen.
        int toolbars = 0;
        for (QToolBar* bar : {FFileBar, FToolsBar, FStyleBar, FLanguageBar})
            toolbars += bar->sizeHint().width();
        // Example: toolbars 900 px wide and tabs 700 px: max(900, 150 + 700 + 24 = 874) = 900,
        // then capped at the screen's width and never below 640.
        int width = std::max(toolbars, dxNavBar1->minimumWidth() + TabSet1->sizeHint().width() + 24);
        if (QScreen* screen = this->screen())
            width = std::min(width, screen->availableGeometry().width());
        setMinimumWidth(std::max(width, 640));
    }

    for (int item = 0; item < kNavItemCount; ++item) {
        dxNavBar1->SetItemVisible(item, NavItemVisible(kind, item));
        dxNavBar1->SetItemCaption(item, FromUtf8(NavItemCaption(kind, item)));
    }
    if (shortForm) {
        FContext.EditingEnabled = true;
    } else {
        FProject->FKind = kind;
    }
    // Entered after the tabs and items are rebuilt; EnterPage and PageOfTab read the kind stored
    // in the project.
    EnterPage(FromUtf8(PageOfTab(kind, 0)));

    // Both are recomputed here from the project on every call.
    FCurrencySign = FromUtf8(zova::CurrencySign(*FProject));
    FEuroWithDollarAmounts = zova::EuroWithDollarAmounts(*FProject);
    setUpdatesEnabled(true);
}

// Brings the window in line with the current proposal: caption, language buttons, the ticked
// language, the duration, then Fill on every page. The retired proposal is released only after all
// pages have been refilled from the new one.
void TfmMain::FillWindow() {
    UpdateCaption();
    RefreshLanguageButtons();
    {
        QSignalBlocker block(dxBarButton2->actionGroup());
        const std::array buttons{dxBarButton2, dxBarButton1, dxBarButton3};
        buttons[static_cast<std::size_t>(idx(FProject->FLanguage))]->setChecked(true);
    }
    FContext.SetDuration(FProject->FFFGeneral.FDuration);
    // The kind's general page is filled before the others; the registry says which it is.
    const QString first = FromUtf8(PageFilledFirst(FProject->FKind));
    // PageNamed creates the page when needed, so the first page exists even before it is shown.
    PageNamed(first)->Fill();
    for (auto& [name, page] : FPages)
        if (name != first)
            page->Fill();
    FRetiredProject.reset();
}

// The old proposal is moved to FRetiredProject, not destroyed, so it lives on until FillWindow has
// refilled the pages and resets it.
void TfmMain::ReplaceProposal(std::unique_ptr<tZOVAProject> proposal) {
    FRetiredProject = std::move(FProject);
    FProject = std::move(proposal);
}

void TfmMain::UpdateCaption() {
    // The changed mark goes before the file name, or before the whole title while no file is bound.
    const QString mark = FProposalModified ? QStringLiteral("*") : QString();
    // A changed proposal bound to a file gets " - *" and the file name after the stamp; with no
    // file, the star leads the whole title.
    QString title = QStringLiteral("ZOVAPS, v.3.1.7 (") + ProgramStamp() + u')';
    if (FFileName.isEmpty())
        title.prepend(mark);
    else
        title += QStringLiteral(" - ") + mark + QDir::toNativeSeparators(FFileName);
    setWindowTitle(title);
}

rPageSettings TfmMain::Settings() {
    return PageSettings();
}

// The caption is redrawn only on the first change, but the undo and recovery keepers and the
// ProposalModified signal see every call.
void TfmMain::ProposalChanged() {
    // Filling the pages from an undone step changes nothing of the user's.
    if (!FUndo || FUndo->Restoring())
        return;
    FUndo->ProposalChanged();
    FRecovery->ProposalChanged();
    if (!FProposalModified) {
        FProposalModified = true;
        UpdateCaption();
    }
    emit ProposalModified();
}

void TfmMain::RefreshLanguageButtons() {
    rLanguageButtons enabled = EnableLanguageButtons(*FProject);
    dxBarButton2->setEnabled(enabled.Eng);
    dxBarButton1->setEnabled(enabled.Ukr);
    dxBarButton3->setEnabled(enabled.Rus);
    // A greyed-out button says why.
    dxBarButton1->setToolTip(FromUtf8(LanguageHint(ProposalLanguages::UA, enabled.Ukr)));
    dxBarButton3->setToolTip(FromUtf8(LanguageHint(ProposalLanguages::RU, enabled.Rus)));
}

// Hidden pages are updated now only when they follow the language while hidden; the shown page is
// updated last.
void TfmMain::SetLanguage(ProposalLanguages language) {
    FProject->FLanguage = language;
    const std::array buttons{dxBarButton2, dxBarButton1, dxBarButton3};
    buttons[static_cast<std::size_t>(idx(language))]->setChecked(true);
    const QString shown = ActivePageName();
    for (auto& [name, page] : FPages)
        if (name != shown && page->FollowsLanguageWhileHidden())
            page->LanguageChanged();
    if (tPage* page = PageNamed(shown))
        page->LanguageChanged();
}

// An out-of-range tab is ignored. Selecting the current tab emits no currentChanged, so the
// handler is called directly and the page is entered again.
void TfmMain::SelectTab(int tab) {
    if (tab < 0 || tab >= TabSet1->count())
        return;
    if (TabSet1->currentIndex() == tab)
        TabSet1Change(tab);
    else
        TabSet1->setCurrentIndex(tab);
}

void TfmMain::ClickNavItem(int item) {
    dxNavBar1->ClickItem(item);
}

// Ignored while TabsReady is false, when the caller enters the page itself, and for -1, which
// QTabBar reports when it has no tab.
void TfmMain::TabSet1Change(int tab) {
    if (!FContext.TabsReady || tab < 0)
        return;
    dxNavBar1->EnableAllExcept(NavItemOfTab(*FProject, tab));
    EnterPage(FromUtf8(PageOfTab(FProject->FKind, tab)));
}

// Every created page restores its placeholders first. Enter is called on the target only for kinds
// other than the short form; the language bar is then set for the page, and its slot is brought
// forward and given the focus.
void TfmMain::EnterPage(const QString& page) {
    if (page.isEmpty())
        return;
    for (auto& [name, created] : FPages)
        created->RestorePlaceholders();
    const ProposalStages kind = FProject->FKind;
    if (kind != ProposalStages::SF) {
        if (tPage* target = PageNamed(page))
            target->Enter();
    }
    ShowLanguageToolbar(ShowsLanguageToolbar(kind, page.toStdString()));
    ShowPage(page);
    FocusPage();
}

void TfmMain::FocusPage() {
    QWidget* slot = Notebook1->currentWidget();
    if (!slot)
        return;
    // The first control of the page that Tab would reach; the focus chain holds every widget once.
    for (QWidget* w = slot->nextInFocusChain(); w && w != slot; w = w->nextInFocusChain()) {
        if (slot->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TfmMain::ShowPage(const QString& page) {
    auto slot = FPageSlots.find(page);
    if (slot == FPageSlots.end())
        return;
    // Called for its effect: it creates the page in its slot when it does not exist yet.
    PageNamed(page);
    Notebook1->setCurrentWidget(slot->second);
}

void TfmMain::ShowLanguageToolbar(bool show) {
    // isVisibleTo(this) also answers while the window is hidden, and setVisible runs only when the
    // state really changes.
    if (FLanguageBar->isVisibleTo(this) != show)
        FLanguageBar->setVisible(show);
}

QString TfmMain::ActivePageName() const {
    QWidget* current = Notebook1->currentWidget();
    return current ? current->objectName() : QString();
}

// Returns an existing page, or asks CreatePage for one in the named slot and keeps it in FPages. A
// name with no slot, or one CreatePage declines, gives nullptr and is tried again on the next
// call.
tPage* TfmMain::PageNamed(const QString& name) {
    if (auto found = FPages.find(name); found != FPages.end())
        return found->second;
    auto slot = FPageSlots.find(name);
    if (slot == FPageSlots.end())
        return nullptr;
    tPage* page = CreatePage(name.toStdString(), *this, slot->second);
    if (!page)
        return nullptr;
    slot->second->layout()->addWidget(page);
    // Shown now rather than on the next pass of the event loop, so that its controls can take the focus.
    page->show();
    FPages.emplace(name, page);
    return page;
}

// Modal; the shown page's slot name picks the help text.
void TfmMain::dxBHelpClick() {
    TfmHelp help(ActivePageName(), this);
    help.exec();
}

void TfmMain::SetExportQuestions(std::shared_ptr<tExportQuestions> questions) {
    FExportQuestions = std::move(questions);
}

// Pending edits reach the project before the command reads it: the focused editor first, then each
// created page's CommitEdits.
void TfmMain::dxBExportClick() {
    CommitTyping();
    // The documents' protection hash is slow on purpose; it is made while the questions are answered.
    QThreadPool::globalInstance()->start(
        [password = ProtectionPasswordSetting()] { PrepareProtection(password); });
    for (auto& [name, page] : FPages)
        page->CommitEdits();
    // Made on first use unless SetExportQuestions supplied others.
    if (!FExportQuestions)
        FExportQuestions = std::make_shared<tQtExportQuestions>();
    rExportCommandInput input;
    input.Project = FProject.get();
    input.Context = &FContext;
    input.Dialogs = FDialogs.get();
    input.Questions = FExportQuestions.get();
    input.Parent = this;
    input.CommandLine = FCommandLine;
    input.FileName = FFileName;
    // Settings are read at each click, so a changed setting applies to the next export.
    input.Settings = {TemplatesFolderSetting(), ProtectionPasswordSetting()};
    RunExportCommand(input);
}

void TfmMain::SetLettersQuestions(std::shared_ptr<tLettersQuestions> questions) {
    FLettersQuestions = std::move(questions);
}

// The Letters button: commits pending typing and passes the window's proposal, file name and
// settings to RunLettersCommand.
void TfmMain::dxBAboutClick() {
    CommitTyping();
    if (!FLettersQuestions)
        FLettersQuestions = std::make_shared<tQtLettersQuestions>();
    rLettersCommandInput input;
    input.Project = FProject.get();
    input.Context = &FContext;
    input.Dialogs = FDialogs.get();
    input.Questions = FLettersQuestions.get();
    input.Parent = this;
    input.CommandLine = FCommandLine;
    input.FileName = FFileName;
    // Read at each click, so the folder dialog starts at the current setting.
    input.ApprovalsFolder = ApprovalsFolderSetting();
    input.Settings = {TemplatesFolderSetting(), ProtectionPasswordSetting()};
    RunLettersCommand(input);
}

QString TfmMain::ProposalFileName() {
    return FFileName;
}

void TfmMain::CommitTyping() {
    // Only a focus inside this window counts; a widget of another window is left alone.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    // A grid's open cell editor goes away when it stores; its grid takes the focus back.
    QPointer<QWidget> back = focused;
    for (QWidget* w = focused->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(w)) {
            back = grid;
            break;
        }
    // Editors store what was typed when they lose the focus, as a click on a toolbar button would
    // take it; a shortcut leaves the focus where it is.
    focused->clearFocus();
    // If the editor was deleted when it stored, the QPointer is null for a plain editor and the
    // focus stays cleared; a grid that was found takes it back.
    if (back)
        back->setFocus();
}

// Returns true when the proposal may be dropped: unchanged, saved, or the user answered No; any
// other answer keeps it.
bool TfmMain::MayCloseProposal() {
    CommitTyping();
    if (!FProposalModified)
        return true;
    auto answer = FDialogs->Question(
        this, QStringLiteral("This proposal was changed. Do you want to save changes before exit?"), true);
    if (answer == tDialogs::Answer::Yes) {
        // A save that was cancelled or failed keeps the proposal: going on would lose it.
        return FFileName.isEmpty() ? dxBSaveClick() : dxBSave1Click();
    }
    return answer == tDialogs::Answer::No;
}

// An error or notice waiting to be shown appears once the window is on screen.
void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FPendingError || !FPendingNotice.isEmpty()) {
        // After the window is drawn, so that the message stands over it.
        QTimer::singleShot(0, this, [this] {
            if (FPendingError) {
                // Exchanging empties the waiting message before its dialog opens, so a later show
                // does not repeat it.
                auto [text, detail] = *std::exchange(FPendingError, std::nullopt);
                FDialogs->Error(this, text, detail);
            }
            if (!FPendingNotice.isEmpty())
                FDialogs->Information(this, std::exchange(FPendingNotice, QString()));
        });
    }
    // Once, over the window: what a crash left.
    QTimer::singleShot(0, FRecovery, &tRecoveryKeeper::OfferLeftovers);
}

void TfmMain::closeEvent(QCloseEvent* event) {
    if (MayCloseProposal()) {
        // The recovery copy is dropped only once closing is settled; a proposal that stays open
        // keeps its copy.
        FRecovery->Discard();
        event->accept();
    } else
        event->ignore();
}

} // namespace zova
