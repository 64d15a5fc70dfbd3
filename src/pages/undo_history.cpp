#include "pages/undo_history.h"

#include "model/file_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zova {

namespace {

// Pieces are cut where the content says (a rolling hash over the last 64 bytes), so that after an
// edit the cuts fall where they fell before and the pieces match again. About 16 KB on average:
// one edit copies little, a large proposal is a few hundred pieces.
constexpr std::size_t kMinPiece = 4 * 1024;
constexpr std::size_t kMaxPiece = 64 * 1024;
constexpr std::uint64_t kCutMask = 0x3FFFull << 50; // 14 bits: one cut in 16 KB

constexpr std::array<std::uint64_t, 256> MakeGear() {
    std::array<std::uint64_t, 256> gear{};
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (auto& g : gear) { // splitmix64
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        g = z ^ (z >> 31);
    }
    return gear;
}
constexpr std::array<std::uint64_t, 256> kGear = MakeGear();

// The end of the piece that starts at `from`.
std::size_t NextCut(std::string_view data, std::size_t from) {
    const std::size_t end = std::min(data.size(), from + kMaxPiece);
    std::uint64_t hash = 0;
    for (std::size_t i = std::min(end, from + kMinPiece); i < end; ++i) {
        hash = (hash << 1) + kGear[static_cast<unsigned char>(data[i])];
        if ((hash & kCutMask) == 0)
            return i + 1;
    }
    return end;
}

// What an allocated piece costs beyond its bytes.
constexpr std::size_t kPieceOverhead = 64;

// The writer swaps the documents out so that the image holds empty ones: they are kept beside it,
// and an empty document must come back empty (the file would give it the stored empty one).
class tDocumentsSwappedOut {
public:
    explicit tDocumentsSwappedOut(tZOVAProject& project) : FProject(project) { Swap(); }
    ~tDocumentsSwappedOut() { Swap(); }
    tDocumentsSwappedOut(const tDocumentsSwappedOut&) = delete;
    tDocumentsSwappedOut& operator=(const tDocumentsSwappedOut&) = delete;

private:
    void Swap() {
        for (std::size_t i = 0; i < FDocuments.size(); ++i)
            FDocuments[i].swap(FProject.FDescriptionDocs[i].FData);
    }
    tZOVAProject& FProject;
    std::array<std::string, kLanguageCount> FDocuments;
};

// Cuts bytes into pieces, taking the piece of `reuse` that has the same content where there is one.
void AppendPieces(std::vector<tProposalSnapshot::tPiece>& pieces, std::string_view bytes,
                  const std::unordered_multimap<std::size_t, const tProposalSnapshot::tPiece*>& reuse = {}) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t cut = NextCut(bytes, at);
        const std::string_view piece = bytes.substr(at, cut - at);
        const tProposalSnapshot::tPiece* same = nullptr;
        if (!reuse.empty()) {
            auto [first, last] = reuse.equal_range(std::hash<std::string_view>{}(piece));
            for (auto it = first; it != last && !same; ++it)
                if (**it->second == piece)
                    same = it->second;
        }
        pieces.push_back(same ? *same : std::make_shared<const std::string>(piece));
        at = cut;
    }
}

bool PieceMatches(const std::string& piece, std::string_view image, std::size_t at) {
    return at + piece.size() <= image.size() &&
           std::memcmp(piece.data(), image.data() + at, piece.size()) == 0;
}

// Two piece lists hold the same bytes, whatever their boundaries.
bool SameBytes(const std::vector<tProposalSnapshot::tPiece>& a,
               const std::vector<tProposalSnapshot::tPiece>& b) {
    std::size_t ia = 0, ib = 0, oa = 0, ob = 0;
    while (ia < a.size() && ib < b.size()) {
        if (a[ia] == b[ib] && oa == 0 && ob == 0) {
            ++ia, ++ib;
            continue;
        }
        const std::string& pa = *a[ia];
        const std::string& pb = *b[ib];
        const std::size_t n = std::min(pa.size() - oa, pb.size() - ob);
        if (std::memcmp(pa.data() + oa, pb.data() + ob, n) != 0)
            return false;
        oa += n, ob += n;
        if (oa == pa.size())
            ++ia, oa = 0;
        if (ob == pb.size())
            ++ib, ob = 0;
    }
    return ia == a.size() && ib == b.size();
}

