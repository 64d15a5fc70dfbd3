#pragma once
// Reading and writing proposal files for the commands, with the messages and exit statuses of
// zovaps-cli.

#include "cli/commands.h"
#include "model/project.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zova::cli {

// Reads a proposal file. On failure prints the reader's message to c.err and returns false. Each
// damage the reader read past is printed to c.err as a warning and counted in *warnings when given.
bool LoadForCommand(const std::string& path, CommandContext& c, tZOVAProject& project,
                    std::size_t* warnings = nullptr);

// Runs the checks so that the completeness mark is true to the proposal, then writes version 2.0
// to `path` with the kind's extension. Prints the path written to c.out; returns the exit status.
int SaveForCommand(const std::string& path, CommandContext& c, tZOVAProject& project);

// Whether the proposal has English errors or warnings, as the completeness mark records.
bool IncompleteMark(const tZOVAProject& project);

// A whole number argument within [lo, hi]; nullopt for anything else.
std::optional<int> ParseCount(const std::string& text, int lo, int hi);

} // namespace zova::cli
