/*
 * Rounds a number half to even at the asked decimals, prints it in fixed notation with to_chars,
 * then adds commas to its integer digits.
 */
#include "pages/number_display.h"

#include "model/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zova {

std::string FormatGrouped(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(value))
        value = 0;
    const double scale = std::pow(10.0, decimals);
    // Values so large that scaling overflows are printed unrounded.
    if (const double scaled = value * scale; std::isfinite(scaled))
        value = RoundHalfEven(scaled) / scale;
    if (value == 0.0)
        value = 0.0; // no "-0.00"

    // The largest double has 309 integer digits.
    std::array<char, 400> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    const std::string plain(buf.data(), res.ptr);

    const std::size_t signEnd = plain.front() == '-' ? 1 : 0;
    const std::size_t intEnd = std::min(plain.find('.'), plain.size());
    std::string out(plain, 0, signEnd);
    for (std::size_t i = signEnd; i < intEnd; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 1234567.89
        // gets commas before the 2 and the 5, giving 1,234,567.89.
        if (i > signEnd && (intEnd - i) % 3 == 0)
            out += ',';
        out += plain[i];
    }
    out.append(plain, intEnd);
    return out;
}

} // namespace zova
