#pragma once
// Small pieces every page operation uses to write a typed value into the proposal.

#include <string>
#include <string_view>

namespace zova {

// Writes text into field; true when the field changed (the page then tells the host once).
inline bool StoreText(std::string& field, std::string_view text) {
    if (field == text)
        return false;
    field.assign(text);
    return true;
}

} // namespace zova
