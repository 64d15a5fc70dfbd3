// The window's arrangement by kind, navigation, the language toolbar and the errors page.
#include "app/main_window.h"
#include "app/navigation_bar.h"
#include "app_test_support.h"
#include "model/checks.h"
#include "pages/submit_page.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <filesystem>

using namespace zova;
using namespace zova::test;
using namespace Qt::StringLiterals;

namespace {

// Reads the captions of the tab bar named TabSet1 in display order. The tab bar is used without a
// null check, so every caller needs a window that has built it.
QStringList TabTexts(TfmMain& w) {
    auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// A null widget counts as hidden. isVisibleTo asks whether the widget would be visible within the
// window, so checks still hold in tests that never call show().
bool Shown(QWidget* w, TfmMain& window) {
    return w && w->isVisibleTo(&window);
}

// Finds a QAction by object name and returns null if there is none. Callers use the result
// directly, so a renamed action makes the test crash rather than fail.
QAction* Action(TfmMain& w, const char* name) {
    return w.findChild<QAction*>(QLatin1StringView(name));
}

} // namespace

// Each private slot is one Qt Test function. RunIsolated in main runs them, and init() runs before
// each one.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // These scripted dialogs are shared with every window a test builds. Tests read the recorded
    // Errors and queue Answers here before the call that will ask.
    std::shared_ptr<tScriptedDialogs> dialogs_;

    // Builds a proposal of the given kind with MakeProposal and writes it under the temporary
    // directory. Returns the path that WriteProposal reports. managerCountry is handed through, so
    // the default of 0 gives the same manager country as the "select one" row of the language
    // test.
    QString File(const char* name, ProposalStages kind, int managerCountry = 0) {
        tZOVAProject p = MakeProposal(kind, managerCountry);
        return WriteProposal(dir_.filePath(QLatin1StringView(name)), p);
    }

private slots:
    // A fresh dialogs object for each test function, so errors and unused answers from one test
    // never reach the next.
    void init() { dialogs_ = std::make_shared<tScriptedDialogs>(); }

