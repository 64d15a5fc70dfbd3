#pragma once
// Undo and redo in the main window: a step per change a page reports, typing in one field joined
// into one step, the proposal restored from the step's snapshot and the pages refilled.

#include "pages/undo_history.h"

#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QTimer;
class QWidget;

namespace zova {

class TfmMain;

class tUndoActions final : public QObject {
    Q_OBJECT
public:
    explicit tUndoActions(TfmMain& window);

    // "dxBUndo" (Ctrl+Z) and "dxBRedo" (Ctrl+Shift+Z, Ctrl+Y), for the window's toolbar.
    QAction* UndoAction() const { return FUndo; }
    QAction* RedoAction() const { return FRedo; }

    // The window holds another proposal (Open, New, a restored recovery file): the history starts
    // again from it. saved: it is what its file holds.
    void ProposalReplaced(bool saved);
    // A page changed the proposal.
    void ProposalChanged();
    // The proposal was saved: the state now is the saved one.
    void ProposalSaved();
    // True while a step is being restored: the pages' reports of changes are not steps then.
    bool Restoring() const { return FRestoring; }

    void Undo();
    void Redo();
    // Takes typing still pending into the history.
    void Flush();

    const tUndoHistory& History() const { return FHistory; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    void Restore(const tProposalSnapshot& state, const QString& page);
    void Record(const rUndoStep& step);
    rUndoStep StepHere() const;
    void UpdateActions();

    TfmMain& FWindow;
    tUndoHistory FHistory;
    // Typing whose snapshot waits until the field loses the focus or the typing pauses.
    std::optional<rUndoStep> FPending;
    QTimer* FPause = nullptr;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
    bool FRestoring = false;
};

} // namespace zova
