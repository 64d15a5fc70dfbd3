/*
 * Edits the work schedule held in the project's FStages list. Each day or begin/end edit checks
 * its row and cell, writes through Assign so it can report whether a stored value changed, sets
 * the row's shown total and then calls RecomputeStages so the stages follow their substages. Cell
 * edits answer with an rCellEdit built by Refused or Stored. FillWorkSchedule is the refill step
 * the list commands run after appending or erasing. It puts the list back into
 * stage-then-substages blocks and renumbers it, which StageBlockRows and RowOfStageID rely on.
 */
#include "pages/work_schedule.h"

#include "model/field_values.h"
#include "model/numbers.h"
#include "pages/id_index.h"
#include "pages/new_ids.h"
#include "pages/quarter_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zova {

namespace {

// Marks an empty slot in the head, tail and next chains of FillWorkSchedule. It is the largest
// size_t, so no list position can equal it.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Gives null for any row outside 0..size-1, including the -1 of an unfocused grid, so each caller
// needs a single check before it refuses.
tStage* StageAt(tZOVAProject& project, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= project.FStages.size())
        return nullptr;
    return &project.FStages[static_cast<std::size_t>(row)];
}

const tStage* StageAt(const tZOVAProject& project, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= project.FStages.size())
        return nullptr;
    return &project.FStages[static_cast<std::size_t>(row)];
}

// Quarters whose cells are visible and hold the row's days.
int ShownQuarters(const tContext& ctx) {
    // Taking the minimum keeps out a quarter that is processed but hidden as well as one that is
    // visible but not processed. For example, 20 processed and 12 visible quarters give 12.
    return std::min(ProcessedQuarters(ctx), VisibleQuarters(ctx));
}

// A row's total is the sum of its shown quarter cells. It is not saved, so it is no change of the
// proposal by itself.
void SetShownTotal(tStage& stage, const tContext& ctx) {
    // Slot 0 of FDays holds the total, and quarters start at slot 1. The sum runs in long long and
    // is clamped on store, so many large cells cannot overflow an int.
    long long sum = 0;
    for (int k = 1; k <= ShownQuarters(ctx); ++k)
        sum += stage.FDays[static_cast<std::size_t>(k)];
    stage.FDays[0] = ClampToInt(sum);
}

// Only processed quarters are checked. For example, with begin 3, end 5 and 8 processed quarters,
// quarters 1, 2, 6, 7 and 8 are set to 0, and the result is true if any of them held days.
bool ClearQuartersOutside(tStage& stage, const tContext& ctx) {
    bool changed = false;
    for (int k = 1; k <= ProcessedQuarters(ctx); ++k)
        if (k < stage.FBeginQuarter || k > stage.FEndQuarter)
            changed |= Assign(stage.FDays[static_cast<std::size_t>(k)], 0);
    return changed;
}

std::string ReportedText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Text that is empty or holds only spaces and tabs counts as 0 days before any parsing. The
// Rounded path first checks that the magnitude fits in an int, so a huge decimal gets the same
// message as text that does not parse, and is never rounded.
std::optional<int> ParseDays(std::string_view text, DayConversion conversion, std::string& message) {
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return 0;
    std::optional<int> value;
    if (conversion == DayConversion::WholeNumber) {
        value = ParseInteger(text);
    } else if (auto number = ParseNumber(text);
               number && std::fabs(*number) <= static_cast<double>(std::numeric_limits<int>::max())) {
        value = RoundToInt(*number);
    }
    if (!value) {
        message = ReportedText(text) + " is not a whole number of days.";
        return std::nullopt;
    }
    // The sign is tested after conversion, so a negative whole number or a negative decimal gets
    // its own message instead of the conversion one.
    if (*value < 0) {
        message = "A number of days cannot be negative.";
        return std::nullopt;
    }
    return value;
}

// The message stays empty for a silent refusal. The -1 rows tell the caller that nothing needs
// repainting.
rCellEdit Refused(std::string message = {}) {
    return {false, false, std::move(message), -1, -1};
}

rCellEdit Stored(const tZOVAProject& project, int row, bool changed) {
    // The range covers the whole stage block, because an edit to one substage can change the sums
    // shown on its stage row.
    const auto [first, last] = StageBlockRows(project, row);
    return {true, changed, {}, first, last};
}

