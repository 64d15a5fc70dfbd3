#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdBuild(CommandContext& c) {
    c.err << "zovaps-cli: build is not available yet\n";
    return 2;
}

} // namespace zova::cli
