// The JSON form that `zovaps-cli build` reads: any input is either refused with a JsonModelError or
// gives a proposal whose JSON reads back to the same JSON. An accepted proposal also goes through the
// checks and the naming of codes outside their tables, as `build` does.

#include "cli/json_model.h"
#include "model/checks.h"
#include "model/context.h"
#include "pages/codes_outside_tables.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        zova::tZOVAProject project = zova::cli::ProjectFromJson(text);
        zova::tContext ctx = zova::ContextFor(project);
        zova::Check(project, ctx);
        zova::CodesOutsideTables(project);
        std::string json = zova::cli::ProjectToJson(project);
        if (zova::cli::ProjectToJson(zova::cli::ProjectFromJson(json)) != json)
            std::abort();
    } catch (const zova::cli::JsonModelError&) {
    }
    return 0;
}