// The memory a state adds to the one before it: the pieces and documents it does not share with it.
// Shared pieces sit at the same places from the front and from the back (see TakeSnapshot).
std::size_t OwnBytes(const tProposalSnapshot& s, const tProposalSnapshot* before) {
    const auto& now = s.Pieces();
    std::size_t bytes = now.size() * sizeof(tProposalSnapshot::tPiece);
    std::size_t head = 0, tail = 0;
    if (before) {
        const auto& old = before->Pieces();
        while (head < now.size() && head < old.size() && now[head] == old[head])
            ++head;
        while (tail < now.size() - head && tail < old.size() - head &&
               now[now.size() - 1 - tail] == old[old.size() - 1 - tail])
            ++tail;
    }
    std::unordered_set<const std::string*> moved; // the pieces between, found again by content
    if (before)
        for (std::size_t i = head; i < before->Pieces().size() - tail; ++i)
            moved.insert(before->Pieces()[i].get());
    for (std::size_t i = head; i < now.size() - tail; ++i)
        if (!moved.contains(now[i].get()))
            bytes += now[i]->size() + kPieceOverhead;
    for (std::size_t i = 0; i < s.Documents().size(); ++i) {
        const auto& document = s.Documents()[i];
        if (document && (!before || document != before->Documents()[i]))
            bytes += document->size() + kPieceOverhead;
    }
    return bytes;
}

bool SameDocument(const tProposalSnapshot::tPiece& a, const tProposalSnapshot::tPiece& b) {
    return a == b || (a && b && *a == *b);
}

} // namespace

std::string tProposalSnapshot::Image() const {
    std::string image;
    image.reserve(FSize);
    for (const tPiece& piece : FPieces)
        image += *piece;
    return image;
}

bool tProposalSnapshot::SameAs(const tProposalSnapshot& other) const {
    if (FSize != other.FSize)
        return false;
    for (std::size_t i = 0; i < FDocuments.size(); ++i)
        if (!SameDocument(FDocuments[i], other.FDocuments[i]))
            return false;
    return FPieces == other.FPieces || SameBytes(FPieces, other.FPieces);
}

std::optional<tProposalSnapshot> TakeSnapshot(tZOVAProject& project, const tProposalSnapshot* previous) {
    std::string image;
    // The writer marks the proposal as of the current version; only a save may.
    const std::string version = project.FVersion;
    try {
        tDocumentsSwappedOut swapped(project);
        image = SaveProposalToBytes(project, kDefaultFileKey, false);
    } catch (const WriteError&) {
        project.FVersion = version;
        return std::nullopt;
    }
    project.FVersion = version;

    tProposalSnapshot s;
    s.FSize = image.size();
    for (std::size_t i = 0; i < s.FDocuments.size(); ++i) {
        const std::string& now = project.FDescriptionDocs[i].FData;
        if (previous && previous->FDocuments[i] && *previous->FDocuments[i] == now)
            s.FDocuments[i] = previous->FDocuments[i];
        else
            s.FDocuments[i] = std::make_shared<const std::string>(now);
    }
    if (!previous) {
        AppendPieces(s.FPieces, image);
        return s;
    }

    // An edit changes a few records in place: the pieces before and after it are shared. The
    // pieces after are matched from the end, as an edit may change the length.
    const auto& old = previous->FPieces;
    std::size_t head = 0, headBytes = 0;
    while (head < old.size() && PieceMatches(*old[head], image, headBytes))
        headBytes += old[head++]->size();
    std::size_t tail = old.size(), tailBytes = 0;
    while (tail > head) {
        const std::string& piece = *old[tail - 1];
        if (tailBytes + piece.size() > image.size() - headBytes ||
            !PieceMatches(piece, image, image.size() - tailBytes - piece.size()))
            break;
        tailBytes += piece.size();
        --tail;
    }
    // Between them, what moved (a list that grew or shrank: its count changed before it) is found
    // again by content.
    std::unordered_multimap<std::size_t, const tProposalSnapshot::tPiece*> reuse;
    reuse.reserve(tail - head);
    for (std::size_t i = head; i < tail; ++i)
        reuse.emplace(std::hash<std::string_view>{}(*old[i]), &old[i]);
    s.FPieces.reserve(old.size() + 2);
    s.FPieces.insert(s.FPieces.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(head));
    AppendPieces(s.FPieces, std::string_view(image).substr(headBytes, image.size() - headBytes - tailBytes),
                 reuse);
    s.FPieces.insert(s.FPieces.end(), old.begin() + static_cast<std::ptrdiff_t>(tail), old.end());
    return s;
}

