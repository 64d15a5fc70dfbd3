#pragma once
// The program's command line: a proposal file, optionally "-e" and "-o" with an output folder.

#include <string>
#include <vector>

namespace zova {

struct rExportFile {
    std::string FileName;            // each argument followed by one blank, so a split path joins again
    std::string EditFile;            // the arguments between "-e" and "-o"; no command uses it
    std::string OutputFolder;        // the arguments after "-o", without the trailing backslash
    bool ConvertBudgetTypes = false; // "-ff" after "-o"
};

// Parses the arguments (the program name excluded).
rExportFile ParseCommandLine(const std::vector<std::string>& args);

// FileName without its trailing blank: the path to open.
std::string CommandLinePath(const rExportFile& cmd);

} // namespace zova
