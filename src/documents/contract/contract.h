#pragma once
// The contract between the centre and the recipients of a contract agreement, in English,
// Ukrainian or Russian.

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>

namespace zova {

// Writes `project` into the contract template of `language` opened as `doc`: parties, amounts (from
// `total`, the proposal's quarterly summary over all organisations), duration, the recipients' and
// the centre's signature blocks with their signing dates in red, then the watermark (when
// incomplete) and the protection.
void FillContract(office::WordDocument& doc, const tZOVAProject& project, const tFinSummaryQ& total,
                  const tContext& context, ProposalLanguages language, const tDocumentOptions& options);
// The same after recomputing the summaries (which updates those stored in the proposal).
void FillContract(office::WordDocument& doc, tZOVAProject& project, const tContext& context,
                  ProposalLanguages language, const tDocumentOptions& options);

// "ContractEN1234.docx" (UA, RU) for project number 1234.
std::string ContractFileName(const tZOVAProject& project, ProposalLanguages language);

// Loads the template, fills it and saves it into `folder`; returns the file written. Throws
// office::OfficeError when the template cannot be read, zova::WriteError when the file cannot be
// written.
std::filesystem::path ExportContract(const tZOVAProject& project, const tFinSummaryQ& total,
                                     const tContext& context, const std::filesystem::path& folder,
                                     ProposalLanguages language, const tDocumentOptions& options);
// The same after recomputing the summaries.
std::filesystem::path ExportContract(tZOVAProject& project, const tContext& context,
                                     const std::filesystem::path& folder, ProposalLanguages language,
                                     const tDocumentOptions& options);

} // namespace zova
