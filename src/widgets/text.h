#pragma once
// Core texts are UTF-8; QString only at the widgets' edge.

#include <QString>

#include <string_view>

namespace zova {

// The UTF-8 text as a QString.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zova
