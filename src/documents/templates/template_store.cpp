#include "documents/templates/template_store.h"

#include "documents/templates/builtin_templates.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zova::templates {

std::span<const std::string_view> TemplateNames() {
    return detail::BuiltInTemplateNames();
}

std::optional<std::string_view> BuiltInTemplate(std::string_view name) {
    auto all = detail::BuiltInTemplates();
    auto it =
        std::lower_bound(all.begin(), all.end(), name,
                         [](const detail::BuiltInTemplate& t, std::string_view n) { return t.name < n; });
    if (it == all.end() || it->name != name)
        return std::nullopt;
    return it->bytes;
}

std::optional<std::string> LoadTemplate(std::string_view name, const std::filesystem::path& overrideFolder) {
    // Only known names reach the file system, so a name can never point outside the folder.
    auto builtIn = BuiltInTemplate(name);
    if (!builtIn)
        return std::nullopt;
    if (!overrideFolder.empty()) {
        std::filesystem::path file = overrideFolder / (std::string(name) + ".docx");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // An unreadable or empty replacement falls back to the built-in template.
            if (in && !bytes.empty())
                return bytes;
        }
    }
    return std::string(*builtIn);
}

std::filesystem::path TemplatesFolderFromEnvironment() {
    const char* folder = std::getenv("ZOVAPS_TEMPLATES_FOLDER");
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

} // namespace zova::templates
