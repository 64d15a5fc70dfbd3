#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdCheck(CommandContext& c) {
    c.err << "zovaps-cli: check is not available yet\n";
    return 2;
}

} // namespace zova::cli