// Begin and end of a substage, then the quarters outside them, its total and every stage.
rCellEdit ApplyQuarters(tZOVAProject& project, const tContext& ctx, int row, int begin, int end) {
    // Callers have already checked the row. Begin and end are stored first so that the clearing
    // step and the total use the new bounds, and recomputation comes last so the stage sums see
    // the zeroed days.
    tStage& stage = project.FStages[static_cast<std::size_t>(row)];
    bool changed = Assign(stage.FBeginQuarter, ClampToQuarterByte(begin));
    changed |= Assign(stage.FEndQuarter, ClampToQuarterByte(end));
    changed |= ClearQuartersOutside(stage, ctx);
    SetShownTotal(stage, ctx);
    changed |= RecomputeStages(project, ctx);
    return Stored(project, row, changed);
}

// Only the parse is checked here, and the range is left to the clamp in SetSubstageBegin and
// SetSubstageEnd. For example, "40" with a limit of 12 is accepted and stored as 12, although the
// message speaks of 1 to the limit.
std::optional<int> ParseQuarterText(std::string_view text, const tContext& ctx, std::string& message) {
    auto value = ParseInteger(text);
    if (!value)
        message = "Enter a quarter from 1 to " + std::to_string(LastPlannableQuarter(ctx)) + ".";
    return value;
}

// After a refill has moved rows, a new entry is found again by its identifier. The result is -1
// when no entry has it.
int RowOfStageID(const tZOVAProject& project, int id) {
    for (std::size_t i = 0; i < project.FStages.size(); ++i)
        if (project.FStages[i].FID == id)
            return static_cast<int>(i);
    return -1;
}

void Name(tStage& stage, const std::array<std::string_view, kLanguageCount>& names) {
    for (std::size_t l = 0; l < names.size(); ++l)
        stage.FName[l] = std::string(names[l]);
}

} // namespace

// ---- refill and recomputation ---------------------------------------------------------------------

bool FillWorkSchedule(tZOVAProject& project, const tContext& ctx) {
    auto& list = project.FStages;
    const std::size_t n = list.size();

    // Substages are chained per stage in list order; the first stage of an identifier takes them, so
    // that every entry is placed once even when a damaged file repeats a stage's identifier.
    std::vector<int> stageIds;
    // Maps the position of a stage within stageIds back to its position in the list, since Find
    // answers in stageIds positions.
    std::vector<std::size_t> stageAt;
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].IsSubstage()) {
            stageIds.push_back(list[i].FID);
            stageAt.push_back(i);
        }
    }
    const tIdIndex firstStage(stageIds);
    // These are singly linked chains indexed by list position: head[s] and tail[s] are the first
    // and last substage of the stage at s, and next[j] follows substage j. Appending at the tail
    // keeps the substages' old order in one pass.
    std::vector<std::size_t> head(n, kNone), tail(n, kNone), next(n, kNone);
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].IsSubstage())
            continue;
        const std::size_t stage = firstStage.Find(list[i].FParentID);
        if (stage == tIdIndex::npos)
            continue; // its stage does not exist: dropped
        const std::size_t s = stageAt[stage];
        (head[s] == kNone ? head[s] : next[tail[s]]) = i;
        tail[s] = i;
    }
    std::vector<std::size_t> order;
    order.reserve(n);
    // Stages keep their old order and each is followed by its chain. A substage whose stage is
    // missing never enters order, which is how it is dropped.
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i].IsSubstage())
            continue;
        order.push_back(i);
        for (std::size_t j = head[i]; j != kNone; j = next[j])
            order.push_back(j);
    }

    // A dropped substage makes order shorter than the list. Otherwise any moved position counts as
    // a change, and an unchanged order skips the rebuild.
    bool changed = order.size() != n;
    for (std::size_t k = 0; k < order.size() && !changed; ++k)
        changed = order[k] != k;
    if (changed) {
        std::vector<tStage> ordered;
        ordered.reserve(order.size());
        for (std::size_t i : order)
            ordered.push_back(std::move(list[i]));
        list = std::move(ordered);
    }

    const int visible = VisibleQuarters(ctx);
    const int limit = LastPlannableQuarter(ctx);
    int stageNumber = 0;
    int position = 0;
    // Numbers restart per stage. For example, stage, substage, substage, stage, substage become
    // "1", "1.1", "1.2", "2", "2.1".
    for (tStage& entry : list) {
        if (!entry.IsSubstage()) {
            ++stageNumber;
            position = 0;
            changed |= Assign(entry.FNumber, std::to_string(stageNumber));
        } else {
            changed |= Assign(entry.FNumber, std::to_string(stageNumber) + "." + std::to_string(++position));
            // A begin or end beyond the visible quarters is set to LastPlannableQuarter, not to
            // the visible count.
            if (entry.FBeginQuarter > visible)
                changed |= Assign(entry.FBeginQuarter, limit);
            if (entry.FEndQuarter > visible)
                changed |= Assign(entry.FEndQuarter, limit);
        }
        // Every entry, stage rows included, loses the days of quarters after the visible ones up
        // to the processed count. RecomputeStages then sets the stage sums again.
        for (int k = visible + 1; k <= ProcessedQuarters(ctx); ++k)
            changed |= Assign(entry.FDays[static_cast<std::size_t>(k)], 0);
        SetShownTotal(entry, ctx);
    }
    // On an empty list the recomputation is skipped, but changed still reports any substages that
    // were dropped.
    if (!list.empty())
        changed |= RecomputeStages(project, ctx);
    return changed;
}

