#pragma once
// The sustainability guidelines that the export of a full form adds: two templates handed out
// unchanged.

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace zova {

class tDocumentSource;

// A template written into the export folder as it is.
struct rTemplateHandout {
    std::string_view TemplateName;
    std::string_view FileName;
};

// The Russian guide, then the English one.
std::span<const rTemplateHandout> GuidelineDocuments();

// Writes a template unchanged into the folder; returns the file written. Throws office::OfficeError.
std::filesystem::path HandOutTemplate(const tDocumentSource& source, std::string_view templateName,
                                      const std::filesystem::path& folder, std::string_view fileName);

// Writes both guides; returns the files written. Throws office::OfficeError.
std::vector<std::filesystem::path> ExportGuidelines(const tDocumentSource& source,
                                                    const std::filesystem::path& folder);

} // namespace zova
