/*
 * Opens a template named in the options as an in-memory Word document, and applies tracked-changes
 * protection with the process-wide shared verifier.
 */
#include "documents/common/open_template.h"

#include "documents/common/document_source.h"
#include "documents/office/office_error.h"
#include "documents/templates/template_store.h"

#include <string>

namespace zova {

office::WordDocument OpenTemplate(std::string_view name, const tDocumentOptions& options) {
    auto bytes = templates::LoadTemplate(name, options.TemplatesFolder);
    if (!bytes)
        throw office::OfficeError(office::OfficeErrorKind::MissingPart, "no template " + std::string(name));
    return office::WordDocument::FromBytes(std::move(*bytes));
}

void ProtectDocument(office::WordDocument& doc, const tDocumentOptions& options) {
    // The first call for a password builds the verifier; later calls reuse the cached one.
    doc.ProtectTrackedChanges(SharedProtection(options.ProtectionPassword));
}

} // namespace zova
