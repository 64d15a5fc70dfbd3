#pragma once
// The five-pages partner project proposal, in English and Ukrainian: partner and collaborators,
// the project manager, an entry, a section and a concurrence per participating institution, the
// budgets and the participant tables.

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zova {

// The numbering of the institution entries: "a. " … "z. ", then "aa. ", "ab. " ….
std::string InstitutionEntryNumber(std::size_t position);

// The heading's name of the proposal: its file name without folder and extension.
std::string ProposalBaseName(std::string_view proposalFile);

// Writes `project` into the five-pages template of `language` opened as `doc`. The partner budgets
// and the total person-days are read as stored (ExportFivePages brings them up to date); the person
// days of the participants are summed over `quarterCount` quarters. Throws office::OfficeError for
// a language without a form.
void FillFivePages(office::WordDocument& doc, const tZOVAProject& project, int quarterCount,
                   ProposalLanguages language, std::string_view baseName);

// Brings the partner budgets and the total person-days stored in the proposal up to date, as the
// form shows them. The export does it once before any document is made.
void PreparePartnerProposal(tZOVAProject& project, const tContext& context);

// Loads the template, fills it from the proposal as prepared and saves it as `file`. Throws
// office::OfficeError for a language without a form or a template that cannot be read,
// zova::WriteError when the file cannot be written.
void WriteFivePages(const tZOVAProject& project, const tContext& context, const std::filesystem::path& file,
                    ProposalLanguages language, std::string_view baseName, const tDocumentOptions& options);

// PreparePartnerProposal, then WriteFivePages.
void ExportFivePages(tZOVAProject& project, const tContext& context, const std::filesystem::path& file,
                     ProposalLanguages language, std::string_view baseName, const tDocumentOptions& options);

} // namespace zova
