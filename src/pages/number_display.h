#pragma once
// Numbers as the grids show them: fixed decimals with thousands grouping ("1,234.50"), "." as the
// decimal separator whatever the locale.

#include <string>

namespace zova {

// `value` rounded to `decimals` places (0..6, a half to the even neighbour) with "," between groups
// of three digits. Negative zero and non-finite values show as zero.
std::string FormatGrouped(double value, int decimals);

} // namespace zova
