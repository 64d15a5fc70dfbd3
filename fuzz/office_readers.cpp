// Documents from outside through the office readers: a file the word processor saved, or a stored
// description document taken from a proposal file (a compound file holding a .docx). Each reader
// either answers or refuses with an OfficeError; the readers agree with each other; a document they
// accept can be filled, merged and saved, and what is saved reads again.
//
// Each input is opened once by the layer and kept: the page's readers are called as the page calls
// them, and the layer's own answer is compared with theirs instead of being asked for again.

#include "documents/description/description_text.h"
#include "documents/office/content.h"
#include "documents/office/office_error.h"
#include "documents/office/text_index.h"
#include "documents/office/word_document.h"
#include "model/compound_file.h"
#include "model/empty_docx.h"
#include "pages/description.h"

#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using zova::office::OfficeError;
using zova::office::OfficeErrorKind;
using zova::office::WordDocument;

constexpr std::string_view kZipSignature = "PK\x03\x04";

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The layer's answer for the bytes: the document, or why it refused.
struct rOpened {
    std::optional<WordDocument> Document;
    std::optional<OfficeErrorKind> Refusal;
};

rOpened Open(std::string_view docx) {
    rOpened opened;
    try {
        opened.Document.emplace(WordDocument::FromBytes(std::string(docx)));
    } catch (const OfficeError& e) {
        opened.Refusal = e.kind();
    }
    return opened;
}

// What the export does with a description document: fill it, mark it, and merge its body into
// another document; both are saved and read again.
void FillMergeAndSave(WordDocument& source) {
    // A document that opens has a readable main part: its plain text can be taken.
    zova::office::ReadParagraphs(source.Body());
    try {
        source.ReplaceAll("dov", "1234\n5678");
        source.AddWatermark("Incomplete", 1);
        Require(Open(source.SaveToBytes()).Document.has_value()); // the layer reads what it wrote

        WordDocument target = WordDocument::FromBytes(zova::EmptyDocx());
        zova::office::Anchor(target, target.Body().child("w:p")).AddDocumentBody(source);
        Require(Open(target.SaveToBytes()).Document.has_value());
    } catch (const OfficeError&) {
        // A damaged part that only the fill or the merge reaches.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The compound-file library warns on standard error about every damaged block it meets.
    g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    // The zip library converts every entry's time; without TZ the C library looks at
    // /etc/localtime on each conversion.
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The description page: a file saved by the word processor, and a stored document.
    const bool foreign = zova::IsForeignDocument(bytes);
    zova::DescriptionDisplayText(bytes);
    const auto stored = zova::ReadEditedDocument(bytes);
    if (stored)
        zova::DescriptionDisplayText(*stored);

    // The layer, once, on the bytes themselves; the page's answers agree with it.
    rOpened opened = Open(bytes);
    const bool package = !opened.Refusal || *opened.Refusal != OfficeErrorKind::NotAPackage;
    Require(zova::IsZipPackage(bytes) == package);
    if (bytes.starts_with(kZipSignature)) {
        Require(stored.has_value() == opened.Document.has_value());
        Require(foreign == (package && !opened.Document));
    }
    if (opened.Document)
        FillMergeAndSave(*opened.Document);

    // The document a stored description carries.
    if (const auto inner = zova::ExtractPackage(bytes)) {
        rOpened carried = Open(*inner);
        if (carried.Document)
            FillMergeAndSave(*carried.Document);
    }
    return 0;
}
