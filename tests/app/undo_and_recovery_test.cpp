// Undo and redo in the window, and the recovery file: typing is one step, undo gives the saved bytes
// back and shows the page of the step, Open and New forget the steps; the recovery file is written
// owner-only after a change, removed by Save, and a file left by a crash is offered and restores the
// same bytes without touching the user's file.

#include "app/main_window.h"
#include "app/recovery.h"
#include "app/undo_actions.h"
#include "app_test_support.h"
#include "pages/page_registry.h"
#include "pages/recovery_file.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

#include <sys/stat.h>

using namespace zova;
using namespace zova::test;

namespace {

// Looks the action up by object name; the result is null when there is none, and tests check it
// before use.
QAction* Action(TfmMain& w, const char* name) {
    return w.findChild<QAction*>(QLatin1StringView(name));
}

// Unreadable and empty files both give an empty array, so comparisons of bytes cannot tell them
// apart.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile::encodeName gives the bytes that the file system uses for the path.
std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Scans the tabs of the proposal's kind for the one that shows the named page; -1 when no tab
// shows it.
int TabOf(TfmMain& w, const char* page) {
    auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (PageOfTab(w.Project().FKind, tab) == page)
            return tab;
    return -1;
}

// A click as the user makes it: pressed and released with the mouse.
void Click(TfmMain& w, const char* page, const char* name) {
    // PageNamed is dereferenced without a check, so the page must exist in the window.
    auto* button = w.PageNamed(QLatin1StringView(page))->findChild<QPushButton*>(QLatin1StringView(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A process number that no process has (pids stay below 2^22 on Linux).
constexpr long kEndedProcess = 4194304 + 17;

} // namespace

class UndoAndRecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Shared with every window a test builds, so the answers the test scripts reach the window,
    // and the messages the window shows can be read back.
    std::shared_ptr<tScriptedDialogs> dialogs_;

    // Each call writes a fresh proposal of the given kind into this test's own folder.
    QString File(const char* name, ProposalStages kind) {
        tZOVAProject p = MakeProposal(kind);
        return WriteProposal(dir_->filePath(QLatin1StringView(name)), p);
    }
    static void Show(TfmMain& w) {
        w.show();
        w.activateWindow();
        // Waits until the window is active, so the key clicks that follow reach the focused
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    // QtTest runs init before each test function, so every test gets a new folder, while the
    // previous folder is deleted with its old owner, and an empty script.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        dialogs_ = std::make_shared<tScriptedDialogs>();
    }

    void typingIsOneStepThatUndoAndRedoTakeBack() {
        const QString path = File("typed.ff", ProposalStages::FF);
        TfmMain w({path}, dialogs_);
        Show(w);
        // Entering a page gives empty texts their placeholders: saved as they are shown.
        w.SelectTab(0);
        QVERIFY(w.dxBSave1Click());
        const QByteArray saved = Bytes(path);
        QAction* undo = Action(w, "dxBUndo");
        QAction* redo = Action(w, "dxBRedo");
        QVERIFY(undo && redo);
        // A freshly opened and saved proposal has no step to undo.
        QVERIFY(!undo->isEnabled());

        auto* title = w.findChild<QPlainTextEdit*>(QStringLiteral("mFFProjectTitle"));
        QVERIFY(title);
        const std::string before = w.Project().FFFGeneral.FTitle[0]; // perhaps the placeholder
        QTest::mouseClick(title->viewport(), Qt::LeftButton);
        QTest::keyClicks(title, QStringLiteral("Solar cells"));
        // Flush closes the typing run, so all eleven typed characters form one step.
        w.Undo().Flush();
        QCOMPARE(w.Undo().History().StepCount(), std::size_t{1});
        QVERIFY(w.IsProposalModified());
        QVERIFY(undo->isEnabled());
        // The tooltip names the page that the step belongs to.
        QVERIFY2(undo->toolTip().startsWith(QStringLiteral("Undo: General")), qPrintable(undo->toolTip()));
        QCOMPARE(QString::fromStdString(w.Project().FFFGeneral.FTitle[0]), QStringLiteral("Solar cells"));

        // Ctrl+Z in the memo undoes the step, not the memo's own typing.
        QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Project().FFFGeneral.FTitle[0], before);
        QCOMPARE(title->toPlainText(), QString::fromStdString(before));
        QVERIFY(!w.IsProposalModified());
        QVERIFY(!w.windowTitle().contains(u'*'));
        QVERIFY(redo->isEnabled());
        QVERIFY2(redo->toolTip().startsWith(QStringLiteral("Redo: General")), qPrintable(redo->toolTip()));
        // Saving after undo writes exactly the bytes saved before the typing.
        QVERIFY(w.dxBSave1Click());
        QCOMPARE(Bytes(path), saved);

        // Ctrl+Shift+Z redoes the step, and the modified flag returns.
        QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QString::fromStdString(w.Project().FFFGeneral.FTitle[0]), QStringLiteral("Solar cells"));
        QCOMPARE(title->toPlainText(), QStringLiteral("Solar cells"));
        QVERIFY(w.IsProposalModified());
        // Ctrl+Y is a second redo key: undo then redo puts the typed title back.
        QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(title, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(w.Project().FFFGeneral.FTitle[0]), QStringLiteral("Solar cells"));
    }

