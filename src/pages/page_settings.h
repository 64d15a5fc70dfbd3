#pragma once
// The settings a page may read, as plain values. The window reads them from the environment and the
// settings file each time a page asks, so a page never touches QSettings.

#include <filesystem>

namespace zova {

struct rPageSettings {
    // A .docx there replaces the built-in template of the same name; empty: built-in templates only.
    std::filesystem::path TemplatesFolder;
};

} // namespace zova
