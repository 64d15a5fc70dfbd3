/*
 * Keeps the proposal's error list in a tContext and turns it into rows for the errors grid.
 * AddError appends catalogue entries by code, and ClearErrors empties the list. ErrorGridRows
 * shows only entries that pass the proposal's language and group filters. FillErrorGrid calls
 * Check first, so its rows reflect a fresh list. ErrorGroupTarget maps a row's group and the
 * proposal's stage to the tab a double click opens.
 */
#include "model/checks.h"

namespace zova {

void AddError(tContext& ctx, int code) {
    ctx.ErrorList.push_back(tProjectError{ErrorInfo(code)});
}

void ClearErrors(tContext& ctx) {
    ctx.ErrorList.clear();
}

bool HasLanguageProblems(const tContext& ctx, ProposalLanguages lang) {
    for (const auto& e : ctx.ErrorList)
        if (e.FInfo.Language == lang)
            return true;
    return false;
}

namespace {

bool PassesFilter(const tZOVAProject& project, const rErrorInfo& info) {
    ProposalLanguages lang = project.FLanguage;
    // EN shows entries of every language, while any other language shows only its own: with
    // FLanguage UA, an RU entry is dropped.
    if (lang != ProposalLanguages::EN && info.Language != lang)
        return false;
    const auto& groups = project.FErrorFilter.Groups;
    // A group number at or past the end of Groups always passes; otherwise the switch at the group
    // number itself decides, not at group minus one.
    return info.Group >= groups.size() || groups[info.Group];
}

std::string SeverityCaption(SeverityLevels s) {
    // "ZOVAPS_Warning" -> "Warning"
    std::string_view name = SeverityName(s);
    constexpr std::size_t prefix = 7;
    // Names no longer than the prefix come back whole rather than empty.
    return std::string(name.size() > prefix ? name.substr(prefix) : name);
}

} // namespace

std::vector<rErrorGridRow> ErrorGridRows(const tZOVAProject& project, const tContext& ctx) {
    const ProposalLanguages lang = project.FLanguage;
    const std::string langName(LanguageName(lang));
    std::vector<rErrorGridRow> rows;
    // The row count is at most one per entry, so this avoids growing while filtering.
    rows.reserve(ctx.ErrorList.size());
    for (const auto& e : ctx.ErrorList) {
        const rErrorInfo& info = e.FInfo;
        if (!PassesFilter(project, info))
            continue;
        rows.push_back(rErrorGridRow{SeverityCaption(info.Severity),
                                     std::string(GroupCaption(info.Group, lang)), langName, info.Text,
                                     info.Group, info.Code});
    }
    // Only a truly empty list says so; a list emptied by the language filter shows nothing.
    if (ctx.ErrorList.empty())
        rows.push_back(rErrorGridRow{"", "", langName, "This proposal has no errors or warnings.", 0, 0});
    return rows;
}

std::vector<rErrorGridRow> FillErrorGrid(const tZOVAProject& project, tContext& ctx) {
    Check(project, ctx);
    return ErrorGridRows(project, ctx);
}

// For example, group 3 leads to tab 2 for PP, tab 0 for SF and tab 3 for any other stage; group 4
// outside PP also asks for the Collaborators page.
rErrorTarget ErrorGroupTarget(int group, ProposalStages kind) {
    const bool pp = kind == ProposalStages::PP;
    const bool sf = kind == ProposalStages::SF;
    switch (group) {
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return {pp ? 4 : 6, false};
    case 2:
        return {0, false};
    case 3:
    case 5:
        return {pp ? 2 : (sf ? 0 : 3), false};
    case 4:
        if (pp)
            return {1, false};
        return {sf ? 1 : 2, true};
    case 6:
        return {4, false};
    case 7:
        return {pp ? 3 : 5, false};
    case 13:
        return {7, false};
    default:
        return {-1, false};
    }
}

} // namespace zova
