/*
 * Carries out the scientists page's edits on the project model: finding a scientist by ID, editing
 * days, daily rate, codes and texts, filling the detail panel, and adding, deleting or clearing
 * scientists. Each quarter's cost is days times daily rate through RoundToCents, and slot 0 of the
 * days and costs arrays, with FTotalDays, holds the sum of the quarters. Setters check new values
 * on copies before storing any, so a refused edit leaves the scientist untouched, and report
 * through Assign whether anything stored changed. Adding, deleting and clearing end with
 * RefreshScientistGrid.
 */
#include "pages/scientists.h"

#include "model/field_values.h"
#include "model/numbers.h"
#include "model/scientist_codes.h"
#include "pages/birth_date.h"
#include "pages/new_ids.h"
#include "pages/quarter_limits.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace zova {

namespace {

constexpr std::string_view kTooLargeMessage = "The number is too large.";

// An overflowing product gives infinity, which callers test with isfinite before storing.
double CostOf(double days, double rate) {
    return RoundToCents(days * rate);
}

// Days and costs of quarters 1..quarters summed into [0], and FTotalDays.
struct rTotals {
    double Days = 0;
    double Costs = 0;
};

// Index 0 holds the total, so summing starts at quarter 1; quarters past `quarters` are ignored
// even when they hold values.
rTotals SumQuarters(const QuarterValues& days, const QuarterValues& costs, int quarters) {
    rTotals t;
    for (int k = 1; k <= quarters; ++k) {
        t.Days += days[static_cast<std::size_t>(k)];
        t.Costs += costs[static_cast<std::size_t>(k)];
    }
    return t;
}

// The totals are not saved (a file read back computes them again), so setting them changes nothing
// the user could lose: a page entered on a file just opened must not mark it changed.
void StoreTotals(tScientist& s, const rTotals& t) {
    s.FDays[0] = t.Days;
    s.FCosts[0] = t.Costs;
    s.FTotalDays = t.Days;
}

bool Finite(const rTotals& t) {
    return std::isfinite(t.Days) && std::isfinite(t.Costs);
}

// An empty message refuses without telling the user, as for an unknown scientist or a quarter out
// of range.
rCellEdit Refused(std::string message = {}) {
    return {false, false, std::move(message)};
}

// The number of a quarter or rate cell: "" is 0.
std::optional<double> ParseFigure(std::string_view text) {
    // A cell of only spaces and tabs, or none, is 0, so clearing a cell zeroes it.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return 0.0;
    return ParseNumber(text);
}

std::string NotANumber(std::string_view text) {
    // For abc the message reads "abc" is not a number.
    return "\"" + std::string(text) + "\" is not a number.";
}

// The gender box offers "-Select One-" for the stored "-Select one-" that the checks look for.
std::string StoredGender(std::string_view shown) {
    return shown == GenderValues[0] ? std::string(kNoGender) : std::string(shown);
}

} // namespace

// When totalDays equals projectQuarters times FullTimeDaysPerQuarter the result is 100, half of
// that gives 50; no quarters gives 0 instead of dividing by zero.
int FullTimePercent(double totalDays, int projectQuarters) {
    if (projectQuarters <= 0)
        return 0;
    return RoundToInt(totalDays * 100 / (projectQuarters * FullTimeDaysPerQuarter));
}

tScientist* FindScientist(tZOVAProject& project, int scientistId) {
    // Searched from the end, so of two entries with one ID the later wins; null entries are
    // skipped.
    for (auto it = project.FScientists.rbegin(); it != project.FScientists.rend(); ++it)
        if (*it && (*it)->FID == scientistId)
            return it->get();
    return nullptr;
}

const tScientist* FindScientist(const tZOVAProject& project, int scientistId) {
    for (auto it = project.FScientists.rbegin(); it != project.FScientists.rend(); ++it)
        if (*it && (*it)->FID == scientistId)
            return it->get();
    return nullptr;
}

// A scientist counts as a manager when its ID equals some organisation's ID.
bool IsManagerID(const tZOVAProject& project, int scientistId) {
    return std::any_of(project.FOrganizations.begin(), project.FOrganizations.end(),
                       [scientistId](const tOrganization& org) { return org.FID == scientistId; });
}