bool RecomputeStageQuarter(tZOVAProject& project, const tContext& ctx, int quarter, int stageId) {
    // The stage's quarter and total are sums of its substages, which the full recomputation that
    // follows sets for every stage; it also brings the stage's begin and end along.
    (void)quarter;
    (void)stageId;
    return RecomputeStages(project, ctx);
}

// ---- day counts -------------------------------------------------------------------------------------

DayConversion DayConversionOf(bool dayGrid, int quarter) {
    // For example, DayConversionOf(true, 13) and (true, 23) give Rounded, while (true, 24) and
    // (false, 15) give WholeNumber.
    return dayGrid && quarter >= 13 && quarter <= 23 ? DayConversion::Rounded : DayConversion::WholeNumber;
}

std::string StageDaysWhileTyping(const tZOVAProject& project, int row, int quarter, std::string_view text) {
    const tStage* stage = StageAt(project, row);
    // An invalid row, or a quarter outside 1..kMaxQuarters, simply echoes the typed text.
    if (!stage || quarter < 1 || quarter > kMaxQuarters)
        return std::string(text);
    // A stage row ignores the typing and shows its stored count, because its days are sums of its
    // substages.
    if (!stage->IsSubstage())
        return std::to_string(stage->FDays[static_cast<std::size_t>(quarter)]);
    if (quarter < stage->FBeginQuarter || quarter > stage->FEndQuarter)
        return "0";
    return std::string(text);
}

rCellEdit SetStageDays(tZOVAProject& project, const tContext& ctx, int row, int quarter,
                       std::string_view text, DayConversion conversion) {
    tStage* stage = StageAt(project, row);
    // The quarter must lie within ShownQuarters, so a cell that is visible but not processed is
    // refused without a message.
    if (!stage || !stage->IsSubstage() || quarter < 1 || quarter > ShownQuarters(ctx))
        return Refused();
    std::string message;
    // Parsing comes before the begin..end test, so bad text typed outside the substage's quarters
    // is still refused with a message rather than stored as 0.
    auto days = ParseDays(text, conversion, message);
    if (!days)
        return Refused(std::move(message));
    // For example, with begin 3 and end 6, typing "5" into quarter 8 stores 0.
    if (quarter < stage->FBeginQuarter || quarter > stage->FEndQuarter)
        days = 0;
    bool changed = Assign(stage->FDays[static_cast<std::size_t>(quarter)], *days);
    // The row's total is set before recomputation, so the stage sum sees the new total.
    SetShownTotal(*stage, ctx);
    changed |= RecomputeStageQuarter(project, ctx, quarter, stage->FParentID);
    return Stored(project, row, changed);
}

// ---- begin and end of a substage ------------------------------------------------------------------

rCellEdit SetSubstageBegin(tZOVAProject& project, const tContext& ctx, int row, int quarter) {
    const tStage* stage = StageAt(project, row);
    if (!stage || !stage->IsSubstage())
        return Refused();
    // The begin is clamped first, and the end is then raised to it. For example, with a limit of
    // 12 and end 4, quarter 7 gives begin 7 and end 7, and quarter 0 gives begin 1.
    const int begin = std::clamp(quarter, 1, LastPlannableQuarter(ctx));
    return ApplyQuarters(project, ctx, row, begin, std::max<int>(begin, stage->FEndQuarter));
}

