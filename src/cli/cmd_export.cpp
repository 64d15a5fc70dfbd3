#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdExport(CommandContext& c) {
    c.err << "zovaps-cli: export is not available yet\n";
    return 2;
}

} // namespace zova::cli
