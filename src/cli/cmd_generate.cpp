#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdGenerate(CommandContext& c) {
    c.err << "zovaps-cli: generate is not available yet\n";
    return 2;
}

} // namespace zova::cli
