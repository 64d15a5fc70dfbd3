/*
 * Holds data that is costly to compute so the document routines can share it. SharedProtection
 * caches one protection verifier per password for the whole process, behind a mutex.
 * tDocumentSource computes the total and per-organisation summaries once in its constructor, then
 * hands out read-only references and template bytes.
 */
#include "documents/common/document_source.h"

#include "documents/office/office_error.h"
#include "documents/templates/template_store.h"
#include "model/summaries.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace zova {

namespace {

// Position of the last summary of each organisation identifier, as the summaries look them up.
template <typename Summary> std::unordered_map<int, std::size_t> LastByID(const std::vector<Summary>& list) {
    std::unordered_map<int, std::size_t> last;
    for (std::size_t i = 0; i < list.size(); ++i)
        last[list[i].FOrganizationID] = i;
    return last;
}

} // namespace

const office::ProtectionVerifier& SharedProtection(const std::string& password) {
    static std::mutex guard;
    // Entries are never removed, so a reference handed out stays valid.
    static std::map<std::string, office::ProtectionVerifier, std::less<>> made;
    // The lock is held while the verifier is made, so concurrent first calls for one password
    // build it only once, at the cost of also serialising calls for other passwords.
    const std::lock_guard lock(guard);
    auto it = made.find(password);
    if (it == made.end())
        it = made.emplace(password, office::MakeProtectionVerifier(password)).first;
    return it->second;
}

void PrepareProtection(const std::string& password) {
    SharedProtection(password);
}

tDocumentSource::tDocumentSource(tZOVAProject& project, const tContext& ctx, rDocumentSettings settings)
    : FProject(&project), FContext(&ctx), FSettings(std::move(settings)) {
    FQuarterTotal = GetQuarterSummary(project, ctx, -1);
    // Computes the quarterly summaries again (unchanged) and the yearly ones.
    FYearTotal = GetYearSummary(project, ctx, -1);

    const auto quarters = LastByID(project.FQuarterSummaries);
    const auto years = LastByID(project.FYearSummaries);
    // Clamping keeps the summing below within the columns kMaxYears allows, and a negative count
    // sums nothing.
    const int yearCount = std::clamp(ctx.YearCount, 0, kMaxYears);
    FQuarterByOrg.reserve(project.FOrganizations.size());
    FYearByOrg.reserve(project.FOrganizations.size());
    for (const tOrganization& org : project.FOrganizations) {
        const auto q = quarters.find(org.FID);
        // An organisation with no stored summary gets a summary constructed from -1 in its place,
        // so positions stay aligned with FOrganizations.
        FQuarterByOrg.push_back(q == quarters.end() ? tFinSummaryQ(-1)
                                                    : project.FQuarterSummaries[q->second]);
        tFinSummaryY year(-1);
        if (const auto y = years.find(org.FID); y != years.end())
            year = project.FYearSummaries[y->second];
        // Column 0 gains the sum of columns 1..yearCount on top of what it held. A row {0, 10, 20,
        // 5} with 2 years becomes {30, 10, 20, 5}; columns past yearCount are ignored.
        for (auto& row : year.FValues)
            for (int c = 1; c <= yearCount; ++c)
                row[0] += row[static_cast<std::size_t>(c)];
        FYearByOrg.push_back(year);
    }
}

const office::ProtectionVerifier& tDocumentSource::Protection() const {
    return SharedProtection(FSettings.ProtectionPassword);
}

std::string tDocumentSource::Template(std::string_view name) const {
    auto bytes = templates::LoadTemplate(name, FSettings.TemplatesFolder);
    if (!bytes)
        throw office::OfficeError(office::OfficeErrorKind::MissingTemplate,
                                  "there is no template \"" + std::string(name) + "\"");
    // The bytes are moved out of the optional instead of being copied.
    return std::move(*bytes);
}

} // namespace zova
