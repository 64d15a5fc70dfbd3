/*
 * Makes proposal texts usable as parts of file names and creates export folders.
 * CreateNumberedFolder takes the first free numbered name under a parent, and UseFixedFolder
 * accepts one given path.
 */
#include "documents/export/export_folder.h"

#include <system_error>

namespace zova {

namespace {

constexpr std::size_t kMaxNameBytes = 100;

// Control bytes, DEL and the listed separator and wildcard characters are refused; bytes from 0x80
// up pass, so UTF-8 letters are kept.
bool Refused(unsigned char c) {
    if (c < 0x20 || c == 0x7F)
        return true;
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}

// Cuts UTF-8 text to at most `bytes` without splitting a character.
std::string CutUtf8(std::string text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    // Steps back over continuation bytes (10xxxxxx) so the cut falls before a character starts.
    // With a limit of 100 and a two-byte letter at bytes 99 and 100, 99 bytes are kept.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

} // namespace

std::string SafeNamePart(std::string_view text, std::string_view fallback) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A run of two or more dots becomes as many underscores, so "a..b" gives "a__b"; a lone
        // dot stays. The final --i leaves the loop's ++i on the first byte after the run.
        if (c == '.' && i + 1 < text.size() && text[i + 1] == '.') {
            // ".." and longer runs: never a step up, whatever surrounds them.
            while (i < text.size() && text[i] == '.') {
                out += '_';
                ++i;
            }
            --i;
        } else {
            out += Refused(c) ? '_' : static_cast<char>(c);
        }
    }
    const auto trimmed = [](char c) {
        return c == ' ' || c == '.';
    };
    std::size_t first = 0;
    while (first < out.size() && trimmed(out[first]))
        ++first;
    std::size_t last = out.size();
    while (last > first && trimmed(out[last - 1]))
        --last;
    // Trimming repeats after the cut, because the cut may leave a blank or dot at the end.
    out = CutUtf8(out.substr(first, last - first), kMaxNameBytes);
    while (!out.empty() && trimmed(out.back()))
        out.pop_back();
    return out.empty() ? std::string(fallback) : out;
}

std::filesystem::path CreateNumberedFolder(const std::filesystem::path& parent, std::string_view name,
                                           int attempts) {
    std::error_code error;
    if (!std::filesystem::is_directory(parent, error))
        throw tExportError("The folder \"" + parent.string() + "\" does not exist.");
    for (int n = 0; n < attempts; ++n) {
        const std::filesystem::path folder = parent / (std::string(name) + std::to_string(n));
        // An existing folder makes create_directory return false. Only errors other than
        // file_exists stop the search, so "X" yields "X0", or "X1" when "X0" is taken.
        if (std::filesystem::create_directory(folder, error))
            return folder;
        if (error && error != std::errc::file_exists)
            throw tExportError("Cannot create the folder \"" + folder.string() + "\": " + error.message() +
                               ".");
    }
    throw tExportError("Cannot create a folder for the documents in \"" + parent.string() + "\": \"" +
                       std::string(name) + "0\" to \"" + std::string(name) + std::to_string(attempts - 1) +
                       "\" all exist already.");
}

std::filesystem::path UseFixedFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The is_directory check also rejects a path that exists as a file.
    if (error || !std::filesystem::is_directory(folder))
        throw tExportError("Cannot use the folder \"" + folder.string() + "\"" +
                           (error ? ": " + error.message() : std::string()) + ".");
    return folder;
}

} // namespace zova
