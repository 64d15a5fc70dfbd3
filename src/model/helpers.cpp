/*
 * Bounds-checked lookups into the fixed country and version tables, plus small text checks and
 * phone layouts for the proposal model. The table lookups turn any out-of-range index into an
 * empty view rather than reading past the array. The word counter and the e-mail check each scan
 * their input once. The two phone formatters differ only in the brackets around the country and
 * city codes.
 */
#include "model/helpers.h"

namespace zova {

std::string_view CountryName(int index) {
    if (index < 0 || index >= static_cast<int>(CountryNames.size()))
        return {};
    return CountryNames[static_cast<std::size_t>(index)];
}

std::string_view BankCountryName(int index) {
    if (index < 0 || index >= static_cast<int>(BankCountries.size()))
        return {};
    return BankCountries[static_cast<std::size_t>(index)];
}

// A negative first is raised to 0, so the whole table is searched; a first past the end runs the
// loop zero times and gives false. Example: VersionIn("1.5", 3) starts at "1.6" and returns false.
bool VersionIn(std::string_view version, int first) {
    if (first < 0)
        first = 0;
    for (std::size_t i = static_cast<std::size_t>(first); i < KnownVersions.size(); ++i)
        if (KnownVersions[i] == version)
            return true;
    return false;
}

int WordCount(std::string_view text) {
    // Blanks and line breaks separate words; tabs do not.
    int count = 0;
    bool inWord = false;
    // A word is counted at its first non-separator character: " a  b\n" counts at 'a' and at 'b',
    // giving 2, and an empty or all-blank text gives 0.
    for (char c : text) {
        bool separator = c == ' ' || c == '\r' || c == '\n';
        if (separator) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count;
        }
    }
    return count;
}

namespace {
bool IsDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool IsLocalChar(char c) {
    return IsDomainChar(c) || c == '.';
}
} // namespace

bool IsValidEmail(const std::string& text) {
    // Linear form of [_a-zA-Z\d\-\.]+@([_a-zA-Z\d\-]+(\.[_a-zA-Z\d\-]+)+) searched anywhere in the text:
    // a local character right before an "@", then a domain run, a dot and a domain character.
    const std::size_t n = text.size();
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
        if (at == 0 || !IsLocalChar(text[at - 1]))
            continue;
        std::size_t q = at + 1;
        while (q < n && IsDomainChar(text[q]))
            ++q;
        if (q > at + 1 && q + 1 < n && text[q] == '.' && IsDomainChar(text[q + 1]))
            return true;
    }
    return false;
}

std::string FormatPhone(const tTel& tel) {
    return "(+" + tel.FCountryCode + "." + tel.FCityCode + ") " + tel.FNumber;
}

std::string FormatPhonePlain(const tTel& tel) {
    return "+" + tel.FCountryCode + "." + tel.FCityCode + " " + tel.FNumber;
}

} // namespace zova
