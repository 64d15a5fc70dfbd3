#pragma once
// OLE compound files (structured storage) that carry description documents in proposal files.

#include <optional>
#include <string>
#include <string_view>

namespace zova {

// Starts libgsf once (every use does so itself; callers of libgsf elsewhere call it first). Its
// and GLib's diagnostics about damaged input go to a handler of ours that drops them: the reader
// reports damage in its own words, and assertion texts on standard error would only confuse.
void InitCompoundFiles();

// A compound file whose stream "Package" holds `docx`, marked as an embedded word-processor document.
std::string MakeCompoundWithPackage(std::string_view docx);

// The bytes of the stream "Package"; nullopt when the data is no compound file or has no such
// stream (for example one holding a binary "WordDocument" stream).
std::optional<std::string> ExtractPackage(std::string_view compound);

} // namespace zova
