#pragma once
// Undo and redo over the whole proposal: each step keeps the proposal as it was after it, as the
// file image the writer makes. Consecutive images share the pieces that did not change, so a step
// costs about the size of the records it touched, not the size of the proposal.

#include "model/project.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

// One state of the proposal. The description documents are kept beside the image, shared with the
// previous state when they did not change (the image itself holds empty ones).
class tProposalSnapshot {
public:
    using tPiece = std::shared_ptr<const std::string>;

    // The image in one piece.
    std::string Image() const;
    std::size_t ImageSize() const { return FSize; }
    const std::vector<tPiece>& Pieces() const { return FPieces; }
    const std::array<tPiece, kLanguageCount>& Documents() const { return FDocuments; }

    // Same content as `other`.
    bool SameAs(const tProposalSnapshot& other) const;

private:
    friend std::optional<tProposalSnapshot> TakeSnapshot(tZOVAProject&, const tProposalSnapshot*);
    std::vector<tPiece> FPieces;
    std::size_t FSize = 0;
    std::array<tPiece, kLanguageCount> FDocuments;
};

// The proposal as it is now, sharing what did not change with `previous` (may be null). Nothing
// when the proposal cannot be written (a text beyond what the file holds).
std::optional<tProposalSnapshot> TakeSnapshot(tZOVAProject& project, const tProposalSnapshot* previous);

// A fresh proposal holding the state; its FLanguage is the caller's to set. Throws ReadError when
// the image does not read back, which a snapshot of ours always does.
std::unique_ptr<tZOVAProject> RestoreSnapshot(const tProposalSnapshot& snapshot);

// What names a step and where it was made.
struct rUndoStep {
    std::string Label;    // "Budget - Amount": what the buttons' tooltips show
    std::string Page;     // the page's name in the registry
    std::string MergeKey; // changes with the same non-empty key, unsealed, are one step
};

// The states the proposal went through: the first is as it was opened or created, each later one
// the result of a step. A position points at the current state.
class tUndoHistory {
public:
    struct rLimits {
        std::size_t MaxSteps = 100;
        std::size_t MaxBytes = std::size_t{64} << 20; // memory held by the images and documents
    };
    tUndoHistory() : tUndoHistory(rLimits{}) {}
    explicit tUndoHistory(rLimits limits) : FLimits(limits) {}

    // Forgets every step: `state` is the proposal now; `saved` when it is what its file holds.
    void Reset(tProposalSnapshot state, bool saved);
    // Forgets every step and every state (the proposal could not be taken).
    void Clear();
    bool Empty() const { return FStates.empty(); }

    // The state after a change. It joins the current step when the step has the same non-empty
    // merge key, is the newest and was not sealed; otherwise it is a new step and the steps that
    // could be redone are dropped. A state equal to the current one records nothing. Returns whether
    // the history changed.
    bool Record(tProposalSnapshot state, rUndoStep step);
    // The next change starts a new step even with the same merge key.
    void Seal() { FSealed = true; }
    // The current state replaced as it is, step and position kept (what a save adds to it).
    void ReplaceCurrent(tProposalSnapshot state);

    bool CanUndo() const { return FPosition > 0; }
    bool CanRedo() const { return FPosition + 1 < FStates.size(); }
    // The step an undo or a redo would take; null when there is none.
    const rUndoStep* UndoStep() const;
    const rUndoStep* RedoStep() const;
    // Moves one step back or forward and returns the state to show; null when there is none.
    const tProposalSnapshot* Undo();
    const tProposalSnapshot* Redo();
    // The current state, null when empty.
    const tProposalSnapshot* Current() const;

    // The current state is what the file holds now.
    void MarkSaved();
    bool AtSavedState() const;

    std::size_t StepCount() const { return FStates.empty() ? 0 : FStates.size() - 1; }
    std::size_t Position() const { return FPosition; }
    // Memory held by the pieces and documents of every state, a shared piece counted once (an upper
    // bound: typing joined into a step may count a piece that is no longer held).
    std::size_t Bytes() const;

private:
    struct rState {
        tProposalSnapshot Snapshot;
        rUndoStep Step; // the step that led here; empty for the first state
        std::size_t Serial = 0;
        std::size_t Own = 0; // memory beyond what the state before holds (all of it for the first)
    };
    void Trim();

    rLimits FLimits;
    std::vector<rState> FStates;
    std::size_t FPosition = 0;
    std::size_t FNextSerial = 1;
    std::size_t FSavedSerial = 0; // 0: no state is the saved one
    bool FSealed = true;
};

} // namespace zova
