#pragma once
// Annex I of a contract agreement: the work plan in English, Ukrainian or Russian.

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>
#include <string>

namespace zova {

// Writes the work plan of `project` into the blank document `doc`, followed by the body of
// `description` (none when null), then the watermark (when incomplete) and the protection.
void FillWorkPlanCA(office::WordDocument& doc, office::WordDocument* description, const tZOVAProject& project,
                    ProposalLanguages language, const tDocumentOptions& options);

// "Annex1_e.docx", "Annex1_u.docx", "Annex1_r.docx".
std::string WorkPlanCAFileName(ProposalLanguages language);

// Loads the blank document and the description, fills and saves into `folder`; returns the file
// written. Throws office::OfficeError or zova::WriteError.
std::filesystem::path ExportWorkPlanCA(const tZOVAProject& project, const tContext& context,
                                       const std::filesystem::path& folder, ProposalLanguages language,
                                       const tDocumentOptions& options);

} // namespace zova
