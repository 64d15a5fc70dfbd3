#pragma once
// What every document routine reads: the proposal after the export's preparation, its counts,
// its financial summaries (computed once for all documents) and the export's settings.

#include "documents/office/protection.h"
#include "model/context.h"
#include "model/project.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

struct rDocumentSettings {
    std::filesystem::path TemplatesFolder;   // .docx files that replace built-in templates; empty: none
    std::string ProtectionPassword = "zova"; // of the documents that allow only tracked changes
};

// Makes the protection verifier of `password` that every export of this process shares; the window
// calls it on a worker while the user chooses a folder, so that the first export does not wait for
// the deliberately slow hash.
void PrepareProtection(const std::string& password);

// The verifier of `password` shared by every protected document of this process (salt and all): its
// deliberately slow hash costs more than a whole export's documents. Made on first use; safe from
// any thread, and the reference stays valid until the process ends.
const office::ProtectionVerifier& SharedProtection(const std::string& password);

class tDocumentSource {
public:
    // Computes the summaries once; as every summary does, this brings the proposal's stored
    // summaries and overhead quarters up to date. The proposal must have been prepared
    // (PrepareExport) and must not change while the source is in use: the documents only read it,
    // from several threads at once.
    tDocumentSource(tZOVAProject& project, const tContext& ctx, rDocumentSettings settings = {});

    const tZOVAProject& Project() const { return *FProject; }
    const tContext& Context() const { return *FContext; }
    const rDocumentSettings& Settings() const { return FSettings; }

    // As GetQuarterSummary and GetYearSummary give them for -1.
    const tFinSummaryQ& QuarterTotal() const { return FQuarterTotal; }
    const tFinSummaryY& YearTotal() const { return FYearTotal; }
    // As they give them for the FID of the organisation at that position of FOrganizations.
    const tFinSummaryQ& QuarterSummary(std::size_t organization) const {
        return FQuarterByOrg.at(organization);
    }
    const tFinSummaryY& YearSummary(std::size_t organization) const { return FYearByOrg.at(organization); }

    // The template's .docx bytes (the settings' replacement when there is one). Throws
    // office::OfficeError for a name that is no template.
    std::string Template(std::string_view name) const;

    // The verifier of the protection password: SharedProtection of the settings' password.
    const office::ProtectionVerifier& Protection() const;

private:
    const tZOVAProject* FProject;
    const tContext* FContext;
    rDocumentSettings FSettings;
    tFinSummaryQ FQuarterTotal;
    tFinSummaryY FYearTotal;
    std::vector<tFinSummaryQ> FQuarterByOrg;
    std::vector<tFinSummaryY> FYearByOrg;
};

} // namespace zova
