#pragma once
// Text that is safe to put into XML 1.0, whatever the caller hands us.

#include <cstdint>
#include <string>
#include <string_view>

namespace zova::office {

// Returns `text` as valid UTF-8 that XML 1.0 allows: invalid UTF-8 (also encoded surrogates and
// overlong forms) becomes U+FFFD, and the characters XML forbids (C0 controls other than tab,
// line feed and carriage return; U+FFFE, U+FFFF) are dropped.
std::string SanitizeXmlText(std::string_view text);

// Returns `text` as valid UTF-8: invalid sequences become U+FFFD as above, every valid character is
// kept (control characters too). Valid text is returned as it came, without copying.
std::string ValidUtf8(std::string text);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, std::uint32_t cp);

// True for the bytes that make up a word: ASCII letters, digits, "_" and every byte of a
// non-ASCII UTF-8 character (treated as a letter).
inline bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

} // namespace zova::office
