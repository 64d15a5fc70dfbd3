#pragma once
// The steps of the plan that write the documents signed between the centre, the recipients and the
// partners: the contract, the Annex I work plans, the programme and partner agreements and the
// five-pages proposal. The run calls this for those steps, the window and zovaps-cli alike.

#include "documents/common/document_source.h"
#include "documents/export/export_plan.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace zova {

// Whether the step writes one of the documents above.
bool IsAgreementStep(const rExportStep& step);

// Writes the step's document into `folder`; returns the files written. Reads the source only, so
// several steps may run at once. Throws
// office::OfficeError or zova::WriteError; std::invalid_argument for a step that IsAgreementStep
// refuses.
std::vector<std::filesystem::path> RunAgreementStep(const tDocumentSource& source, const rExportStep& step,
                                                    const std::filesystem::path& folder);

} // namespace zova
