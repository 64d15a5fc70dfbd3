#pragma once
// The template a document routine starts from, as a document held in memory.

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"

#include <string_view>

namespace zova {

// Template `name` (or its replacement in the options' templates folder). Throws office::OfficeError
// of kind MissingPart for a name the program does not carry, or the kind that reading it gave.
office::WordDocument OpenTemplate(std::string_view name, const tDocumentOptions& options);

// Allows only tracked changes in `doc`, with the shared verifier of the options' password; waits
// for it only here, so that filling a document overlaps its making.
void ProtectDocument(office::WordDocument& doc, const tDocumentOptions& options);

} // namespace zova
