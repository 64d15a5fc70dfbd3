#include "cli/cli.h"

#include <iostream>

namespace zova::cli {

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args, std::cout, std::cerr);
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    (void)out;
    if (args.empty()) {
        err << "usage: zovaps-cli COMMAND ...\n";
        return 2;
    }
    err << "zovaps-cli: unknown command " << args[0] << "\n";
    return 2;
}

} // namespace zova::cli
