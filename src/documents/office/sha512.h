#pragma once
// SHA-512 (FIPS 180-4) and Base64, enough for the password verifier of document protection.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zova::office {

using Sha512Digest = std::array<std::uint8_t, 64>;

Sha512Digest Sha512(std::string_view data);

std::string Base64Encode(std::string_view bytes);

} // namespace zova::office
