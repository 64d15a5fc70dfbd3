#pragma once
// The window's recovery file: written every half minute while the proposal is changed (and only
// when it changed since), on a thread of its own; removed by a clean save or close; a file left by
// a crash is offered at start-up.

#include <QObject>
#include <QString>

#include <memory>

class QTimer;

namespace zova {

class TfmMain;
class tRecoveryWriter;

class tRecoveryKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 30000;

    explicit tRecoveryKeeper(TfmMain& window);
    ~tRecoveryKeeper() override;

    // The proposal changed: the next tick writes it.
    void ProposalChanged() { FChanged = true; }
    // What the timer does: the proposal to the file when it is changed and changed since the last
    // write. The image is made here (cheap); the file is written on the writer's thread.
    void WriteIfChanged();
    // No recovery is needed any more (saved, closed, or replaced by an unchanged proposal).
    void Discard();
    // Once, at start-up: offers each file left by a program that ended without closing, newest
    // first, until one is restored.
    void OfferLeftovers();

    // This window's file; empty when the user has no state folder.
    QString File() const;
    // Until the writer is idle (tests, closing).
    void WaitForWriter();
    tRecoveryWriter* Writer() const { return FWriter.get(); }

private:
    void ReportWriteOutcome();
    TfmMain& FWindow;
    std::unique_ptr<tRecoveryWriter> FWriter;
    QTimer* FTimer = nullptr;
    bool FChanged = false;
    bool FOffered = false;
    QString FShownError;
};

} // namespace zova
