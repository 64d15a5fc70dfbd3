#pragma once
// The personal data of a scientist in the agreement kinds: the labels and input masks of the tax
// identifier and the domestic passport depend on the country of the scientist's organisation.
//
// A mask is a regular expression; the edit accepts a text while it is a prefix of a match. "А-Я" in
// a mask is the range of Cyrillic capital letters U+0410..U+042F.

#include "model/project.h"

#include <optional>
#include <string>
#include <string_view>

namespace zova {

// One to nine, ten, eleven and thirteen digits.
inline constexpr std::string_view kTaxMaskT9 = R"(\d(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";
inline constexpr std::string_view kTaxMaskT10 = R"(\d(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";
inline constexpr std::string_view kTaxMaskT11 =
    R"(\d(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";
inline constexpr std::string_view kTaxMaskT13 =
    R"(\d(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";

inline constexpr std::string_view kPassportMaskP1 =
    R"(([A-Z][A-Z]|[А-Я][А-Я]|\d\d)(\-|\d)(\d?)(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";
inline constexpr std::string_view kPassportMaskP2 =
    R"(([A-Z]|[А-Я]|\d)(\-|\d)([A-Z][A-Z]|[А-Я][А-Я]|\d\d)(\d?)(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)(\d?)(\d?)?)";
inline constexpr std::string_view kPassportMaskP3 =
    R"(([A-Z][A-Z]|[А-Я][А-Я])-(\d?)(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";
inline constexpr std::string_view kPassportMaskP5 =
    R"(([A-Z]|[А-Я])-(\d?)(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?(\d?)?)";

struct rPersonalDataLayout {
    std::string_view TaxCaption;      // cxLabel73
    std::string_view PassportCaption; // cxLabel74
    std::string_view TaxMask;         // edPerosnTax
    std::string_view PassportMask;    // edPersonPas; empty: no mask
};

// What the panel shows before any country has set it.
inline constexpr rPersonalDataLayout kDefaultPersonalDataLayout{"Tax ID", "Passport Domestic", kTaxMaskT9,
                                                                ""};

// The layout of a manager's country code (1 Ukraine, 2 Georgia, 3 Uzbekistan, 5 Azerbaijan); none for
// every other code (Moldova among them): the panel then keeps what it showed.
std::optional<rPersonalDataLayout> PersonalDataLayoutFor(int country);

// The layout for the country of the scientist's organisation's manager.
std::optional<rPersonalDataLayout> PersonalDataLayoutOf(const tZOVAProject& project,
                                                        const tScientist& scientist);

// The passport edit's text: the first 20 characters of the stored number with its first blank
// replaced by "-" (AB 123456 shows as AB-123456).
std::string PassportDisplay(std::string_view stored);

} // namespace zova
