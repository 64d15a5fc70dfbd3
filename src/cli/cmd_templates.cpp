#include "cli/commands.h"

#include <ostream>

namespace zova::cli {

int CmdTemplates(CommandContext& c) {
    c.err << "zovaps-cli: templates is not available yet\n";
    return 2;
}

} // namespace zova::cli
