// The Letters command: only project agreements and five-pages forms have letters, the approvals
// folder setting is where the choice starts, a cancelled choice writes nothing and a folder that
// cannot be written says why.
#include "app/letters_command.h"
#include "app/main_window.h"
#include "app_test_support.h"

#include <QAction>
#include <QSettings>

using namespace zova;
using namespace zova::test;
using namespace Qt::StringLiterals;

namespace {

// Scripted answers for the letters command's two questions. SelectFolder hands back Folder and
// records where the dialog was told to start, and AskNumberAndDate hands back Answer, each
// counting its calls. An empty Folder or an Answer with Ok false makes RunLettersCommand end with
// NothingChosen, as the tests below check.
class tScriptedLetterQuestions final : public tLettersQuestions {
public:
    QString Folder; // the folder chosen; empty: cancelled
    QString Start;  // where the folder dialog started
    int FolderAsked = 0;
    // Ok is true by default, so a number and date are accepted unless a test clears it.
    rNumberAndDate Answer{u"17/2026"_s, u"12.12.2026"_s, true};
    int NumberAsked = 0;

    QString SelectFolder(QWidget*, const QString& start) override {
        ++FolderAsked;
        Start = start;
        return Folder;
    }
    rNumberAndDate AskNumberAndDate(QWidget*) override {
        ++NumberAsked;
        return Answer;
    }
};

} // namespace

