#pragma once
// The Letters command of the window: for a project agreement or a five-pages form it asks for the
// approvals folder and the concurrence's number and date, then writes the two letters there.

#include "documents/common/document_source.h"
#include "pages/command_line.h"

#include <QString>

class QWidget;

namespace zova {

class tDialogs;
struct tContext;
struct tZOVAProject;

// The command's questions; tests answer them from a script.
class tLettersQuestions {
public:
    virtual ~tLettersQuestions() = default;
    // The chosen folder, or an empty text when cancelled.
    virtual QString SelectFolder(QWidget* parent, const QString& start) = 0;
    // The concurrence's "Number" and "Date"; Ok false when the dialog was cancelled.
    struct rNumberAndDate {
        QString Number;
        QString Date;
        bool Ok = false;
    };
    virtual rNumberAndDate AskNumberAndDate(QWidget* parent) = 0;
};

// The real dialogs: TfmSelectFolder and a small form with `Edit1` ("Number") and `Edit2` ("Date").
class tQtLettersQuestions final : public tLettersQuestions {
public:
    QString SelectFolder(QWidget* parent, const QString& start) override;
    rNumberAndDate AskNumberAndDate(QWidget* parent) override;
};

struct rLettersCommandInput {
    tZOVAProject* Project = nullptr;
    tContext* Context = nullptr;
    tDialogs* Dialogs = nullptr;
    tLettersQuestions* Questions = nullptr;
    QWidget* Parent = nullptr;
    rExportFile CommandLine; // its file name stands in for a proposal never saved
    QString FileName;        // the proposal's file; empty when it has none
    QString ApprovalsFolder; // where the folder dialog starts
    rDocumentSettings Settings;
};

enum class LettersOutcome { NotForThisKind, NothingChosen, Done, Failed };

// dxBAboutClick: asks, writes "TF_<base name>" and "Concurr_<base name>" and shows where they are,
// or the failure with its reason.
LettersOutcome RunLettersCommand(const rLettersCommandInput& input);

// The name the letters take after their prefix: the proposal's file name without its folder and
// its extension.
QString LettersBaseName(const QString& proposalFile);

} // namespace zova
