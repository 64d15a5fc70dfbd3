#include "cli/commands.h"
#include "cli/json_model.h"
#include "cli/proposal_io_util.h"

#include <ostream>

namespace zova::cli {

// Writes the contents of a proposal file as JSON to the output stream.
int CmdDump(CommandContext& c) {
    if (c.args.size() != 1 || c.args[0].starts_with("-")) {
        c.err << "usage: zovaps-cli dump FILE\n";
        return 2;
    }
    tZOVAProject project;
    if (!LoadForCommand(c.args[0], c, project))
        return 1;
    WriteProjectJson(project, c.out);
    // The flush makes a failed write to the output, such as a closed pipe, end with status 1.
    if (!c.out.flush()) {
        c.err << "zovaps-cli: cannot write the JSON of " << c.args[0] << "\n";
        return 1;
    }
    return 0;
}

} // namespace zova::cli
