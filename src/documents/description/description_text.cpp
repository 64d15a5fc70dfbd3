/*
 * Reads Word packages from bytes. DocxPlainText joins the body's paragraphs with line feeds, with
 * none after the last. The two checks try to open the bytes and report whether office::OfficeError
 * was thrown.
 */
#include "documents/description/description_text.h"

#include "documents/office/office_error.h"
#include "documents/office/package.h"
#include "documents/office/text_index.h"
#include "documents/office/word_document.h"

namespace zova {

std::string DocxPlainText(std::string_view docx) {
    auto document = office::WordDocument::FromBytes(std::string(docx));
    std::string text;
    bool first = true;
    for (const auto& paragraph : office::ReadParagraphs(document.Body())) {
        if (!first)
            text += '\n';
        text += paragraph.text;
        first = false;
    }
    return text;
}

bool IsReadableDocx(std::string_view docx) {
    try {
        office::WordDocument::FromBytes(std::string(docx));
        return true;
    } catch (const office::OfficeError&) {
        return false;
    }
}

// Only the zip package is opened here, so a zip that is not a Word document passes this check but
// fails IsReadableDocx.
bool IsZipPackage(std::string_view bytes) {
    try {
        office::Package::FromBytes(std::string(bytes));
        return true;
    } catch (const office::OfficeError&) {
        return false;
    }
}

} // namespace zova
