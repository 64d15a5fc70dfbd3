#pragma once
// Shared by the widget tests: dialogs answered from a script, private settings and data folders,
// and proposal files made with the file format itself.

#include "app/dialogs.h"
#include "model/file_format.h"
#include "model/project.h"
#include "pages/page.h"
#include "pages/window_layout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace zova::test {

// A bundled example proposal ("ff", "ca", "pa", "pp", "sf").
inline std::filesystem::path ExamplePath(const char* kind) {
    return std::filesystem::path(ZOVAPS_SOURCE_DIR) / "examples" / (std::string("example.") + kind);
}
inline QString ExampleFile(const char* kind) {
    return QString::fromStdString(ExamplePath(kind).string());
}
inline tZOVAProject LoadExample(const char* kind) {
    tZOVAProject p;
    LoadProposalFile(ExamplePath(kind), kDefaultFileKey, p);
    return p;
}

// A page's control by its objectName; a missing one ends the test run.
template <typename T> T* Control(QWidget& page, const char* name) {
    auto* control = page.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

class tScriptedDialogs final : public tDialogs {
public:
    QStringList Errors, Informations, Questions;
    QStringList ErrorDetails;   // the detail of each error, in step with Errors
    std::deque<Answer> Answers; // Cancel when none is left
    QString OpenAnswer, SaveAnswer;
    int OpenAsked = 0, SaveAsked = 0;

    void Error(QWidget*, const QString& text, const QString& detail) override {
        Errors << text;
        ErrorDetails << detail;
    }
    void Information(QWidget*, const QString& text) override { Informations << text; }
    Answer Question(QWidget*, const QString& text, bool) override {
        Questions << text;
        if (Answers.empty())
            return Answer::Cancel;
        Answer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ++OpenAsked;
        return OpenAnswer;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ++SaveAsked;
        return SaveAnswer;
    }
};

// A window stand-in for one page: it owns the proposal and counts what the page tells it.
class tTestPageHost final : public tPageHost {
public:
    explicit tTestPageHost(tZOVAProject project = tZOVAProject())
        : FProject(std::make_unique<tZOVAProject>(std::move(project))) {}

    tZOVAProject& Project() override { return *FProject; }
    tContext& Context() override { return FContext; }
    tDialogs& Dialogs() override { return FDialogs; }
    rPageSettings Settings() override { return {}; }
    void RefreshLanguageButtons() override { ++LanguageRefreshes; }
    void SetLanguage(ProposalLanguages language) override {
        FProject->FLanguage = language;
        ++LanguageSwitches;
    }
    void SelectTab(int) override {}
    void ProposalChanged() override { ++Changes; }
    QString ProposalFileName() override { return FileName; }

    // As the window opens another file: the replaced proposal stays alive until every page was
    // told (Fill); the caller frees what this returns after that.
    std::unique_ptr<tZOVAProject> ReplaceProposal(tZOVAProject next) {
        return std::exchange(FProject, std::make_unique<tZOVAProject>(std::move(next)));
    }

    std::unique_ptr<tZOVAProject> FProject;
    QString FileName; // the proposal's file; empty: never saved
    tContext FContext;
    tScriptedDialogs FDialogs;
    int Changes = 0; // ProposalChanged calls
    int LanguageRefreshes = 0;
    int LanguageSwitches = 0; // SetLanguage calls
};

// A proposal of a kind whose only manager lives in country (index into CountryNames).
inline tZOVAProject MakeProposal(ProposalStages kind, int managerCountry = 0) {
    tZOVAProject p;
    SetKind(p, kind);
    p.FOrganizations[0].FManager->FAddress.FCountry = managerCountry;
    return p;
}

inline QString WriteProposal(const QString& path, tZOVAProject& project) {
    auto written = SaveProposalFile(std::filesystem::path(QFile::encodeName(path).toStdString()), project,
                                    kDefaultFileKey, false);
    return QFile::decodeName(QByteArray::fromStdString(written.string()));
}

inline QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Runs a test object with settings and XDG data in a temporary folder.
template <typename TestObject> int RunIsolated(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qunsetenv("ZOVAPS_FILE_KEY");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZOVA-test"));
    QApplication::setApplicationName(QStringLiteral("zovaps-test"));
    TestObject tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace zova::test
