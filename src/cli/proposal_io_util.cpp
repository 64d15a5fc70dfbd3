/*
 * Wraps reading and writing of proposal files for the command-line commands, turning reader
 * warnings, read failures and exceptions into lines on c.err and a bool or exit status.
 * LoadForCommand reports the reader's own warnings and then the codes found outside their tables.
 * SaveForCommand first fills empty description documents from their templates, then computes the
 * completeness mark from the filled proposal, writes the file and prints the path actually
 * written. ParseCount checks numeric arguments against inclusive bounds.
 */
#include "cli/proposal_io_util.h"

#include "cli/json_model.h"

#include "documents/templates/template_store.h"
#include "model/checks.h"
#include "model/context.h"
#include "model/file_format.h"
#include "model/numbers.h"
#include "pages/codes_outside_tables.h"
#include "pages/description.h"

#include <ostream>
#include <string>
#include <vector>

namespace zova::cli {

bool LoadForCommand(const std::string& path, CommandContext& c, tZOVAProject& project,
                    std::size_t* warnings) {
    try {
        const rLoadReport report = LoadProposalFile(path, c.options.key, project);
        for (const std::string& warning : report.Warnings)
            c.err << "zovaps-cli: warning: " << path << ": " << warning << "\n";
        // Only the reader's warnings are counted here; the CodesOutsideTables lines printed next
        // are not added to *warnings.
        if (warnings)
            *warnings = report.Warnings.size();
        // Kept as read (they survive a conversion), but named, as `dump` names the field.
        for (const std::string& problem : CodesOutsideTables(project))
            c.err << "zovaps-cli: warning: " << path << ": " << problem << "\n";
        return true;
    } catch (const ReadError& e) {
        c.err << e.what() << "\n";
        if (!e.detail().empty())
            c.err << "zovaps-cli: " << e.detail() << " (at byte " << e.offset() << ")\n";
    } catch (const std::exception& e) {
        c.err << "Error reading ZOVA PS File " << path << "\n"
              << "zovaps-cli: " << e.what() << "\n";
    }
    return false;
}

bool IncompleteMark(const tZOVAProject& project) {
    // Check records its findings in ctx, and only the English problems decide the mark, whatever
    // the other languages hold.
    tContext ctx = ContextFor(project);
    Check(project, ctx);
    return HasLanguageProblems(ctx, ProposalLanguages::EN);
}

int SaveForCommand(const std::string& path, CommandContext& c, tZOVAProject& project) {
    try {
        // As in the window: a kind's missing description documents start from their templates.
        std::vector<std::string> notices;
        // This runs before IncompleteMark is evaluated below, so the checks see the description
        // documents taken from the templates rather than empty ones.
        FillEmptyDescriptionDocs(project, templates::TemplatesFolderFromEnvironment(), &notices);
        for (const std::string& notice : notices)
            c.err << "zovaps-cli: warning: " << notice << "\n";
        std::filesystem::path written =
            SaveProposalFile(path, project, c.options.key, IncompleteMark(project));
        // Prints the returned path, which can differ from `path` because the writer applies the
        // kind's extension.
        c.out << written.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        c.err << "zovaps-cli: " << e.what() << "\n";
        return 1;
    }
}

// Both bounds are inclusive: ParseCount("6", 1, 6) gives 6, while "7" or text that ParseInteger
// rejects gives nullopt.
std::optional<int> ParseCount(const std::string& text, int lo, int hi) {
    std::optional<std::int32_t> n = ParseInteger(text);
    if (!n || *n < lo || *n > hi)
        return std::nullopt;
    return *n;
}

} // namespace zova::cli
