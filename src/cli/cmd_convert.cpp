#include "cli/commands.h"
#include "cli/proposal_io_util.h"

#include <ostream>
#include <string>
#include <vector>

namespace zova::cli {

// Rewrites a proposal file in the current format. It refuses when reading produced warnings,
// unless --force is given.
int CmdConvert(CommandContext& c) {
    std::vector<std::string> files;
    bool force = false;
    for (const std::string& a : c.args) {
        if (a == "--force")
            force = true;
        else
            files.push_back(a);
    }
    // As in build, the flag may stand anywhere, and exactly two words that do not start with a
    // dash name the input and the output.
    if (files.size() != 2 || files[0].starts_with("-") || files[1].starts_with("-")) {
        c.err << "usage: zovaps-cli convert IN OUT [--force]\n";
        return 2;
    }
    tZOVAProject project;
    std::size_t warnings = 0;
    // warnings counts what LoadForCommand reported while reading; zero lets the file be written
    // without --force.
    if (!LoadForCommand(files[0], c, project, &warnings))
        return 1;
    // Writing would make the loss permanent (lost documents become blank templates).
    if (warnings > 0 && !force) {
        c.err << "zovaps-cli: " << files[0]
              << " is damaged; nothing written (--force writes what could be read)\n";
        return 1;
    }
    return SaveForCommand(files[1], c, project);
}

} // namespace zova::cli
