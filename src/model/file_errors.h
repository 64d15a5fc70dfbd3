#pragma once
// The two failures of file input and output. Each carries a kind beside its message, so a caller
// decides by the kind and the user reads the message.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace zova {

enum class ReadErrorKind {
    NotFound,       // the file does not exist
    CannotOpen,     // it exists but cannot be opened (permissions, ...)
    NotRegularFile, // a folder, a device, a FIFO, a socket: never read, it could block or never end
    FileTooLarge,   // the file is larger than any proposal (kMaxFileSize)
    CannotRead,     // the system failed while reading it
    Truncated,      // the data ends inside a record or a document
    RecordTooLong,  // a record's length word is above the record limit
    BadValue,       // a record does not convert to its field (number, date, flag, kind, ...)
    TooLarge,       // converting the content would grow it beyond what is accepted
    BadDocument,    // an embedded description document does not start with its signature
};

// A file that cannot be read. what() is the user's message ("Error reading ZOVA PS File " + name
// at file level); detail() says what failed and offset() where.
class ReadError : public std::runtime_error {
public:
    ReadError(ReadErrorKind kind, const std::string& message, std::string detail, std::uint64_t offset)
        : std::runtime_error(message), kind_(kind), detail_(std::move(detail)), offset_(offset) {}
    ReadErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    std::uint64_t offset() const { return offset_; }

private:
    ReadErrorKind kind_;
    std::string detail_;
    std::uint64_t offset_;
};

enum class WriteErrorKind {
    TooLarge,   // the content does not fit the file format; nothing was written
    LinkLoop,   // the target is a symbolic link that leads round in a loop
    BrokenLink, // the target is a symbolic link into a folder that does not exist
    CreateTemp, // the temporary file (or its folder) cannot be created or opened
    Write,      // writing the temporary file failed (a full disk, a quota, an I/O error)
    Sync,       // flushing the temporary file to the disk failed
    Rename,     // the temporary file cannot replace the target
    SyncFolder, // the new file is in place but its folder could not be flushed to the disk
};

// A file that cannot be written; what() names the file and the system's reason. Every kind but
// SyncFolder leaves the old file as it was.
class WriteError : public std::runtime_error {
public:
    WriteError(WriteErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    WriteErrorKind kind() const { return kind_; }

private:
    WriteErrorKind kind_;
};

} // namespace zova