    void undoShowsThePageOfTheStepAndANewEditDropsTheRedoSteps() {
        const QString path = File("pages.ff", ProposalStages::FF);
        TfmMain w({path}, dialogs_);
        Show(w);
        w.SelectTab(TabOf(w, "Organizations"));
        QVERIFY(w.dxBSave1Click());
        const QByteArray saved = Bytes(path);
        const std::size_t organizations = w.Project().FOrganizations.size();
        const std::size_t collaborators = w.Project().FCollaborators.size();

        // Adding an organisation is one step recorded under that page.
        Click(w, "Organizations", "sbOrgAdd");
        QCOMPARE(w.Project().FOrganizations.size(), organizations + 1);
        w.SelectTab(TabOf(w, "Collaborators"));
        Click(w, "Collaborators", "sbColAdd");
        Click(w, "Collaborators", "sbColAdd"); // each click is a step
        QCOMPARE(w.Project().FCollaborators.size(), collaborators + 2);
        // Tab 0 is shown before undoing, so undo itself must switch back to the page of each step.
        w.SelectTab(0);

        // The first two undos take back the two collaborator adds; the next step offered is the
        // organisation add.
        Action(w, "dxBUndo")->trigger();
        Action(w, "dxBUndo")->trigger();
        QCOMPARE(w.ActivePageName(), QStringLiteral("Collaborators"));
        QCOMPARE(w.Project().FCollaborators.size(), collaborators);
        QVERIFY2(Action(w, "dxBUndo")->toolTip().startsWith(QStringLiteral("Undo: Organizations")),
                 qPrintable(Action(w, "dxBUndo")->toolTip()));
        // The third undo moves to the Organizations page, and the proposal matches the save again,
        // so the bytes compare equal.
        Action(w, "dxBUndo")->trigger();
        QCOMPARE(w.ActivePageName(), QStringLiteral("Organizations"));
        QCOMPARE(w.Project().FOrganizations.size(), organizations);
        QVERIFY(!w.IsProposalModified());
        QVERIFY(w.dxBSave1Click());
        QCOMPARE(Bytes(path), saved);

        // Redo restores the organisation; the two collaborator steps are still waiting to be
        // redone.
        Action(w, "dxBRedo")->trigger();
        QCOMPARE(w.Project().FOrganizations.size(), organizations + 1);
        QVERIFY(Action(w, "dxBRedo")->isEnabled());
        w.SelectTab(TabOf(w, "Collaborators"));
        // A new edit drops every step that could be redone, leaving two steps: the organisation
        // add and this add.
        Click(w, "Collaborators", "sbColAdd");
        QVERIFY(!Action(w, "dxBRedo")->isEnabled());
        QCOMPARE(w.Undo().History().StepCount(), std::size_t{2});
    }

