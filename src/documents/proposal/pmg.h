#pragma once
// The project manager's declaration on goods of military or dual use (Ukrainian), "PMG".

#include "documents/office/word_document.h"
#include "model/project.h"

#include <filesystem>

namespace zova {

class tDocumentSource;

// Fills the template olPMG: the project number and the Ukrainian title ("Не Визначено" in bold when
// it was never entered); the watermark when the Ukrainian documents are incomplete.
void FillPMG(office::WordDocument& document, const tZOVAProject& project, bool incomplete);

// Loads, fills and saves `file`. Throws office::OfficeError.
void ExportPMG(const tDocumentSource& source, const std::filesystem::path& file, bool incomplete);

} // namespace zova
