/*
 * Hands templates out unchanged: the source's bytes for a template are saved under a given file
 * name in the export folder. The guidelines are a fixed pair handed out this way, and the plan's
 * template-copy steps call the same routine one template at a time.
 */
#include "documents/letters/guidelines.h"

#include "documents/common/document_source.h"
#include "documents/common/output_files.h"

#include <array>

namespace zova {

namespace {

// The Russian guide comes first and the English one second, the order that GuidelineDocuments
// promises and ExportGuidelines writes.
constexpr std::array<rTemplateHandout, 2> kGuidelines{{
    {"olPlan", "ZOVA_Sustainability_Guidelines_(Russian).docx"},
    {"olPlanEN", "ZOVA_Sustainability_Guidelines_(English).docx"},
}};

} // namespace

std::span<const rTemplateHandout> GuidelineDocuments() {
    return kGuidelines;
}

std::filesystem::path HandOutTemplate(const tDocumentSource& source, std::string_view templateName,
                                      const std::filesystem::path& folder, std::string_view fileName) {
    const std::filesystem::path path = folder / std::string(fileName);
    SaveBytes(path, source.Template(templateName));
    return path;
}

std::vector<std::filesystem::path> ExportGuidelines(const tDocumentSource& source,
                                                    const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> written;
    for (const rTemplateHandout& guide : kGuidelines)
        written.push_back(HandOutTemplate(source, guide.TemplateName, folder, guide.FileName));
    return written;
}

} // namespace zova
