#pragma once
// The bound on every figure a proposal holds, typed or summed (amounts, prices, rates, days,
// quantities, totals). Every whole number up to it survives the file's 15 significant digits
// exactly, a thousand times the largest amount the pages take still fits, and no sum of such
// figures comes near overflowing. The reader, the writer and `build` refuse figures beyond it.

#include <string_view>

namespace zova {

inline constexpr double kMaxFigure = 1e15;
inline constexpr std::string_view kMaxFigureText = "1E15";

// Finite and within kMaxFigure (NaN is not).
inline bool WithinFigureBound(double value) {
    return value >= -kMaxFigure && value <= kMaxFigure;
}

} // namespace zova
