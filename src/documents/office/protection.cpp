/*
 * Builds the password verifier that document protection stores, and writes it into a settings
 * part. A password goes from UTF-8 to UTF-16 units and is folded into a 32-bit key by
 * LegacyPasswordKey. ProtectionHash turns that key's hex text plus a salt into an iterated SHA-512
 * digest. MakeProtectionVerifier pairs that digest with a fresh random salt and the fixed spin
 * count. ApplyTrackedChangesProtection writes w:trackRevisions and a w:documentProtection carrying
 * the verifier in Base64, and the WordDocument methods run the same steps against the document's
 * own settings part.
 */
#include "documents/office/protection.h"

#include "documents/office/sha512.h"
#include "documents/office/word_document.h"
#include "documents/office/word_xml.h"

#include <array>
#include <cstring>
#include <random>

namespace zova::office {
namespace {

// Indexed by the number of key bytes minus one: a 1-character password starts from the first entry
// and a 15-character one from the last.
constexpr std::array<std::uint16_t, 15> kInitialCode = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C,
                                                        0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139,
                                                        0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};

// Row 15 - n + i serves byte i of an n-byte password, so the last byte always uses the last row;
// column k is XORed in when bit k (0 to 6) of that byte is set, and bit 7 is never read.
constexpr std::array<std::array<std::uint16_t, 7>, 15> kEncryptionMatrix = {{
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4},
}};

// UTF-8 to UTF-16 code units; invalid bytes count as themselves (the password is ours, not a user's).
std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = lead;
        std::size_t length = 1;
        // The lead byte sets the sequence length and keeps only its payload bits; continuation
        // bytes are not checked, and a byte below 0xC0 is one unit. For "é" (C3 A9), cp starts as
        // 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        if (lead >= 0xF0) {
            length = 4, cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3, cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2, cp = lead & 0x1F;
        }
        // A sequence cut off by the end of the text falls back to its lead byte alone, and the
        // loop then moves on by one byte.
        if (i + length > text.size()) {
            length = 1, cp = lead;
        } else {
            for (std::size_t k = 1; k < length; ++k) {
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            }
        }
        // Above U+FFFF the code point becomes a surrogate pair: U+1F600 is 0xF600 after the
        // subtraction, giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

// Two upper-case hex digits, high nibble first: 0x3C gives "3C".
std::string HexByte(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 15]};
}

} // namespace

std::uint32_t LegacyPasswordKey(std::string_view password) {
    // Only the first 15 UTF-16 units count, so a longer password gives the same key as its 15-unit
    // prefix.
    std::u16string units = Utf16(password);
    if (units.size() > 15) {
        units.resize(15);
    }
    // An empty password returns 0 before the tables are touched; their indexing needs at least one
    // byte.
    if (units.empty()) {
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    // Each unit gives one byte: its low byte, or its high byte when the low one is zero, so U+0100
    // gives 0x01.
    for (char16_t unit : units) {
        const auto low = static_cast<std::uint8_t>(unit & 0xFF);
        bytes.push_back(low != 0 ? low : static_cast<std::uint8_t>(unit >> 8));
    }
    std::uint16_t high = kInitialCode[bytes.size() - 1];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto& row = kEncryptionMatrix[15 - bytes.size() + i];
        for (int bit = 0; bit < 7; ++bit) {
            if ((bytes[i] & (1 << bit)) != 0) {
                high ^= row[bit];
            }
        }
    }
    std::uint16_t low = 0;
    // The low word walks the bytes from last to first, rotating a 15-bit value left by one before
    // each XOR, so bit 15 stays clear.
    for (std::size_t i = bytes.size(); i-- > 0;) {
        low = static_cast<std::uint16_t>((((low >> 14) & 1) | ((low << 1) & 0x7FFF)) ^ bytes[i]);
    }
    // One last rotation, then the byte count and a constant are XORed in; the key is the high word
    // in the upper 16 bits and this word in the lower 16.
    low = static_cast<std::uint16_t>((((low >> 14) & 1) | ((low << 1) & 0x7FFF)) ^ bytes.size() ^ 0xCE4B);
    return (static_cast<std::uint32_t>(high) << 16) | low;
}

