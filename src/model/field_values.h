#pragma once
// Storing a value into a proposal field: an operation reports a change only when a field really
// differs, and numbers from outside are clamped to what the field can hold.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace zova {

// Stores `value` (converted to the field's type when the field is a number); true when the field
// changed.
template <typename T, typename V> bool Assign(T& field, V&& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        const auto converted = static_cast<T>(value);
        if (field == converted)
            return false;
        field = converted;
    } else {
        if (field == value)
            return false;
        field = std::forward<V>(value);
    }
    return true;
}

inline int ClampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stage's begin or end quarter, stored in one byte.
inline std::uint8_t ClampToQuarterByte(int quarter) {
    return static_cast<std::uint8_t>(std::clamp(quarter, 0, 255));
}

} // namespace zova
