// Undo history: snapshots give the proposal back byte for byte, share what an edit left alone, and
// the history joins typing, drops redo steps after a new edit, knows the saved state and keeps its
// bounds.

#include "pages/undo_history.h"

#include "cli/generate.h"
#include "model/file_format.h"
#include "saved_file_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <string>
#include <vector>

namespace zova {
namespace {

std::string Bytes(tZOVAProject& p) {
    return SaveProposalToBytes(p, kDefaultFileKey, false);
}

tProposalSnapshot Take(tZOVAProject& p, const tProposalSnapshot* previous = nullptr) {
    auto s = TakeSnapshot(p, previous);
    EXPECT_TRUE(s.has_value());
    return s ? std::move(*s) : tProposalSnapshot();
}

TEST(UndoSnapshot, RestoresEveryKindByteForByteAndKeepsAnEmptyDocumentEmpty) {
    for (const char* name : {"example.sf", "example.ff", "example.ca", "example.pp", "example.pa"}) {
        SCOPED_TRACE(name);
        tZOVAProject p;
        tContext ctx;
        pagetest::OpenExample(name, p, ctx);
        p.FDescriptionDocs[1].FData.clear(); // not made yet: must not come back as the stored empty one
        const std::string version = p.FVersion;
        const auto before = p.FDescriptionDocs;
        tProposalSnapshot s = Take(p);
        EXPECT_EQ(p.FVersion, version);
        EXPECT_EQ(p.FDescriptionDocs[0].FData, before[0].FData); // put back after the image was made
        auto back = RestoreSnapshot(s);
        for (std::size_t i = 0; i < back->FDescriptionDocs.size(); ++i)
            EXPECT_EQ(back->FDescriptionDocs[i].FData, before[i].FData) << i;
        EXPECT_EQ(Bytes(*back), Bytes(p));
    }
}

TEST(UndoSnapshot, AnEditSharesEverythingButTheRecordsItTouched) {
    cli::GenerateOptions options;
    options.scientists = 400;
    options.items = 800;
    tZOVAProject p = cli::GenerateProposal(options);
    tProposalSnapshot first = Take(p);
    ASSERT_GT(first.Pieces().size(), 20u);

    struct Case {
        const char* what;
        void (*edit)(tZOVAProject&);
    };
    const Case cases[] = {
        {"same length",
         [](tZOVAProject& q) {
             q.FScientists[200]->FLastName[0] = "Xovalenko";
         }},
        {"longer",
         [](tZOVAProject& q) {
             q.FBudgets[400].FDescription += " and a longer description";
         }},
        {"shorter",
         [](tZOVAProject& q) {
             q.FBudgets[10].FDescription = "x";
         }},
        {"list shrinks",
         [](tZOVAProject& q) {
             q.FBudgets.pop_back();
         }},
    };
    const tProposalSnapshot* previous = &first;
    std::vector<tProposalSnapshot> kept;
    kept.reserve(std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(p);
        kept.push_back(Take(p, previous));
        const tProposalSnapshot& now = kept.back();
        std::size_t fresh = 0;
        for (const auto& piece : now.Pieces())
            fresh += std::find(previous->Pieces().begin(), previous->Pieces().end(), piece) ==
                     previous->Pieces().end();
        // The piece or two that hold the edit; a list that changed length also the piece of its count.
        EXPECT_LE(fresh, 3u);
        EXPECT_EQ(now.Image(), Bytes(p));
        EXPECT_FALSE(now.SameAs(*previous));
        previous = &now;
    }
    // Nothing changed: the same pieces, the same state.
    tProposalSnapshot again = Take(p, previous);
    EXPECT_EQ(again.Pieces(), previous->Pieces());
    EXPECT_TRUE(again.SameAs(*previous));
}

TEST(UndoSnapshot, AProposalTheFileCannotHoldGivesNoSnapshotAndIsLeftAsItWas) {
    tZOVAProject p;
    SetKind(p, ProposalStages::FF);
    p.FDescriptionDocs[0].FData = "document";
    p.FFFGeneral.FTitle[0] = std::string(kMaxRecordLength + 1, 'a');
    EXPECT_FALSE(TakeSnapshot(p, nullptr).has_value());
    EXPECT_EQ(p.FDescriptionDocs[0].FData, "document");
}

// A proposal whose first organisation's short name is the step's text.
class UndoHistoryTest : public ::testing::Test {
protected:
    tProposalSnapshot State(const std::string& text) {
        FProject.FOrganizations[0].FShortName[0] = text;
        return Take(FProject, FLast ? &*FLast : nullptr);
    }
    void Record(tUndoHistory& h, const std::string& text, const std::string& key = {}) {
        tProposalSnapshot s = State(text);
        FLast = s;
        h.Record(std::move(s), {"Organizations - Short name", "Organizations", key});
    }
    static std::string TextOf(const tProposalSnapshot* s) {
        if (!s)
            return "<none>";
        return RestoreSnapshot(*s)->FOrganizations[0].FShortName[0];
    }
    tZOVAProject FProject;
    std::optional<tProposalSnapshot> FLast;
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStatesAndANewEditDropsTheRedoSteps) {
    tUndoHistory h;
    h.Reset(State("a"), true);
    Record(h, "b");
    Record(h, "c");
    EXPECT_EQ(h.StepCount(), 2u);
    ASSERT_NE(h.UndoStep(), nullptr);
    EXPECT_EQ(h.UndoStep()->Label, "Organizations - Short name");
    EXPECT_EQ(TextOf(h.Undo()), "b");
    EXPECT_EQ(TextOf(h.Undo()), "a");
    EXPECT_EQ(h.Undo(), nullptr);
    EXPECT_TRUE(h.AtSavedState());
    EXPECT_EQ(TextOf(h.Redo()), "b");
    EXPECT_FALSE(h.AtSavedState());
    Record(h, "x"); // after an undo: "c" can no longer be redone
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.StepCount(), 2u);
    EXPECT_EQ(TextOf(h.Undo()), "b");
    EXPECT_EQ(TextOf(h.Redo()), "x");
    EXPECT_EQ(h.Redo(), nullptr);
}

TEST_F(UndoHistoryTest, TypingInOneFieldIsOneStepUntilSealed) {
    tUndoHistory h;
    h.Reset(State(""), true);
    for (const char* typed : {"w", "wo", "wor", "word"})
        Record(h, typed, "field 1");
    EXPECT_EQ(h.StepCount(), 1u);
    h.Seal(); // the field lost the focus
    Record(h, "words", "field 1");
    Record(h, "words!", "field 2");
    Record(h, "words!?"); // no key (a button): never joined
    Record(h, "words!?!");
    EXPECT_EQ(h.StepCount(), 5u);
    EXPECT_EQ(TextOf(h.Undo()), "words!?");
    EXPECT_EQ(TextOf(h.Undo()), "words!");
    EXPECT_EQ(TextOf(h.Undo()), "words");
    EXPECT_EQ(TextOf(h.Undo()), "word");
    EXPECT_EQ(TextOf(h.Undo()), "");
    // After an undo, typing again is a new step, not a change of the step undone.
    EXPECT_EQ(TextOf(h.Redo()), "word");
    Record(h, "wordy", "field 1");
    EXPECT_EQ(TextOf(h.Undo()), "word");
}

TEST_F(UndoHistoryTest, AChangeThatChangesNothingIsNoStep) {
    tUndoHistory h;
    h.Reset(State("a"), true);
    EXPECT_FALSE(h.Record(State("a"), {}));
    EXPECT_EQ(h.StepCount(), 0u);
    EXPECT_TRUE(h.AtSavedState());
}

TEST_F(UndoHistoryTest, TheSavedStateIsKnownWhereverTheHistoryGoes) {
    tUndoHistory h;
    h.Reset(State("a"), false); // a recovered proposal: not what its file holds
    EXPECT_FALSE(h.AtSavedState());
    Record(h, "b");
    h.MarkSaved();
    EXPECT_TRUE(h.AtSavedState());
    Record(h, "c", "k");
    EXPECT_FALSE(h.AtSavedState());
    h.Undo();
    EXPECT_TRUE(h.AtSavedState());
    // Typing right after a save is a new step: undoing it comes back to the saved state.
    Record(h, "bb", "k");
    Record(h, "bbb", "k");
    EXPECT_EQ(TextOf(h.Undo()), "b");
    EXPECT_TRUE(h.AtSavedState());
    h.Undo();
    Record(h, "z"); // the saved state is no longer reachable
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(h.AtSavedState());
        h.Undo();
    }
}