std::string ProtectionHash(std::string_view password, std::string_view salt, int spinCount) {
    const std::uint32_t key = LegacyPasswordKey(password);
    // The key's bytes in little-endian order, written as upper-case hex, hashed as UTF-16LE.
    std::string hex;
    // For key 0x12345678 this loop gives "78563412".
    for (int shift = 0; shift < 32; shift += 8) {
        hex += HexByte(static_cast<std::uint8_t>(key >> shift));
    }
    // The salt comes first, then each hex digit followed by a zero byte, which is that ASCII text
    // as UTF-16LE; with a 16-byte salt the first digest covers 32 bytes.
    std::string data(salt);
    for (char c : hex) {
        data += c;
        data += '\0';
    }
    Sha512Digest digest = Sha512(data);
    // Each round hashes 68 bytes: the previous 64-byte digest, then the round number as 4
    // little-endian bytes, so round 1 ends 01 00 00 00. A spinCount of 0 or less returns the first
    // digest.
    std::string buffer(68, '\0');
    for (int i = 0; i < spinCount; ++i) {
        std::memcpy(buffer.data(), digest.data(), digest.size());
        for (int b = 0; b < 4; ++b) {
            buffer[64 + b] = static_cast<char>((static_cast<std::uint32_t>(i) >> (8 * b)) & 0xFF);
        }
        digest = Sha512(buffer);
    }
    // The raw 64 digest bytes, not hex; they are Base64-encoded only when w:hash is written.
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

namespace {
// Every verifier made here uses this many rounds, and the count is written as w:cryptSpinCount so
// a reader can recompute the hash.
constexpr int kSpinCount = 100000;
}

ProtectionVerifier MakeProtectionVerifier(std::string_view password) {
    ProtectionVerifier verifier;
    // An empty password returns a default verifier: HasPassword false, empty salt and hash,
    // SpinCount 0.
    if (password.empty())
        return verifier;
    // Sixteen salt bytes, each the low 8 bits of one random_device draw.
    std::random_device random;
    std::string salt(16, '\0');
    for (char& c : salt) {
        c = static_cast<char>(random() & 0xFF);
    }
    verifier.HasPassword = true;
    // The hash is computed before the salt is moved into the verifier, because ProtectionHash
    // still reads it.
    verifier.Hash = ProtectionHash(password, salt, kSpinCount);
    verifier.Salt = std::move(salt);
    verifier.SpinCount = kSpinCount;
    return verifier;
}

void ApplyTrackedChangesProtection(pugi::xml_node settings, std::string_view password,
                                   std::string_view salt) {
    // Uses the caller's salt instead of a random one, so the same password and salt always produce
    // the same attributes.
    ProtectionVerifier verifier;
    if (!password.empty()) {
        verifier.HasPassword = true;
        verifier.Salt = salt;
        verifier.Hash = ProtectionHash(password, salt, kSpinCount);
        verifier.SpinCount = kSpinCount;
    }
    ApplyTrackedChangesProtection(settings, verifier);
}

void ApplyTrackedChangesProtection(pugi::xml_node settings, const ProtectionVerifier& verifier) {
    // The schema's order of the settings that come before the ones we write.
    static const std::initializer_list<const char*> kOrder = {"w:writeProtection",
                                                              "w:view",
                                                              "w:zoom",
                                                              "w:removePersonalInformation",
                                                              "w:removeDateAndTime",
                                                              "w:doNotDisplayPageBoundaries",
                                                              "w:displayBackgroundShape",
                                                              "w:printPostScriptOverText",
                                                              "w:printFractionalCharacterWidth",
                                                              "w:printFormsData",
                                                              "w:embedTrueTypeFonts",
                                                              "w:embedSystemFonts",
                                                              "w:saveSubsetFonts",
                                                              "w:saveFormsData",
                                                              "w:mirrorMargins",
                                                              "w:alignBordersAndEdges",
                                                              "w:bordersDoNotSurroundHeader",
                                                              "w:bordersDoNotSurroundFooter",
                                                              "w:gutterAtTop",
                                                              "w:hideSpellingErrors",
                                                              "w:hideGrammaticalErrors",
                                                              "w:activeWritingStyle",
                                                              "w:proofState",
                                                              "w:formsDesign",
                                                              "w:attachedTemplate",
                                                              "w:linkStyles",
                                                              "w:stylePaneFormatFilter",
                                                              "w:stylePaneSortMethod",
                                                              "w:documentType",
                                                              "w:mailMerge",
                                                              "w:revisionView",
                                                              "w:trackRevisions",
                                                              "w:doNotTrackMoves",
                                                              "w:doNotTrackFormatting",
                                                              "w:documentProtection",
                                                              "w:autoFormatOverride",
                                                              "w:styleLockTheme",
                                                              "w:styleLockQFSet",
                                                              "w:defaultTabStop"};
    // Any existing w:documentProtection is removed first; the attributes below are appended, not
    // set, so without this a repeated call could leave old or duplicate attributes.
    settings.remove_child("w:documentProtection");
    // Both elements are requested through OrderedChild with kOrder, which lists w:trackRevisions
    // ahead of w:documentProtection.
    OrderedChild(settings, "w:trackRevisions", kOrder);
    pugi::xml_node protection = OrderedChild(settings, "w:documentProtection", kOrder);
    protection.append_attribute("w:edit") = "trackedChanges";
    protection.append_attribute("w:enforcement") = "1";
    if (!verifier.HasPassword) {
        return; // no verifier: anyone may lift the protection, as the word processor writes it
    }
    // w:cryptSpinCount comes from the verifier rather than kSpinCount, so a verifier built with
    // another count is written with that count.
    protection.append_attribute("w:cryptProviderType") = "rsaAES";
    protection.append_attribute("w:cryptAlgorithmClass") = "hash";
    protection.append_attribute("w:cryptAlgorithmType") = "typeAny";
    protection.append_attribute("w:cryptAlgorithmSid") = "14";
    protection.append_attribute("w:cryptSpinCount") = verifier.SpinCount;
    // Hash and salt are held as binary and Base64-encoded only here.
    protection.append_attribute("w:hash") = Base64Encode(verifier.Hash).c_str();
    protection.append_attribute("w:salt") = Base64Encode(verifier.Salt).c_str();
}

// Each call draws a new salt, so protecting twice with one password writes different w:hash and
// w:salt values; passing one verifier to the other overload avoids hashing again.
void WordDocument::ProtectTrackedChanges(std::string_view password) {
    ProtectTrackedChanges(MakeProtectionVerifier(password));
}

void WordDocument::ProtectTrackedChanges(const ProtectionVerifier& verifier) {
    // Writes into the root element of the part returned by Settings().
    ApplyTrackedChangesProtection(Settings().document_element(), verifier);
}

} // namespace zova::office
