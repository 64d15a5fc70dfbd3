#pragma once
// The proposal file: scrambled text records of version "2.0" (the reader takes "1.3" to "2.0")
// followed, for FF, CA and PA, by three embedded description documents.

#include "model/file_errors.h"
#include "model/project.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

inline constexpr std::string_view kDefaultFileKey = "ZOVA";
// Longest text record the reader accepts and the writer produces.
inline constexpr std::uint32_t kMaxRecordLength = 100000;
// Largest file the reader takes: a proposal is a few megabytes, its documents included.
inline constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;

// The scrambling key: ZOVAPS_FILE_KEY from the environment when set, else "ZOVA".
std::string FileKeyFromEnvironment();

// Texts are kept in memory as typed, with "\n" or "\r\n" line breaks; the file holds every break as
// CR LF. Reading gives the full-form titles, summaries and facilities back with "\n" and every other
// text on one line (each CR LF a blank). Characters outside Windows-1251 are stored as "?".
//
// An empty key is a caller's fault: both directions throw std::invalid_argument for it.

// Serialises the proposal as version "2.0" (sets FVersion), the description documents of FF, CA
// and PA included (an empty one as an empty .docx). incompleteMark is the completeness mark ("yes"
// when true): true when the current error list holds English entries. Throws WriteError for a text
// longer than kMaxRecordLength bytes in the file, which is refused rather than cut.
std::string SaveProposalToBytes(tZOVAProject& project, std::string_view key, bool incompleteMark);

// What a read that succeeded has to say: damage it read past (a contract's description documents
// that could not be read, a document that is no compound file, bytes after the last record), one
// sentence each, without the file name.
struct rLoadReport {
    std::vector<std::string> Warnings;
};

// Reads into a freshly constructed `project`, applying the conversions of older versions; each list
// read replaces the list of the new proposal. On failure throws ReadError (message "Error reading
// ZOVA PS File", its kind, detail and offset of the failing record); what was read so far stays in
// `project`.
// A truncated file, a record longer than kMaxRecordLength, an unknown kind, and a number, date or
// byte (0..255) that does not convert where no fallback applies all make a file unreadable.
rLoadReport LoadProposalFromBytes(std::string_view bytes, std::string_view key, tZOVAProject& project);

// The extension of the kind replaces the name's extension ("x.sf" for an FF proposal gives "x.ff").
std::filesystem::path PathForKind(const std::filesystem::path& path, ProposalStages kind);

// Saves to PathForKind(path, kind) through WriteFileDurably (model/durable_file.h) and returns that
// path. Throws WriteError: TooLarge for content the format cannot hold (nothing is written), the
// kinds of WriteFileDurably otherwise.
std::filesystem::path SaveProposalFile(const std::filesystem::path& path, tZOVAProject& project,
                                       std::string_view key, bool incompleteMark);

// Reads a file into a freshly constructed `project`. Throws ReadError whose what() is
// "Error reading ZOVA PS File " + the file name (NotFound, CannotOpen or CannotRead with the
// system's reason in its detail, NotRegularFile for anything but a regular file, FileTooLarge above
// kMaxFileSize, or the kind of LoadProposalFromBytes); the partly read proposal stays in `project`.
rLoadReport LoadProposalFile(const std::filesystem::path& path, std::string_view key, tZOVAProject& project);

} // namespace zova
