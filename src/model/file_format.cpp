#include "model/file_format.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zova {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    int get() const { return fd_; }
    int Close() {
        int result = 0;
        if (fd_ >= 0)
            result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A temporary file beside the target, created exclusively; the umask applies to it as to any new
// file, and an existing target passes on its permissions.
FileDescriptor CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    static unsigned counter = 0;
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = dir / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                          std::to_string(++counter) + ".tmp");
        FileDescriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() >= 0) {
            struct stat existing {};
            if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
                ::fchmod(fd.get(), existing.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    return FileDescriptor();
}

} // namespace

std::string FileKeyFromEnvironment() {
    const char* env = std::getenv("ZOVAPS_FILE_KEY");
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
        throw WriteError("Cannot write " + name + ": " + e.what());
    }

    // A link stays a link: the file it points to is the one replaced.
    std::filesystem::path real = target;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec))
        if (auto resolved = std::filesystem::weakly_canonical(target, ec); !ec)
            real = resolved;

    std::filesystem::path tempPath;
    FileDescriptor fd = CreateTemporaryBeside(real, tempPath);
    if (fd.get() < 0)
        throw WriteError("Cannot write " + name + ": " + SystemReason(errno));
    auto fail = [&](const char* step) {
        const int error = errno;
        fd.Close();
        ::unlink(tempPath.c_str());
        throw WriteError("Cannot write " + name + ": " + step + ": " + SystemReason(error));
    };
    if (!WriteAll(fd.get(), bytes))
        fail("writing");
    if (::fsync(fd.get()) != 0)
        fail("flushing");
    if (fd.Close() != 0)
        fail("closing");
    if (::rename(tempPath.c_str(), real.c_str()) != 0)
        fail("replacing");
    // The rename itself reaches the disk only with its folder.
    const std::filesystem::path dir = real.has_parent_path() ? real.parent_path() : ".";
    FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0)
        throw WriteError("Cannot write " + name + ": flushing the folder: " + SystemReason(errno));
    return target;
}

void LoadProposalFile(const std::filesystem::path& path, std::string_view key, tZOVAProject& project) {
    const std::string message = "Error reading ZOVA PS File " + path.string();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw ReadError(message, "cannot open the file: " + SystemReason(errno), 0);
    std::string bytes;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ReadError(message, "cannot read the file: " + SystemReason(errno), bytes.size());
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    try {
        LoadProposalFromBytes(bytes, key, project);
    } catch (const ReadError& e) {
        throw ReadError(message, e.detail(), e.offset());
    }
}

} // namespace zova
