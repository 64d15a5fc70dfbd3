#pragma once
// The description pages Description, DescriptionCA and DescriptionPA: the documents of the three
// languages shown read-only, and Edit, which opens a private copy of the current language's document
// in the desktop's word processor and reads it back whenever it is saved there.

#include "pages/description.h"
#include "pages/page.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QFileSystemWatcher;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QUrl;

namespace zova {

class tDescriptionPage final : public tPage {
    Q_OBJECT
public:
    // Hands a file to the application that edits it; false when none could be started.
    using tOpenFunction = std::function<bool(const QUrl&)>;

    tDescriptionPage(DescriptionPage page, tPageHost& host, QWidget* parent);

    void Fill() override;
    void Enter() override;
    void LanguageChanged() override;
    // Each description page shows the data language's document even while hidden.
    bool FollowsLanguageWhileHidden() const override { return true; }

    // Replaces the desktop's "open with" (tests inject their own).
    void SetOpenFunction(tOpenFunction open);

    // The Edit button.
    void EditClick();
    // Takes every saved change of the files being edited into the proposal; the file watcher calls
    // it shortly after a change, and the window before every save.
    void ReadBackEditedDocuments();
    void CommitEdits() override { ReadBackEditedDocuments(); }
    // The private copy of a slot being edited; empty when none.
    QString EditedFile(ProposalLanguages slot) const;

private:
    struct rEditSession {
        QString Path;
        // Which proposal the copy belongs to; compared, never dereferenced (Open replaces it).
        const tZOVAProject* Owner = nullptr;
        // The file's bytes as last written or read back, so an unchanged file is not read twice.
        std::string Bytes;
    };

    bool ShowsProposal() const;
    void ShowDocuments();
    void ShowLanguagePage();
    // The tabs of the languages the language buttons offer are enabled, the others say why not.
    void ShowLanguageTabs();
    // A tab chosen by the user switches the data language, as the language buttons do.
    void LanguageTabChosen(int tab);
    void EndSessionsOfOtherProposals();
    bool StartSession(ProposalLanguages slot, QString& failure);
    void Watch(const QString& path);

    DescriptionPage page_;
    QTabWidget* notebook_;
    std::array<QPlainTextEdit*, kLanguageCount> views_{};
    // The stored data each view shows, to skip re-reading unchanged documents.
    std::array<std::string, kLanguageCount> shown_;
    QPushButton* edit_;
    QFileSystemWatcher* watcher_;
    QTimer* readBackDelay_;
    std::array<std::optional<rEditSession>, kLanguageCount> sessions_;
    tOpenFunction open_;
};

tPage* MakeDescriptionPage(tPageHost& host, QWidget* parent);
tPage* MakeDescriptionCAPage(tPageHost& host, QWidget* parent);
tPage* MakeDescriptionPAPage(tPageHost& host, QWidget* parent);

} // namespace zova
