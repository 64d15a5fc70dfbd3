/*
 * Reads and writes the FF General part of the proposal: the title, summary and facilities texts of
 * the current data language, the project number, the technology areas and the duration. The
 * setters report whether the proposal changed, either as a bool or as a field of the record they
 * return, so the page can tell the host once. Texts are always reached through the project's
 * current language. Duration changes all go through Apply, which also recomputes the quarter and
 * year counts kept in the shared tContext. LoadGeneralFF gathers the whole page state in one read.
 */
#include "pages/general_ff.h"

#include "model/numbers.h"

#include <algorithm>

namespace zova {

namespace {

// The writable twin of FFTextOf: any value other than Title or Summary selects Facilities, and the
// string is that of project.FLanguage.
std::string& Slot(tZOVAProject& project, FFText text) {
    TFFGeneral& g = project.FFFGeneral;
    LangTexts& texts = text == FFText::Title     ? g.FTitle
                       : text == FFText::Summary ? g.FSummary
                                                 : g.FFacilities;
    return at(texts, project.FLanguage);
}

std::string_view PlaceholderOf(ProposalLanguages lang) {
    return TextPlaceholders[static_cast<std::size_t>(idx(lang))];
}

// A text still equal to the current language's placeholder counts as 0 words, so the counter shows
// "0 / limit" until the user types.
rWordCount CountWords(const tZOVAProject& project, FFText text, int limit) {
    const std::string& shown = FFTextOf(project, text);
    return {shown == PlaceholderOf(project.FLanguage) ? 0 : WordCount(shown), limit};
}

bool ValidArea(int area) {
    return area >= 0 && area < static_cast<int>(TechnologyAreas.size());
}

// The secondary list as the check list would give it back: known areas, each once, in item order,
// the primary area left out.
std::vector<int> CheckedAreas(const std::vector<int>& areas, int primary) {
    // Indexing a flag array by area number drops duplicates and yields ascending order; for
    // example, {5, 2, 5, 99} with primary 2 gives {5}.
    std::array<bool, TechnologyAreas.size()> checked{};
    for (int area : areas)
        if (ValidArea(area) && area != primary)
            checked[static_cast<std::size_t>(area)] = true;
    std::vector<int> list;
    for (std::size_t i = 0; i < checked.size(); ++i)
        if (checked[i])
            list.push_back(static_cast<int>(i));
    return list;
}

rDuration Apply(tZOVAProject& project, tContext& ctx, int months) {
    rDuration d;
    // Only the upper bound is enforced here; SetDuration rejects values below kMinDuration before
    // calling, and ApplyDuration passes the stored value unchecked.
    months = std::min(months, kMaxDuration);
    // Compared before the assignment, so Changed reflects the old value; ctx is updated even when
    // nothing changed.
    d.Changed = project.FFFGeneral.FDuration != months;
    project.FFFGeneral.FDuration = months;
    ctx.SetDuration(months);
    d.Months = months;
    d.Text = std::to_string(months);
    d.ProjectQuarters = ctx.ProjectQuarters;
    d.QuarterCount = ctx.QuarterCount;
    d.YearCount = ctx.YearCount;
    return d;
}

} // namespace

std::string_view FFTextControl(FFText text) {
    switch (text) {
    case FFText::Title:
        return "mFFProjectTitle";
    case FFText::Summary:
        return "mFFShortSummary";
    case FFText::Facilities:
        return "mFFFacilities";
    }
    // Reached only for a value outside the enum; returns an empty name.
    return {};
}

std::string_view FFTextCaption(FFText text, ProposalStages kind) {
    switch (text) {
    case FFText::Title:
        return "Project Title (Less then 15 words)";
    case FFText::Summary:
        return "Short Summary (Less then 500 words)";
    case FFText::Facilities:
        return kind == ProposalStages::PP ? "Project and Equipment Location"
                                          : "Facilities (Less then 500 words)";
    }
    return {};
}

bool ProjectNumberShown(ProposalStages kind) {
    return kind != ProposalStages::PP;
}

std::string ProjectNumberDisplay(const tZOVAProject& project) {
    return std::string(FirstCharacters(project.FFFGeneral.FProjectNumber, 10));
}

bool SetProjectNumber(tZOVAProject& project, std::string_view text) {
    // Only the first 10 characters are kept, and the comparison uses the cut text. Typing past 10
    // characters therefore reports no change.
    const std::string_view kept = FirstCharacters(text, 10);
    if (project.FFFGeneral.FProjectNumber == kept)
        return false;
    project.FFFGeneral.FProjectNumber = kept;
    return true;
}

const std::string& FFTextOf(const tZOVAProject& project, FFText text) {
    const TFFGeneral& g = project.FFFGeneral;
    const LangTexts& texts = text == FFText::Title     ? g.FTitle
                             : text == FFText::Summary ? g.FSummary
                                                       : g.FFacilities;
    return at(texts, project.FLanguage);
}

bool SetFFText(tZOVAProject& project, FFText text, std::string_view value) {
    std::string& slot = Slot(project, text);
    if (slot == value)
        return false;
    slot = value;
    return true;
}

std::string rWordCount::Text() const {
    return std::to_string(Words) + " / " + std::to_string(Limit) + " words";
}

rWordCount TitleWordCount(const tZOVAProject& project) {
    return CountWords(project, FFText::Title, kTitleWordLimit);
}

rWordCount SummaryWordCount(const tZOVAProject& project) {
    return CountWords(project, FFText::Summary, kSummaryWordLimit);
}

bool RestorePlaceholders(tZOVAProject& project) {
    // SF proposals are left without placeholders. Only the current language's empty texts are
    // filled, each with that language's placeholder.
    if (project.FKind == ProposalStages::SF)
        return false;
    bool changed = false;
    for (FFText text : {FFText::Title, FFText::Summary, FFText::Facilities}) {
        std::string& slot = Slot(project, text);
        if (slot.empty()) {
            slot = PlaceholderOf(project.FLanguage);
            changed = true;
        }
    }
    return changed;
}

bool ClearPlaceholderOnClick(tZOVAProject& project, FFText text) {
    std::string& slot = Slot(project, text);
    // Clears the text only when it is non-empty and occurs somewhere inside the EN placeholder.
    // Anything else the user wrote is kept.
    if (slot.empty() || PlaceholderOf(ProposalLanguages::EN).find(slot) == std::string_view::npos)
        return false;
    slot.clear();
    return true;
}

rTechnologyAreas TechnologyAreaState(const tZOVAProject& project) {
    rTechnologyAreas state;
    const TFFGeneral& g = project.FFFGeneral;
    // An out-of-range stored primary is shown as none (-1). The primary's own checkbox is forced
    // unchecked and disabled, so it cannot also be secondary.
    state.Primary = ValidArea(g.FPrimaryArea) ? g.FPrimaryArea : -1;
    for (int area : g.FSecondaryAreas)
        if (ValidArea(area))
            state.Checked[static_cast<std::size_t>(area)] = true;
    state.Enabled.fill(true);
    if (state.Primary != -1) {
        state.Checked[static_cast<std::size_t>(state.Primary)] = false;
        state.Enabled[static_cast<std::size_t>(state.Primary)] = false;
    }
    return state;
}

bool SyncTechnologyAreas(tZOVAProject& project) {
    TFFGeneral& g = project.FFFGeneral;
    std::vector<int> areas = CheckedAreas(g.FSecondaryAreas, g.FPrimaryArea);
    if (areas == g.FSecondaryAreas)
        return false;
    g.FSecondaryAreas = std::move(areas);
    return true;
}

bool SetPrimaryArea(tZOVAProject& project, int area) {
    if (area != -1 && !ValidArea(area))
        return false;
    const bool changed = project.FFFGeneral.FPrimaryArea != area;
    project.FFFGeneral.FPrimaryArea = area;
    // Sync runs first so it is never short-circuited: setting primary 4 while {1, 4} are secondary
    // also removes 4, giving {1}.
    return SyncTechnologyAreas(project) || changed;
}

rSecondaryAreaChange SetSecondaryArea(tZOVAProject& project, int area, bool checked) {
    TFFGeneral& g = project.FFFGeneral;
    if (!ValidArea(area) || (checked && area == g.FPrimaryArea))
        return {};
    std::vector<int> areas = g.FSecondaryAreas;
    if (checked)
        areas.push_back(area);
    else
        std::erase(areas, area);
    // The list is normalised before counting, so re-checking an area already present does not grow
    // it. For example, {1, 4} plus 4 stays {1, 4} and returns no change, while {1, 4} plus 7 gives
    // three areas and is refused.
    areas = CheckedAreas(areas, g.FPrimaryArea);
    // Only adding is refused: a list that came from a file with more areas can still be reduced.
    if (checked && areas.size() >= 3)
        return {false, std::string(kTooManySecondaryAreas)};
    if (areas == g.FSecondaryAreas)
        return {};
    g.FSecondaryAreas = std::move(areas);
    return {true, {}};
}

rDuration SetDuration(tZOVAProject& project, tContext& ctx, std::string_view text) {
    const auto months = ParseInteger(text);
    // Text that is not an integer, or is below the minimum, is rejected. The stored duration and
    // the current ctx counts are returned, so the field can be reset to them.
    if (!months || *months < kMinDuration) {
        rDuration d;
        d.Accepted = false;
        d.Months = project.FFFGeneral.FDuration;
        d.Text = std::to_string(d.Months);
        d.ProjectQuarters = ctx.ProjectQuarters;
        d.QuarterCount = ctx.QuarterCount;
        d.YearCount = ctx.YearCount;
        return d;
    }
    return Apply(project, ctx, *months);
}

rDuration ApplyDuration(tZOVAProject& project, tContext& ctx) {
    // Re-runs Apply on the stored duration to bring ctx in line with the project; a stored value
    // above kMaxDuration is clamped and written back.
    return Apply(project, ctx, project.FFFGeneral.FDuration);
}

bool QuarterColumnVisible(const tContext& ctx, int quarter) {
    // Quarters are numbered from 1; columns beyond kMaxQuarters stay hidden even for longer
    // projects.
    return quarter >= 1 && quarter <= std::min(ctx.ProjectQuarters, kMaxQuarters);
}

rGeneralFF LoadGeneralFF(const tZOVAProject& project) {
    rGeneralFF page;
    page.ProjectNumberShown = ProjectNumberShown(project.FKind);
    page.ProjectNumber = ProjectNumberDisplay(project);
    for (FFText text : {FFText::Title, FFText::Summary, FFText::Facilities}) {
        // Relies on Title, Summary and Facilities converting to 0, 1 and 2 to index the page
        // arrays.
        const auto i = static_cast<std::size_t>(text);
        page.Texts[i] = FFTextOf(project, text);
        page.Captions[i] = FFTextCaption(text, project.FKind);
    }
    page.TitleWords = TitleWordCount(project);
    page.SummaryWords = SummaryWordCount(project);
    page.Areas = TechnologyAreaState(project);
    page.Duration = project.FFFGeneral.FDuration;
    return page;
}

} // namespace zova
