/*
 * Prints the error grid of a proposal file, one tab-separated line per row: code, type, group,
 * language and text. The exit status tells only whether the file could be read, not whether the
 * proposal has errors.
 */
#include "cli/commands.h"
#include "cli/proposal_io_util.h"

#include "model/checks.h"
#include "model/context.h"
#include "model/file_format.h"

#include <ostream>

namespace zova::cli {

namespace {

constexpr const char* kUsage = "usage: zovaps-cli check FILE [--lang EN|UA|RU]\n";

int Usage(CommandContext& c, const std::string& problem) {
    c.err << "zovaps-cli check: " << problem << "\n" << kUsage;
    return 2;
}

} // namespace

int CmdCheck(CommandContext& c) {
    std::string file;
    ProposalLanguages lang = ProposalLanguages::EN;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.args[i];
        if (a == "--lang") {
            // --lang with no value, or with a value ParseLanguage rejects, is a usage error. A
            // later --lang replaces an earlier one.
            if (i + 1 >= c.args.size() || !ParseLanguage(c.args[i + 1], lang))
                return Usage(c, "--lang takes EN, UA or RU");
            ++i;
        } else if (a.starts_with("--") || !file.empty()) {
            return Usage(c, "unexpected argument \"" + a + "\"");
        } else {
            file = a;
        }
    }
    if (file.empty())
        return Usage(c, "no file given");

    tZOVAProject project;
    if (!LoadForCommand(file, c, project))
        return 1;
    // The proposal is checked exactly as read: no renumbering, no recomputation.
    tContext ctx = ContextFor(project);
    // The chosen language is set only after the context has been built from the file as read.
    project.FLanguage = lang;
    for (const rErrorGridRow& row : FillErrorGrid(project, ctx))
        c.out << row.Code << '\t' << row.Type << '\t' << row.Group << '\t' << row.Lang << '\t' << row.Text
              << '\n';
    return 0;
}

} // namespace zova::cli
