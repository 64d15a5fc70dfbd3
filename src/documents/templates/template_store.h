#pragma once
// The template documents the program carries. An installation may replace any of them by putting a
// .docx of the same name into its templates folder.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zova::templates {

// The names of all built-in templates, sorted.
std::span<const std::string_view> TemplateNames();

// The .docx bytes of template `name`: `<overrideFolder>/<name>.docx` when that file exists and can be
// read, else the built-in one. Returns nothing for a name that is not a built-in template.
std::optional<std::string> LoadTemplate(std::string_view name,
                                        const std::filesystem::path& overrideFolder = {});

// The templates folder named by the environment variable ZOVAPS_TEMPLATES_FOLDER; empty when unset.
std::filesystem::path TemplatesFolderFromEnvironment();

// The built-in bytes of template `name`, ignoring any override; nothing for an unknown name.
std::optional<std::string_view> BuiltInTemplate(std::string_view name);

} // namespace zova::templates
