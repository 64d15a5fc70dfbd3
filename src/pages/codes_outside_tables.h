#pragma once
// Codes read from a file or JSON that lie outside the table they index. They are kept as read (a
// conversion carries them over) and shown as none, but named by field wherever the user looks for
// problems: on standard error in zovaps-cli, and in the window when the proposal is opened and in
// the check results.

#include "model/checks.h"
#include "model/context.h"
#include "model/project.h"

#include <string>
#include <string_view>
#include <vector>

namespace zova {

// "<field path>: <value> is outside its table (<range>)" for every such code: technology areas,
// countries, bank countries, budget subtypes, partner types, scientists' weapon, V- and project
// codes, budget items' V- and P-codes. The paths are the JSON paths of zovaps-cli.
std::vector<std::string> CodesOutsideTables(const tZOVAProject& project);

// The warning the window shows when `fileName` was opened with codes outside their tables; empty
// when there are none.
std::string CodesOutsideTablesNotice(const tZOVAProject& project, std::string_view fileName);

// The rows of the check results: the checks' rows (Check, then ErrorGridRows) followed by a
// "Warning" row for each code outside its table, in the group of the page that shows the field.
// The "no errors" row stands only when neither has anything to say.
std::vector<rErrorGridRow> CheckResultRows(const tZOVAProject& project, tContext& ctx);

} // namespace zova
