/*
 * These tests check the description page, both inside the main window (TfmMain) and alone on a
 * tPageHost implementation whose project can be swapped. Fill or Enter shows a proposal's
 * documents in language tabs. Edit writes a private .docx copy and opens it through a replaceable
 * open function. ReadBackEditedDocuments folds later saves back into the proposal's description
 * documents and reports each real change through ProposalChanged. The helpers build docx bytes
 * holding one given text, save files the way editors replace them, and read back the plain text of
 * a stored document.
 */
#include "app/dialogs.h"
#include "app/main_window.h"
#include "documents/description/description_text.h"
#include "documents/office/package.h"
#include "documents/office/word_xml.h"
#include "model/compound_file.h"
#include "model/empty_docx.h"
#include "model/file_format.h"
#include "pages/description_page.h"
#include "pages/page.h"
#include "pages/window_layout.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace zova;

namespace {

// Error and Information both append to Errors, so one list counts every message. Each question is
// answered No, and each file dialog returns an empty name.
class tRecordingDialogs final : public tDialogs {
public:
    void Error(QWidget*, const QString& text, const QString&) override { Errors << text; }
    void Information(QWidget*, const QString& text) override { Errors << text; }
    Answer Question(QWidget*, const QString&, bool) override { return Answer::No; }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }

    QStringList Errors;
};

class tTestHost final : public tPageHost {
public:
    // The constructor uses Replace, so a host always holds a project of the given kind.
    explicit tTestHost(ProposalStages kind) { Replace(kind); }
    // Open puts a new proposal in place of the old one.
    void Replace(ProposalStages kind) {
        // make_unique builds a new project before the old one is destroyed, so a page that kept
        // the old project sees a different object after a swap.
        project = std::make_unique<tZOVAProject>();
        project->FKind = kind;
    }

    tZOVAProject& Project() override { return *project; }
    tContext& Context() override { return context; }
    tDialogs& Dialogs() override { return dialogs; }
    // Returns default page settings.
    rPageSettings Settings() override { return {}; }
    void RefreshLanguageButtons() override {}
    void SetLanguage(ProposalLanguages language) override { project->FLanguage = language; }
    void SelectTab(int) override {}
    // Counts notifications, so the tests can check how many read-backs changed the proposal.
    void ProposalChanged() override { ++changes; }

    std::unique_ptr<tZOVAProject> project;
    tContext context;
    tRecordingDialogs dialogs;
    int changes = 0; // ProposalChanged calls
};

std::string DocxWith(std::string_view text) {
    // Starts from the empty docx package, clears its body and adds one paragraph with one run
    // holding the text. The plain text of the result is exactly that text.
    auto package = office::Package::FromBytes(EmptyDocx());
    pugi::xml_node body = package.Xml("word/document.xml").document_element().child("w:body");
    body.remove_children();
    office::AppendRunContent(body.append_child("w:p").append_child("w:r"), text);
    return package.SaveToBytes();
}

// Saves as many word processors do: a new file renamed over the old one.
void SaveByRename(const QString& path, const std::string& bytes) {
    // QSaveFile writes a temporary file and renames it over the path on commit, so the watched
    // file is replaced rather than rewritten.
    QSaveFile file(path);
    // On failure QVERIFY returns from this helper only. The failure is recorded and the calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    QVERIFY(file.commit());
}

std::string ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison with real content fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string TextOf(const tEmbeddedDocument& doc) {
    // A document whose package cannot be extracted gives the plain text of empty input.
    return DocxPlainText(ExtractPackage(doc.FData).value_or(""));
}

// Owner read and write only. With kOthers, this checks that the edited copy is private and that
// its folder grants nothing to group or others.
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

class DescriptionPageTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends standard locations to test folders, so edited copies and settings stay out
    // of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theWindowShowsTheDocumentsOfAnOpenedProposal() {
        QTemporaryDir folder;
        tZOVAProject proposal;
        SetKind(proposal, ProposalStages::CA);
        // Index 1 holds the Ukrainian document; the UA tab must show its text.
        proposal.FDescriptionDocs[1].FData = MakeCompoundWithPackage(DocxWith("Contract plan in Ukrainian"));
        const auto path =
            SaveProposalFile(QFile::encodeName(folder.filePath(QStringLiteral("plan.ca"))).toStdString(),
                             proposal, kDefaultFileKey, false);

        TfmMain w({}, std::make_shared<tRecordingDialogs>());
        QVERIFY(w.OpenFile(QFile::decodeName(QByteArray::fromStdString(path.string()))));
        // The language is set before the tab is selected, so the page opens on the UA tab.
        w.SetLanguage(ProposalLanguages::UA);
        w.SelectTab(1);
        QCOMPARE(w.ActivePageName(), QStringLiteral("DescriptionCA"));
        auto* page = w.findChild<tDescriptionPage*>(QStringLiteral("DescriptionCA"));
        QVERIFY(page);
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("nbRegularDescriptionCA"));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("UA"));
        QCOMPARE(page->findChild<QPlainTextEdit*>(QStringLiteral("oleRPDescriptionCAUA"))->toPlainText(),
                 QStringLiteral("Contract plan in Ukrainian"));
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("Button1")));

        // Changing the language while the page is shown moves the inner tab with it.
        w.SetLanguage(ProposalLanguages::RU);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("RU"));
    }

    // The inner tabs and the language buttons agree: a tab switches the data language within the
    // languages the buttons offer, so that Edit opens the document shown.
    void anInnerTabSwitchesTheDataLanguage() {
        QTemporaryDir folder;
        tZOVAProject proposal;
        SetKind(proposal, ProposalStages::FF);
        proposal.FOrganizations[0].FManager->FAddress.FCountry = 1; // Ukraine: Ukr offered, Rus not
        const auto path =
            SaveProposalFile(QFile::encodeName(folder.filePath(QStringLiteral("tabs.ff"))).toStdString(),
                             proposal, kDefaultFileKey, false);
        TfmMain w({}, std::make_shared<tRecordingDialogs>());
        QVERIFY(w.OpenFile(QFile::decodeName(QByteArray::fromStdString(path.string()))));
        w.SelectTab(1);
        auto* page = w.findChild<tDescriptionPage*>(QStringLiteral("Description"));
        QVERIFY(page);
        QList<QUrl> opened;
        // The open function is replaced so nothing is launched. The lambda records the URL and
        // returns true, meaning the file was opened.
        page->SetOpenFunction([&](const QUrl& url) {
            opened << url;
            return true;
        });
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("nbRegularDescription"));
        auto* ukr = w.findChild<QAction*>(QStringLiteral("dxBarButton1"));
        // Tab 1 can be chosen and tab 2 cannot, and the tooltip of the disabled tab says why.
        QVERIFY(tabs->isTabEnabled(1));
        QVERIFY(!tabs->isTabEnabled(2));
        QVERIFY(tabs->tabToolTip(2).contains(QStringLiteral("other than Ukraine")));

        // Picking tab 1 sets the project language to UA and checks the matching toolbar button.
        tabs->setCurrentIndex(1);
        QCOMPARE(w.Project().FLanguage, ProposalLanguages::UA);
        QVERIFY(ukr->isChecked());
        page->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QCOMPARE(opened.size(), 1);
        // Button2 opened the copy of the document on the current tab.
        QCOMPARE(opened[0].toLocalFile(), page->EditedFile(ProposalLanguages::UA));

        // A language the buttons do not offer is refused: the tab goes back to the one Edit opens.
        tabs->setCurrentIndex(2);
        // The project language stays UA and the tab bar is put back on tab 1.
        QCOMPARE(w.Project().FLanguage, ProposalLanguages::UA);
        QCOMPARE(tabs->currentIndex(), 1);

        // The button moves the tab as before.
        w.findChild<QAction*>(QStringLiteral("dxBarButton2"))->trigger();
        // Triggering the other button takes the tab bar to tab 0.
        QCOMPARE(tabs->currentIndex(), 0);
    }

    // Another proposal whose languages differ: the page arranging its tabs does not switch the
    // language (disabling the tab shown makes the tab bar move by itself).
    void anotherProposalKeepsItsLanguage() {
        tTestHost host(ProposalStages::FF);
        host.project->FOrganizations[0].FManager->FAddress.FCountry = 1;                // Ukraine
        // emplace_back returns the new organisation, so its manager's country is set in the same
        // statement.
        host.project->FOrganizations.emplace_back(101).FManager->FAddress.FCountry = 2; // Georgia
        host.project->FLanguage = ProposalLanguages::UA;
        tDescriptionPage widget(DescriptionPage::Description, host, nullptr);
        widget.Fill();
        auto* tabs = widget.findChild<QTabWidget*>(QStringLiteral("nbRegularDescription"));
        // The starting language UA is shown on tab 1.
        QCOMPARE(tabs->currentIndex(), 1);

        host.Replace(ProposalStages::FF);
        host.project->FOrganizations[0].FManager->FAddress.FCountry = 2; // Georgia: Rus, not Ukr
        // The new proposal offers other languages. After Fill the language is EN on tab 0, and the
        // enabled tabs follow the new countries.
        widget.Fill();
        QCOMPARE(host.project->FLanguage, ProposalLanguages::EN);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!tabs->isTabEnabled(1));
        QVERIFY(tabs->isTabEnabled(2));
    }

    void enteringShowsTheDataLanguagePage_data() {
        // The enum values are stored as int columns and cast back in the test body.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("notebook");
        QTest::newRow("Description") << int(DescriptionPage::Description) << int(ProposalStages::FF)
                                     << QStringLiteral("nbRegularDescription");
        QTest::newRow("DescriptionCA") << int(DescriptionPage::DescriptionCA) << int(ProposalStages::CA)
                                       << QStringLiteral("nbRegularDescriptionCA");
        QTest::newRow("DescriptionPA") << int(DescriptionPage::DescriptionPA) << int(ProposalStages::PA)
                                       << QStringLiteral("nbRegularDescriptionPA");
    }

    void enteringShowsTheDataLanguagePage() {
        QFETCH(int, page);
        QFETCH(int, kind);
        QFETCH(QString, notebook);
        tTestHost host(static_cast<ProposalStages>(kind));
        host.project->FLanguage = ProposalLanguages::UA;
        tDescriptionPage widget(static_cast<DescriptionPage>(page), host, nullptr);

        // Enter fills a proposal whose documents are still empty, which is when the templates
        // below are expected.
        widget.Enter();
        auto* tabs = widget.findChild<QTabWidget*>(notebook);
        QVERIFY(tabs);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("UA"));
        // A new proposal's documents start from the templates, and the page shows their text.
        for (const auto& doc : host.project->FDescriptionDocs)
            QVERIFY(!doc.FData.empty());
        // Tab 0 holds the English document.
        auto* english = tabs->widget(0)->findChild<QPlainTextEdit*>();
        QCOMPARE(english->toPlainText().toStdString(), TextOf(host.project->FDescriptionDocs[0]));

        host.project->FLanguage = ProposalLanguages::RU;
        // This host does not tell the page about the new language, so LanguageChanged is called by
        // hand.
        widget.LanguageChanged();
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("RU"));
    }

    void editWritesAPrivateCopyAndReadsBackEverySave() {
        tTestHost host(ProposalStages::PA);
        host.project->FLanguage = ProposalLanguages::UA;
        tDescriptionPage widget(DescriptionPage::DescriptionPA, host, nullptr);
        QList<QUrl> opened;
        widget.SetOpenFunction([&](const QUrl& url) {
            opened << url;
            return true;
        });
        widget.Fill();
        // Kept to check that a save of the UA copy leaves the English document unchanged.
        const std::string english = host.project->FDescriptionDocs[0].FData;

        // With UA as the data language, Button3 opens the Ukrainian copy.
        widget.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QCOMPARE(opened.size(), 1);
        const QString path = opened[0].toLocalFile();
        QCOMPARE(path, widget.EditedFile(ProposalLanguages::UA));
        QCOMPARE(QFileInfo(path).suffix(), QStringLiteral("docx"));
        // The copy holds exactly the package extracted from the stored compound data.
        QCOMPARE(ReadFile(path), ExtractPackage(host.project->FDescriptionDocs[1].FData).value());
        QCOMPARE(QFile::permissions(path) & (kOwnerOnlyFile | kOthers), kOwnerOnlyFile);
        QCOMPARE(QFile::permissions(QFileInfo(path).absolutePath()) & kOthers, QFileDevice::Permissions());

        SaveByRename(path, DocxWith("Edited in the word processor"));
        QCoreApplication::processEvents(); // the watcher learns that its file was replaced
        // One read-back of one changed file gives one change and updates the shown text.
        widget.ReadBackEditedDocuments();
        QCOMPARE(TextOf(host.project->FDescriptionDocs[1]), std::string("Edited in the word processor"));
        QCOMPARE(host.project->FDescriptionDocs[0].FData, english);
        QCOMPARE(host.changes, 1);
        auto* ukrainian = widget.findChild<QPlainTextEdit*>(QStringLiteral("oleRPDescriptionPAUA"));
        QCOMPARE(ukrainian->toPlainText(), QStringLiteral("Edited in the word processor"));
        // The rename replaced the watched file; the new one is watched again.
        QVERIFY(widget.findChild<QFileSystemWatcher*>()->files().contains(path));

        // A second Edit opens the same copy again instead of overwriting it.
        SaveByRename(path, DocxWith("Second save"));
        // A second Edit first takes in the pending save: the document becomes Second save and the
        // change count rises to 2. It then opens the same path again.
        widget.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1], opened[0]);
        QCOMPARE(TextOf(host.project->FDescriptionDocs[1]), std::string("Second save"));
        QCOMPARE(host.changes, 2);
        // None of these steps raised a message.
        QVERIFY(host.dialogs.Errors.isEmpty());
    }

    void aHalfWrittenSaveKeepsTheDocument() {
        tTestHost host(ProposalStages::FF);
        tDescriptionPage widget(DescriptionPage::Description, host, nullptr);
        widget.SetOpenFunction([](const QUrl&) { return true; });
        widget.Fill();
        // A new FF proposal starts in EN, so EditClick writes the English copy.
        widget.EditClick();
        const std::string before = host.project->FDescriptionDocs[0].FData;
        const QString path = widget.EditedFile(ProposalLanguages::EN);

        const std::string docx = DocxWith("Finished text");
        // Half of a docx cannot be read back. The stored document and the change count stay as
        // they were, and no message is shown.
        SaveByRename(path, docx.substr(0, docx.size() / 2));
        widget.ReadBackEditedDocuments();
        QCOMPARE(host.project->FDescriptionDocs[0].FData, before);
        QCOMPARE(host.changes, 0);

        SaveByRename(path, docx);
        widget.ReadBackEditedDocuments();
        // A second read-back of the same bytes is not counted again, so there is one change in
        // total.
        widget.ReadBackEditedDocuments(); // an unchanged file is no change
        QCOMPARE(TextOf(host.project->FDescriptionDocs[0]), std::string("Finished text"));
        QCOMPARE(host.changes, 1);
        QVERIFY(host.dialogs.Errors.isEmpty());
    }

    void aSaveInAnotherFormatIsRefusedOnce() {
        tTestHost host(ProposalStages::FF);
        tDescriptionPage widget(DescriptionPage::Description, host, nullptr);
        widget.SetOpenFunction([](const QUrl&) { return true; });
        widget.Fill();
        widget.EditClick();
        const std::string before = host.project->FDescriptionDocs[0].FData;

        // RTF bytes in the .docx path. Read back twice, they give exactly one message and no
        // change.
        SaveByRename(widget.EditedFile(ProposalLanguages::EN), "{\\rtf1 Finished text}");
        widget.ReadBackEditedDocuments();
        widget.ReadBackEditedDocuments();
        QCOMPARE(host.project->FDescriptionDocs[0].FData, before);
        QCOMPARE(host.changes, 0);
        QCOMPARE(host.dialogs.Errors.size(), 1);
        QVERIFY(host.dialogs.Errors[0].contains(QStringLiteral("not taken into the proposal")));
    }

    void aCopyOfAReplacedProposalDoesNotTouchTheNewOne() {
        tTestHost host(ProposalStages::CA);
        tDescriptionPage widget(DescriptionPage::DescriptionCA, host, nullptr);
        widget.SetOpenFunction([](const QUrl&) { return true; });
        widget.Fill();
        widget.EditClick();
        const QString path = widget.EditedFile(ProposalLanguages::EN);
        QVERIFY(!path.isEmpty());

        // The proposal is swapped as a File > Open would do. The copy made for the old proposal
        // must no longer feed into the new one.
        host.Replace(ProposalStages::CA); // File > Open
        widget.Fill();
        const std::string english = host.project->FDescriptionDocs[0].FData;
        SaveByRename(path, DocxWith("Belongs to the previous proposal"));
        widget.ReadBackEditedDocuments();
        QCOMPARE(host.project->FDescriptionDocs[0].FData, english);
        QCOMPARE(host.changes, 0);
        // After the swap the page holds no edited copy for English.
        QVERIFY(widget.EditedFile(ProposalLanguages::EN).isEmpty());
    }

    void editWithoutAWordProcessorSaysSo() {
        tTestHost host(ProposalStages::FF);
        tDescriptionPage widget(DescriptionPage::Description, host, nullptr);
        // An open function returning false means no program took the file, and one error says so.
        widget.SetOpenFunction([](const QUrl&) { return false; });
        widget.Fill();
        widget.EditClick();
        QCOMPARE(host.dialogs.Errors.size(), 1);
        QVERIFY(host.dialogs.Errors[0].contains(QStringLiteral("no word processor")));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test.
QTEST_MAIN(DescriptionPageTest)
#include "description_page_test.moc"
