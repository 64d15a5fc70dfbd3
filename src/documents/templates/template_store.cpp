/*
 * Serves template .docx bytes by name. The built-in set is a name-sorted table searched by binary
 * search, and an unknown name returns nothing before any file access. When a templates folder is
 * given and a file <name>.docx exists there, Unusable checks that it is a regular file, readable,
 * within kMaxTemplateSize and a package with word/document.xml. A file that passes replaces the
 * built-in bytes; one that fails yields the built-in bytes plus a notice giving the reason.
 */
#include "documents/templates/template_store.h"

#include "documents/office/package.h"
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
    // The binary search relies on BuiltInTemplates being sorted by name; the check below rejects a
    // neighbouring name that is not an exact match.
    auto it =
        std::lower_bound(all.begin(), all.end(), name,
                         [](const detail::BuiltInTemplate& t, std::string_view n) { return t.name < n; });
    if (it == all.end() || it->name != name)
        return std::nullopt;
    return it->bytes;
}

namespace {

// Why the replacement cannot be used; nothing when it can.
std::optional<std::string> Unusable(const std::filesystem::path& file, std::string& bytes) {
    std::error_code ec;
    // is_regular_file follows symbolic links, so a link to a regular file passes, while a dangling
    // link or a folder gets this reason.
    if (!std::filesystem::is_regular_file(file, ec))
        return "it is not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return "it cannot be read";
    if (size > kMaxTemplateSize)
        return "it is larger than " + std::to_string(kMaxTemplateSize / (1024 * 1024)) + " MiB";
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching end-of-file is the normal end of the read; only a failure without eof counts as
    // unreadable.
    if (!in && !in.eof())
        return "it cannot be read";
    try {
        // Any exception while opening the package is caught and ends in the same "no .docx" reason
        // as a package without word/document.xml.
        if (office::Package::FromBytes(bytes).HasPart("word/document.xml"))
            return std::nullopt;
    } catch (const std::exception&) {
    }
    return "it is no .docx document";
}

} // namespace

std::optional<std::string> LoadTemplate(std::string_view name, const std::filesystem::path& overrideFolder,
                                        std::string* notice) {
    // Only known names reach the file system, so a name can never point outside the folder.
    auto builtIn = BuiltInTemplate(name);
    if (!builtIn)
        return std::nullopt;
    if (!overrideFolder.empty()) {
        const std::filesystem::path file = overrideFolder / (std::string(name) + ".docx");
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link still counts as an existing
        // replacement and produces a notice instead of silently falling back.
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
            std::string bytes;
            const std::optional<std::string> why = Unusable(file, bytes);
            if (!why)
                return bytes;
            if (notice)
                *notice = "the replacement template " + file.string() + " is not used (" + *why +
                          "); the built-in one is";
        }
    }
    // The built-in bytes are copied into the returned string.
    return std::string(*builtIn);
}

std::filesystem::path TemplatesFolderFromEnvironment() {
    const char* folder = std::getenv("ZOVAPS_TEMPLATES_FOLDER");
    // An empty value is treated like an unset variable.
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

} // namespace zova::templates
