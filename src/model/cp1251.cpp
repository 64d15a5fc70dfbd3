#include "model/cp1251.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace zova {

namespace {

// Unicode code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHighHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr char32_t CodePointOf(unsigned byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kHighHalf[byte - 0x80];
    return 0x0410 + (byte - 0xC0);
}

// The UTF-8 form of every byte, built once at compile time.
struct Utf8Form {
    std::uint8_t length = 0;
    std::array<char, 3> bytes{};
};

constexpr std::array<Utf8Form, 256> MakeUtf8Forms() {
    std::array<Utf8Form, 256> forms{};
    for (unsigned b = 0; b < 256; ++b) {
        char32_t cp = CodePointOf(b);
        Utf8Form& f = forms[b];
        if (cp < 0x80) {
            f.length = 1;
            f.bytes[0] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            f.length = 2;
            f.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            f.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            f.length = 3;
            f.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            f.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            f.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return forms;
}

constexpr auto kUtf8Forms = MakeUtf8Forms();

// The byte of every code point of one or two UTF-8 bytes, '?' where the code page lacks it; beyond
// them lie only punctuation and signs from U+2000 up.
constexpr std::size_t kTwoByteLimit = 0x800;

constexpr std::array<char, kTwoByteLimit> MakeTwoByteForms() {
    std::array<char, kTwoByteLimit> bytes{};
    for (std::size_t cp = 0; cp < kTwoByteLimit; ++cp)
        bytes[cp] = cp < 0x80 ? static_cast<char>(cp) : '?';
    for (unsigned b = 0x80; b < 256; ++b)
        if (CodePointOf(b) < kTwoByteLimit)
            bytes[CodePointOf(b)] = static_cast<char>(b);
    return bytes;
}

constexpr auto kTwoByteForms = MakeTwoByteForms();

// Byte for a code point from U+0080 up; '?' when the code page lacks it.
char ByteFor(char32_t cp) {
    if (cp < kTwoByteLimit)
        return kTwoByteForms[cp];
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Eight bytes of plain ASCII without a line feed.
bool PlainWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const std::uint64_t lf = word ^ (kOnes * '\n');
    // A high bit in a byte of `word`, or a zero byte in `lf` (exact once no high bit is set).
    return ((word | ((lf - kOnes) & ~lf)) & kHighBits) == 0;
}

// With a key, output byte i is XOR-ed with key[i] as it is stored.
template <bool Keyed> char* ConvertCp1251(char* out, std::string_view utf8, bool crlf, const char* key) {
    char* const start = out;
    // The key of the next output byte, and of the next eight.
    auto keyByte = [&]() -> char {
        return Keyed ? key[out - start] : '\0';
    };
    auto keyWord = [&] {
        std::uint64_t k = 0;
        if constexpr (Keyed)
            std::memcpy(&k, key + (out - start), 8);
        return k;
    };
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs of plain ASCII, the bulk of every file, go across eight bytes at a time.
        for (std::uint64_t word; i + 8 <= n; i += 8, out += 8) {
            std::memcpy(&word, s + i, 8);
            if (!PlainWord(word))
                break;
            word ^= keyWord();
            std::memcpy(out, &word, 8);
        }
        if (i == n)
            break;
        const unsigned char c = s[i];
        // Two-byte sequences: the Cyrillic letters, mostly in runs.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && IsContinuation(s[i + 1])) {
            do {
                const char32_t cp = ((s[i] & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
                *out = static_cast<char>(kTwoByteForms[cp] ^ keyByte());
                ++out;
                i += 2;
            } while (i + 1 < n && s[i] >= 0xC2 && s[i] <= 0xDF && IsContinuation(s[i + 1]));
            continue;
        }
        if (c < 0x80) {
            if (c == '\n' && crlf && (i == 0 || s[i - 1] != '\r')) {
                *out = static_cast<char>('\r' ^ keyByte());
                ++out;
            }
            *out = static_cast<char>(c ^ keyByte());
            ++out;
            ++i;
            continue;
        }
        // Decode one sequence; anything malformed (overlong, truncated, surrogate) gives one '?'
        // per byte consumed so far.
        char32_t cp = 0;
        std::size_t len = 0;
        char32_t min = 0;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F, min = 0x80;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F, min = 0x800;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07, min = 0x10000;
        std::size_t k = 1;
        if (len != 0) {
            while (k < len && i + k < n && IsContinuation(s[i + k])) {
                cp = (cp << 6) | (s[i + k] & 0x3F);
                ++k;
            }
        }
        if (len == 0 || k != len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *out = static_cast<char>('?' ^ keyByte());
            ++out;
            ++i;
            continue;
        }
        *out = static_cast<char>(ByteFor(cp) ^ keyByte());
        ++out;
        i += len;
    }
    return out;
}

} // namespace

char* WriteCp1251(char* out, std::string_view utf8, bool crlf) {
    return ConvertCp1251<false>(out, utf8, crlf, nullptr);
}

char* WriteScrambledCp1251(char* out, std::string_view utf8, bool crlf, const char* key) {
    return ConvertCp1251<true>(out, utf8, crlf, key);
}

void AppendCp1251(std::string& out, std::string_view utf8, bool crlf) {
    const std::size_t start = out.size();
    out.resize(start + (crlf ? 2 : 1) * utf8.size());
    char* end = WriteCp1251(out.data() + start, utf8, crlf);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendUtf8FromCp1251(std::string& out, std::string_view cp) {
    std::size_t length = 0;
    for (char ch : cp)
        length += kUtf8Forms[static_cast<unsigned char>(ch)].length;
    const std::size_t start = out.size();
    out.resize(start + length);
    char* dst = out.data() + start;
    for (char ch : cp) {
        const Utf8Form& f = kUtf8Forms[static_cast<unsigned char>(ch)];
        dst[0] = f.bytes[0];
        if (f.length > 1) {
            dst[1] = f.bytes[1];
            if (f.length > 2)
                dst[2] = f.bytes[2];
        }
        dst += f.length;
    }
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendCp1251(out, utf8);
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp) {
    std::string out;
    out.reserve(cp.size() * 2);
    AppendUtf8FromCp1251(out, cp);
    return out;
}

} // namespace zova
