#pragma once
// The agreements of a project agreement, in English and Ukrainian: the four programme forms (IPP,
// ARS, EPA, energy and climate) and the two partner forms (non-governmental partner, governmental
// partner basic forms).

#include "documents/common/document_options.h"
#include "documents/office/word_document.h"
#include "model/project.h"

#include <filesystem>
#include <string>

namespace zova {

// The figures an agreement writes: sums over the quarters of the proposal's quarterly summary.
struct rAgreementAmounts {
    double Total = 0;  // A: total project cost
    double Direct = 0; // B: equipment, materials, other direct costs and travel
    double Grants = 0; // C: the two grant rows
};
rAgreementAmounts AgreementAmounts(const tFinSummaryQ& quarterTotal, int quarterCount);

// The organisations' countries, each once, joined by ", "; only the lead's with one organisation;
// "" when the lead organisation has no country.
std::string AgreementCountryList(const tZOVAProject& project);

// Writes `project` into the agreement template opened as `doc`; `quarterTotal` is the proposal's
// quarterly summary over all organisations. The signing dates are turned red, every signature block
// kept on one page.
void FillProgrammeAgreement(office::WordDocument& doc, const tZOVAProject& project,
                            const tFinSummaryQ& quarterTotal, int quarterCount, ProposalLanguages language);
void FillPartnerAgreement(office::WordDocument& doc, const tZOVAProject& project,
                          const tFinSummaryQ& quarterTotal, int quarterCount, ProposalLanguages language);

// Loads the template of the variant (programme forms 1 IPP, 2 ARS, 3 EPA, 4 energy and climate;
// partner forms 1 NGP, 2 GP) and language (English or Ukrainian), fills it and saves it as `file`.
// Throws office::OfficeError for a variant or language without a form or a template that cannot be
// read, zova::WriteError when the file cannot be written.
void ExportProgrammeAgreement(const tZOVAProject& project, const tFinSummaryQ& quarterTotal, int quarterCount,
                              const std::filesystem::path& file, int variant, ProposalLanguages language,
                              const tDocumentOptions& options);
void ExportPartnerAgreement(const tZOVAProject& project, const tFinSummaryQ& quarterTotal, int quarterCount,
                            const std::filesystem::path& file, int variant, ProposalLanguages language,
                            const tDocumentOptions& options);

} // namespace zova
