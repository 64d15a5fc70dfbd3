#pragma once
// The one place where numbers become text and text becomes numbers. Nothing here depends on the
// locale: the decimal separator is always ".".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zova {

// General format with up to 15 significant digits: "0.1", "1250", "-3.5", "1E20", "1.5E-6".
// Negative zero prints as "0"; non-finite values print as "0" (they never enter the model).
std::string FormatNumber(double value);

// Whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
// Two decimal places, a half cent going to the even neighbour.
double RoundToCents(double value);
// RoundHalfEven as an integer; values outside the int32 range are clamped, NaN gives 0.
std::int32_t RoundToInt(double value);

// Strict decimal floating-point text: optional sign, digits with an optional "." fraction, optional
// exponent; surrounding blanks allowed. Rejects "", "NaN", "inf", "1e400" (out of range), "12,5".
// "-0" gives 0.
std::optional<double> ParseNumber(std::string_view text);

// Strict decimal integer within the int32 range; optional sign, surrounding blanks allowed.
std::optional<std::int32_t> ParseInteger(std::string_view text);

} // namespace zova
