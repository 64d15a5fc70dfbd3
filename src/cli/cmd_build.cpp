/*
 * Builds a proposal file from a JSON model. It reads the whole JSON, converts it, and reports
 * every over-long text and every code outside the tables before refusing to write. When the model
 * passes, it warns about text the file's code page cannot hold and then saves.
 */
#include "cli/commands.h"
#include "cli/json_model.h"
#include "cli/proposal_io_util.h"
#include "pages/codes_outside_tables.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace zova::cli {

int CmdBuild(CommandContext& c) {
    std::vector<std::string> files;
    bool strict = false;
    for (const std::string& a : c.args) {
        if (a == "--strict")
            strict = true;
        else
            files.push_back(a);
    }
    // --strict may stand anywhere. Exactly two other words are required, and neither may start
    // with a dash.
    if (files.size() != 2 || files[0].starts_with("-") || files[1].starts_with("-")) {
        c.err << "usage: zovaps-cli build MODEL.json OUT [--strict]\n";
        return 2;
    }
    const std::string& input = files[0];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        c.err << "zovaps-cli: cannot read " << input << "\n";
        return 1;
    }
    // The whole file is read into memory as raw bytes; binary mode keeps the line endings
    // unchanged.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        tZOVAProject project = ProjectFromJson(text, strict);
        const std::vector<std::string> tooLong = TextsTooLong(project);
        for (const std::string& path : tooLong)
            c.err << "zovaps-cli: " << input << ": " << path
                  << ": text longer than the 100000 bytes a proposal file holds\n";
        const std::vector<std::string> badCodes = CodesOutsideTables(project);
        for (const std::string& problem : badCodes)
            c.err << "zovaps-cli: " << input << ": " << problem << "\n";
        // Both lists are printed in full before the refusal, so a single run shows every problem.
        if (!tooLong.empty() || !badCodes.empty())
            return 1;
        // The file format cannot hold them; say so rather than let them turn into "?" unnoticed.
        for (const std::string& path : TextsOutsideCp1251(project))
            c.err << "zovaps-cli: warning: " << input << ": " << path
                  << ": characters outside Windows-1251 are stored as \"?\"\n";
        return SaveForCommand(files[1], c, project);
    } catch (const JsonModelError& e) {
        c.err << "zovaps-cli: " << input << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace zova::cli