// init, which the test framework runs before every test slot, gives each test a fresh temporary
// folder, dialogs and questions, so counts, messages and the chosen folder start over for every
// test.
class tLettersCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::shared_ptr<tScriptedDialogs> dialogs_;
    std::shared_ptr<tScriptedLetterQuestions> questions_;
    tZOVAProject project_;
    tContext ctx_;

    // Resets the project, loads the example file of the given kind with the default key and
    // rebuilds the context from it, so the command sees a freshly opened proposal.
    void Load(const char* kind) {
        project_ = tZOVAProject();
        LoadProposalFile(QFile::encodeName(ExampleFile(kind)).toStdString(), kDefaultFileKey, project_);
        ctx_ = ContextFor(project_);
    }
    // Points the input at this fixture's project, context, dialogs and questions so that results
    // can be read back from them; every call passes /approvals as the approvals folder.
    rLettersCommandInput Input(const char* kind) {
        rLettersCommandInput input;
        input.Project = &project_;
        input.Context = &ctx_;
        input.Dialogs = dialogs_.get();
        input.Questions = questions_.get();
        input.FileName = ExampleFile(kind);
        input.ApprovalsFolder = u"/approvals"_s;
        return input;
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        dialogs_ = std::make_shared<tScriptedDialogs>();
        questions_ = std::make_shared<tScriptedLetterQuestions>();
        // By default the chosen folder is the empty temporary directory.
        questions_->Folder = dir_->path();
    }

    void otherKindsAskAndWriteNothing() {
        for (const char* kind : {"ff", "ca", "sf"}) {
            Load(kind);
            // Only pa and pp proposals have letters; ff, ca and sf stop before any question is
            // asked.
            QCOMPARE(RunLettersCommand(Input(kind)), LettersOutcome::NotForThisKind);
        }
        QCOMPARE(questions_->FolderAsked, 0);
        QVERIFY(dialogs_->Informations.isEmpty() && dialogs_->Errors.isEmpty());
        QVERIFY(FilesIn(dir_->path()).isEmpty());
    }

    void bothLettersAreWrittenIntoTheChosenFolder() {
        for (const char* kind : {"pa", "pp"}) {
            // Each kind writes into its own subfolder, so the second run starts from an empty
            // folder.
            const QString folder = dir_->filePath(QLatin1StringView(kind));
            QVERIFY(QDir().mkpath(folder));
            questions_->Folder = folder;
            dialogs_->Informations.clear();
            Load(kind);
            QCOMPARE(RunLettersCommand(Input(kind)), LettersOutcome::Done);
            QCOMPARE(questions_->Start, u"/approvals"_s);
            QVERIFY2(dialogs_->Errors.isEmpty(), qPrintable(dialogs_->ErrorDetails.join(u'\n')));
            const QStringList expected{u"Concurr_example.docx"_s, u"TF_example.docx"_s};
            // The folder must hold exactly these two files and nothing else.
            QCOMPARE(FilesIn(folder), expected);
            for (const QString& name : expected)
                QVERIFY2(QFileInfo(folder + u'/' + name).size() > 0, qPrintable(name));
            // The message names the folder and lists the partner letter before the concurrence
            // letter.
            QCOMPARE(dialogs_->Informations,
                     QStringList{u"You can find all files in following folder - "_s + folder +
                                 u"\n\nTF_example.docx\nConcurr_example.docx"_s});
        }
    }

    // A cancelled folder or number dialog stops the command: nothing in the root folder, no message.
    void aCancelledChoiceWritesNothing() {
        Load("pa");
        questions_->Folder.clear();
        // An empty folder answer ends the command before the number question is asked.
        QCOMPARE(RunLettersCommand(Input("pa")), LettersOutcome::NothingChosen);
        QCOMPARE(questions_->NumberAsked, 0);
        QVERIFY(!QFileInfo::exists(u"/TF_example.docx"_s));
        QVERIFY(!QFileInfo::exists(u"/Concurr_example.docx"_s));

        questions_->Folder = dir_->path();
        // With a folder chosen, refusing the number and date also ends the command with nothing
        // written.
        questions_->Answer.Ok = false;
        QCOMPARE(RunLettersCommand(Input("pa")), LettersOutcome::NothingChosen);
        QVERIFY(FilesIn(dir_->path()).isEmpty());
        QVERIFY(dialogs_->Informations.isEmpty() && dialogs_->Errors.isEmpty());
    }

    // A file where the folder should be cannot be written beneath, even as root.
    void anUnwritableFolderGivesTheReasonAndNoSuccess() {
        Load("pp");
        // A plain file at this path cannot serve as a folder, and the second case names a folder
        // whose parent does not exist.
        const QString blocker = dir_->filePath(u"blocker"_s);
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        for (const QString& folder : {blocker, dir_->filePath(u"missing/deeper"_s)}) {
            dialogs_->Errors.clear();
            dialogs_->ErrorDetails.clear();
            questions_->Folder = folder;
            QCOMPARE(RunLettersCommand(Input("pp")), LettersOutcome::Failed);
            QCOMPARE(dialogs_->Errors, QStringList{u"The letters were not written."_s});
            // The error details must be non-empty for each of the two folders.
            QVERIFY2(!dialogs_->ErrorDetails[0].isEmpty(), qPrintable(folder));
        }
        QVERIFY(dialogs_->Informations.isEmpty());
    }

    // The concurrence cannot be written: the partner letter written before it is taken back and the
    // message says that neither was written.
    void aFailedSecondLetterLeavesNeither() {
        Load("pa");
        // A directory placed where the concurrence file should go makes that write fail after the
        // partner letter has been written.
        QVERIFY(QDir().mkpath(dir_->filePath(u"Concurr_example.docx/taken"_s)));
        QCOMPARE(RunLettersCommand(Input("pa")), LettersOutcome::Failed);
        QCOMPARE(dialogs_->Errors, QStringList{u"The letters were not written."_s});
        QVERIFY2(dialogs_->ErrorDetails[0].contains(u"neither letter was written"_s),
                 qPrintable(dialogs_->ErrorDetails[0]));
        QVERIFY(!QFileInfo::exists(dir_->filePath(u"TF_example.docx"_s)));
        QVERIFY(dialogs_->Informations.isEmpty());
    }

    // From the toolbar: the folder dialog starts at the approvals folder setting.
    void toolbarLettersStartAtTheApprovalsFolder() {
        // In the main window the folder dialog starts from this setting instead of an input field.
        QSettings().setValue(u"letters/approvalsFolder"_s, dir_->path());
        TfmMain w({ExampleFile("pa")}, dialogs_);
        w.SetLettersQuestions(questions_);
        // Triggering the action named dxBAbout runs the letters command for the loaded pa
        // proposal.
        w.findChild<QAction*>(u"dxBAbout"_s)->trigger();
        QCOMPARE(questions_->Start, dir_->path());
        QVERIFY2(dialogs_->Errors.isEmpty(), qPrintable(dialogs_->ErrorDetails.join(u'\n')));
        QCOMPARE(FilesIn(dir_->path()), (QStringList{u"Concurr_example.docx"_s, u"TF_example.docx"_s}));
        // The setting is removed so that later runs do not start in this folder.
        QSettings().remove(u"letters/approvalsFolder"_s);
    }
};

int main(int argc, char** argv) {
    return RunIsolated<tLettersCommandTest>(argc, argv);
}

#include "letters_command_test.moc"
