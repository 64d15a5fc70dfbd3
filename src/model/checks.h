#pragma once
// The proposal checks: the error catalogue, Check, and the rows of the errors grid that the window
// and zovaps-cli share.

#include "model/context.h"
#include "model/errors.h"
#include "model/project.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

inline constexpr int kErrorCodeCount = 182;
inline constexpr int kErrorGroupCount = 13;

// The 182 catalogue rows; row i holds code i + 1.
std::span<const rErrorInfo> ErrorCatalogue();
// Catalogue row of a code 1..182.
const rErrorInfo& ErrorInfo(int code);
// Caption of group 1..13 in a language ("Budget", "Бюджет", ...).
std::string_view GroupCaption(int group, ProposalLanguages lang);

void AddError(tContext& ctx, int code);
void ClearErrors(tContext& ctx);
// Rebuilds ctx.ErrorList from scratch.
void Check(const tZOVAProject& project, tContext& ctx);
// Whether ctx.ErrorList holds an entry of that language.
bool HasLanguageProblems(const tContext& ctx, ProposalLanguages lang);

// One row of the errors grid.
struct rErrorGridRow {
    std::string Type;  // "Warning", "Error", "FatalError"; empty for the "no errors" row
    std::string Group; // caption in the current language
    std::string Lang;  // "EN", "UA", "RU": the proposal's current language
    std::string Text;
    int GroupNumber = 0; // hidden column; 0 for the "no errors" row
    int Code = 0;        // catalogue code; 0 for the "no errors" row
};

// The rows for ctx.ErrorList as it stands, filtered by the proposal's FLanguage and FErrorFilter;
// the single row "This proposal has no errors or warnings." when the list is empty.
std::vector<rErrorGridRow> ErrorGridRows(const tZOVAProject& project, const tContext& ctx);
// Check, then ErrorGridRows.
std::vector<rErrorGridRow> FillErrorGrid(const tZOVAProject& project, tContext& ctx);

// Where a double click on a row of that group leads for the proposal's kind.
struct rErrorTarget {
    int Tab = 0;                    // index in TabSet1; -1 for a group outside 1..13 (nothing to show)
    bool ShowCollaborators = false; // group 4 outside PP: page "Collaborators" is shown as well
};
rErrorTarget ErrorGroupTarget(int group, ProposalStages kind);

} // namespace zova
