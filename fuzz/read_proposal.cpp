// Reads arbitrary bytes as a proposal file. Whatever the reader accepts must save again, and what
// it saves must read again: the writer may never produce a file its own reader refuses. What it
// accepts also goes through the checks and the naming of codes outside their tables, which meet
// every value a hostile file can hold.

#include "cli/json_model.h"
#include "model/checks.h"
#include "model/context.h"
#include "model/file_format.h"
#include "pages/codes_outside_tables.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zova::tZOVAProject project;
    try {
        zova::LoadProposalFromBytes(bytes, zova::kDefaultFileKey, project);
    } catch (const zova::ReadError&) {
        return 0;
    }
    zova::tContext ctx = zova::ContextFor(project);
    zova::Check(project, ctx);
    zova::CodesOutsideTables(project);
    std::string saved;
    try {
        saved = zova::SaveProposalToBytes(project, zova::kDefaultFileKey, false);
    } catch (const zova::WriteError&) {
        return 0; // a text grown past the record limit by its line breaks
    }
    zova::tZOVAProject again;
    try {
        zova::LoadProposalFromBytes(saved, zova::kDefaultFileKey, again);
    } catch (const zova::ReadError&) {
        std::abort();
    }
    return 0;
}
