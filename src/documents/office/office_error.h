#pragma once
// The one exception type of the office layer: a package that cannot be read or written.

#include <stdexcept>
#include <string>

namespace zova::office {

class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace zova::office
