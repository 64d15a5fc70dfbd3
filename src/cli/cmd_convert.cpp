#include "cli/commands.h"
#include "cli/proposal_io_util.h"

#include <ostream>

namespace zova::cli {

int CmdConvert(CommandContext& c) {
    if (c.args.size() != 2 || c.args[0].starts_with("-") || c.args[1].starts_with("-")) {
        c.err << "usage: zovaps-cli convert IN OUT\n";
        return 2;
    }
    tZOVAProject project;
    if (!LoadForCommand(c.args[0], c, project))
        return 1;
    return SaveForCommand(c.args[1], c, project);
}

} // namespace zova::cli
