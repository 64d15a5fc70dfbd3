#pragma once
// Looks inside an OLE compound file (a description document) without unpacking it.

#include <string_view>

namespace zova::cli {

// Whether the compound file holds a top-level stream of that name; false for bytes that are no
// compound file at all.
bool CompoundFileHasStream(std::string_view bytes, const char* name);

} // namespace zova::cli