// ---- refill -----------------------------------------------------------------------------------------

bool RefreshScientistGrid(tZOVAProject& project, const tContext& ctx) {
    const int visible = VisibleQuarters(ctx);
    std::unordered_set<int> organisations;
    organisations.reserve(project.FOrganizations.size());
    // A set of organisation IDs gives a constant-time membership test; scientists of an unknown
    // organisation are left as they are.
    for (const tOrganization& org : project.FOrganizations)
        organisations.insert(org.FID);

    bool changed = false;
    for (const auto& entry : project.FScientists) {
        if (!entry || !organisations.contains(entry->FOrganizationID))
            continue;
        tScientist& s = *entry;
        for (int k = 1; k <= kMaxQuarters; ++k) {
            const auto q = static_cast<std::size_t>(k);
            // Quarters past the visible range are zeroed: shortening a project from 8 to 6
            // quarters clears quarters 7 and 8.
            if (k > visible) {
                changed |= Assign(s.FDays[q], 0.0);
                changed |= Assign(s.FCosts[q], 0.0);
            } else if (const double cost = CostOf(s.FDays[q], s.FDailyRate); std::isfinite(cost)) {
                changed |= Assign(s.FCosts[q], cost);
            }
        }
        // Totals stay out of changed, as StoreTotals explains, so recomputing them alone never
        // marks the file modified.
        if (const rTotals totals = SumQuarters(s.FDays, s.FCosts, visible); Finite(totals))
            StoreTotals(s, totals);
    }
    return changed;
}

// ---- figures ----------------------------------------------------------------------------------------

rCellEdit SetScientistDays(tZOVAProject& project, const tContext& ctx, int scientistId, int quarter,
                           std::string_view text) {
    tScientist* s = FindScientist(project, scientistId);
    return s ? SetScientistDays(*s, ctx, quarter, text) : Refused();
}

rCellEdit SetScientistDays(tScientist& scientist, const tContext& ctx, int quarter, std::string_view text) {
    // The quarter must be both visible and processed: with 8 visible and 6 processed, quarter 7 is
    // refused without a message.
    if (quarter < 1 || quarter > std::min(VisibleQuarters(ctx), ProcessedQuarters(ctx)))
        return Refused();
    const auto days = ParseFigure(text);
    if (!days)
        return Refused(NotANumber(text));

    QuarterValues newDays = scientist.FDays;
    QuarterValues newCosts = scientist.FCosts;
    const auto q = static_cast<std::size_t>(quarter);
    newDays[q] = *days;
    newCosts[q] = CostOf(*days, scientist.FDailyRate);
    // Totals cover the processed quarters only.
    const rTotals totals = SumQuarters(newDays, newCosts, ProcessedQuarters(ctx));
    if (!std::isfinite(newCosts[q]) || !Finite(totals))
        return Refused(std::string(kTooLargeMessage));

    bool changed = Assign(scientist.FDays[q], newDays[q]);
    changed |= Assign(scientist.FCosts[q], newCosts[q]);
    StoreTotals(scientist, totals);
    // Typing the stored value again is accepted with changed false.
    return {true, changed, {}};
}

rCellEdit SetDailyRate(tZOVAProject& project, const tContext& ctx, int scientistId, std::string_view text) {
    tScientist* s = FindScientist(project, scientistId);
    return s ? SetDailyRate(*s, ctx, text) : Refused();
}

// Every processed quarter's cost is recomputed with the new rate on a copy; if a total overflows,
// the rate is refused and nothing changes.
rCellEdit SetDailyRate(tScientist& scientist, const tContext& ctx, std::string_view text) {
    const auto rate = ParseFigure(text);
    if (!rate)
        return Refused(NotANumber(text));

    const int quarters = ProcessedQuarters(ctx);
    QuarterValues newCosts = scientist.FCosts;
    for (int k = 1; k <= quarters; ++k)
        newCosts[static_cast<std::size_t>(k)] = CostOf(scientist.FDays[static_cast<std::size_t>(k)], *rate);
    const rTotals totals = SumQuarters(scientist.FDays, newCosts, quarters);
    if (!Finite(totals))
        return Refused(std::string(kTooLargeMessage));

    bool changed = Assign(scientist.FDailyRate, *rate);
    // The whole array is assigned, so changed is true when any quarter's cost differs.
    changed |= Assign(scientist.FCosts, newCosts);
    StoreTotals(scientist, totals);
    return {true, changed, {}};
}

