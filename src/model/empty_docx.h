#pragma once
// The smallest valid word-processor package: one empty paragraph.

#include <string>

namespace zova {

// A .docx holding [Content_Types].xml, _rels/.rels and word/document.xml, stored uncompressed.
// The bytes are the same on every call.
const std::string& EmptyDocx();

// The empty document wrapped as the writer stores a description nobody has edited yet.
const std::string& EmptyDescriptionCompound();

} // namespace zova
