#pragma once
// What the saved file of a page test says: the proposal written and read back as the window and
// zovaps-cli read it, its check codes, and the example files the pages start from.

#include "model/checks.h"
#include "model/context.h"
#include "model/file_format.h"
#include "pages/link_managers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zova::pagetest {

inline std::filesystem::path ExampleFile(const char* name) {
    return std::filesystem::path(ZOVAPS_SOURCE_DIR) / "examples" / name;
}

// Opens an example as the window does: read, counts from the duration, managers re-linked.
inline void OpenExample(const char* name, tZOVAProject& project, tContext& ctx) {
    LoadProposalFile(ExampleFile(name), kDefaultFileKey, project);
    ctx = ContextFor(project);
    LinkManagers(project, ctx.ProjectQuarters);
}

// Writes the proposal as Save does and reads the bytes into `back`, as zovaps-cli reads a file.
inline void SaveAndReadBack(tZOVAProject& project, tZOVAProject& back) {
    tContext ctx = ContextFor(project);
    Check(project, ctx);
    const std::string bytes =
        SaveProposalToBytes(project, kDefaultFileKey, HasLanguageProblems(ctx, ProposalLanguages::EN));
    LoadProposalFromBytes(bytes, kDefaultFileKey, back);
}

// The catalogue codes that `zovaps-cli check` lists for the proposal, in order.
inline std::vector<int> CheckCodes(const tZOVAProject& project) {
    tContext ctx = ContextFor(project);
    Check(project, ctx);
    std::vector<int> codes;
    for (const tProjectError& e : ctx.ErrorList)
        codes.push_back(e.FInfo.Code);
    return codes;
}

} // namespace zova::pagetest
