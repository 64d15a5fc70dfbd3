#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdSummary(CommandContext& c) {
    c.err << "zovaps-cli: summary is not available yet\n";
    return 2;
}

} // namespace zova::cli
