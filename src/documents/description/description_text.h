#pragma once
// The plain text of a word-processor package, for showing a description document read-only.

#include <string>
#include <string_view>

namespace zova {

// The visible text of the main document: one line per paragraph (table cells and text boxes
// included, in document order), tabs and line breaks kept. Throws office::OfficeError when the
// bytes are not a readable .docx.
std::string DocxPlainText(std::string_view docx);

// True when the bytes are a .docx that DocxPlainText can read.
bool IsReadableDocx(std::string_view docx);

// True when the bytes are a complete zip package (of any kind: .docx, .odt, ...).
bool IsZipPackage(std::string_view bytes);

} // namespace zova