std::unique_ptr<tZOVAProject> RestoreSnapshot(const tProposalSnapshot& snapshot) {
    auto project = std::make_unique<tZOVAProject>();
    LoadProposalFromBytes(snapshot.Image(), kDefaultFileKey, *project);
    for (std::size_t i = 0; i < project->FDescriptionDocs.size(); ++i) {
        const auto& document = snapshot.Documents()[i];
        project->FDescriptionDocs[i].FData = document ? *document : std::string();
    }
    return project;
}

void tUndoHistory::Reset(tProposalSnapshot state, bool saved) {
    FStates.clear();
    const std::size_t own = OwnBytes(state, nullptr);
    FStates.push_back({std::move(state), {}, FNextSerial++, own});
    FPosition = 0;
    FSavedSerial = saved ? FStates.front().Serial : 0;
    FSealed = true;
}

void tUndoHistory::Clear() {
    FStates.clear();
    FPosition = 0;
    FSavedSerial = 0;
    FSealed = true;
}

bool tUndoHistory::Record(tProposalSnapshot state, rUndoStep step) {
    if (FStates.empty()) {
        Reset(std::move(state), false);
        return true;
    }
    if (state.SameAs(FStates[FPosition].Snapshot))
        return false;
    const bool join = !FSealed && !step.MergeKey.empty() && FPosition > 0 &&
                      FPosition + 1 == FStates.size() && FStates[FPosition].Step.MergeKey == step.MergeKey;
    if (join) {
        // What the replaced state held beyond its predecessor may still be shared: counted on.
        rState& top = FStates[FPosition];
        top.Own += OwnBytes(state, &top.Snapshot);
        top.Snapshot = std::move(state);
        top.Serial = FNextSerial++;
    } else {
        FStates.resize(FPosition + 1);
        const std::size_t own = OwnBytes(state, &FStates[FPosition].Snapshot);
        FStates.push_back({std::move(state), std::move(step), FNextSerial++, own});
        ++FPosition;
    }
    FSealed = false;
    Trim();
    return true;
}

void tUndoHistory::ReplaceCurrent(tProposalSnapshot state) {
    if (FStates.empty()) {
        Reset(std::move(state), false);
        return;
    }
    rState& current = FStates[FPosition];
    if (!state.SameAs(current.Snapshot))
        current.Serial = FNextSerial++;
    current.Own += OwnBytes(state, &current.Snapshot);
    current.Snapshot = std::move(state);
}

void tUndoHistory::Trim() {
    // The oldest states go first; the current one always stays.
    std::size_t drop = StepCount() > FLimits.MaxSteps ? StepCount() - FLimits.MaxSteps : 0;
    drop = std::min(drop, FPosition);
    FStates.erase(FStates.begin(), FStates.begin() + static_cast<std::ptrdiff_t>(drop));
    FPosition -= drop;
    if (drop > 0)
        FStates.front().Own = OwnBytes(FStates.front().Snapshot, nullptr);
    while (FPosition > 0 && Bytes() > FLimits.MaxBytes) {
        FStates.erase(FStates.begin());
        --FPosition;
        // The first state holds all it shared with the one dropped.
        FStates.front().Own = OwnBytes(FStates.front().Snapshot, nullptr);
    }
}

const rUndoStep* tUndoHistory::UndoStep() const {
    return CanUndo() ? &FStates[FPosition].Step : nullptr;
}

const rUndoStep* tUndoHistory::RedoStep() const {
    return CanRedo() ? &FStates[FPosition + 1].Step : nullptr;
}

const tProposalSnapshot* tUndoHistory::Undo() {
    if (!CanUndo())
        return nullptr;
    --FPosition;
    FSealed = true;
    return &FStates[FPosition].Snapshot;
}

const tProposalSnapshot* tUndoHistory::Redo() {
    if (!CanRedo())
        return nullptr;
    ++FPosition;
    FSealed = true;
    return &FStates[FPosition].Snapshot;
}

const tProposalSnapshot* tUndoHistory::Current() const {
    return FStates.empty() ? nullptr : &FStates[FPosition].Snapshot;
}

void tUndoHistory::MarkSaved() {
    if (FStates.empty())
        return;
    FSavedSerial = FStates[FPosition].Serial;
    FSealed = true;
}

bool tUndoHistory::AtSavedState() const {
    return !FStates.empty() && FStates[FPosition].Serial == FSavedSerial;
}

std::size_t tUndoHistory::Bytes() const {
    std::size_t bytes = 0;
    for (const rState& state : FStates)
        bytes += state.Own;
    return bytes;
}

} // namespace zova
