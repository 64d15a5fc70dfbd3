#pragma once
// The subcommands of zovaps-cli. Each takes its own arguments (after the command word) and the
// global options, writes its result to `out` and its messages to `err`, and returns the exit status:
// 0 success, 1 a file could not be read or written, 2 usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace zova::cli {

struct GlobalOptions {
    std::string key; // scrambling key: --key, else ZOVAPS_FILE_KEY, else "ZOVA"
};

struct CommandContext {
    std::vector<std::string> args;
    GlobalOptions options;
    std::ostream& out;
    std::ostream& err;
};

int CmdDump(CommandContext& c);
int CmdBuild(CommandContext& c);
int CmdConvert(CommandContext& c);
int CmdGenerate(CommandContext& c);
int CmdCheck(CommandContext& c);
int CmdSummary(CommandContext& c);
int CmdExport(CommandContext& c);
int CmdTemplates(CommandContext& c);

} // namespace zova::cli
