// Documents from outside through the office readers: a file the word processor saved, or a stored
// description document taken from a proposal file (a compound file holding a .docx). Each reader
// either answers or refuses with an OfficeError; the readers agree with each other; a document they
// accept can be filled, merged and saved, and what is saved reads again.

#include "documents/description/description_text.h"
#include "documents/office/content.h"
#include "documents/office/office_error.h"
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
using zova::office::WordDocument;

void ReadsAgain(const std::string& saved) {
    try {
        WordDocument::FromBytes(saved).MainText();
    } catch (const OfficeError&) {
        std::abort(); // the layer wrote a document it cannot read
    }
}

// What the export does with a description document: fill it, and merge its body into another.
void FillMergeAndSave(std::string_view docx) {
    const bool readable = zova::IsReadableDocx(docx);
    std::optional<WordDocument> source;
    try {
        source.emplace(WordDocument::FromBytes(std::string(docx)));
    } catch (const OfficeError&) {
        if (readable)
            std::abort();
        return;
    }
    if (!readable)
        std::abort();
    try {
        zova::DocxPlainText(docx);
    } catch (const OfficeError&) {
        // The plain text reads the main part only; a document that opens has a readable main part.
        std::abort();
    }
    try {
        source->ReplaceAll("dov", "1234\n5678");
        source->AddWatermark("Incomplete", 1);
        ReadsAgain(source->SaveToBytes());

        WordDocument target = WordDocument::FromBytes(zova::EmptyDocx());
        zova::office::Anchor(target, target.Body().child("w:p")).AddDocumentBody(*source);
        ReadsAgain(target.SaveToBytes());
    } catch (const OfficeError&) {
        // A damaged part that only the fill or the merge reaches.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The compound-file library warns on standard error about every damaged block it meets.
    g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The description page: a file saved by the word processor, and a stored document.
    zova::IsForeignDocument(bytes);
    zova::DescriptionDisplayText(bytes);
    if (const auto stored = zova::ReadEditedDocument(bytes)) {
        zova::DescriptionDisplayText(*stored);
    }
    zova::IsZipPackage(bytes);

    FillMergeAndSave(bytes);
    if (const auto inner = zova::ExtractPackage(bytes)) {
        FillMergeAndSave(*inner);
    }
    return 0;
}