rCellEdit SetSubstageEnd(tZOVAProject& project, const tContext& ctx, int row, int quarter) {
    const tStage* stage = StageAt(project, row);
    if (!stage || !stage->IsSubstage())
        return Refused();
    const int end = std::clamp(quarter, 1, LastPlannableQuarter(ctx));
    // For example, with begin 5, an end of 3 gives begin 3 and end 3, and an end of 30 with a
    // limit of 12 gives end 12.
    return ApplyQuarters(project, ctx, row, std::min<int>(end, stage->FBeginQuarter), end);
}

rCellEdit SetSubstageBeginText(tZOVAProject& project, const tContext& ctx, int row, std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return SetSubstageBegin(project, ctx, row, 1);
    std::string message;
    auto quarter = ParseQuarterText(text, ctx, message);
    return quarter ? SetSubstageBegin(project, ctx, row, *quarter) : Refused(std::move(message));
}

rCellEdit SetSubstageEndText(tZOVAProject& project, const tContext& ctx, int row, std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return SetSubstageEnd(project, ctx, row, LastPlannableQuarter(ctx));
    std::string message;
    auto quarter = ParseQuarterText(text, ctx, message);
    return quarter ? SetSubstageEnd(project, ctx, row, *quarter) : Refused(std::move(message));
}

// ---- texts and institution ------------------------------------------------------------------------

bool SetStageName(tZOVAProject& project, int row, std::string_view text) {
    tStage* stage = StageAt(project, row);
    // The text goes to the slot of the proposal's data language. A missing row gives false.
    return stage && Assign(at(stage->FName, project.FLanguage), std::string(text));
}

bool SetStageMilestones(tZOVAProject& project, int row, std::string_view text) {
    tStage* stage = StageAt(project, row);
    return stage && Assign(at(stage->FMilestones, project.FLanguage), std::string(text));
}

std::vector<std::string> FillInstitutionList(const tZOVAProject& project) {
    std::vector<std::string> names;
    names.reserve(project.FOrganizations.size());
    // Only organisations fill the drop-down, though ChooseInstitution also matches collaborators'
    // organisation text.
    for (const tOrganization& org : project.FOrganizations)
        names.push_back(at(org.FFullName, project.FLanguage));
    return names;
}

std::string InstitutionText(const tZOVAProject& project, int organizationId) {
    // Organisations are searched first, so an identifier shared with a collaborator shows the
    // organisation's short name. Among collaborators, the first match is returned.
    if (const tOrganization* org = project.FindOrganization(organizationId))
        return at(org->FShortName, project.FLanguage);
    for (const tCollaborator& c : project.FCollaborators)
        if (c.FID == organizationId)
            return c.FOrganization;
    return {};
}

bool ChooseInstitution(tZOVAProject& project, int row, std::string_view text) {
    tStage* stage = StageAt(project, row);
    if (!stage || !stage->IsSubstage() || text.empty())
        return false;
    int found = -1;
    // Matching is by full name in the data language, which is what FillInstitutionList offers, not
    // the short name that InstitutionText shows.
    for (const tOrganization& org : project.FOrganizations)
        if (at(org.FFullName, project.FLanguage) == text)
            found = org.FID;
    // Collaborators are searched only when no organisation matched, and text that matches nothing
    // stores -1.
    if (found == -1)
        for (const tCollaborator& c : project.FCollaborators)
            if (c.FOrganization == text)
                found = c.FID;
    return Assign(stage->FOrganizationID, found);
}

// ---- detail panel -----------------------------------------------------------------------------------

std::optional<rStageDetail> LoadStageDetail(const tZOVAProject& project, const tContext& ctx, int row) {
    // A null result for an invalid row lets the panel stay empty. MaxQuarter comes from
    // LastPlannableQuarter, the same limit the begin and end setters clamp to.
    const tStage* stage = StageAt(project, row);
    if (!stage)
        return std::nullopt;
    rStageDetail detail;
    detail.Name = at(stage->FName, project.FLanguage);
    detail.Milestones = at(stage->FMilestones, project.FLanguage);
    detail.IsSubstage = stage->IsSubstage();
    detail.Begin = stage->FBeginQuarter;
    detail.End = stage->FEndQuarter;
    detail.MaxQuarter = LastPlannableQuarter(ctx);
    return detail;
}

