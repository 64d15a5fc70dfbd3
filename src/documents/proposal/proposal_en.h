#pragma once
// The English proposal: the frame olPPEN with the front text, a cost table built here, the
// description and one organisation page per organisation.

#include "documents/office/word_document.h"

#include <filesystem>
#include <string>

namespace zova {

class tDocumentSource;

// Fills the frame in memory; `organizationTemplate` is the page olOrgEN (olOrgEN72 over 36 months)
// and `description` the English description document, both as .docx bytes.
void FillProposalEN(office::WordDocument& frame, const tDocumentSource& source,
                    const std::string& organizationTemplate, const std::string& description, bool incomplete);

// Loads the templates and the description, fills and saves `file`. Throws office::OfficeError.
void ExportProposalEN(const tDocumentSource& source, const std::filesystem::path& file, bool incomplete);

} // namespace zova
