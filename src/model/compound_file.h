#pragma once
// OLE compound files (structured storage) that carry description documents in proposal files.

#include <optional>
#include <string>
#include <string_view>

namespace zova {

// A compound file whose stream "Package" holds `docx`, marked as an embedded word-processor document.
std::string MakeCompoundWithPackage(std::string_view docx);

// The bytes of the stream "Package"; nullopt when the data is no compound file or has no such
// stream (for example one holding a binary "WordDocument" stream).
std::optional<std::string> ExtractPackage(std::string_view compound);

} // namespace zova
