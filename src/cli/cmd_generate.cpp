/*
 * Parses the generate command into GenerateOptions and saves the generated proposal to its single
 * output file. Every word that starts with "--" must be followed by a value, and any other word
 * names the output file.
 */
#include "cli/commands.h"
#include "cli/generate.h"
#include "cli/proposal_io_util.h"

#include <ostream>

namespace zova::cli {

namespace {

constexpr int kMaxCount = 1000000;

// field points at the GenerateOptions member that the option sets; lo and hi bound the value it
// accepts.
struct CountOption {
    const char* name;
    int GenerateOptions::*field;
    int lo;
    int hi;
};

// --orgs starts at 1, so the options never ask for a proposal without organisations. --months is
// bounded by three months per quarter a proposal can hold.
constexpr CountOption kCounts[] = {
    {"--orgs", &GenerateOptions::organizations, 1, kMaxCount},
    {"--scientists", &GenerateOptions::scientists, 0, kMaxCount},
    {"--items", &GenerateOptions::items, 0, kMaxCount},
    {"--stages", &GenerateOptions::stages, 0, kMaxCount},
    {"--months", &GenerateOptions::months, 1, 3 * kMaxQuarters},
};

int Usage(CommandContext& c, const std::string& problem) {
    c.err << "zovaps-cli: " << problem << "\n"
          << "usage: zovaps-cli generate OUT --kind sf|ff|ca|pp|pa [--orgs N] [--scientists N] [--items N]\n"
          << "                            [--stages N] [--months N]\n";
    return 2;
}

} // namespace

int CmdGenerate(CommandContext& c) {
    GenerateOptions options;
    std::string out;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& arg = c.args[i];
        // A word with a single dash, such as -x, is taken as the file name, not as an option.
        if (!arg.starts_with("--")) {
            if (!out.empty())
                return Usage(c, "more than one output file");
            out = arg;
            continue;
        }
        if (i + 1 >= c.args.size())
            return Usage(c, arg + " needs a value");
        // The value is consumed even when it starts with "--", so "--orgs --kind" fails as a bad
        // count instead of reading --kind as an option.
        const std::string& value = c.args[++i];
        if (arg == "--kind") {
            if (!ParseKind(value, options.kind))
                return Usage(c, "unknown kind \"" + value + "\"");
            continue;
        }
        const CountOption* option = nullptr;
        // The names are distinct, so at most one candidate matches.
        for (const auto& candidate : kCounts)
            if (arg == candidate.name)
                option = &candidate;
        if (!option)
            return Usage(c, "unknown option " + arg);
        std::optional<int> n = ParseCount(value, option->lo, option->hi);
        if (!n)
            return Usage(c, arg + " takes a whole number from " + std::to_string(option->lo) + " to " +
                                std::to_string(option->hi));
        // A later occurrence of the same option overwrites the earlier one.
        options.*(option->field) = *n;
    }
    if (out.empty())
        return Usage(c, "no output file");
    tZOVAProject project = GenerateProposal(options);
    return SaveForCommand(out, c, project);
}

} // namespace zova::cli
