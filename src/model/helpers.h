#pragma once
// Fixed tables and small helpers of the proposal model.

#include "model/project.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {

inline constexpr std::array<std::string_view, 6> CountryNames{"-Select One-", "Ukraine", "Georgia",
                                                              "Uzbekistan",   "Moldova", "Azerbaijan"};

inline constexpr std::array<std::string_view, 12> BankCountries{
    "-Select One-",       "Ukraine",   "Georgia",    "Uzbekistan", "Moldova", "Azerbaijan", "Albania",
    "Bosnia-Herzegovina", "Macedonia", "Montenegro", "Serbia",     "Armenia"};

// CountryNames[index], or "" for -1 and any index outside the table.
std::string_view CountryName(int index);
std::string_view BankCountryName(int index);

inline constexpr std::array<std::string_view, 8> KnownVersions{"1.3", "1.4", "1.5", "1.6",
                                                               "1.7", "1.8", "1.9", "2.0"};

// Whether version is KnownVersions[first] or a later known version. Unknown texts: never.
bool VersionIn(std::string_view version, int first);

// Number of blank-separated words (runs of blanks and line breaks separate).
int WordCount(std::string_view text);

// Whether an e-mail address pattern matches anywhere in the text.
bool IsValidEmail(const std::string& text);

// "(+" country "." city ") " number
std::string FormatPhone(const tTel& tel);
// "+" country "." city " " number
std::string FormatPhonePlain(const tTel& tel);

} // namespace zova