TEST_F(UndoHistoryTest, AtMostAHundredStepsAreKept) {
    tUndoHistory h;
    h.Reset(State("0"), true);
    for (int i = 1; i <= 150; ++i)
        Record(h, std::to_string(i));
    EXPECT_EQ(h.StepCount(), 100u);
    int undone = 0;
    const tProposalSnapshot* last = nullptr;
    while (const tProposalSnapshot* s = h.Undo()) {
        last = s;
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(TextOf(last), "50");
    EXPECT_FALSE(h.AtSavedState()); // the saved state was dropped
}

TEST_F(UndoHistoryTest, TheMemoryBoundDropsTheOldestStepsButNeverTheCurrentState) {
    tUndoHistory unbounded;
    unbounded.Reset(State("s"), true);
    Record(unbounded, std::string(3000, 'x'));
    const std::size_t oneStep = unbounded.Bytes();

    tUndoHistory h({100, oneStep * 3});
    h.Reset(State("s"), true);
    for (int i = 0; i < 40; ++i)
        Record(h, std::string(3000, static_cast<char>('a' + i % 26)));
    EXPECT_LE(h.Bytes(), oneStep * 3);
    EXPECT_GE(h.StepCount(), 1u);
    EXPECT_LT(h.StepCount(), 40u);

    tUndoHistory tiny({100, 1});
    tiny.Reset(State("s"), true);
    Record(tiny, "t");
    EXPECT_EQ(tiny.StepCount(), 0u);
    EXPECT_EQ(TextOf(tiny.Current()), "t");
}

} // namespace
} // namespace zova