    void openAndNewForgetTheSteps() {
        TfmMain w({}, dialogs_);
        w.Project().FSFGeneral.FTotalBudget = 1000;
        // ProposalChanged is called through tPageHost, which records the edit made to the project
        // as a step.
        static_cast<tPageHost&>(w).ProposalChanged();
        QVERIFY(Action(w, "dxBUndo")->isEnabled());
        // No is scripted for any question New asks about the unsaved change, so nothing is saved.
        dialogs_->Answers = {tDialogs::Answer::No};
        QVERIFY(w.dxBNewClick());
        QVERIFY(!Action(w, "dxBUndo")->isEnabled());
        static_cast<tPageHost&>(w).ProposalChanged(); // nothing changed: no step
        QVERIFY(!Action(w, "dxBUndo")->isEnabled());
        w.Project().FSFGeneral.FTotalBudget = 2000;
        static_cast<tPageHost&>(w).ProposalChanged();
        dialogs_->Answers = {tDialogs::Answer::No};
        // Opening another file also empties the history.
        QVERIFY(w.OpenFile(File("other.sf", ProposalStages::SF)));
        QVERIFY(!Action(w, "dxBUndo")->isEnabled());
    }

    void aFailedRecoveryWriteIsSaidInTheStatusBar() {
        const QString path = File("unkept.ff", ProposalStages::FF);
        TfmMain w({path}, dialogs_);
        tRecoveryKeeper& recovery = w.Recovery();
        // The folder that will hold the recovery file.
        const QString folder = QFileInfo(recovery.File()).path();
        // The folder is replaced by a regular file, so every write beneath it fails.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        w.Project().FFFGeneral.FProjectNumber = "R-2";
        static_cast<tPageHost&>(w).ProposalChanged();
        // The write runs in the background; waiting lets its outcome, here an error, be read.
        recovery.WriteIfChanged();
        recovery.WaitForWriter();
        QVERIFY(!recovery.Writer()->Outcome().Error.empty());
        // The status bar reports the previous write's outcome only on the next WriteIfChanged,
        // hence this second call.
        recovery.WriteIfChanged();
        QVERIFY(w.statusBar()->currentMessage().startsWith(
            QStringLiteral("The recovery copy could not be written: ")));

        // With the blocker gone the next write succeeds, and the second call after it clears the
        // message.
        QVERIFY(QFile::remove(folder));
        w.Project().FFFGeneral.FProjectNumber = "R-3";
        static_cast<tPageHost&>(w).ProposalChanged();
        recovery.WriteIfChanged();
        recovery.WaitForWriter();
        recovery.WriteIfChanged();
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        // Saving is followed by a wait, so the writer has finished before the temporary folder
        // goes away.
        QVERIFY(w.dxBSave1Click());
        recovery.WaitForWriter();
    }

