// Open, Save, Save As, the closing question and the command line.
#include "app/main_window.h"
#include "app/settings.h"
#include "app_test_support.h"
#include "pages/description.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>

#include <optional>

using namespace zova;
using namespace zova::test;
using namespace Qt::StringLiterals;

class DocumentCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Shared with each window. init replaces it for each test, so scripted answers and counters
    // start empty.
    std::shared_ptr<tScriptedDialogs> dialogs_;

    // Used as the question for closing, opening and New whenever the proposal has changed.
    const QString kClosingQuestion =
        QStringLiteral("This proposal was changed. Do you want to save changes before exit?");

    QString Path(const QString& name) const { return dir_->filePath(name); }
    // A page edit: the project number typed.
    static void Change(TfmMain& w, const char* number) {
        w.Project().FFFGeneral.FProjectNumber = number;
        // The change is reported through the tPageHost interface the pages use, which marks the
        // proposal as modified.
        static_cast<tPageHost&>(w).ProposalChanged();
    }
    static std::string Number(const QString& path) {
        tZOVAProject p;
        // Reads the file with the default key. A file written unchanged gives an empty number.
        LoadProposalFile(QFile::encodeName(path).toStdString(), kDefaultFileKey, p);
        return p.FFFGeneral.FProjectNumber;
    }
    QString File(const QString& name, ProposalStages kind) {
        tZOVAProject p = MakeProposal(kind);
        // Returns the path WriteProposal reports, which the tests then open or compare.
        return WriteProposal(Path(name), p);
    }
    // What the reader says about a file it cannot read.
    static std::optional<ReadError> ReadFailure(const QString& path) {
        // Returns nothing when the file loads and the reader's exception when it does not. The
        // tests compare its detail and offset with what the window shows.
        try {
            tZOVAProject p;
            LoadProposalFile(QFile::encodeName(path).toStdString(), kDefaultFileKey, p);
        } catch (const ReadError& e) {
            return e;
        }
        return std::nullopt;
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        // Empty when the file cannot be opened, so a missing file compares unequal to real bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        // Runs before each test.
        dir_ = std::make_unique<QTemporaryDir>();
        dialogs_ = std::make_shared<tScriptedDialogs>();
    }

    void openBindsTheFileAndSaveOverwritesIt() {
        QString path = File(QStringLiteral("a.ff"), ProposalStages::FF);
        TfmMain w({}, dialogs_);
        dialogs_->OpenAnswer = path;
        // Opens the file the scripted dialog names. The file becomes bound, appears in the title
        // and goes first in the recent files.
        w.dxBOpenClick();
        QCOMPARE(w.FileName(), path);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - ") + path));
        QCOMPARE(RecentFiles().value(0), path);
        w.Project().FFFGeneral.FProjectNumber = "P-7";
        // Save of a bound file asks for no name and shows the saved path once.
        QVERIFY(w.dxBSave1Click());
        QCOMPARE(dialogs_->SaveAsked, 0);
        QCOMPARE(dialogs_->Informations, QStringList{path});
        tZOVAProject back;
        LoadProposalFile(QFile::encodeName(path).toStdString(), kDefaultFileKey, back);
        QCOMPARE(back.FFFGeneral.FProjectNumber, std::string("P-7"));
    }

    void changedMarkInTheCaption() {
        auto change = [](TfmMain& w) {
            static_cast<tPageHost&>(w).ProposalChanged();
        };
        TfmMain w({}, dialogs_);
        // No file bound: the title ends with the program's stamp, the mark leads it.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("ZOVAPS, v.3.1.7 (")));
        QVERIFY(w.windowTitle().endsWith(u')'));
        change(w);
        // An unsaved change puts an asterisk before the whole title.
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("*ZOVAPS, v.3.1.7 (")));
        QVERIFY(w.windowTitle().endsWith(u')'));

        dialogs_->SaveAnswer = Path(QStringLiteral("first"));
        // The new proposal is SF, so the chosen name first gets the .sf extension.
        QVERIFY(w.dxBSaveClick());
        const QString first = Path(QStringLiteral("first.sf"));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("ZOVAPS, v.3.1.7 (")));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - ") + first));

        change(w);
        // Once a file is bound, the asterisk moves in front of the path.
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - *") + first));
        QVERIFY(w.dxBSave1Click());
        // Saving clears the modified flag and the asterisk.
        QVERIFY(!w.IsProposalModified());
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - ") + first));

        // Opening binds the new file, unchanged.
        QString other = File(QStringLiteral("other.ff"), ProposalStages::FF);
        // Opening another file binds it unchanged, without the mark.
        QVERIFY(w.OpenFile(other));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - ") + other));
        change(w);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - *") + other));
    }

    void savedDocumentsStartFromTheTemplatesOfTheKind() {
        // The file was written without documents and the description page is never shown.
        QString path = File(QStringLiteral("docs.ca"), ProposalStages::CA);
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(path));
        // The loaded documents are emptied, as if the file held none. Save must then write the
        // templates of the CA kind.
        for (auto& doc : w.Project().FDescriptionDocs)
            doc.FData.clear();
        QVERIFY(w.dxBSave1Click());
        tZOVAProject back;
        LoadProposalFile(QFile::encodeName(path).toStdString(), kDefaultFileKey, back);
        auto expected = InitialDescriptionDocs(ProposalStages::CA);
        for (int i = 0; i < kLanguageCount; ++i)
            QCOMPARE(back.FDescriptionDocs[i].FData, expected[i].FData);
    }

    void cancelledOpenChangesNothing() {
        TfmMain w({}, dialogs_);
        // No file is chosen, so the open is cancelled. The start-up SF proposal remains and no
        // error shows.
        w.dxBOpenClick();
        QCOMPARE(dialogs_->OpenAsked, 1);
        QCOMPARE(w.Project().FKind, ProposalStages::SF);
        QVERIFY(dialogs_->Errors.isEmpty());
    }

    void saveWritesTheExtensionOfTheKind() {
        QString path = File(QStringLiteral("b.ff"), ProposalStages::FF);
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(path));
        dialogs_->SaveAnswer = Path(QStringLiteral("renamed.sf"));
        // The user picked renamed.sf for an FF proposal. The file written and bound is renamed.ff,
        // and no .sf file appears.
        QVERIFY(w.dxBSaveClick());
        QCOMPARE(w.FileName(), Path(QStringLiteral("renamed.ff")));
        QVERIFY(QFileInfo::exists(Path(QStringLiteral("renamed.ff"))));
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("renamed.sf"))));
    }

    // The kind's extension decides the file written; only a file a question named is replaced.
    void saveAsAsksAboutTheFileItWrites() {
        const QString example = File(QStringLiteral("example.sf"), ProposalStages::SF);
        const QString exampleFF = File(QStringLiteral("example.ff"), ProposalStages::FF);
        // Both files' bytes are kept to prove which of them a save touched.
        const QByteArray shortForm = Bytes(example), fullForm = Bytes(exampleFF);
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(File(QStringLiteral("open.ff"), ProposalStages::FF)));
        Change(w, "mine");
        const QString question = QStringLiteral("example.ff already exists. Do you want to replace it?");

        // The user picks example.sf; the question names example.ff, and No writes nothing.
        dialogs_->SaveAnswer = example;
        dialogs_->Answers = {tDialogs::Answer::No};
        // No aborts the save: both files stay as they were, open.ff stays bound and the proposal
        // stays modified.
        QVERIFY(!w.dxBSaveClick());
        QCOMPARE(dialogs_->Questions, QStringList{question});
        QCOMPARE(Bytes(example), shortForm);
        QCOMPARE(Bytes(exampleFF), fullForm);
        QCOMPARE(w.FileName(), Path(QStringLiteral("open.ff")));
        QVERIFY(w.IsProposalModified());

        dialogs_->Answers = {tDialogs::Answer::Yes};
        // Yes replaces example.ff with this proposal, binds it and leaves example.sf alone.
        QVERIFY(w.dxBSaveClick());
        QCOMPARE(w.FileName(), exampleFF);
        QCOMPARE(Number(exampleFF), std::string("mine"));
        QCOMPARE(Bytes(example), shortForm);

        // A chosen name whose kind's file does not exist yet: nothing to ask, the chosen file stays.
        dialogs_->SaveAnswer = Path(QStringLiteral("fresh.sf"));
        // fresh.sf exists but fresh.ff does not. No question is asked, fresh.ff is written and the
        // copied fresh.sf keeps its bytes.
        QFile(example).copy(dialogs_->SaveAnswer);
        QVERIFY(w.dxBSaveClick());
        QCOMPARE(dialogs_->Questions.size(), 2);
        QCOMPARE(w.FileName(), Path(QStringLiteral("fresh.ff")));
        QCOMPARE(Bytes(dialogs_->SaveAnswer), shortForm);

        // Save of the bound file asks nothing.
        QVERIFY(w.dxBSave1Click());
        QCOMPARE(dialogs_->Questions.size(), 2);
    }

    // A file bound under another kind's extension: Save writes beside it and asks before replacing.
    void saveAsksBeforeReplacingTheFileOfTheKind() {
        tZOVAProject ff = MakeProposal(ProposalStages::FF);
        const QString asShort = Path(QStringLiteral("mixed.sf"));
        // An FF proposal is stored under an .sf name, and a separate mixed.ff already stands
        // beside it.
        QVERIFY(QFile::rename(WriteProposal(Path(QStringLiteral("written.ff")), ff), asShort));
        const QString beside = File(QStringLiteral("mixed.ff"), ProposalStages::FF);
        const QByteArray before = Bytes(beside);
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(asShort));
        // The kind comes from the file's content, not from its .sf extension.
        QCOMPARE(w.Project().FKind, ProposalStages::FF);
        Change(w, "mine");
        dialogs_->Answers = {tDialogs::Answer::No};
        // No to the question writes nothing: the existing mixed.ff keeps its bytes and the
        // proposal stays modified.
        QVERIFY(!w.dxBSave1Click());
        QCOMPARE(dialogs_->Questions,
                 QStringList{QStringLiteral("mixed.ff already exists. Do you want to replace it?")});
        QCOMPARE(Bytes(beside), before);
        QVERIFY(w.IsProposalModified());
        dialogs_->Answers = {tDialogs::Answer::Yes};
        // Yes writes mixed.ff and binds it in place of the .sf file.
        QVERIFY(w.dxBSave1Click());
        QCOMPARE(w.FileName(), beside);
        QCOMPARE(Number(beside), std::string("mine"));
    }

    void newProposalSaveAsksForAName() {
        TfmMain w({}, dialogs_);
        // No file is bound, so Save asks for a name. No name is scripted yet, so it fails.
        QVERIFY(!w.dxBSave1Click()); // dialog cancelled
        QCOMPARE(dialogs_->SaveAsked, 1);
        dialogs_->SaveAnswer = Path(QStringLiteral("new"));
        QVERIFY(w.dxBSave1Click());
        // A name without an extension gets the SF extension of the new proposal.
        QCOMPARE(w.FileName(), Path(QStringLiteral("new.sf")));
        QVERIFY(QFileInfo::exists(w.FileName()));
    }

    void fiveFormExtensionMakesAPartnerAgreementAFiveForm() {
        tZOVAProject pa = MakeProposal(ProposalStages::PA);
        QString written = WriteProposal(Path(QStringLiteral("partner.pa")), pa);
        QString asPP = Path(QStringLiteral("partner.pp"));
        QVERIFY(QFile::rename(written, asPP));
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(asPP));
        // The .pp extension turns the PA content into a PP proposal, with six tabs and Partners
        // second.
        QCOMPARE(w.Project().FKind, ProposalStages::PP);
        QCOMPARE(w.findChild<QTabBar*>(QStringLiteral("TabSet1"))->count(), 6);
        QCOMPARE(w.findChild<QTabBar*>(QStringLiteral("TabSet1"))->tabText(1), QStringLiteral("2. Partners"));
    }

    void openRenumbersTheOrganisations() {
        tZOVAProject p = MakeProposal(ProposalStages::FF);
        // A second organisation with an odd ID, whose manager is also listed among the scientists.
        p.FOrganizations.emplace_back(555);
        p.FScientists.push_back(p.FOrganizations.back().FManager);
        QString path = WriteProposal(Path(QStringLiteral("orgs.ff")), p);
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(path));
        QCOMPARE(w.Project().FOrganizations.size(), 2u);
        QCOMPARE(w.Project().FOrganizations[0].FID, 1001);
        // Opening renumbers the organisations from 1001 in list order, whatever IDs the file held.
        QCOMPARE(w.Project().FOrganizations[1].FID, 1002);
    }

    void failedOpenShowsThePartButDoesNotBindTheFile() {
        QString damaged = Path(QStringLiteral("damaged.ff"));
        QByteArray full = Bytes(File(QStringLiteral("damaged.ff"), ProposalStages::FF));
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A third of a valid file, so the reader stops partway through.
            f.write(full.left(full.size() / 3));
        }
        const QByteArray before = Bytes(damaged);

        TfmMain w({}, dialogs_);
        QVERIFY(!w.OpenFile(damaged));
        QCOMPARE(dialogs_->Errors, QStringList{QStringLiteral("Error reading ZOVA PS File ") + damaged});
        // Beneath the message, the reader's reason and where it stopped.
        const auto failure = ReadFailure(damaged);
        QVERIFY(failure && !failure->detail().empty() && failure->offset() > 0);
        // The detail is the reader's reason followed by the byte offset where it stopped.
        QCOMPARE(dialogs_->ErrorDetails, QStringList{QString::fromStdString(failure->detail()) +
                                                     QStringLiteral(" (at byte %1)").arg(failure->offset())});
        // A failed open binds no file.
        QVERIFY(w.FileName().isEmpty());

        // Save asks for a name instead of overwriting the damaged file.
        QVERIFY(!w.dxBSave1Click());
        QCOMPARE(dialogs_->SaveAsked, 1);
        QCOMPARE(Bytes(damaged), before);
    }

    void damagedContractDocumentsAreNamedAndTheFileIsNotBound() {
        QString damaged = Path(QStringLiteral("damaged.ca"));
        QByteArray full = Bytes(File(QStringLiteral("damaged.ca"), ProposalStages::CA));
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Cut 100 bytes past the last occurrence of the marker, so reading stops inside the
            // last stored document.
            f.write(full.left(full.lastIndexOf("BDOC") + 100)); // inside the Russian document
        }
        TfmMain w({}, dialogs_);
        QVERIFY(!w.OpenFile(damaged));
        QCOMPARE(dialogs_->Errors, QStringList{QStringLiteral("Error reading ZOVA PS File ") + damaged});
        QCOMPARE(dialogs_->ErrorDetails.size(), 1);
        // The detail names which description document could not be read.
        QVERIFY(dialogs_->ErrorDetails[0].contains(
            QStringLiteral("the Russian description document is damaged")));
        QVERIFY(w.FileName().isEmpty());
    }

    void codesOutsideTheirTablesAreNamedWhenOpened() {
        tZOVAProject p = MakeProposal(ProposalStages::FF);
        p.FFFGeneral.FPrimaryArea = 42;
        p.FBanks.emplace_back(1);
        p.FBanks[0].FAddress.FCountry = 12;
        const QString path = WriteProposal(Path(QStringLiteral("codes.ff")), p);
        // The expected notices give the field path, the stored value and the range the table
        // allows.
        const QString first = QStringLiteral("FFFGeneral.FPrimaryArea: 42 is outside its table (-1 or 0..8)");
        const QString second =
            QStringLiteral("FBanks[0].FAddress.FCountry: 12 is outside its table (-1 or 0..11)");

        // Opened from the menu: a warning that names each field; the file stays bound, as it lost nothing.
        {
            TfmMain w({}, dialogs_);
            QVERIFY(w.OpenFile(path));
            QVERIFY(dialogs_->Errors.isEmpty());
            QCOMPARE(dialogs_->Informations.size(), 1);
            const QString notice = dialogs_->Informations[0];
            // Each field is named on its own line in one notice that also gives the path. The
            // notice is not an error.
            QVERIFY2(notice.contains(path) && notice.contains(u'\n' + first) &&
                         notice.contains(u'\n' + second),
                     qPrintable(notice));
            QCOMPARE(w.FileName(), path);
        }
        // Named on the command line: said once the window is shown.
        dialogs_ = std::make_shared<tScriptedDialogs>();
        // Opened from the command line, the notice is held back until the window is shown, and
        // QTRY_COMPARE waits for it.
        TfmMain w({path}, dialogs_);
        QVERIFY(dialogs_->Informations.isEmpty());
        w.show();
        QTRY_COMPARE(dialogs_->Informations.size(), 1);
        QVERIFY(dialogs_->Informations[0].contains(first));
        QVERIFY(dialogs_->Errors.isEmpty());
        QCOMPARE(w.FileName(), path);
        // A file without such codes opens without a word.
        dialogs_ = std::make_shared<tScriptedDialogs>();
        TfmMain clean({}, dialogs_);
        // A file with all codes in range opens with no notice.
        QVERIFY(clean.OpenFile(File(QStringLiteral("clean.ff"), ProposalStages::FF)));
        QVERIFY(dialogs_->Informations.isEmpty());
    }

    void saveFailuresAreReported() {
        TfmMain w({}, dialogs_);
        dialogs_->SaveAnswer = Path(QStringLiteral("no/such/folder/x.sf"));
        // A folder that does not exist makes the write fail. One error shows and no file is bound.
        QVERIFY(!w.dxBSaveClick());
        QCOMPARE(dialogs_->Errors, QStringList{QStringLiteral("Error ZOVA PS File")});
        QVERIFY(w.FileName().isEmpty());
    }

    void closingQuestionOnlyForAChangedProposal() {
        QString path = File(QStringLiteral("c.ff"), ProposalStages::FF);
        const QByteArray before = Bytes(path);
        {
            // Unchanged, also after opening: nothing to ask.
            TfmMain w({}, dialogs_);
            QVERIFY(w.OpenFile(path));
            // Closing an opened, unchanged proposal asks nothing.
            QVERIFY(w.close());
            QVERIFY(dialogs_->Questions.isEmpty());
        }
        {
            TfmMain w({}, dialogs_);
            QVERIFY(w.OpenFile(path));
            Change(w, "changed");
            dialogs_->Answers = {tDialogs::Answer::Cancel};
            // Cancel refuses the close. No then closes without saving: the file keeps its bytes
            // and no saved box shows.
            QVERIFY(!w.close());
            dialogs_->Answers = {tDialogs::Answer::No};
            QVERIFY(w.close());
            QCOMPARE(dialogs_->Questions, (QStringList{kClosingQuestion, kClosingQuestion}));
            QCOMPARE(Bytes(path), before);
            QCOMPARE(dialogs_->Informations.size(), 0);
        }
        {
            // Yes without a file name and a cancelled Save As: the window stays open.
            TfmMain w({}, dialogs_);
            Change(w, "new");
            dialogs_->Answers = {tDialogs::Answer::Yes};
            // Yes with no bound file goes to Save As. No name is scripted, so the save is
            // cancelled and the window stays open.
            QVERIFY(!w.close());
            QCOMPARE(dialogs_->SaveAsked, 1);
        }
        {
            TfmMain w({}, dialogs_);
            QVERIFY(w.OpenFile(path));
            Change(w, "changed");
            dialogs_->Answers = {tDialogs::Answer::Yes};
            // Yes with a bound file saves before closing, so the file's bytes change.
            QVERIFY(w.close());
            QVERIFY(Bytes(path) != before);
        }
    }

    // Open, the recent-files menu and an Open that fails all replace the proposal: each asks first.
    void openAsksBeforeReplacingAChangedProposal() {
        const QString mine = File(QStringLiteral("mine.ff"), ProposalStages::FF);
        const QString other = File(QStringLiteral("other.ff"), ProposalStages::FF);
        const QString damaged = Path(QStringLiteral("damaged.ff"));
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The first 40 bytes of a valid file, so any open of it fails.
            f.write(Bytes(other).left(40));
        }
        TfmMain w({}, dialogs_);
        QVERIFY(w.OpenFile(mine));
        QVERIFY(w.OpenFile(other)); // unchanged: no question
        QVERIFY(w.OpenFile(mine));
        // Switching between unchanged proposals asks nothing.
        QVERIFY(dialogs_->Questions.isEmpty());
        Change(w, "typed");
        const QByteArray saved = Bytes(mine);

        // Checks that the changed proposal, its binding, its title mark and its saved file all
        // survived an answer of Cancel.
        auto keptMine = [&] {
            QCOMPARE(w.FileName(), mine);
            QCOMPARE(w.Project().FFFGeneral.FProjectNumber, std::string("typed"));
            QVERIFY(w.IsProposalModified());
            QVERIFY(w.windowTitle().endsWith(QStringLiteral(") - *") + mine));
            QCOMPARE(Bytes(mine), saved);
        };
        auto* recent = w.findChild<QMenu*>(QStringLiteral("mnRecentFiles"));
        QVERIFY(recent);
        auto openRecent = [&](const QString& file) {
            // aboutToShow is emitted so the menu fills its entries. The entry whose tooltip is the
            // path is then triggered.
            emit recent->aboutToShow();
            for (QAction* action : recent->actions())
                if (action->toolTip() == file)
                    return action->trigger();
            QFAIL("the file is not in the recent-files menu");
        };

        // Cancel keeps everything, whichever way the other file is opened.
        dialogs_->OpenAnswer = other;
        // One Cancel for each of the three ways to open.
        dialogs_->Answers = {tDialogs::Answer::Cancel, tDialogs::Answer::Cancel, tDialogs::Answer::Cancel};
        w.dxBOpenClick();
        // The question comes before the file dialog, so Cancel means the dialog never opens.
        QCOMPARE(dialogs_->OpenAsked, 0);
        keptMine();
        openRecent(other);
        keptMine();
        // The question also comes before reading, so Cancel leaves no read error for the damaged
        // file.
        QVERIFY(!w.OpenFile(damaged));
        QVERIFY(dialogs_->Errors.isEmpty());
        keptMine();
        QCOMPARE(dialogs_->Questions, QStringList(3, kClosingQuestion));

        // Yes saves first (as Save does), then opens.
        dialogs_->Answers = {tDialogs::Answer::Yes};
        // Yes saves the typed number into mine, then opens other unchanged.
        openRecent(other);
        QCOMPARE(w.FileName(), other);
        QVERIFY(!w.IsProposalModified());
        QCOMPARE(Number(mine), std::string("typed"));

        // No opens without saving, also a file that then fails to read.
        Change(w, "dropped");
        dialogs_->Answers = {tDialogs::Answer::No};
        // No drops the change and then tries the damaged file. The read error shows, other is
        // untouched and no file stays bound.
        QVERIFY(!w.OpenFile(damaged));
        QCOMPARE(dialogs_->Errors.size(), 1);
        QCOMPARE(Number(other), std::string());
        QVERIFY(w.FileName().isEmpty());
        Change(w, "partly read");
        dialogs_->Answers = {tDialogs::Answer::No};
        // OpenAnswer still names other, so after No the file dialog opens it. The six questions
        // are three Cancels, one Yes and two Nos.
        w.dxBOpenClick();
        QCOMPARE(dialogs_->OpenAsked, 1);
        QCOMPARE(w.FileName(), other);
        QCOMPARE(dialogs_->Questions.size(), 6);
    }

    void newStartsAnEmptyShortForm() {
        const QString path = File(QStringLiteral("full.ff"), ProposalStages::FF);
        TfmMain w({}, dialogs_);
        w.show();
        auto* newAction = w.findChild<QAction*>(QStringLiteral("dxBNew"));
        QVERIFY(newAction);
        QCOMPARE(newAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QVERIFY(w.OpenFile(path));
        Change(w, "typed");

        dialogs_->Answers = {tDialogs::Answer::Cancel};
        // Cancel keeps the FF proposal, its file and its change.
        newAction->trigger();
        QCOMPARE(w.Project().FKind, ProposalStages::FF);
        QCOMPARE(w.FileName(), path);
        QVERIFY(w.IsProposalModified());

        // Yes saves first, then starts afresh as at start-up.
        dialogs_->Answers = {tDialogs::Answer::Yes};
        // Yes saves first, then resets to the start-up state: empty SF proposal, no file,
        // GeneralSF page, hidden tab bar and a window that is not maximized.
        newAction->trigger();
        QCOMPARE(Number(path), std::string("typed"));
        QCOMPARE(w.Project().FKind, ProposalStages::SF);
        QVERIFY(w.Project().FFFGeneral.FProjectNumber.empty());
        QVERIFY(w.FileName().isEmpty());
        QVERIFY(!w.IsProposalModified());
        QCOMPARE(w.ActivePageName(), QStringLiteral("GeneralSF"));
        QVERIFY(!w.findChild<QTabBar*>(QStringLiteral("TabSet1"))->isVisibleTo(&w));
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        QVERIFY(w.windowTitle().endsWith(u')'));

        // An unchanged proposal goes without a question; a changed one answered No is dropped.
        QCOMPARE(dialogs_->Questions.size(), 2);
        // An unchanged proposal starts afresh without a question.
        QVERIFY(w.dxBNewClick());
        QCOMPARE(dialogs_->Questions.size(), 2);
        Change(w, "dropped");
        dialogs_->Answers = {tDialogs::Answer::No};
        // No drops the change without asking for a file name.
        QVERIFY(w.dxBNewClick());
        QVERIFY(w.Project().FFFGeneral.FProjectNumber.empty());
        QCOMPARE(dialogs_->SaveAsked, 0);
    }

    // A path (no blanks to break at) in the real message boxes fits on a line of its own.
    void messageBoxesAreWideEnoughForAPath() {
        const QString path =
            QStringLiteral("/home/researcher/proposals/2026/spring-call/partner-agreement.pa");
        tQtDialogs dialogs;
        QWidget parent;
        parent.show();
        // Shared so that the results outlive the timer's copies of the lambda.
        auto fits = std::make_shared<QList<bool>>();
        // Runs inside the box's modal loop. It checks that the label is at least as wide as the
        // path, then closes the box so the call returns.
        auto look = [fits, path] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // qt_msgbox_label is the object name QMessageBox gives its text label.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            fits->append(label && label->width() >= label->fontMetrics().horizontalAdvance(path));
            box->done(QMessageBox::Ok);
        };
        // Each timer is set just before the blocking call whose box it inspects.
        QTimer::singleShot(0, &parent, look);
        dialogs.Information(&parent, path);
        QTimer::singleShot(0, &parent, look);
        dialogs.Error(&parent, QStringLiteral("Error reading ZOVA PS File ") + path,
                      QStringLiteral("damaged"));
        QCOMPARE(*fits, (QList<bool>{true, true}));
    }

    // After Save the box says in its title what happened, and shows the path written.
    void theSavedBoxSaysSoInItsTitle() {
        const QString path = Path(QStringLiteral("plan.ff"));
        tQtDialogs dialogs;
        QWidget parent;
        parent.show();
        auto seen = std::make_shared<QStringList>();
        // Records the box's title and text, then closes it so Saved returns.
        QTimer::singleShot(0, &parent, [seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *seen << box->windowTitle() << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        dialogs.Saved(&parent, path);
        QCOMPARE(*seen, (QStringList{QStringLiteral("Proposal saved"), path}));
    }

    // The file dialogs show a long file name, its size, type and date whole.
    void theFileDialogsShowWholeNames() {
        const QString name = QStringLiteral("2026-spring-call-partner-agreement-final.ff");
        // The file must exist so that the dialog's details view has a row to measure.
        File(name, ProposalStages::FF);
        tQtDialogs dialogs;
        QWidget parent;
        parent.resize(1000, 700);
        parent.show();
        auto fits = std::make_shared<QList<bool>>();
        auto look = [fits] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            // The folder is read in the background.
            bool fit =
                QTest::qWaitFor([details] { return details->model()->rowCount(details->rootIndex()) > 0; });
            QCoreApplication::processEvents();
            QHeaderView* header = details->header();
            // Every cell of the file's row has the width its text and icon ask for.
            QStyleOptionViewItem option;
            option.initFrom(details);
            for (int column = 0; column < header->count(); ++column) {
                const QModelIndex cell = details->model()->index(0, column, details->rootIndex());
                // A column fits when its header section is at least as wide as the width the
                // delegate asks for that cell.
                fit = fit && header->sectionSize(column) >=
                                 details->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
            }
            fits->append(fit);
            // Rejecting ends the dialog's modal loop so the call returns.
            dialog->reject();
        };
        QTimer::singleShot(0, &parent, look);
        dialogs.OpenFileName(&parent, QStringLiteral("Open ZOVAPS file"), QString(), dir_->path());
        QTimer::singleShot(0, &parent, look);
        // Starting from a file in the temporary folder, the save dialog lists that folder too.
        dialogs.SaveFileName(&parent, QStringLiteral("Save ZOVAPS file"), QString(), Path(name));
        QCOMPARE(*fits, (QList<bool>{true, true}));
    }

    // On a first run without a documents folder the dialogs start in the home folder, not in a
    // folder that does not exist (which they would take as a file name).
    void firstRunWithoutDocumentsFolder() {
        const QByteArray home = qgetenv("HOME");
        // HOME points at the temporary folder and the stored last folder is removed, so LastFolder
        // has to fall back.
        qputenv("HOME", QFile::encodeName(dir_->path()));
        QSettings().remove(QStringLiteral("files/lastFolder"));
        const QString withoutDocuments = LastFolder();
        QDir(dir_->path()).mkdir(QStringLiteral("Documents"));
        // Once a Documents folder exists, LastFolder picks it.
        const QString withDocuments = LastFolder();
        // HOME is restored before comparing, so later tests see the real value.
        qputenv("HOME", home);
        QCOMPARE(withoutDocuments, dir_->path());
        QCOMPARE(withDocuments, Path(QStringLiteral("Documents")));
    }

    void commandLineOpensTheFile() {
        QString path = File(QStringLiteral("with blank.pp"), ProposalStages::PP);
        // The desktop may pass a path with blanks split into several arguments.
        QStringList split = path.split(u' ');
        // The pieces of the split path are passed as separate arguments. The window must rejoin
        // them, open the PP file and start maximized.
        TfmMain w(split, dialogs_);
        QVERIFY(dialogs_->Errors.isEmpty());
        QCOMPARE(w.Project().FKind, ProposalStages::PP);
        QCOMPARE(w.FileName(), path);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
    }

    void commandLineWithMissingFileStartsUnbound() {
        QString missing = Path(QStringLiteral("missing.ff"));
        TfmMain w({missing}, dialogs_);
        // The message stands over the window, so it waits until the window is shown.
        QVERIFY(dialogs_->Errors.isEmpty());
        w.show();
        QTRY_COMPARE(dialogs_->Errors, QStringList{QStringLiteral("Error reading ZOVA PS File ") + missing});
        // A file that cannot be opened fails before its first byte: the reason has no place.
        const auto failure = ReadFailure(missing);
        // A missing file fails at offset 0, so the detail carries no byte position.
        QVERIFY(failure && failure->offset() == 0);
        QVERIFY(failure->detail().starts_with("cannot open the file: "));
        QCOMPARE(dialogs_->ErrorDetails, QStringList{QString::fromStdString(failure->detail())});
        QVERIFY(w.FileName().isEmpty());
        // Shown once.
        w.hide();
        w.show();
        // Showing the window again and waiting gives a second message the chance to appear. The
        // error count must stay at one.
        QTest::qWait(20);
        QCOMPARE(dialogs_->Errors.size(), 1);
    }
};

int main(int argc, char** argv) {
    // Runs the test class through RunIsolated with the process arguments.
    return RunIsolated<DocumentCommandsTest>(argc, argv);
}

#include "document_commands_test.moc"
