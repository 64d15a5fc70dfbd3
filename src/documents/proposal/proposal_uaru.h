#pragma once
// The Ukrainian and Russian proposals: the frames olPPUA and olPPRU (their 72 variants over 36
// months) with the front text in the language, the amounts of their cost tables, the description
// and the organisation pages. Texts of the proposal are folded ("і" written as the Latin "i").

#include "documents/office/word_document.h"
#include "model/types.h"

#include <filesystem>
#include <string>

namespace zova {

class tDocumentSource;

// Fills the frame in memory; `organizationTemplate` is olOrgUA/olOrgRU (or their 72 variants) and
// `description` the description document of the language, both as .docx bytes.
void FillProposalUARU(office::WordDocument& frame, const tDocumentSource& source, ProposalLanguages lang,
                      const std::string& organizationTemplate, const std::string& description,
                      bool incomplete);

// Loads the templates and the description, fills and saves `file`. Throws office::OfficeError.
void ExportProposalUARU(const tDocumentSource& source, const std::filesystem::path& file,
                        ProposalLanguages lang, bool incomplete);

} // namespace zova