// ---- codes ------------------------------------------------------------------------------------------

rWeaponChoice ChooseWeaponCode(tZOVAProject& project, int scientistId, int position) {
    tScientist* s = FindScientist(project, scientistId);
    // An out-of-range position keeps the current code and returns it as the position to show, or 0
    // for an unknown scientist.
    if (position < -1 || position >= static_cast<int>(WeaponCodeTexts.size()))
        return {s ? WeaponCodeToIndex(s->FWeaponCode) : 0, false};
    // -1, no current item, is taken as the first entry.
    if (position == -1)
        position = 0;
    // A heading is not a code, so choosing it selects the entry just after it.
    if (IsWeaponCodeHeading(position))
        ++position;
    // The flag is false when the scientist is unknown or already had that code.
    return {position, s && Assign(s->FWeaponCode, IndexToWeaponCode(position))};
}

bool SetVCode(tZOVAProject& project, int scientistId, int position) {
    tScientist* s = FindScientist(project, scientistId);
    if (!s || position < 0 || position >= static_cast<int>(VCodeTexts.size()))
        return false;
    return Assign(s->FVCode, static_cast<std::uint8_t>(position));
}

bool SetProjectCodes(tZOVAProject& project, int scientistId, std::span<const int> checkedPositions) {
    tScientist* s = FindScientist(project, scientistId);
    if (!s)
        return false;
    std::vector<int> codes;
    // Dropping out-of-range positions, sorting and removing repeats make the stored list
    // independent of check order: {5, 2, 5, -1} stores {2, 5}.
    for (int position : checkedPositions)
        if (position >= 0 && position < static_cast<int>(ProjectCodeTexts.size()))
            codes.push_back(position);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return Assign(s->FProjectCodes, std::move(codes));
}

// ---- texts ------------------------------------------------------------------------------------------

bool SetScientistText(tZOVAProject& project, int scientistId, ScientistText field, std::string_view text) {
    tScientist* s = FindScientist(project, scientistId);
    if (!s)
        return false;
    std::string value(text);
    switch (field) {
    case ScientistText::FirstName:
        // Names are kept per language; only the project's current language is set.
        return Assign(at(s->FFirstName, project.FLanguage), std::move(value));
    case ScientistText::MiddleName:
        return Assign(at(s->FMiddleName, project.FLanguage), std::move(value));
    case ScientistText::LastName:
        return Assign(at(s->FLastName, project.FLanguage), std::move(value));
    case ScientistText::Position:
        return Assign(s->FPosition, std::move(value));
    case ScientistText::Degree:
        return Assign(s->FDegree, std::move(value));
    case ScientistText::Gender:
        return Assign(s->FGender, StoredGender(value));
    case ScientistText::TaxID:
        return Assign(s->FTaxID, std::move(value));
    case ScientistText::BankAccount:
        return Assign(s->FBankAccount, std::move(value));
    case ScientistText::Passport:
        return Assign(s->FPassport.FNumber, std::move(value));
    case ScientistText::OtherProjectsText:
        return Assign(s->FOtherProjectsText, std::move(value));
    }
    return false;
}

bool SetOtherProjects(tZOVAProject& project, int scientistId, bool checked) {
    tScientist* s = FindScientist(project, scientistId);
    if (!s)
        return false;
    bool changed = Assign(s->FOtherProjects, checked);
    // Unchecking also empties the text, so a later check starts blank.
    if (!checked)
        changed |= Assign(s->FOtherProjectsText, std::string());
    return changed;
}

// ---- detail panel -----------------------------------------------------------------------------------

