/*
 * Builds the country lines that follow the project title, after a blank line, dropping empty and
 * repeated entries.
 */
#include "documents/common/titles.h"

#include <algorithm>

namespace zova {

std::string CountrySuffix(const std::vector<std::string>& countries) {
    // Nothing is written when the first country is empty, even if later ones are set; {"Ukraine",
    // "Ukraine", "", "Poland"} gives "\n\nUkraine\nPoland\n".
    if (countries.empty() || countries.front().empty()) {
        return {};
    }
    std::string out = "\n\n";
    std::vector<std::string_view> written;
    for (const auto& country : countries) {
        if (country.empty() || std::find(written.begin(), written.end(), country) != written.end()) {
            continue;
        }
        written.push_back(country);
        out += country;
        out += '\n';
    }
    return out;
}

std::string TitleWithCountries(std::string_view title, const std::vector<std::string>& countries) {
    return std::string(title) + CountrySuffix(countries);
}

} // namespace zova
