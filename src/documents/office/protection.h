#pragma once
// The password verifier of document protection: the word processor's legacy 32-bit password key,
// hashed with SHA-512 over a salt and iterated.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace zova::office {

// The legacy key of a password (at most its first 15 characters count).
std::uint32_t LegacyPasswordKey(std::string_view password);

// The binary hash stored (in Base64) as w:hash for `password` with the binary `salt`.
std::string ProtectionHash(std::string_view password, std::string_view salt, int spinCount);

// Writes w:trackRevisions and a w:documentProtection that allows only tracked changes into the
// root of a settings part. An empty password writes no verifier.
void ApplyTrackedChangesProtection(pugi::xml_node settings, std::string_view password, std::string_view salt);

} // namespace zova::office