std::optional<rScientistDetail> LoadScientistDetail(const tZOVAProject& project, int scientistId) {
    const tScientist* s = FindScientist(project, scientistId);
    if (!s)
        return std::nullopt;
    rScientistDetail d;
    d.FirstName = at(s->FFirstName, project.FLanguage);
    d.MiddleName = at(s->FMiddleName, project.FLanguage);
    d.LastName = at(s->FLastName, project.FLanguage);
    // Last name, a space, then first name; with both empty it is a single space.
    d.Caption = d.LastName + " " + d.FirstName;
    d.DailyRate = s->FDailyRate;
    const rBirthDateEdit date = BirthDateTexts(s->FBirthDate);
    d.Day = date.Day;
    d.Month = date.Month;
    d.Year = date.Year;
    d.Position = s->FPosition;
    d.Degree = s->FDegree;
    d.Gender = s->FGender == kNoGender ? std::string(GenderValues[0]) : s->FGender;
    d.WeaponPosition = WeaponCodeToIndex(s->FWeaponCode);
    d.ProjectCodes.assign(ProjectCodeTexts.size(), false);
    for (int code : s->FProjectCodes)
        if (code >= 0 && code < static_cast<int>(ProjectCodeTexts.size()))
            d.ProjectCodes[static_cast<std::size_t>(code)] = true;
    // Tax, passport, bank and other-project fields are filled only for CA and PA.
    d.PersonalData = project.FKind == ProposalStages::CA || project.FKind == ProposalStages::PA;
    if (d.PersonalData) {
        // Empty when the organisation or its manager is missing or the country has no layout.
        d.Layout = PersonalDataLayoutOf(project, *s);
        d.TaxID = s->FTaxID;
        d.Passport = PassportDisplay(s->FPassport.FNumber);
        d.BankAccount = s->FBankAccount;
        d.OtherProjects = s->FOtherProjects;
        if (s->FOtherProjects)
            d.OtherProjectsText = s->FOtherProjectsText;
    }
    return d;
}

// ---- list commands ----------------------------------------------------------------------------------

std::optional<std::string_view> AddScientistRefusal(const tZOVAProject& project) {
    if (project.FOrganizations.empty())
        return kNoOrganizationMessage;
    return std::nullopt;
}

// Returns the new scientist's ID, or -1 when there is no organisation to attach it to.
int AddScientist(tZOVAProject& project, const tContext& ctx, int organizationId) {
    if (project.FOrganizations.empty())
        return -1;
    // A new scientist never lands outside every organisation, where it would have no row.
    if (!project.FindOrganization(organizationId))
        organizationId = project.FOrganizations.front().FID;
    auto scientist = std::make_shared<tScientist>(NewScientistID(project));
    scientist->FOrganizationID = organizationId;
    const int id = scientist->FID;
    project.FScientists.push_back(std::move(scientist));
    // The refill zeroes quarters past the visible range and sets the new row's costs and totals.
    RefreshScientistGrid(project, ctx);
    return id;
}

std::optional<std::string_view> DeleteScientistRefusal(const tZOVAProject& project, int scientistId) {
    if (IsManagerID(project, scientistId))
        return kDeleteManagerMessage;
    return std::nullopt;
}

bool DeleteScientist(tZOVAProject& project, const tContext& ctx, int scientistId) {
    bool removed = false;
    // A manager is never removed, yet the grid is refilled either way, so a change can be reported
    // with nothing deleted.
    if (!IsManagerID(project, scientistId))
        removed = std::erase_if(project.FScientists, [scientistId](const std::shared_ptr<tScientist>& s) {
                      return s && s->FID == scientistId;
                  }) > 0;
    const bool refilled = RefreshScientistGrid(project, ctx);
    return removed || refilled;
}

bool ClearScientists(tZOVAProject& project, const tContext& ctx) {
    std::vector<std::shared_ptr<tScientist>> managers;
    managers.reserve(project.FOrganizations.size());
    bool changed = false;
    // Keeps only organisation managers, in organisation order, each bound back to its own
    // organisation.
    for (tOrganization& org : project.FOrganizations) {
        if (!org.FManager)
            continue;
        changed |= Assign(org.FManager->FOrganizationID, org.FID);
        managers.push_back(org.FManager);
    }
    // Equality compares the shared pointers, so a dropped scientist or a new order counts as a
    // change.
    changed |= managers != project.FScientists;
    project.FScientists = std::move(managers);
    changed |= RefreshScientistGrid(project, ctx);
    return changed;
}

bool DeleteScientistEnabled(const tZOVAProject& project) {
    // True whenever the list has an entry, managers included; DeleteScientist refuses managers
    // itself.
    return !project.FScientists.empty();
}

} // namespace zova
