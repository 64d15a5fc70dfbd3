#pragma once
// Names of files and folders made from proposal data, and the numbered export folder.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zova {

// A failure of the export as a whole (the folder cannot be made); the message is for the user.
class tExportError : public std::runtime_error {
public:
    explicit tExportError(const std::string& what) : std::runtime_error(what) {}
};

// A text from the proposal made safe as (part of) one file name: path separators, characters that
// common file systems refuse (":*?\"<>|"), control characters and runs of dots become "_", blanks
// and dots are trimmed at both ends, and the result is cut to 100 bytes at a character boundary.
// An empty result becomes `fallback`.
std::string SafeNamePart(std::string_view text, std::string_view fallback = "unnamed");

inline constexpr int kExportFolderAttempts = 1000;

// Creates `<parent>/<name><n>` for the smallest n from 0 whose folder did not exist yet and returns
// it. Throws tExportError when the parent does not exist, when a folder cannot be created for a
// reason other than its existing, or when the first kExportFolderAttempts names are all taken.
std::filesystem::path CreateNumberedFolder(const std::filesystem::path& parent, std::string_view name,
                                           int attempts = kExportFolderAttempts);

// The folder named on the command line, used as it is (created when missing). Throws tExportError.
std::filesystem::path UseFixedFolder(const std::filesystem::path& folder);

} // namespace zova
