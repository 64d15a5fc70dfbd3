#pragma once
// International calling codes by country name: the recipient countries first, then the other
// countries of the world with their E.164 country codes, under the English names the collaborators'
// country list shows. A collaborator's country is stored as its name, so codes are found by name.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zova {

struct rCallingCode {
    std::string_view Country; // at most 50 characters, all in the file's code page
    std::string_view Code;    // at most 4 digits
};

inline constexpr std::size_t kCallingCodeCount = 225;
// The first rows: Azerbaijan, Georgia, Moldova, Ukraine, Uzbekistan.
inline constexpr std::size_t kRecipientCallingCodes = 5;

extern const std::array<rCallingCode, kCallingCodeCount> CallingCodes;

// The code of a recipient country (the first five rows only); "" for any other name, "-Select One-"
// included.
std::string_view RecipientCallingCode(std::string_view country);

// The code of any country of the table; nothing when the name is not in it.
std::optional<std::string_view> FindCallingCode(std::string_view country);

// The 225 names in alphabetical order, as the collaborators' country list shows them.
std::span<const std::string_view, kCallingCodeCount> CallingCodeCountries();

} // namespace zova
