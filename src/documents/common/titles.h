#pragma once
// Blocks shared by the document families: the project title as the documents show it.

#include <string>
#include <string_view>
#include <vector>

namespace zova {

// Text of a "<title" placeholder: the title, and when the first country is known, a blank line and
// each distinct country on a line of its own.
std::string TitleWithCountries(std::string_view title, const std::vector<std::string>& countries);
// The country lines alone, as they follow the title ("" when the first country is empty).
std::string CountrySuffix(const std::vector<std::string>& countries);

} // namespace zova
