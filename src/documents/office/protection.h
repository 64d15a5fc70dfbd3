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

// A password's verifier: the salt and the iterated hash. Hashing is slow on purpose, so a program
// that protects several documents with one password makes the verifier once.
struct ProtectionVerifier {
    bool HasPassword = false; // false: protection anyone may lift
    std::string Salt;         // binary
    std::string Hash;         // binary
    int SpinCount = 0;
};

// The verifier of `password` with a fresh random salt (none for an empty password).
ProtectionVerifier MakeProtectionVerifier(std::string_view password);

// Writes w:trackRevisions and a w:documentProtection that allows only tracked changes into the
// root of a settings part. An empty password writes no verifier.
void ApplyTrackedChangesProtection(pugi::xml_node settings, std::string_view password, std::string_view salt);
void ApplyTrackedChangesProtection(pugi::xml_node settings, const ProtectionVerifier& verifier);

} // namespace zova::office
