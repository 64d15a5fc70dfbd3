#pragma once
// TfmMain: the main window. It holds the current proposal and its context, arranges itself for
// the proposal's kind, switches pages, and runs the document commands.

#include "model/context.h"
#include "model/project.h"
#include "pages/command_line.h"
#include "pages/page.h"

#include <QMainWindow>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QActionGroup;
class QComboBox;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class QMenu;

namespace zova {

class tDialogs;
class tExportQuestions;
class tLettersQuestions;
class tNavigationBar;
class tRecoveryKeeper;
class tUndoActions;

class TfmMain final : public QMainWindow, public tPageHost {
    Q_OBJECT
public:
    // arguments: the command line without the program name. dialogs: null for the real ones.
    explicit TfmMain(const QStringList& arguments, std::shared_ptr<tDialogs> dialogs = nullptr,
                     QWidget* parent = nullptr);
    ~TfmMain() override;

    // tPageHost
    tZOVAProject& Project() override { return *FProject; }
    tContext& Context() override { return FContext; }
    tDialogs& Dialogs() override { return *FDialogs; }
    rPageSettings Settings() override;
    void RefreshLanguageButtons() override;
    void SelectTab(int tab) override;
    void ProposalChanged() override;
    QString ProposalFileName() override;

    // Whether a page changed the proposal since it was opened, created or saved.
    bool IsProposalModified() const { return FProposalModified; }

    // The document commands, as the toolbar runs them.
    // New: an empty short form, as at start-up; asks first when the proposal is changed. False when
    // that was cancelled.
    bool dxBNewClick();
    void dxBOpenClick();
    // Open without the dialog (recent files): asks first when the proposal is changed; false when
    // that was cancelled or the file could not be read.
    bool OpenFile(const QString& fileName);
    // Save; false when nothing was written.
    bool dxBSave1Click();
    // Save As; false when cancelled or failed.
    bool dxBSaveClick();
    void dxBHelpClick();
    // Export: asks its questions (through the export questions, the real dialogs unless set) and
    // makes the documents.
    void dxBExportClick();
    void SetExportQuestions(std::shared_ptr<tExportQuestions> questions);
    // Letters: the two letters of a project agreement or a five-pages form (app/letters_command.h).
    void dxBAboutClick();
    void SetLettersQuestions(std::shared_ptr<tLettersQuestions> questions);

    // The file the proposal is bound to: Save writes there; empty until opened or saved.
    QString FileName() const { return FFileName; }
    const rExportFile& CommandLine() const { return FCommandLine; }

    void ApplyKind(ProposalStages kind);
    void FillWindow();
    void ReplaceProposal(std::unique_ptr<tZOVAProject> proposal);
    void SetLanguage(ProposalLanguages language) override;
    // As a click on a navigation item.
    void ClickNavItem(int item);

    QString ActivePageName() const;
    tPage* PageNamed(const QString& name); // created on first use
    // The currency sign and the euro-with-dollar-amounts flag, set by ApplyKind.
    QString CurrencySign() const { return FCurrencySign; }
    bool EuroWithDollarAmounts() const { return FEuroWithDollarAmounts; }

    // Undo and redo (app/undo_actions.h) and the recovery file (app/recovery.h).
    tUndoActions& Undo() const { return *FUndo; }
    tRecoveryKeeper& Recovery() const { return *FRecovery; }
    // An undo or redo: the proposal replaced by another state of itself, the pages refilled and the
    // page of the step shown. modified: the state differs from the file.
    void RestoreProposal(std::unique_ptr<tZOVAProject> proposal, const QString& page, bool modified);
    // A proposal kept in a recovery file: opened as changed and bound to boundFile. False (after the
    // message) when the image does not read.
    bool OpenRecovered(const std::string& boundFile, const std::string& image, const QString& recoveryFile);

signals:
    // A page changed the proposal.
    void ProposalModified();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildToolbars();
    void BuildCentre();
    void ApplyIconStyle(const QString& style);
    void UpdateRecentMenu();

    void TabSet1Change(int tab);
    void EnterPage(const QString& page);
    void ShowPage(const QString& page);
    void ShowLanguageToolbar(bool show);
    // Keyboard focus to the first control of the page shown.
    void FocusPage();
    // "ZOVAPS, v.3.1.7 (stamp)", then " - " and the bound file; "*" marks a changed proposal.
    void UpdateCaption();

    // Reads a file into a new current proposal; false (after the message) when it failed.
    bool LoadProposal(const QString& fileName);
    // Writes the proposal under the name with its kind's extension; returns the path written.
    // Throws WriteError.
    QString SaveProposal(const QString& fileName);
    void AfterLoad(const QString& fileName, bool loaded, bool forcePP);
    // Shows the page where an undone or redone step was made, refilled.
    void ShowStepPage(const QString& page);
    // Open once the current proposal may go.
    bool LoadFile(const QString& fileName);
    // The closing question when the proposal is changed; true when it may be replaced or closed
    // (saved, or the user chose not to save).
    bool MayCloseProposal();
    // Stores what is being typed in the focused control before the proposal is saved, exported or closed.
    void CommitTyping();
    // The file a save of fileName writes: its name with the kind's extension.
    QString TargetOf(const QString& fileName) const;
    // True when target may be written: it does not exist, is the bound file, or the user agreed to
    // replace it.
    bool MayReplace(const QString& target, const QString& bound);

    std::shared_ptr<tDialogs> FDialogs;
    std::shared_ptr<tExportQuestions> FExportQuestions;
    std::shared_ptr<tLettersQuestions> FLettersQuestions;
    std::unique_ptr<tZOVAProject> FProject;
    // The proposal just replaced, kept until every page is refilled: a page's grid can still be
    // asked for its old rows while tabs are rearranged for the new one.
    std::unique_ptr<tZOVAProject> FRetiredProject;
    tContext FContext;
    rExportFile FCommandLine;
    QString FFileName;
    bool FProposalModified = false;
    // A read error met before the window was shown (the command line's file): shown over the window
    // once it is on the screen.
    std::optional<std::pair<QString, QString>> FPendingError;
    // Likewise a warning about a file that was read (codes outside their tables).
    QString FPendingNotice;
    bool FStarting = true; // until the constructor has run
    QString FCurrencySign = QStringLiteral("$");
    bool FEuroWithDollarAmounts = false;

    QStackedWidget* Notebook1 = nullptr;
    QTabBar* TabSet1 = nullptr;
    tNavigationBar* dxNavBar1 = nullptr;
    QSplitter* cxSplitter1 = nullptr;
    std::map<QString, QWidget*> FPageSlots;
    std::map<QString, tPage*> FPages;

    QToolBar* FFileBar = nullptr;
    QToolBar* FToolsBar = nullptr;
    QToolBar* FStyleBar = nullptr;
    QToolBar* FLanguageBar = nullptr;
    QAction* dxBNew = nullptr;
    QAction* dxBOpen = nullptr;
    QAction* dxBSave1 = nullptr;
    QAction* dxBSave = nullptr;
    QAction* dxBExport = nullptr;
    QAction* dxBHelp = nullptr;
    QAction* dxBAbout = nullptr;
    QAction* dxBExit = nullptr;
    QComboBox* dxBStyle = nullptr;
    QAction* dxBarButton2 = nullptr;
    QAction* dxBarButton1 = nullptr;
    QAction* dxBarButton3 = nullptr;
    QMenu* FRecentMenu = nullptr;
    tUndoActions* FUndo = nullptr;
    tRecoveryKeeper* FRecovery = nullptr;
};

} // namespace zova
