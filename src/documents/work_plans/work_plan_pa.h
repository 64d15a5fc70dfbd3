#pragma once
// Annex I of a project (partner) agreement: the work plan in English or Ukrainian, in the agreement
// variant chosen (0 non-governmental; 1 IPP, 2 ARS, 3 EPA, 4 energy and climate, 5 basic
// governmental forms).

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zova {

// Writes the work plan into the blank document `doc`, then the body of `description` (none when
// null), the watermark (when incomplete) and the protection. English and Ukrainian only.
void FillWorkPlanPA(office::WordDocument& doc, office::WordDocument* description, const tZOVAProject& project,
                    ProposalLanguages language, int variant, const tDocumentOptions& options);

// "Annex1 1234 NGP.docx" (variant 0) or "Annex1 1234 GP.docx"; Ukrainian " NGP u", " GP u".
std::string WorkPlanPAFileName(const tZOVAProject& project, ProposalLanguages language, int variant);

// Loads the blank document and the description, fills and saves into `folder`; returns the file
// written, or nothing for Russian, which the project agreements do not have. Throws
// office::OfficeError or zova::WriteError.
std::optional<std::filesystem::path> ExportWorkPlanPA(const tZOVAProject& project, const tContext& context,
                                                      const std::filesystem::path& folder,
                                                      ProposalLanguages language, int variant,
                                                      const tDocumentOptions& options);

} // namespace zova
