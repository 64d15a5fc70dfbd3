// Text for the parts of a workbook: entities, escapes, numbers and cell names.

#include "documents/office/xlsx_xml.h"

#include <charconv>

namespace zova::office::xlsx {
namespace {

// Is the byte at text[i] the start of U+FFFE or U+FFFF, which XML forbids?
bool IsNonCharacter(std::string_view text, std::size_t i) {
    // U+FFFE is EF BF BE and U+FFFF is EF BF BF, so masking the third byte with 0xFE matches both.
    // The bound check makes sure all three bytes are present.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
}

// Called with text[i] == '_', it checks that the seven bytes from i have the form "_xHHHH_", such
// as "_x0041_".
bool LooksEscaped(std::string_view text, std::size_t i) {
    if (i + 7 > text.size() || text[i + 1] != 'x' || text[i + 6] != '_')
        return false;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const char c = text[k];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    // 24 bytes hold the longest long long: 19 digits and a sign.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The exponent as "E", as spreadsheets write it (every reader takes either).
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (char* c = buffer; c != result.ptr; ++c)
        if (*c == 'e')
            *c = 'E';
    out.append(buffer, result.ptr);
}

void AppendColumn(std::string& out, int column) {
    char letters[4];
    int count = 0;
    // Bijective base 26 with no zero digit. For 28, (28-1)%26 gives 'B' and (28-1)/26 = 1, then
    // 0%26 gives 'A'. The letters come out last-first, so they are written in reverse. A column of
    // 0 or less writes nothing.
    for (int c = column; c > 0 && count < 4; c = (c - 1) / 26)
        letters[count++] = static_cast<char>('A' + (c - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

void AppendCell(std::string& out, int row, int column) {
    AppendColumn(out, column);
    AppendInt(out, row);
}

void AppendAbsoluteCell(std::string& out, int row, int column) {
    out += '$';
    AppendColumn(out, column);
    out += '$';
    AppendInt(out, row);
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Writes the highest nibble first, and bits above `digits` nibbles are dropped. For example,
    // 0x1F with 4 digits gives "001F".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

// Quotes too, so that one function serves attributes; tabs and line breaks as references, which
// attribute values would otherwise turn into blanks.
void AppendXml(std::string& out, std::string_view text) {
    // `plain` is the start of the run not yet copied, so unchanged bytes are appended in one piece
    // before each replacement.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string_view replacement;
        std::size_t skip = 1;
        switch (c) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = "&quot;";
            break;
        case '\t':
            replacement = "&#9;";
            break;
        case '\n':
            replacement = "&#10;";
            break;
        case '\r':
            replacement = "&#13;";
            break;
        default:
            // Bytes from 0x20 up, including UTF-8 multi-byte sequences, pass through. Other
            // controls reach the copy with an empty replacement and are dropped.
            if (c >= 0x20 && !(c == 0xEF && IsNonCharacter(text, i)))
                continue;
            // A non-character is dropped whole, all three bytes.
            if (c == 0xEF)
                skip = 3;
        }
        out.append(text, plain, i - plain);
        out += replacement;
        // Moves i onto the sequence's last byte, so the loop's ++i resumes after it.
        i += skip - 1;
        plain = i + 1;
    }
    out.append(text, plain);
}

// The carriage return is escaped too: an XML reader would turn it into a line feed.
void AppendCellText(std::string& out, std::string_view text) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t escaped = 0;
        std::size_t skip = 1;
        std::string_view replacement;
        if (c == '&') {
            replacement = "&amp;";
        } else if (c == '<') {
            replacement = "&lt;";
        } else if (c == '>') {
            replacement = "&gt;";
        } else if (c == '_' && LooksEscaped(text, i)) {
            escaped = '_';
        } else if (c < 0x20 && c != '\t' && c != '\n') {
            escaped = c;
        } else if (c == 0xEF && IsNonCharacter(text, i)) {
            // The third byte's low bit picks the code point: BE gives 0xFFFE, BF gives 0xFFFF.
            escaped = 0xFFFE | (static_cast<unsigned char>(text[i + 2]) & 1);
            skip = 3;
        } else {
            continue;
        }
        out.append(text, plain, i - plain);
        if (!replacement.empty()) {
            out += replacement;
        } else {
            out += "_x";
            AppendHex(out, escaped, 4);
            out += '_';
        }
        i += skip - 1;
        plain = i + 1;
    }
    out.append(text, plain);
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Counts each byte that is not a continuation byte (10xxxxxx). A four-byte lead (F0 and
        // up) is outside the BMP and counts as a surrogate pair. For example, "é😀" (C3 A9 F0 9F 98
        // 80) counts 1 + 2 = 3.
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

} // namespace zova::office::xlsx
