#pragma once
// The scientists page: who works for which organisation, how many person-days in each quarter, at
// which daily rate. Every edit keeps a scientist's figures consistent: FCosts[k] is FDays[k] times
// the daily rate rounded to the cent, FDays[0] and FTotalDays the sum of the days of quarters
// 1..QuarterCount and FCosts[0] the sum of their costs.
//
// A scientist is named by its FID; when several entries carry it, the last one in the list is meant.
// An entry whose FID is an organisation's identifier is that organisation's manager.

#include "model/context.h"
#include "model/project.h"
#include "pages/grid_table.h"
#include "pages/personal_data.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

// The person-days of one full-time engagement during one quarter.
inline constexpr double FullTimeDaysPerQuarter = 62.5;

inline constexpr std::string_view kNoOrganizationMessage = "You need to add at least one organization before";
inline constexpr std::string_view kDeleteManagerMessage =
    "You can't delete organization manager! Delete organization first";
inline constexpr std::string_view kDeleteScientistQuestion = "Are you sure?";

// Suggestions of the Position and Degree boxes, values of the Gender box.
inline constexpr std::array<std::string_view, 5> PositionSuggestions{"Director", "Deputy Director", "Rector",
                                                                     "Vice Rector", "Chief Engineer"};
inline constexpr std::array<std::string_view, 6> DegreeSuggestions{"Academician", "Doctor",   "PhD",
                                                                   "Professor",   "Engineer", "Specialist"};
inline constexpr std::array<std::string_view, 3> GenderValues{"-Select One-", "Male", "Female"};

// The share of a full-time engagement in whole per cent: days × 100 / (ProjectQuarters × 62.5), a
// half going to the even neighbour; 0 for a project without quarters.
int FullTimePercent(double totalDays, int projectQuarters);

// The last scientist entry with that identifier, or nullptr.
tScientist* FindScientist(tZOVAProject& project, int scientistId);
const tScientist* FindScientist(const tZOVAProject& project, int scientistId);

// Whether the identifier is an organisation's: the scientist is then that organisation's manager.
bool IsManagerID(const tZOVAProject& project, int scientistId);

// ---- refill -----------------------------------------------------------------------------------------

// For every scientist of an existing organisation: days and costs of the quarters beyond
// ProjectQuarters become 0, each quarter's cost follows the days and the daily rate, and the totals
// are set. Scientists of no organisation are left as they are (they have no row). Returns whether a
// stored value changed.
bool RefreshScientistGrid(tZOVAProject& project, const tContext& ctx);

// ---- figures ----------------------------------------------------------------------------------------

// Days typed into quarter `quarter` in either grid: "" is 0; text that is no number, or a value whose
// cost the model cannot hold, is refused with a message and nothing changes. The quarter's cost and
// the totals follow. Quarters beyond ProjectQuarters are not editable.
rCellEdit SetScientistDays(tZOVAProject& project, const tContext& ctx, int scientistId, int quarter,
                           std::string_view text);
// The same for a scientist the caller already holds (a grid row's), without looking it up.
rCellEdit SetScientistDays(tScientist& scientist, const tContext& ctx, int quarter, std::string_view text);

// The daily rate typed into the grid's "$/D" cell or the detail edit: "" is 0; every quarter's cost
// and the totals follow; the share of full time stays.
rCellEdit SetDailyRate(tZOVAProject& project, const tContext& ctx, int scientistId, std::string_view text);
rCellEdit SetDailyRate(tScientist& scientist, const tContext& ctx, std::string_view text);

// ---- codes ------------------------------------------------------------------------------------------

struct rWeaponChoice {
    int Position = 0; // what both weapon-code lists show: a heading moves on to its group's first code
    bool Changed = false;
};
// A position chosen in either weapon-code list; -1 (no choice) is position 0.
rWeaponChoice ChooseWeaponCode(tZOVAProject& project, int scientistId, int position);

// The V-code at a position of VCodeTexts (kinds PP and PA). Positions outside the list are refused.
bool SetVCode(tZOVAProject& project, int scientistId, int position);

// The checked positions of the project-code list; stored ascending, once each, positions outside the
// list left out.
bool SetProjectCodes(tZOVAProject& project, int scientistId, std::span<const int> checkedPositions);

// ---- texts ------------------------------------------------------------------------------------------

enum class ScientistText {
    FirstName, // names: the proposal's data language
    MiddleName,
    LastName,
    Position,
    Degree,
    Gender,
    TaxID,
    BankAccount,
    Passport, // as shown, with the dash
    OtherProjectsText
};
bool SetScientistText(tZOVAProject& project, int scientistId, ScientistText field, std::string_view text);

// The "worked on other projects" box. Unchecking it empties the projects text, as its memo is emptied.
bool SetOtherProjects(tZOVAProject& project, int scientistId, bool checked);

// ---- detail panel -----------------------------------------------------------------------------------

struct rScientistDetail {
    std::string FirstName, MiddleName, LastName; // data language
    std::string Caption;                         // of the detail group: last name, a blank, first name
    double DailyRate = 0;
    std::string Day, Month, Year; // the date of birth's three edits: "dd", "mm", "yyyy"
    std::string Position, Degree, Gender;
    int WeaponPosition = 0;
    std::vector<bool> ProjectCodes; // one per item of ProjectCodeTexts
    // Kinds CA and PA show the personal-data panel.
    bool PersonalData = false;
    // Labels and masks for the country of the scientist's organisation; none: keep those shown before.
    std::optional<rPersonalDataLayout> Layout;
    std::string TaxID;
    std::string Passport; // PassportDisplay of the stored number
    std::string BankAccount;
    bool OtherProjects = false;
    std::string OtherProjectsText; // empty (and its memo disabled) while OtherProjects is unchecked
};
std::optional<rScientistDetail> LoadScientistDetail(const tZOVAProject& project, int scientistId);

// ---- list commands ----------------------------------------------------------------------------------

// kNoOrganizationMessage while the proposal has no organisation.
std::optional<std::string_view> AddScientistRefusal(const tZOVAProject& project);
// Appends a scientist (construction defaults) of the organisation `organizationId`, the focused row's
// (the first organisation when no organisation has that identifier), with an identifier that no
// organisation or scientist uses, and refills. Returns its identifier, or -1 without organisations.
int AddScientist(tZOVAProject& project, const tContext& ctx, int organizationId);

// kDeleteManagerMessage for an organisation's manager; nothing otherwise (then ask
// kDeleteScientistQuestion).
std::optional<std::string_view> DeleteScientistRefusal(const tZOVAProject& project, int scientistId);
// Removes every entry with that identifier, the others keeping their order; never a manager. Refills.
bool DeleteScientist(tZOVAProject& project, const tContext& ctx, int scientistId);

// The list becomes exactly the organisations' managers, one per organisation in organisation order,
// each of its organisation. No question is asked. Refills.
bool ClearScientists(tZOVAProject& project, const tContext& ctx);

// "Delete" is enabled while the list has entries.
bool DeleteScientistEnabled(const tZOVAProject& project);

} // namespace zova
