#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdConvert(CommandContext& c) {
    c.err << "zovaps-cli: convert is not available yet\n";
    return 2;
}

} // namespace zova::cli
