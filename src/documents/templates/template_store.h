#pragma once
// The template documents the program carries. An installation may replace any of them by putting a
// .docx of the same name into its templates folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zova::templates {

// The names of all built-in templates, sorted.
std::span<const std::string_view> TemplateNames();

// Largest replacement template taken; a template is a few hundred kilobytes.
inline constexpr std::uintmax_t kMaxTemplateSize = 16 * 1024 * 1024;

// The .docx bytes of template `name`: `<overrideFolder>/<name>.docx` when that file exists, can be
// read, is at most kMaxTemplateSize and is a word-processor document, else the built-in one; when a
// replacement exists but is not used, *notice (if given) says which file and why. Returns nothing
// for a name that is not a built-in template.
std::optional<std::string> LoadTemplate(std::string_view name,
                                        const std::filesystem::path& overrideFolder = {},
                                        std::string* notice = nullptr);

// The templates folder named by the environment variable ZOVAPS_TEMPLATES_FOLDER; empty when unset.
std::filesystem::path TemplatesFolderFromEnvironment();

// The built-in bytes of template `name`, ignoring any override; nothing for an unknown name.
std::optional<std::string_view> BuiltInTemplate(std::string_view name);

} // namespace zova::templates
