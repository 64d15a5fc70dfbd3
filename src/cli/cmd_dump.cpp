#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdDump(CommandContext& c) {
    c.err << "zovaps-cli: dump is not available yet\n";
    return 2;
}

} // namespace zova::cli
