#pragma once
// zovaps-cli: the proposal without the window. Exit status 0 success, 1 a file could not be read or
// written, 2 usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace zova::cli {

int Run(int argc, char** argv);
// The same, with the arguments after the program name and explicit streams (for tests).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zova::cli
