/*
 * Splits the program's arguments at "-e" and then "-o" into the proposal path, the edit file and
 * the output folder, joining each group again with blanks so that a path broken at its spaces
 * comes back whole.
 */
#include "pages/command_line.h"

#include <algorithm>

namespace zova {

namespace {

using ArgIt = std::vector<std::string>::const_iterator;

std::string JoinWithBlanks(ArgIt first, ArgIt last) {
    std::string out;
    for (; first != last; ++first)
        out += *first + ' ';
    return out;
}

} // namespace

rExportFile ParseCommandLine(const std::vector<std::string>& args) {
    rExportFile cmd;
    // A lone argument is taken as it is, with no trailing blank.
    if (args.size() < 2) {
        if (!args.empty())
            cmd.FileName = args.front();
        return cmd;
    }

    auto dashE = std::find(args.begin(), args.end(), "-e");
    cmd.FileName = JoinWithBlanks(args.begin(), dashE);
    // Without "-e", every argument belongs to FileName, "-o" included.
    if (dashE == args.end() || dashE + 1 == args.end())
        return cmd;

    auto dashO = std::find(dashE + 1, args.end(), "-o");
    cmd.EditFile = JoinWithBlanks(dashE + 1, dashO);
    if (dashO == args.end() || dashO + 1 == args.end())
        return cmd;

    // For example, {"a.zva", "-e", "x", "-o", "out\", "-ff"} gives FileName "a.zva ", EditFile "x
    // ", folder "out" and ConvertBudgetTypes true.
    std::string folder;
    for (auto it = dashO + 1; it != args.end(); ++it) {
        if (*it == "-ff")
            cmd.ConvertBudgetTypes = true;
        else
            folder += *it + ' ';
    }
    if (!folder.empty())
        folder.pop_back();
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    cmd.OutputFolder = folder;
    return cmd;
}

std::string CommandLinePath(const rExportFile& cmd) {
    std::string path = cmd.FileName;
    // Only one blank is removed, the one each joined argument gets.
    if (!path.empty() && path.back() == ' ')
        path.pop_back();
    return path;
}

} // namespace zova
