/*
 * Makes text fit for XML 1.0 and for UTF-8 output. ReadUtf8 decodes one character, or one
 * malformed run, at a given offset. ValidUtf8 and SanitizeXmlText both walk the text with it and
 * turn each malformed run into one kReplacement; SanitizeXmlText also drops the characters
 * AllowedInXml rejects. AppendUtf8 encodes a code point in the other direction.
 */
#include "documents/office/xml_text.h"

#include <cstdint>

namespace zova::office {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Below U+0020 only tab, line feed and carriage return pass; above it every value but U+FFFE and
// U+FFFF passes, because surrogates and values past U+10FFFF never arrive here as valid steps.
bool AllowedInXml(std::uint32_t cp) {
    if (cp < 0x20) {
        return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    }
    return cp != 0xFFFE && cp != 0xFFFF;
}

// One step through UTF-8 text: the character at text[i] with its length, or, when the bytes there
// are not a valid character, the lead byte and the continuation bytes that follow it (at most as
// many as the lead announces), which stand for one U+FFFD.
struct rUtf8Step {
    std::size_t Length = 1;
    bool Valid = false;
    std::uint32_t CodePoint = 0;
};

// Requires i < text.size(). A stray continuation byte, or a lead of 0xF8 or above, gives an
// invalid step of Length 1. A cut-short sequence stops at the first byte that is not a
// continuation, and that byte starts the next step: "\xE2\x82A" gives an invalid step of length 2,
// then 'A'.
rUtf8Step ReadUtf8(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    rUtf8Step step;
    if (lead < 0x80) {
        step.Valid = true;
        step.CodePoint = lead;
        return step;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return step;
    }
    while (step.Length < length) {
        if (i + step.Length >= text.size() ||
            (static_cast<unsigned char>(text[i + step.Length]) & 0xC0) != 0x80) {
            return step;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + step.Length]) & 0x3F);
        ++step.Length;
    }
    // The minimum rejects overlong forms: "\xC0\x80" decodes to 0, which is below 0x80, so it is
    // one invalid step of two bytes.
    step.Valid = cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    step.CodePoint = cp;
    return step;
}

} // namespace

// Example: U+20AC gives the bytes 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The first pass only scans, so text that is already valid comes back as the moved-in string;
// copying starts at the first malformed step and takes the valid prefix before it.
std::string ValidUtf8(std::string text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const rUtf8Step step = ReadUtf8(text, i);
        if (!step.Valid) {
            break;
        }
        i += step.Length;
    }
    if (i == text.size()) {
        return text;
    }
    std::string out(text, 0, i);
    while (i < text.size()) {
        const rUtf8Step step = ReadUtf8(text, i);
        if (step.Valid) {
            out.append(text, i, step.Length);
        } else {
            out += kReplacement;
        }
        i += step.Length;
    }
    return out;
}

// ASCII bytes skip ReadUtf8. A valid character that XML rejects is dropped, while a malformed run
// still yields kReplacement, so the output can be shorter or longer than the input.
std::string SanitizeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (AllowedInXml(lead)) {
                out += static_cast<char>(lead);
            }
            ++i;
            continue;
        }
        const rUtf8Step step = ReadUtf8(text, i);
        if (!step.Valid) {
            out += kReplacement;
        } else if (AllowedInXml(step.CodePoint)) {
            out.append(text, i, step.Length);
        }
        i += step.Length;
    }
    return out;
}

} // namespace zova::office
