#pragma once
// The one exception type of the office layer: a package that cannot be read or built. A file that
// cannot be written is a zova::WriteError (model/file_errors.h).

#include <stdexcept>
#include <string>

namespace zova::office {

enum class OfficeErrorKind {
    CannotReadFile,   // the document's file cannot be opened or read
    NotAPackage,      // the bytes are no zip archive, or it lacks [Content_Types].xml
    DamagedPart,      // a part's compressed data cannot be read back
    MissingPart,      // a part that was asked for is not in the package
    BadXml,           // a part is not well-formed XML
    NotAWordDocument, // the package has no main document part, or that part no body
    CannotPack,       // the package cannot be zipped into bytes
    MissingTemplate,  // no template of that name, built in or in the templates folder
    UnusableDocument, // a stored document cannot go into an export (an older binary format)
    Workbook,         // the workbook library refused a cell, sheet, format or chart, or to write
};

class OfficeError : public std::runtime_error {
public:
    OfficeError(OfficeErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    OfficeErrorKind kind() const { return kind_; }

private:
    OfficeErrorKind kind_;
};

} // namespace zova::office
