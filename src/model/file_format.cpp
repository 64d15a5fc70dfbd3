/*
 * Connects the proposal format's byte-level writer and reader to files on disk. Saving picks the
 * path from the proposal's kind, serialises to bytes, and only then hands them to
 * WriteFileDurably, so a content error is raised before any file is touched. Loading opens without
 * blocking, refuses anything but a regular file or one above kMaxFileSize, reads the whole file
 * into memory and parses it. Errors from the byte level are rethrown with the same kind but a
 * message naming the file.
 */
#include "model/file_format.h"

#include "model/durable_file.h"
#include "model/file_descriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zova {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

} // namespace

std::string FileKeyFromEnvironment() {
    const char* env = std::getenv("ZOVAPS_FILE_KEY");
    // An unset and an empty variable both fall back to the default, so this never returns an empty
    // key.
    return env && *env ? std::string(env) : std::string(kDefaultFileKey);
}

std::filesystem::path PathForKind(const std::filesystem::path& path, ProposalStages kind) {
    std::filesystem::path out = path;
    out.replace_extension(std::string(".") + std::string(KindExtension(kind)));
    return out;
}

std::filesystem::path SaveProposalFile(const std::filesystem::path& path, tZOVAProject& project,
                                       std::string_view key, bool incompleteMark) {
    const std::filesystem::path target = PathForKind(path, project.FKind);
    const std::string name = target.string();
    std::string bytes;
    try {
        bytes = SaveProposalToBytes(project, key, incompleteMark);
    } catch (const WriteError& e) {
        // The byte writer's message lacks the file name; the kind is kept so callers still decide
        // by it, and nothing has been written yet.
        throw WriteError(e.kind(), "Cannot write " + name + ": " + e.what());
    }

    WriteFileDurably(target, bytes);
    return target;
}

rLoadReport LoadProposalFile(const std::filesystem::path& path, std::string_view key, tZOVAProject& project) {
    const std::string message = "Error reading ZOVA PS File " + path.string();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    tFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen()) {
        // errno is saved at once because building the message below may change it.
        const int error = errno;
        throw ReadError(error == ENOENT ? ReadErrorKind::NotFound : ReadErrorKind::CannotOpen, message,
                        "cannot open the file: " + SystemReason(error), 0);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw ReadError(ReadErrorKind::CannotOpen, message, "cannot open the file: " + SystemReason(errno),
                        0);
    if (!S_ISREG(info.st_mode))
        throw ReadError(ReadErrorKind::NotRegularFile, message,
                        S_ISDIR(info.st_mode) ? "it is a folder, not a proposal file"
                                              : "it is not a regular file (a device, a pipe or a socket)",
                        0);
    const std::string tooLarge = "the file is larger than 1 GiB, far beyond any proposal";
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize)
        throw ReadError(ReadErrorKind::FileTooLarge, message, tooLarge, 0);
    std::string bytes;
    // The reservation is only a hint: the loop reads until read() returns 0, since the size may
    // change after fstat.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The offset reported is the count of bytes read before the failure.
            throw ReadError(ReadErrorKind::CannotRead, message,
                            "cannot read the file: " + SystemReason(errno), bytes.size());
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileSize)
            throw ReadError(ReadErrorKind::FileTooLarge, message, tooLarge, bytes.size());
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    try {
        return LoadProposalFromBytes(bytes, key, project);
    } catch (const ReadError& e) {
        // The parser's kind, detail and offset are kept; only what() gains the file name.
        throw ReadError(e.kind(), message, e.detail(), e.offset());
    }
}

} // namespace zova