// ---- list commands ----------------------------------------------------------------------------------

int AddStage(tZOVAProject& project, const tContext& ctx) {
    const int id = TakeNewStageID(project);
    // The stage is appended, so after the refill it forms the last block. Its row is looked up by
    // identifier rather than taken as size-1.
    tStage& stage = project.FStages.emplace_back(id);
    stage.FParentID = -1;
    stage.FOrganizationID = -1;
    stage.FBeginQuarter = 1;
    stage.FEndQuarter = 12;
    Name(stage, NewStageNames);
    FillWorkSchedule(project, ctx);
    return RowOfStageID(project, id);
}

int AddSubStage(tZOVAProject& project, const tContext& ctx, int focusedRow) {
    const tStage* focused = StageAt(project, focusedRow);
    if (!focused)
        return -1;
    // On a substage row, the new substage joins that row's stage instead of nesting under the
    // substage.
    const int parent = focused->IsSubstage() ? focused->FParentID : focused->FID;
    const int id = TakeNewStageID(project);
    // It is appended at the end of the list, and the refill moves it behind the existing substages
    // of its stage, which is why its row is looked up by identifier.
    tStage& sub = project.FStages.emplace_back(id);
    sub.FParentID = parent;
    // With no organisation or several of them, the performer stays -1.
    sub.FOrganizationID = project.FOrganizations.size() == 1 ? project.FOrganizations.front().FID : -1;
    sub.FBeginQuarter = 1;
    sub.FEndQuarter = 12;
    Name(sub, NewSubStageNames);
    FillWorkSchedule(project, ctx);
    return RowOfStageID(project, id);
}

bool RemoveStageRow(tZOVAProject& project, const tContext& ctx, int row) {
    const tStage* stage = StageAt(project, row);
    if (!stage)
        return false;
    auto& list = project.FStages;
    if (stage->IsSubstage()) {
        list.erase(list.begin() + row);
    } else {
        // The identifier is copied before the list is changed, since stage points into the list
        // that erase_if rewrites.
        const int id = stage->FID;
        std::size_t index = 0;
        // The counter matches the stage's own row by position, and the parent test removes its
        // substages wherever they lie in the list.
        std::erase_if(list, [&](const tStage& s) {
            return index++ == static_cast<std::size_t>(row) || (s.IsSubstage() && s.FParentID == id);
        });
    }
    FillWorkSchedule(project, ctx);
    return true;
}

std::optional<std::string_view> ClearStagesQuestion(const tZOVAProject& project) {
    // A list of one row is left alone, so this command never empties a single stage.
    if (project.FStages.size() <= 1)
        return std::nullopt;
    return kClearStagesQuestion;
}

bool ClearStages(tZOVAProject& project, const tContext& ctx) {
    if (project.FStages.size() <= 1)
        return false;
    project.FStages.clear();
    FillWorkSchedule(project, ctx);
    return true;
}

bool StageCommandsEnabled(const tZOVAProject& project) {
    return !project.FStages.empty();
}

std::pair<int, int> StageBlockRows(const tZOVAProject& project, int row) {
    const auto& list = project.FStages;
    const int n = static_cast<int>(list.size());
    if (row < 0 || row >= n)
        return {-1, -1};
    const std::pair<int, int> whole{0, n - 1};
    const auto entry = [&](int i) -> const tStage& {
        return list[static_cast<std::size_t>(i)];
    };
    // On a substage row, the block is that of its parent stage.
    const int stageId = entry(row).IsSubstage() ? entry(row).FParentID : entry(row).FID;
    int first = row;
    // Walks up over substages of the same stage to the stage row. A substage of another stage, or
    // a stage row with a different identifier, means the list is not in display order, and the
    // whole list is returned. For example, with stage 7, two substages of 7, then stage 9, row 2
    // gives {0, 2}.
    while (first >= 0 && entry(first).IsSubstage()) {
        if (entry(first).FParentID != stageId)
            return whole;
        --first;
    }
    if (first < 0 || entry(first).FID != stageId)
        return whole;
    int last = first;
    // Extends down only over substages of this stage, so the block stops at the next stage row.
    while (last + 1 < n && entry(last + 1).IsSubstage() && entry(last + 1).FParentID == stageId)
        ++last;
    return {first, last};
}

} // namespace zova
