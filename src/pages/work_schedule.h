#pragma once
// The work schedule: stages, each divided into substages that an organisation performs with
// person-days planned per quarter. A stage holds the sums of its substages; a substage's days lie
// within its begin..end quarters, and begin <= end <= ProjectQuarters.
//
// Rows are positions in FStages. After FillWorkSchedule the list is in display order (each stage
// followed by its substages), so a grid row and a list position are the same number until the next
// list command.

#include "model/context.h"
#include "model/project.h"
#include "model/stages.h"
#include "pages/grid_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

inline constexpr std::array<std::string_view, kLanguageCount> NewStageNames{"New Stage", "Новий Етап",
                                                                            "Новый Этап"};
inline constexpr std::array<std::string_view, kLanguageCount> NewSubStageNames{"New SubStage", "Нова Фаза",
                                                                               "Новая Фаза"};

inline constexpr std::string_view kRemoveStageQuestion = "Are you sure?";
inline constexpr std::string_view kClearStagesQuestion =
    "You are going to delete all the stages and substages. Are you sure?";

// ---- refill and recomputation ---------------------------------------------------------------------

// Orders the list for display (each stage followed by its substages, both in their old order),
// numbers it ("2", "2.1", ...), drops substages whose stage does not exist, zeroes the days of
// quarters ProjectQuarters+1..QuarterCount, lowers a substage's begin and end to ProjectQuarters,
// sets every total and recomputes the stages. Returns whether a stored value changed.
bool FillWorkSchedule(tZOVAProject& project, const tContext& ctx);

// RecomputeStages (model/stages.h) brings the stages' totals from their substages.

// Quarter `quarter` and the total of stage `stageId` from its substages, then RecomputeStages.
bool RecomputeStageQuarter(tZOVAProject& project, const tContext& ctx, int quarter, int stageId);

// ---- day counts -------------------------------------------------------------------------------------

// How a quarter cell reads the typed text. The day grid's quarters 13..23 round a decimal entry to
// the nearest whole number (a half to even); every other quarter cell takes whole numbers only.
enum class DayConversion { WholeNumber, Rounded };
DayConversion DayConversionOf(bool dayGrid, int quarter);

// What a quarter cell shows while the user types `text`: "0" on a substage outside its begin..end,
// the stage's own count on a stage row, else the text itself.
std::string StageDaysWhileTyping(const tZOVAProject& project, int row, int quarter, std::string_view text);

// Stores the day count validated in quarter `quarter` of `row`: "" is 0, and a quarter outside the
// substage's begin..end stores 0. Sets the row's total and recomputes its stage. Refused, with a
// message, for text that does not convert or is negative; refused silently on a stage row and for a
// quarter beyond ProjectQuarters. FirstRow/LastRow span the stage and its substages.
rCellEdit SetStageDays(tZOVAProject& project, const tContext& ctx, int row, int quarter,
                       std::string_view text, DayConversion conversion);

// ---- begin and end of a substage ------------------------------------------------------------------

// Begin (or end) of the substage at `row`, clamped to 1..ProjectQuarters. A begin above the end pulls
// the end up, an end below the begin pulls the begin down; then the days of quarters outside
// begin..end become 0 and the stage is recomputed. Refused on a stage row.
rCellEdit SetSubstageBegin(tZOVAProject& project, const tContext& ctx, int row, int quarter);
rCellEdit SetSubstageEnd(tZOVAProject& project, const tContext& ctx, int row, int quarter);

// The same for the text of a Beg or End cell: "" sets begin 1 or end ProjectQuarters; text that is no
// whole number is refused with a message.
rCellEdit SetSubstageBeginText(tZOVAProject& project, const tContext& ctx, int row, std::string_view text);
rCellEdit SetSubstageEndText(tZOVAProject& project, const tContext& ctx, int row, std::string_view text);

// ---- texts and institution ------------------------------------------------------------------------

// Name or milestones of the row's entry in the proposal's data language.
bool SetStageName(tZOVAProject& project, int row, std::string_view text);
bool SetStageMilestones(tZOVAProject& project, int row, std::string_view text);

// The drop-down of the Inst. column: every organisation's full name in the data language, in order.
std::vector<std::string> FillInstitutionList(const tZOVAProject& project);

// What the Inst. cell shows for a performer: the organisation's short name in the data language, else
// the organisation text of the collaborator with that identifier, else "".
std::string InstitutionText(const tZOVAProject& project, int organizationId);

// The substage at `row` is performed by the organisation whose full name (data language) is `text`,
// else by the collaborator whose organisation text it is (the last match wins in each search), else by
// nobody (-1). An empty text changes nothing; a stage row takes no institution.
bool ChooseInstitution(tZOVAProject& project, int row, std::string_view text);

// ---- detail panel -----------------------------------------------------------------------------------

struct rStageDetail {
    std::string Name;
    std::string Milestones;
    bool IsSubstage = false; // the begin/end spin edits and the day grid show only for a substage
    int Begin = 1;
    int End = 1;
    int MaxQuarter = 1; // the spin edits' maximum: ProjectQuarters
};
std::optional<rStageDetail> LoadStageDetail(const tZOVAProject& project, const tContext& ctx, int row);

// ---- list commands ----------------------------------------------------------------------------------

// Appends "New Stage" (begin 1, end 12) and refills. Returns the new stage's row.
int AddStage(tZOVAProject& project, const tContext& ctx);

// Appends "New SubStage" to the stage of the focused row (the row's own stage for a substage row),
// performed by the only organisation when there is exactly one, and refills. Returns the new
// substage's row, or -1 when no row is focused.
int AddSubStage(tZOVAProject& project, const tContext& ctx, int focusedRow);

// Remove asks kRemoveStageQuestion first. A stage goes with all its substages, a substage alone; the
// list is refilled. Returns whether anything was removed.
bool RemoveStageRow(tZOVAProject& project, const tContext& ctx, int row);

// The question of "Clear list", or nothing when the list has at most one row (the command then does
// nothing).
std::optional<std::string_view> ClearStagesQuestion(const tZOVAProject& project);
// Empties the list when it has more than one row. Returns whether anything was removed.
bool ClearStages(tZOVAProject& project, const tContext& ctx);

// "Add SubStage", "Remove" and "Clear list" are enabled only while the list has entries.
bool StageCommandsEnabled(const tZOVAProject& project);

// The rows of the stage block that `row` belongs to: the stage's row and the last of its substages'.
// The whole list when the list is not in display order.
std::pair<int, int> StageBlockRows(const tZOVAProject& project, int row);

} // namespace zova
