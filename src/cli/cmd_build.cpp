#include "cli/commands.h"
#include "cli/json_model.h"
#include "cli/proposal_io_util.h"

#include <fstream>
#include <iterator>
#include <ostream>

namespace zova::cli {

int CmdBuild(CommandContext& c) {
    if (c.args.size() != 2 || c.args[0].starts_with("-") || c.args[1].starts_with("-")) {
        c.err << "usage: zovaps-cli build MODEL.json OUT\n";
        return 2;
    }
    const std::string& input = c.args[0];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        c.err << "zovaps-cli: cannot read " << input << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        tZOVAProject project = ProjectFromJson(text);
        // The file format cannot hold them; say so rather than let them turn into "?" unnoticed.
        for (const std::string& path : TextsOutsideCp1251(project))
            c.err << "zovaps-cli: warning: " << input << ": " << path
                  << ": characters outside Windows-1251 are stored as \"?\"\n";
        return SaveForCommand(c.args[1], c, project);
    } catch (const JsonModelError& e) {
        c.err << "zovaps-cli: " << input << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace zova::cli