    // With no file open, the window stays in its small short-form arrangement. Tabs, the
    // navigation panel, the language toolbar and the export action are all hidden, and it is not
    // maximised.
    void startsAsSmallShortFormWindow() {
        TfmMain w({}, dialogs_);
        w.show();
        QCOMPARE(w.ActivePageName(), QStringLiteral("GeneralSF"));
        QVERIFY(!Shown(w.findChild<QTabBar*>(QStringLiteral("TabSet1")), w));
        QVERIFY(!Shown(w.findChild<QWidget*>(QStringLiteral("dxNavBar1")), w));
        QVERIFY(!Shown(w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar4")), w));
        QVERIFY(!Action(w, "dxBExport")->isVisible());
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        QCOMPARE(w.size(), QSize(790, 376));
        // Only the prefix is compared, because the title goes on after the opening parenthesis.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("ZOVAPS, v.3.1.7 (")));
        // Every page of the container exists under its name.
        for (std::string_view page : NotebookPages)
            QVERIFY2(w.findChild<QWidget*>(QString::fromUtf8(page.data(), qsizetype(page.size()))),
                     page.data());
        // Building every page at start-up must not raise a single error dialog.
        QVERIFY(dialogs_->Errors.isEmpty());
    }

    // Each row gives a kind, the extension used for the file name, the expected tab captions and
    // the indices of the navigation items that must be hidden. For example, PP expects six tabs
    // and hides items 1, 4 and 7; CA hides none and has nine tabs, including Banks.
    void arrangesTheWindowForEachKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QList<int>>("hiddenItems");
        QTest::newRow("FF") << int(ProposalStages::FF) << u"ff"_s
                            << QStringList{u"1. General"_s,       u"2. Description"_s,
                                           u"3. Collaborators"_s, u"4. Organizations"_s,
                                           u"5. Work Schedule"_s, u"6. Scientists"_s,
                                           u"7. Budget"_s,        u"8. Errors"_s}
                            << QList<int>{7};
        QTest::newRow("PP") << int(ProposalStages::PP) << u"pp"_s
                            << QStringList{u"1. General"_s,    u"2. Partners"_s, u"3. Organizations"_s,
                                           u"4. Scientists"_s, u"5. Budget"_s,   u"6. Errors"_s}
                            << QList<int>{1, 4, 7};
        QTest::newRow("CA") << int(ProposalStages::CA) << u"ca"_s
                            << QStringList{u"1. General"_s,       u"2. Description"_s,
                                           u"3. Collaborators"_s, u"4. Organizations"_s,
                                           u"5. Work Schedule"_s, u"6. Scientists"_s,
                                           u"7. Budget"_s,        u"8. Banks"_s,
                                           u"9. Errors"_s}
                            << QList<int>{};
    }
    // Opening a long-form file maximises the window and lays out the tabs, navigation and toolbars
    // for that kind.
    void arrangesTheWindowForEachKind() {
        QFETCH(int, kind);
        QFETCH(QString, extension);
        QFETCH(QStringList, tabs);
        QFETCH(QList<int>, hiddenItems);
        // The file name is "k." plus the row's extension, for example "k.pp" for the PP row.
        QString path = File(("k." + extension.toStdString()).c_str(), ProposalStages(kind));
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(w.OpenFile(path));
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(TabTexts(w), tabs);
        // Un-maximised it still has room for every tab beside the navigation panel.
        auto* tabBar = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
        const int screenWidth = w.screen()->availableGeometry().width();
        // The minimum width is the smaller of two values: the screen's available width, or the tab
        // bar's preferred width plus 150. For example, a 900-pixel tab bar on a 1920-wide screen
        // needs at least 1050; on an 800-wide screen, 800 is enough.
        QVERIFY(w.minimumWidth() >= std::min(screenWidth, tabBar->sizeHint().width() + 150));
        // The first page is named GeneralFF for all three long kinds, not only FF.
        QCOMPARE(w.ActivePageName(), QStringLiteral("GeneralFF"));
        QVERIFY(Shown(w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar4")), w));
        QVERIFY(Action(w, "dxBExport")->isVisible());
        auto* nav = w.findChild<tNavigationBar*>(QStringLiteral("dxNavBar1"));
        QVERIFY(Shown(nav, w));
        // Every navigation item is checked: it is visible exactly when its index is missing from
        // hiddenItems.
        for (int item = 0; item < nav->ItemCount(); ++item)
            QCOMPARE(nav->IsItemVisible(item), !hiddenItems.contains(item));
        // Item 0 belongs to the General page now shown, and the item of the page shown is kept
        // disabled.
        QVERIFY(!nav->IsItemEnabled(0));
        // The same item 2 reads Partners for PP and Collaborators for FF and CA.
        QCOMPARE(nav->ItemCaption(2), kind == int(ProposalStages::PP) ? QStringLiteral("Partners")
                                                                      : QStringLiteral("Collaborators"));
    }

    // Pages with grids over the proposal are still shown while the window rearranges its tabs for
    // the next file; the sanitizer build catches a grid that reads the proposal just replaced.
    void openingAnotherFileFromEveryPage() {
        // Every tab of the current file is made current and given the chance to handle its events.
        // Then the next kind is opened. The cycle passes through sf, so it also covers going from
        // a short form to a long one and back.
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(w.OpenFile(ExampleFile("ff")));
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
        for (const char* next : {"ca", "pp", "sf", "ff"}) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                w.SelectTab(tab);
                // Lets queued work run while each page is the current one, so its grids are live
                // when the proposal is replaced.
                QCoreApplication::processEvents();
            }
            QVERIFY(w.OpenFile(ExampleFile(next)));
            QCoreApplication::processEvents();
        }
        QCOMPARE(w.ActivePageName(), QStringLiteral("GeneralFF"));
    }

    // Save from the keyboard while a grid cell is still being edited: the typed figure is saved.
    void saveStoresTheCellBeingEdited() {
        // A copy is edited so the shared example file stays untouched. The owner read/write
        // permission lets the save write to the copy whatever permissions it came with.
        const QString path = dir_.filePath(QStringLiteral("typing.ff"));
        QVERIFY(QFile::copy(ExampleFile("ff"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Shows tab 4 and searches its grid row by row for the first editable cell that displays
        // "45". It returns an invalid index, and possibly a null grid, when nothing matches.
        auto editedCell = [](TfmMain& w) {
            w.SelectTab(4); // the work schedule
            auto* grid = w.findChild<QTableView*>(QStringLiteral("GridWorkBandedTableView1"));
            QAbstractItemModel* model = grid ? grid->model() : nullptr;
            for (int row = 0; model && row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex cell = model->index(row, column);
                    if ((model->flags(cell) & Qt::ItemIsEditable) && model->data(cell).toString() == u"45"_s)
                        return std::pair{grid, cell};
                }
            return std::pair<QTableView*, QModelIndex>{grid, {}};
        };
        // The cell's position is kept so that the second window, reading the file afresh, checks
        // the same cell.
        int editedRow = -1, editedColumn = -1;
        {
            // Inside this block, so the first window is destroyed before the file is opened again.
            TfmMain w({}, dialogs_);
            w.show();
            w.activateWindow();
            // The window must be active for the grid editor to take focus, because the editor is
            // found through QApplication::focusWidget().
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QVERIFY(w.OpenFile(path));
            auto [grid, cell] = editedCell(w);
            QVERIFY(cell.isValid());
            editedRow = cell.row();
            editedColumn = cell.column();
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            // Selecting first makes the typed "46" replace "45" instead of being added to it.
            editor->selectAll();
            QTest::keyClicks(editor, u"46"_s);
            // Saving while the editor is still open must put the typed value into the model.
            // Afterwards the title carries no '*'.
            QVERIFY(w.dxBSave1Click());
            QCOMPARE(grid->model()->index(editedRow, editedColumn).data().toString(), u"46"_s);
            QVERIFY(!w.windowTitle().contains(u'*'));
        }
        TfmMain again({}, dialogs_);
        again.show();
        // Reopening in a new window proves the value reached the file, not just the model.
        QVERIFY(again.OpenFile(path));
        auto [grid, cell] = editedCell(again);
        QVERIFY(grid);
        QCOMPARE(grid->model()->index(editedRow, editedColumn).data().toString(), u"46"_s);
    }

    // Going from a long form to a short form undoes the maximised state and restores the fixed 790
    // by 376 size and the short-form page.
    void shortFormFileBringsBackTheSmallWindow() {
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(w.OpenFile(File("big.ff", ProposalStages::FF)));
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QVERIFY(w.OpenFile(File("small.sf", ProposalStages::SF)));
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        QCOMPARE(w.size(), QSize(790, 376));
        QCOMPARE(w.ActivePageName(), QStringLiteral("GeneralSF"));
        QVERIFY(!Shown(w.findChild<QTabBar*>(QStringLiteral("TabSet1")), w));
        QVERIFY(!Shown(w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar4")), w));
    }

    // The navigation panel and the tab bar must always point at the same page, and only the item
    // of the page shown may be disabled.
    void navigationAndTabsStayInStep() {
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(w.OpenFile(File("nav.ff", ProposalStages::FF)));
        auto* nav = w.findChild<tNavigationBar*>(QStringLiteral("dxNavBar1"));
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));

        // For FF, navigation item 5 and tab 5 are the same page. Every other item stays enabled.
        w.ClickNavItem(5); // Scientists
        QCOMPARE(w.ActivePageName(), QStringLiteral("PersonnelFF"));
        QCOMPARE(tabs->currentIndex(), 5);
        for (int item = 0; item < nav->ItemCount(); ++item)
            QCOMPARE(nav->IsItemEnabled(item), item != 5);

        // Changing the tab directly also moves the navigation state: item 6 becomes disabled and
        // item 5 becomes enabled again.
        tabs->setCurrentIndex(6); // Budget: no language toolbar there
        QCOMPARE(w.ActivePageName(), QStringLiteral("Budget"));
        QVERIFY(!nav->IsItemEnabled(6));
        QVERIFY(nav->IsItemEnabled(5));
        QVERIFY(!Shown(w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar4")), w));

        // The item of the page shown is disabled: clicking it does nothing.
        tabs->setCurrentIndex(2);
        w.ClickNavItem(2);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Collaborators"));
        w.ClickNavItem(7); // Banks is hidden for FF
        QCOMPARE(w.ActivePageName(), QStringLiteral("Collaborators"));

        // Partners of a five-pages form: item 2 and tab "2. Partners".
        QVERIFY(w.OpenFile(File("nav.pp", ProposalStages::PP)));
        // For PP, the navigation items keep their indices while the tabs shift. Item 8 opens the
        // last tab, index 5, and item 2 opens tab 1.
        w.ClickNavItem(8);
        QCOMPARE(tabs->currentIndex(), 5);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Submit"));
        w.ClickNavItem(2);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Collaborators"));
    }

    // The row names label the manager country passed to File. The two flags say whether the
    // Ukrainian and the Russian buttons should be enabled. Only the Ukraine row enables Ukrainian,
    // and the "none" and Ukraine rows disable Russian.
    void languageButtonsFollowTheManagersCountries_data() {
        QTest::addColumn<int>("country");
        QTest::addColumn<bool>("ukr");
        QTest::addColumn<bool>("rus");
        QTest::newRow("none") << -1 << false << false;
        QTest::newRow("select one") << 0 << false << true;
        QTest::newRow("Ukraine") << 1 << true << false;
        QTest::newRow("Georgia") << 2 << false << true;
    }
    void languageButtonsFollowTheManagersCountries() {
        QFETCH(int, country);
        QFETCH(bool, ukr);
        QFETCH(bool, rus);
        // The window is never shown; the enabled state and tooltips of the actions are checked all
        // the same.
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(File("lang.ff", ProposalStages::FF, country)));
        // dxBarButton2 must be enabled in every row.
        QVERIFY(Action(w, "dxBarButton2")->isEnabled());
        QCOMPARE(Action(w, "dxBarButton1")->isEnabled(), ukr);
        QCOMPARE(Action(w, "dxBarButton3")->isEnabled(), rus);
        // A greyed-out button says why in its tooltip.
        QCOMPARE(Action(w, "dxBarButton1")->toolTip().contains(u"no organization's manager is in Ukraine"_s),
                 !ukr);
        QCOMPARE(Action(w, "dxBarButton3")->toolTip().contains(u"other than Ukraine"_s), !rus);
    }

    // The errors grid lists only the entries for the chosen language. Switching language changes
    // its rows, and a row leads to its page.
    void errorsPageFiltersByLanguageAndLeadsToThePage() {
        TfmMain w({}, dialogs_);
        w.show();
        // Manager in Ukraine: the checks want UA texts, so there are UA entries.
        QVERIFY(w.OpenFile(File("errors.ff", ProposalStages::FF, 1)));
        w.ClickNavItem(8);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Submit"));
        auto* view = w.findChild<QTableView*>(QStringLiteral("cxGridCheckTableView"));
        QVERIFY(view);
        QAbstractItemModel* model = view->model();
        // The tester checks the model's structure on every change made during this test, including
        // the row changes when the language switches, and reports problems as test failures.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Returns the display text of a cell in the errors model.
        auto column = [model](int row, int col) {
            return model->index(row, col).data().toString();
        };

        // With English chosen, every row is an EN entry, and column 0 holds one of the three
        // severity names.
        const int allRows = model->rowCount();
        QSet<QString> languages;
        for (int row = 0; row < allRows; ++row) {
            languages << column(row, 2);
            QVERIFY(QStringList({u"Warning"_s, u"Error"_s, u"FatalError"_s}).contains(column(row, 0)));
        }
        QCOMPARE(languages, QSet<QString>{QStringLiteral("EN")});

        // Choosing Ukrainian sets the proposal's language. The grid then holds a non-empty list of
        // only UA rows, shorter than the English list.
        Action(w, "dxBarButton1")->trigger(); // Ukr
        QCOMPARE(w.Project().FLanguage, ProposalLanguages::UA);
        QVERIFY(model->rowCount() > 0);
        QVERIFY(model->rowCount() < allRows);
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(column(row, 2), QStringLiteral("UA"));

        // dxBarButton2 brings back as many rows as the first count.
        Action(w, "dxBarButton2")->trigger();
        QCOMPARE(model->rowCount(), allRows);

        // A double click on a "Personnel" row shows the scientists page through its tab.
        int personnel = -1;
        // The first row whose column 4 holds 7 is taken as the Personnel row.
        for (int row = 0; row < model->rowCount() && personnel < 0; ++row)
            if (model->index(row, 4).data().toInt() == 7)
                personnel = row;
        QVERIFY(personnel >= 0);
        // The first click makes the cell current, then the double click is made at the centre of
        // the same column 3 cell.
        QRect cell = view->visualRect(model->index(personnel, 3));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.ActivePageName(), QStringLiteral("PersonnelFF"));
        QCOMPARE(w.findChild<QTabBar*>(QStringLiteral("TabSet1"))->currentIndex(), 5);
    }

    // Keyboard focus must land inside the page shown, after start-up, after opening a file and
    // after each navigation. It must never land on the style box.
    void keyboardFocusGoesIntoThePage() {
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* style = w.findChild<QComboBox*>(QStringLiteral("dxBStyle"));
        // The style box takes focus only by click, so Tab never lands on it.
        QCOMPARE(style->focusPolicy(), Qt::ClickFocus);
        // In the page shown when it has a control to take it (a page still to be built has none);
        // never in the toolbar's choice.
        auto focusInPage = [&w, style] {
            // True when focus is not on the style box and either the current Notebook1 page has no
            // visible control that accepts Tab focus, or the focus lies inside that page.
            QWidget* focus = QApplication::focusWidget();
            QWidget* slot = w.findChild<QStackedWidget*>(QStringLiteral("Notebook1"))->currentWidget();
            const auto controls = slot->findChildren<QWidget*>();
            const bool focusable = std::any_of(controls.begin(), controls.end(), [&w](QWidget* c) {
                return c->isVisibleTo(&w) && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
            });
            return focus != style && (!focusable || (focus && slot->isAncestorOf(focus)));
        };
        QVERIFY(focusInPage()); // at start-up

        QVERIFY(w.OpenFile(File("focus.ff", ProposalStages::FF)));
        QVERIFY(focusInPage());
        const QString styleBefore = style->currentText();
        // If the focus were on the style box, Down would change its choice. An unchanged text
        // shows that the key went elsewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(style->currentText(), styleBefore);

        // From the navigation panel or the tabs, the focus follows into the page chosen.
        auto* nav = w.findChild<tNavigationBar*>(QStringLiteral("dxNavBar1"));
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
        // True when the focus lies inside the page widget with the given object name. The lookup
        // is not checked for null.
        auto focusInSlot = [&w](const char* page) {
            QWidget* focus = QApplication::focusWidget();
            return focus && w.findChild<QWidget*>(QLatin1StringView(page))->isAncestorOf(focus);
        };
        // Focus is first put on the navigation panel or the tabs, so each check proves that
        // changing page moved it.
        nav->setFocus();
        w.ClickNavItem(8);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Submit"));
        QVERIFY(focusInSlot("Submit"));
        tabs->setFocus();
        tabs->setCurrentIndex(1);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Description"));
        QVERIFY(focusInSlot("Description"));
        nav->setFocus();
        w.ClickNavItem(5);
        QVERIFY(focusInPage());
        nav->setFocus();
        QVERIFY(w.OpenFile(File("focus.ca", ProposalStages::CA)));
        QVERIFY(focusInPage());
    }

    // The errors grid can be reached, left and used without a mouse.
    void errorsGridWorksFromTheKeyboard() {
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.OpenFile(File("keys.ff", ProposalStages::FF, 1)));
        w.ClickNavItem(8);
        auto* view = w.findChild<QTableView*>(QStringLiteral("cxGridCheckTableView"));
        // Opening the errors page puts focus straight on its grid.
        QCOMPARE(QApplication::focusWidget(), view);

        // Tab reaches the grid from the tabs and leaves it again.
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
        tabs->setFocus();
        // At most ten Tab presses, so a broken tab order fails the check below instead of looping
        // forever.
        for (int i = 0; i < 10 && QApplication::focusWidget() != view; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        // One Tab from the grid must move focus out of it, not round its cells.
        QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != view);

        // Enter on a "Personnel" row shows the scientists page, as the double click does.
        view->setFocus();
        QAbstractItemModel* model = view->model();
        int personnel = -1;
        for (int row = 0; row < model->rowCount() && personnel < 0; ++row)
            if (model->index(row, 4).data().toInt() == 7)
                personnel = row;
        QVERIFY(personnel >= 0);
        view->setCurrentIndex(model->index(personnel, 3));
        // Return on the current cell must open the same page that a double click on it does.
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(w.ActivePageName(), QStringLiteral("PersonnelFF"));
        QCOMPARE(tabs->currentIndex(), 5);
    }

    // The item of the page shown is the only one drawn as selected: the keyboard's current item follows it.
    void navigationShowsOneItemAsSelected() {
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(w.OpenFile(File("one.ff", ProposalStages::FF)));
        auto* nav = w.findChild<tNavigationBar*>(QStringLiteral("dxNavBar1"));
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
        // Returns the text of the panel's current item, or an empty string when there is none.
        auto current = [nav] {
            return nav->currentItem() ? nav->currentItem()->text(0) : QString();
        };
        QCOMPARE(current(), QStringLiteral("General"));
        // Child 1 of top-level item 1 is the tree item clicked here. The check that follows
        // expects it to open PersonnelFF.
        QRect scientists = nav->visualItemRect(nav->topLevelItem(1)->child(1));
        QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, scientists.center());
        QCOMPARE(w.ActivePageName(), QStringLiteral("PersonnelFF"));
        QCOMPARE(current(), QStringLiteral("Scientists"));
        // After a tab change the current item follows to Budget. Because that item is disabled,
        // nothing is drawn as selected.
        tabs->setCurrentIndex(6);
        QVERIFY(!nav->IsItemEnabled(6));
        QCOMPARE(current(), QStringLiteral("Budget"));
        QVERIFY(nav->selectedItems().isEmpty());
        // From there the keyboard moves on to the next item and opens it.
        nav->setFocus();
        QTest::keyClick(nav, Qt::Key_Down); // the group's heading
        QTest::keyClick(nav, Qt::Key_Down);
        QCOMPARE(current(), QStringLiteral("Errors"));
        QTest::keyClick(nav, Qt::Key_Return);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Submit"));
    }

    // With the error list emptied, a row before the start or far past the end must leave the
    // Submit page shown.
    void noErrorsRowLeadsNowhere() {
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(File("clean.ff", ProposalStages::FF)));
        w.ClickNavItem(8);
        auto* page = qobject_cast<tSubmitPage*>(w.PageNamed(QStringLiteral("Submit")));
        QVERIFY(page);
        w.Context().ErrorList.clear();
        page->ShowPageOfRow(-1);
        page->ShowPageOfRow(100000);
        QCOMPARE(w.ActivePageName(), QStringLiteral("Submit"));
    }

    // Shift turns the copy button's text round only while the Organizations page is the one shown.
    void shiftTurnsTheCopyButtonRoundOnTheOrganizationsPage() {
        TfmMain w({}, dialogs_);
        w.show();
        QVERIFY(w.OpenFile(File("shift.ff", ProposalStages::FF)));
        auto* join =
            w.PageNamed(QStringLiteral("Organizations"))->findChild<QPushButton*>(QStringLiteral("sbJoin"));
        QVERIFY(join);
        QTest::keyPress(&w, Qt::Key_Shift);
        QCOMPARE(join->text(), QStringLiteral("Copy Manager -> Head")); // another page is shown
        w.ClickNavItem(3);
        // Item 3 has just shown the Organizations page. This press carries the Shift modifier, as
        // a real press would.
        QTest::keyPress(&w, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(join->text(), QStringLiteral("Copy Head -> Manager"));
        QTest::keyRelease(&w, Qt::Key_Shift);
        QCOMPARE(join->text(), QStringLiteral("Copy Manager -> Head"));
    }

    // The window asks the pages for their parts; these are the parts pages take today.
    void enteringTheScientistsPageLinksTheManagers() {
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(File("link.ff", ProposalStages::FF)));
        // Finds the scientist whose FID equals the first organisation's FID. Pointer equality with
        // FManager then shows whether both refer to one object.
        auto managerEntry = [&w]() -> std::shared_ptr<tScientist> {
            for (const auto& scientist : w.Project().FScientists)
                if (scientist->FID == w.Project().FOrganizations[0].FID)
                    return scientist;
            return nullptr;
        };
        QVERIFY(managerEntry());
        QVERIFY(managerEntry() != w.Project().FOrganizations[0].FManager); // the file holds two copies
        // Another page links nothing.
        w.ClickNavItem(3);
        QVERIFY(managerEntry() != w.Project().FOrganizations[0].FManager);
        // Entering the Scientists page replaces the entry with the manager object itself.
        w.ClickNavItem(5); // Scientists
        QCOMPARE(managerEntry(), w.Project().FOrganizations[0].FManager);
    }

    // A page that is not shown still switches its inner tabs when the language changes.
    void descriptionPagesFollowTheLanguageWhileHidden() {
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(File("hidden.ca", ProposalStages::CA)));
        // Showing tab 1 once creates the description page of the CA form, so its inner tab widget
        // can be found and kept for after the page is hidden again.
        w.SelectTab(1);
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("nbRegularDescriptionCA"));
        QVERIFY(tabs);
        w.SelectTab(0);
        w.SetLanguage(ProposalLanguages::RU);
        QCOMPARE(w.ActivePageName(), QStringLiteral("GeneralFF"));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("RU"));
    }

    // A change reported by a page marks the proposal modified and emits the signal once. Saving or
    // reopening clears the mark.
    void pagesReportChangesOfTheProposal() {
        TfmMain w({}, dialogs_);
        QSignalSpy modified(&w, &TfmMain::ProposalModified);
        QVERIFY(w.OpenFile(File("changed.ff", ProposalStages::FF)));
        QVERIFY(!w.IsProposalModified());
        // Called through the tPageHost interface, the route the pages themselves use.
        static_cast<tPageHost&>(w).ProposalChanged();
        QCOMPARE(modified.size(), 1);
        QVERIFY(w.IsProposalModified());
        QVERIFY(w.dxBSave1Click());
        QVERIFY(!w.IsProposalModified());
        static_cast<tPageHost&>(w).ProposalChanged();
        // Reopening with unsaved changes asks a question, and the queued No is its answer. The
        // file is then reopened and counts as unmodified.
        dialogs_->Answers = {tDialogs::Answer::No};
        QVERIFY(w.OpenFile(w.FileName()));
        QVERIFY(!w.IsProposalModified());
    }

    void iconStyleChoice() {
        TfmMain w({}, dialogs_);
        auto* style = w.findChild<QComboBox*>(QStringLiteral("dxBStyle"));
        auto* file = w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
        auto* language = w.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar4"));
        // The signal is emitted directly to stand for a user's choice in the box.
        style->textActivated(QStringLiteral("Large Icons"));
        QCOMPARE(file->iconSize(), QSize(32, 32));
        style->textActivated(QStringLiteral("Text Only"));
        QCOMPARE(file->toolButtonStyle(), Qt::ToolButtonTextOnly);
        style->textActivated(QStringLiteral("Icon Only"));
        QCOMPARE(file->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Whatever style is chosen, the language toolbar keeps text-only buttons.
        QCOMPARE(language->toolButtonStyle(), Qt::ToolButtonTextOnly); // the language buttons keep their text
        // The choice is remembered for the next start.
        TfmMain next({}, dialogs_);
        QCOMPARE(next.findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"))->toolButtonStyle(),
                 Qt::ToolButtonIconOnly);
        style->textActivated(QStringLiteral("Image and Text"));
        style->textActivated(QStringLiteral("Small Icons"));
    }

    void currencySignFollowsTheAgreementAmounts() {
        // With no file the sign is "$". A CA proposal whose first agreement amount is 1000 and the
        // others 0 shows "€".
        tZOVAProject euro = MakeProposal(ProposalStages::CA);
        euro.FAgreementAmounts = {1000, 0, 0};
        QString path = WriteProposal(dir_.filePath(QStringLiteral("euro.ca")), euro);
        TfmMain w({}, dialogs_);
        QCOMPARE(w.CurrencySign(), QStringLiteral("$"));
        QVERIFY(w.OpenFile(path));
        QCOMPARE(w.CurrencySign(), QStringLiteral("€"));
    }
};

// Every test function runs through RunIsolated.
int main(int argc, char** argv) {
    return RunIsolated<MainWindowTest>(argc, argv);
}

#include "main_window_test.moc"
