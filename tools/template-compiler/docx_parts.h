#pragma once
// Builds the XML parts of a .docx package from a parsed template; zipping is package.h's job.

#include "markup.h"

#include <string>
#include <utility>
#include <vector>

namespace zova::tplc {

// The parts in package order ([Content_Types].xml first), each as (part name, UTF-8 XML).
std::vector<std::pair<std::string, std::string>> BuildDocxParts(const Document& doc);

} // namespace zova::tplc
