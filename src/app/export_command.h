#pragma once
// The Export command of the window: it asks its questions, then makes the documents on worker
// threads while the progress window shows each caption and may stop the run between documents. The window
// stays painted; its input waits until the export has finished, as the proposal must not change while
// documents are made from it.

#include "documents/common/document_source.h"
#include "documents/export/export_plan.h"
#include "pages/command_line.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zova {

class tDialogs;

// The export's questions; tests answer them from a script.
class tExportQuestions {
public:
    virtual ~tExportQuestions() = default;
    // SelectExportFolder: the chosen folder, or an empty text when cancelled.
    virtual QString SelectFolder(QWidget* parent, const QString& start) = 0;
    // The language dialog: the boxes ticked and whether it was closed with OK.
    struct rLanguageAnswer {
        LanguageFlags Ticked{};
        bool Ok = false;
    };
    virtual rLanguageAnswer ChooseLanguages(QWidget* parent, const rLanguageOffer& offer) = 0;
    // "Regular or target project": true for a target project closed with OK.
    virtual bool AskTargetProject(QWidget* parent) = 0;
    // The partner agreement form; None when the dialog was cancelled.
    virtual PartnerAgreementForm AskAgreement(QWidget* parent) = 0;
    // The programme of a "GP" agreement; None when cancelled or none was ticked.
    virtual PartnerProgramme AskProgramme(QWidget* parent) = 0;
};

// The real dialogs: TfmSelectFolder and Tfmreports.
class tQtExportQuestions final : public tExportQuestions {
public:
    QString SelectFolder(QWidget* parent, const QString& start) override;
    rLanguageAnswer ChooseLanguages(QWidget* parent, const rLanguageOffer& offer) override;
    bool AskTargetProject(QWidget* parent) override;
    PartnerAgreementForm AskAgreement(QWidget* parent) override;
    PartnerProgramme AskProgramme(QWidget* parent) override;
};

struct rExportCommandInput {
    tZOVAProject* Project = nullptr;
    tContext* Context = nullptr;
    tDialogs* Dialogs = nullptr;
    tExportQuestions* Questions = nullptr;
    QWidget* Parent = nullptr;
    rExportFile CommandLine; // "-o" and "-ff"
    QString FileName;        // the proposal's file; empty when it has none
    rDocumentSettings Settings;
    // Called on the window's thread before each document starts, with its index (tests cancel
    // from here).
    std::function<void(int index, int count, const QString& caption)> StepStarted;
    // Called on the thread that makes each document, just before (tests see which thread it is).
    std::function<void()> MakingDocument;
};

// How an export ended.
enum class ExportOutcome { NothingChosen, Done, DoneWithFailures, Cancelled, FolderFailed };

// dxBExportClick: prepares the proposal, asks, makes the documents and shows the final message.
ExportOutcome RunExportCommand(const rExportCommandInput& input);

} // namespace zova
