/*
 * Hands the arguments to zova::cli::Run and returns its result as the exit code.
 */
#include "cli/cli.h"

int main(int argc, char** argv) {
    return zova::cli::Run(argc, argv);
}
