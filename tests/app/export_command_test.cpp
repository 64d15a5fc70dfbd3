// The Export command: its dialogs, a whole export from the toolbar, Cancel between documents and
// the messages of an export that could not write.
#include "app/export_command.h"
#include "app/export_dialogs.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "documents/export/export_run.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QThread>

#include <mutex>

#include <unistd.h>

using namespace zova;
using namespace zova::test;
using namespace Qt::StringLiterals;

namespace {

// The source-folder macro and the literal are joined at compile time into one absolute path to the
// example file.
const QString kExample = QStringLiteral(ZOVAPS_SOURCE_DIR "/examples/example.ff");

// Stands in for the export's dialogs with preset answers and records what the command asked, so
// tests can drive an export without a user.
class tScriptedQuestions final : public tExportQuestions {
public:
    QString Folder; // the folder chosen; empty: cancelled
    QString Start;  // where the folder dialog started
    // Incremented on each folder request; the toolbar test expects 3 after three triggers.
    int FolderAsked = 0;
    std::optional<LanguageFlags> Ticked; // the language dialog's OK with these ticks; none: closed
    // The last offer passed to ChooseLanguages.
    rLanguageOffer Offered;
    // The answer AskTargetProject gives.
    bool Target = false;

    // Records the starting folder and counts the call; returning an empty Folder acts as a cancel.
    QString SelectFolder(QWidget*, const QString& start) override {
        ++FolderAsked;
        Start = start;
        return Folder;
    }
    rLanguageAnswer ChooseLanguages(QWidget*, const rLanguageOffer& offer) override {
        Offered = offer;
        // With Ticked set, the dialog answers OK (true) with those ticks; otherwise it answers as
        // closed (false) and passes back the offer's preselection.
        return Ticked ? rLanguageAnswer{*Ticked, true} : rLanguageAnswer{offer.Preselected, false};
    }
    bool AskTargetProject(QWidget*) override { return Target; }
    // The agreement and programme questions always answer None.
    PartnerAgreementForm AskAgreement(QWidget*) override { return PartnerAgreementForm::None; }
    PartnerProgramme AskProgramme(QWidget*) override { return PartnerProgramme::None; }
};

// Builds language ticks by position; each position comes from idx and is cast to std::size_t for
// the subscript.
LanguageFlags Languages(bool en, bool ua, bool ru) {
    LanguageFlags flags{};
    flags[static_cast<std::size_t>(idx(ProposalLanguages::EN))] = en;
    flags[static_cast<std::size_t>(idx(ProposalLanguages::UA))] = ua;
    flags[static_cast<std::size_t>(idx(ProposalLanguages::RU))] = ru;
    return flags;
}

// Lists only the plain files directly in the folder, hidden and system files included, in name
// order; subfolders are left out, so a leftover temporary file would show.
QStringList AllFilesUnder(const QString& folder) {
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        files << name;
    return files;
}

} // namespace

class ExportCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Shared, because the toolbar test hands the same object to the main window, which takes it as
    // a shared pointer.
    std::shared_ptr<tScriptedDialogs> dialogs_;
    std::shared_ptr<tScriptedQuestions> questions_;
    // Loaded from the example file in init; ctx_ is derived from it, so the two must be reset
    // together.
    tZOVAProject project_;
    tContext ctx_;

    // Points the command at the fixture's members, so the input is valid only while the fixture
    // lives; tests add callbacks or a command-line output folder after calling this.
    rExportCommandInput Input() {
        rExportCommandInput input;
        input.Project = &project_;
        input.Context = &ctx_;
        input.Dialogs = dialogs_.get();
        input.Questions = questions_.get();
        input.FileName = kExample;
        return input;
    }
    // The file names of the steps an export of the example with these choices makes, in order.
    QStringList PlannedFiles(const LanguageFlags& languages) {
        // Only the languages are set; every other choice keeps its default, so the plan matches an
        // export where the other questions answer None or false.
        rExportChoices choices;
        choices.Languages = languages;
        QStringList names;
        for (const rExportStep& step : PlanExport(project_, ctx_, choices).Steps)
            names << QString::fromStdString(step.FileName);
        return names;
    }