    void recoveryFileIsWrittenAfterAChangeOwnerOnlyAndRemovedBySave() {
        const QString path = File("kept.ff", ProposalStages::FF);
        TfmMain w({path}, dialogs_);
        tRecoveryKeeper& recovery = w.Recovery();
        const QString file = recovery.File();
        // The recovery file lies in the zovaps folder under the state directory named by
        // XDG_STATE_HOME.
        QVERIFY(
            file.startsWith(QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME")) + QStringLiteral("/zovaps/")));

        recovery.WriteIfChanged(); // unchanged: nothing to keep
        recovery.WaitForWriter();
        QVERIFY(!QFileInfo::exists(file));

        w.Project().FFFGeneral.FProjectNumber = "R-1";
        static_cast<tPageHost&>(w).ProposalChanged();
        recovery.WriteIfChanged();
        recovery.WaitForWriter();
        QVERIFY(QFileInfo::exists(file));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        // Only the owner may read and write the file: permission bits 0600.
        QCOMPARE(info.st_mode & 0777, 0600u);
        // The file records the path of the proposal it belongs to and an image that loads with the
        // default key.
        auto kept = ReadRecoveryFile(ToPath(file));
        QVERIFY(kept.has_value());
        QCOMPARE(QFile::decodeName(QByteArray::fromStdString(kept->BoundFile)), path);
        tZOVAProject back;
        LoadProposalFromBytes(kept->Image, kDefaultFileKey, back);
        QCOMPARE(back.FFFGeneral.FProjectNumber, std::string("R-1"));

        recovery.WriteIfChanged(); // not changed since: not written again
        recovery.WaitForWriter();
        // A single write so far, the one after R-1.
        QCOMPARE(recovery.Writer()->Outcome().Writes, std::size_t{1});

        // Save removes the recovery file once the writer has finished.
        QVERIFY(w.dxBSave1Click());
        recovery.WaitForWriter();
        QVERIFY(!QFileInfo::exists(file));
    }

    // Each row scripts one answer to the offer: Yes restores, No discards, Cancel leaves the file.
    void leftRecoveryFileIsOfferedAndRestoresTheSameBytes_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Restore") << int(tDialogs::Answer::Yes);
        QTest::newRow("Discard") << int(tDialogs::Answer::No);
        QTest::newRow("Escape") << int(tDialogs::Answer::Cancel);
    }

    void leftRecoveryFileIsOfferedAndRestoresTheSameBytes() {
        QFETCH(int, answer);
        // The process number must not be running, so the file written below counts as left by a
        // crash.
        QVERIFY(!ProcessRunning(kEndedProcess));
        const QString path = File("crashed.ff", ProposalStages::FF);
        // The bytes on disk are kept to prove that restoring never writes the user's file.
        const QByteArray onDisk = Bytes(path);
        tZOVAProject changed;
        LoadProposalFile(ToPath(path), kDefaultFileKey, changed);
        changed.FFFGeneral.FProjectNumber = "C-9";
        // The image differs from the file on disk only in the project number C-9.
        const std::string image = SaveProposalToBytes(changed, kDefaultFileKey, false);
        // The left file is named for the ended process inside the shared recovery folder.
        const auto left = RecoveryFileOf(RecoveryFolder(), kEndedProcess);
        WriteRecoveryFile(left, EncodeRecovery({QFile::encodeName(path).toStdString(), image}));

        TfmMain w({}, dialogs_);
        // The answer is scripted before show, because the offer comes once the window is on
        // screen.
        dialogs_->Answers = {tDialogs::Answer(answer)};
        w.show(); // offered once the window is on the screen
        // QTRY_COMPARE polls, because the question is asked after the window is shown rather than
        // inside show itself.
        QTRY_COMPARE(dialogs_->Questions.size(), 1);
        QVERIFY(dialogs_->Questions[0].contains(QDir::toNativeSeparators(path)));
        w.Recovery().OfferLeftovers(); // once only
        // A second call asks nothing: the offer is made once per window.
        QCOMPARE(dialogs_->Questions.size(), 1);

        switch (tDialogs::Answer(answer)) {
        case tDialogs::Answer::Yes:
            // Restore binds the window to the crashed file's path and marks it modified, with the
            // title ending in " - *" and the path.
            QCOMPARE(w.FileName(), path);
            QVERIFY(w.IsProposalModified());
            QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - *") + path));
            // The restored project saves to exactly the bytes of the image.
            QCOMPARE(SaveProposalToBytes(w.Project(), kDefaultFileKey, false), image);
            QCOMPARE(Bytes(path), onDisk); // never written by itself
            QVERIFY(!std::filesystem::exists(left));
            QVERIFY(QFileInfo::exists(w.Recovery().File())); // now this window's own
            // A clean close removes it.
            dialogs_->Answers = {tDialogs::Answer::No};
            QVERIFY(w.close());
            w.Recovery().WaitForWriter();
            QVERIFY(!QFileInfo::exists(w.Recovery().File()));
            break;
        case tDialogs::Answer::No:
            // Discard deletes the left file and leaves the window empty and unmodified.
            QVERIFY(!std::filesystem::exists(left));
            QVERIFY(!w.IsProposalModified());
            QVERIFY(w.FileName().isEmpty());
            break;
        case tDialogs::Answer::Cancel:
            QVERIFY(std::filesystem::exists(left)); // offered again next time
            QVERIFY(!w.IsProposalModified());
            // Removed here, so the file is not left behind after the test.
            std::filesystem::remove(left);
            break;
        }
        QVERIFY(dialogs_->Errors.isEmpty());
    }
};

int main(int argc, char** argv) {
    return RunIsolated<UndoAndRecoveryTest>(argc, argv);
}

#include "undo_and_recovery_test.moc"
