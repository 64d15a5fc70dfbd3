#pragma once
// The templates compiled from templates/*.zdt and embedded by the build (generated source).

#include <span>
#include <string_view>

namespace zova::templates::detail {

struct BuiltInTemplate {
    std::string_view name;
    std::string_view bytes; // a .docx package
};

// Sorted by name.
std::span<const BuiltInTemplate> BuiltInTemplates();
std::span<const std::string_view> BuiltInTemplateNames();

} // namespace zova::templates::detail