private slots:
    // QtTest runs this before each test function, so every test gets a fresh temporary folder and
    // its first export folder is numbered 0; the project must be loaded before ContextFor reads
    // it.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        dialogs_ = std::make_shared<tScriptedDialogs>();
        questions_ = std::make_shared<tScriptedQuestions>();
        project_ = tZOVAProject();
        LoadProposalFile(QFile::encodeName(kExample).toStdString(), kDefaultFileKey, project_);
        ctx_ = ContextFor(project_);
    }

    // Each group value must show exactly its own group box; isVisibleTo is used because the dialog
    // is never shown.
    void choiceDialogShowsOneGroupAndKeepsDisabledTicks() {
        struct Case {
            Tfmreports::Group group;
            const char* shown;
        } cases[] = {{Tfmreports::Group::Agreement, "GroupBox1"},
                     {Tfmreports::Group::Languages, "GroupBox2"},
                     {Tfmreports::Group::Programme, "GroupBox3"},
                     {Tfmreports::Group::Target, "GroupBox4"}};
        for (const Case& c : cases) {
            Tfmreports dialog(c.group);
            QCOMPARE(dialog.windowTitle(), u"Report"_s);
            for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"})
                QCOMPARE(dialog.findChild<QGroupBox*>(QLatin1StringView(name))->isVisibleTo(&dialog),
                         qstrcmp(name, c.shown) == 0);
        }

        // The checks below use Languages(en, ua, ru): English and Ukrainian are offered and
        // preselected, Russian is neither.
        Tfmreports languages(Tfmreports::Group::Languages);
        // Ukrainian needed, Russian not: the Russian box is disabled and keeps the preselection.
        languages.OfferLanguages({Languages(true, true, false), Languages(true, true, false)});
        auto* russian = languages.findChild<QCheckBox*>(u"CheckBox2"_s);
        QCOMPARE(russian->text(), u"Russian"_s);
        QVERIFY(!russian->isEnabled());
        QVERIFY(!russian->isChecked());
        // Unticking English leaves only Ukrainian, and the disabled, unticked Russian box adds
        // nothing, so the result is (false, true, false).
        languages.findChild<QCheckBox*>(u"CheckBox1"_s)->setChecked(false);
        QCOMPARE(languages.TickedLanguages(), Languages(false, true, false));

        Tfmreports programme(Tfmreports::Group::Programme);
        QCOMPARE(programme.Programme(), PartnerProgramme::None); // none ticked at first
        // RadioButton5 is the button that maps to EPA.
        programme.findChild<QRadioButton*>(u"RadioButton5"_s)->setChecked(true);
        QCOMPARE(programme.Programme(), PartnerProgramme::EPA);
        Tfmreports target(Tfmreports::Group::Target);
        QVERIFY(!target.TargetProject());
        target.findChild<QRadioButton*>(u"RadioButton9"_s)->setChecked(true);
        QVERIFY(target.TargetProject());

        // The folder dialog reports its starting folder until the user picks another.
        TfmSelectFolder folder(dir_->path());
        QCOMPARE(folder.windowTitle(), u"Export"_s);
        QCOMPARE(folder.Folder(), dir_->path());
    }

    void toolbarExportWritesEveryDocumentAndNamesTheFolder() {
        TfmMain w({kExample}, dialogs_);
        w.SetExportQuestions(questions_);
        questions_->Folder = dir_->path();
        questions_->Ticked = Languages(true, true, false);
        // The checks right after rely on the trigger returning only once the export, with its
        // messages, has finished.
        w.findChild<QAction*>(u"dxBExport"_s)->trigger();

        // The folder dialog starts in the folder that holds the opened proposal file.
        QCOMPARE(questions_->Start, QFileInfo(kExample).absolutePath());
        QVERIFY2(dialogs_->Errors.isEmpty(), qPrintable(dialogs_->Errors.join(u'\n')));
        const QString folder = dir_->filePath(u"ZV-2417 Proposal Documents 0"_s);
        QCOMPARE(dialogs_->Informations,
                 QStringList{u"You can find all Proposal files in following folder - "_s + folder});
        QStringList expected = PlannedFiles(Languages(true, true, false));
        expected.sort();
        // An exact match means no extra, temporary or missing file; both lists are in name order.
        QCOMPARE(AllFilesUnder(folder), expected);
        for (const QString& name : expected)
            QVERIFY2(QFileInfo(folder + u'/' + name).size() > 0, qPrintable(name));

        // A second export goes into the next numbered folder.
        w.findChild<QAction*>(u"dxBExport"_s)->trigger();
        QVERIFY(QFileInfo::exists(dir_->filePath(u"ZV-2417 Proposal Documents 1"_s)));

        // A cancelled folder choice writes nothing and says nothing.
        dialogs_->Informations.clear();
        questions_->Folder.clear();
        w.findChild<QAction*>(u"dxBExport"_s)->trigger();
        // Each of the three triggers asked for a folder once, including the cancelled one.
        QCOMPARE(questions_->FolderAsked, 3);
        QVERIFY(dialogs_->Informations.isEmpty());
        // Only the folders numbered 0 and 1 exist, so the cancelled run created no folder.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    }

    void cancelStopsBetweenDocuments() {
        questions_->Folder = dir_->path();
        questions_->Ticked = Languages(true, true, false);
        rExportCommandInput input = Input();
        QStringList captions;
        int count = 0;
        // Runs on the window's thread while the wait dialog is modal; index starts at 0 and steps
        // is the total number of documents.
        input.StepStarted = [&](int index, int steps, const QString& caption) {
            captions << caption;
            count = steps;
            auto* wait = qobject_cast<TfmWait*>(QApplication::activeModalWidget());
            QVERIFY(wait);
            QCOMPARE(wait->findChild<QLabel*>(u"Label1"_s)->text(), caption);
            // Cancel during the second document (index 1) lets it finish, so exactly two captions
            // and two files result.
            if (index == 1)
                wait->findChild<QPushButton*>(u"btCancel"_s)->click();
        };
        QCOMPARE(RunExportCommand(input), ExportOutcome::Cancelled);

        // The document being made when Cancel was pressed is finished; none after it is started.
        QCOMPARE(captions.size(), 2);
        const QStringList planned = PlannedFiles(Languages(true, true, false));
        // More than two planned documents ensures the cancel actually skipped some.
        QVERIFY(count > 2);
        QCOMPARE(planned.size(), count);
        // The first two planned names, sorted to match the folder listing's order.
        QStringList made = planned.mid(0, 2);
        made.sort();
        const QString folder = dir_->filePath(u"ZV-2417 Proposal Documents 0"_s);
        QCOMPARE(AllFilesUnder(folder), made); // no temporary or partial file either
        QVERIFY(dialogs_->Errors.isEmpty());
        QCOMPARE(dialogs_->Informations.size(), 1);
        QVERIFY(dialogs_->Informations[0].startsWith(
            u"The export was cancelled after 2 of %1 documents"_s.arg(count)));
        QVERIFY(dialogs_->Informations[0].endsWith(folder));
    }

    // The documents are made off the window's thread, which meanwhile shows each caption.
    void documentsAreMadeOffTheWindowsThread() {
        questions_->Folder = dir_->path();
        questions_->Ticked = Languages(true, false, false);
        rExportCommandInput input = Input();
        // The test's own thread, which runs the window and its event loop.
        QThread* const window = QThread::currentThread();
        // MakingDocument may run on worker threads, so the set and counter are guarded.
        std::mutex guard;
        QSet<QThread*> makers;
        int made = 0;
        input.MakingDocument = [&] {
            const std::lock_guard lock(guard);
            makers.insert(QThread::currentThread());
            ++made;
        };
        int started = 0;
        input.StepStarted = [&](int, int, const QString&) {
            QCOMPARE(QThread::currentThread(), window);
            ++started;
        };
        QCOMPARE(RunExportCommand(input), ExportOutcome::Done);
        const int planned = static_cast<int>(PlannedFiles(Languages(true, false, false)).size());
        QCOMPARE(made, planned);
        QCOMPARE(started, planned);
        // At least one maker thread was seen, and none of them was the window's thread.
        QVERIFY(!makers.isEmpty());
        QVERIFY(!makers.contains(window));
    }

    void failuresAreNamedAndNeverReportedAsSuccess() {
        // A folder stands where PMG.docx goes: that document fails, the others are made.
        const QString out = dir_->filePath(u"out"_s);
        // PMG.docx becomes a non-empty folder, so no document can be written under that name.
        QVERIFY(QDir().mkpath(out + u"/PMG.docx/taken"_s));
        questions_->Folder = dir_->path();
        questions_->Ticked = Languages(false, true, false);
        rExportCommandInput input = Input();
        // The command-line output folder takes precedence over the chosen folder: documents land
        // directly in out, with no numbered subfolder.
        input.CommandLine.OutputFolder = QFile::encodeName(out).toStdString();
        QCOMPARE(RunExportCommand(input), ExportOutcome::DoneWithFailures);

        QVERIFY(dialogs_->Informations.isEmpty());
        // One error names the failed document; the second is the summary, which keeps the same
        // details and gives the folder holding the documents that were made.
        QCOMPARE(dialogs_->Errors.size(), 2);
        QVERIFY(dialogs_->Errors[0].startsWith(u"Transmission error. It's impossible to transmit data"_s));
        QVERIFY2(dialogs_->ErrorDetails[0].startsWith(u"PMG.docx: "_s),
                 qPrintable(dialogs_->ErrorDetails[0]));
        QCOMPARE(dialogs_->Errors[1],
                 u"Not every document could be made. The others are in following folder - "_s + out);
        QCOMPARE(dialogs_->ErrorDetails[1], dialogs_->ErrorDetails[0]);
        QVERIFY(QFileInfo::exists(out + u"/ZV-2417_P_UA.docx"_s));
    }

    void aFolderThatCannotTakeTheDocumentsGivesTheMessage() {
        const QString readOnly = dir_->filePath(u"read-only"_s);
        QVERIFY(QDir().mkpath(readOnly));
        // The owner keeps read and search rights but loses write, so nothing can be created
        // inside.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
        QFile file(dir_->filePath(u"a file"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        struct Case {
            QString chosen;
            bool skip;
        } cases[] = {
            {readOnly, ::geteuid() == 0}, // permissions do not bind the superuser
            {u"/sys"_s, false},           // a file system where nobody creates folders
            {file.fileName(), false},     // a file in place of the folder
        };
        for (const Case& c : cases) {
            if (c.skip)
                continue;
            dialogs_->Errors.clear();
            dialogs_->ErrorDetails.clear();
            questions_->Folder = c.chosen;
            // Each case must fail while preparing the folder, before any document is started.
            QCOMPARE(RunExportCommand(Input()), ExportOutcome::FolderFailed);
            QVERIFY(dialogs_->Informations.isEmpty());
            QCOMPARE(dialogs_->Errors, QStringList{u"No document was written."_s});
            // The details name the folder that was chosen, whichever of the three cases failed.
            QVERIFY2(dialogs_->ErrorDetails[0].contains(c.chosen), qPrintable(dialogs_->ErrorDetails[0]));
        }
        // Write permission is restored so the temporary folder can be removed, then the test
        // confirms the failed export left nothing inside.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(readOnly).isEmpty());
    }
};

// RunIsolated receives the test class together with the command-line arguments.
int main(int argc, char** argv) {
    return RunIsolated<ExportCommandTest>(argc, argv);
}

#include "export_command_test.moc"
