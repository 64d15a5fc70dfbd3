/*
 * Dispatches zovaps-cli. Run takes the global --key option out of the arguments, wherever it
 * stands, and answers --version and --help itself. It then hands the words after the command name
 * to the matching entry of kCommands through a CommandContext. The key starts from the
 * environment, and a --key given later overrides it. Every usage problem found here ends with
 * status 2.
 */
#include "cli/cli.h"

#include "cli/commands.h"
#include "model/file_format.h"

#include <iostream>
#include <string_view>

namespace zova::cli {

namespace {

struct Command {
    std::string_view name;
    int (*run)(CommandContext&);
    std::string_view usage;
};

// The table's order is the order of the usage lines. Names are compared exactly, and the first
// entry with an equal name runs.
constexpr Command kCommands[] = {
    {"dump", CmdDump, "dump FILE                      the proposal as JSON"},
    {"build", CmdBuild, "build MODEL.json OUT [--strict]  write a version 2.0 file from JSON"},
    {"convert", CmdConvert, "convert IN OUT [--force]       read any supported version, write 2.0"},
    {"check", CmdCheck, "check FILE [--lang EN|UA|RU]   the errors and warnings, tab-separated"},
    {"summary", CmdSummary, "summary FILE [--org FID] [--years] [--json]"},
    {"export", CmdExport, "export FILE --out DIR [--lang EN,UA,RU] [--target] [--variant N] [-ff]"},
    {"generate", CmdGenerate, "generate OUT --kind ff [--orgs N --scientists N --items N --stages N]"},
    {"templates", CmdTemplates, "templates --extract DIR        write every built-in template"},
};

void PrintUsage(std::ostream& err) {
    err << "usage: zovaps-cli [--key KEY] COMMAND ...\n"
           "       zovaps-cli --version\n";
    for (const auto& c : kCommands)
        err << "  " << c.usage << "\n";
}

} // namespace

int Run(int argc, char** argv) {
    // argv[0], the program name, is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args, std::cout, std::cerr);
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GlobalOptions options;
    options.key = FileKeyFromEnvironment();
    std::vector<std::string> rest;
    // A --key is removed wherever it stands, so "dump --key K FILE" reaches dump as just FILE. A
    // --key with no value after it is a usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key") {
            if (i + 1 >= args.size()) {
                PrintUsage(err);
                return 2;
            }
            options.key = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    // --version counts only when it is the only word left.
    if (rest.size() == 1 && rest[0] == "--version") {
        out << "zovaps-cli " << ZOVAPS_VERSION << "\n";
        return 0;
    }
    if (rest.empty() || rest[0] == "--help" || rest[0] == "-h") {
        PrintUsage(err);
        // Help that was asked for succeeds, with status 0. No command at all is a usage error,
        // with status 2.
        return rest.empty() ? 2 : 0;
    }
    for (const auto& c : kCommands) {
        if (rest[0] == c.name) {
            CommandContext ctx{std::vector<std::string>(rest.begin() + 1, rest.end()), options, out, err};
            return c.run(ctx);
        }
    }
    err << "zovaps-cli: unknown command \"" << rest[0] << "\"\n";
    PrintUsage(err);
    return 2;
}

} // namespace zova::cli
