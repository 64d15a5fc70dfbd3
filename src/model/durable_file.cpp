#include "model/durable_file.h"

#include "model/file_descriptor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zova {

namespace {

namespace fs = std::filesystem;

// Symbolic links followed before the target counts as a loop: the kernel's own limit.
constexpr int kMaxLinks = 40;
// A temporary file written from another machine is left alone while its writer may be alive.
constexpr std::time_t kForeignTemporarySeconds = 60 * 60;
constexpr std::string_view kTemporaryPrefix = ".zovaps.";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string Reason(int error) {
    return std::strerror(error);
}

// The host in temporary names: letters, digits and '-' only, so a name splits at its dots.
const std::string& HostTag() {
    static const std::string tag = [] {
        char buffer[256] = {};
        std::string out;
        if (::gethostname(buffer, sizeof buffer - 1) == 0)
            for (const char* c = buffer; *c != '\0' && out.size() < 64; ++c) {
                const bool plain =
                    (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
                out += plain ? *c : '-';
            }
        return out.empty() ? std::string("host") : out;
    }();
    return tag;
}

// ".zovaps.<host>.<pid>.<n>.tmp"; <n> is unique within the process and differs between a process
// and its forks, and the exclusive creation settles any other clash.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000;
    return std::string(kTemporaryPrefix) + HostTag() + "." + std::to_string(::getpid()) + "." +
           std::to_string(++counter) + "-" + std::to_string(ticks) + std::string(kTemporarySuffix);
}

// Whether `name` is a temporary file of ours that no save will rename any more: its process has
// ended on this machine, or, written on another one, it has not changed for an hour.
bool IsStaleTemporary(std::string_view name, const struct stat& info) {
    if (!S_ISREG(info.st_mode) || name.size() < kTemporaryPrefix.size() + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    std::string_view middle =
        name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const auto hostEnd = middle.find('.');
    const auto pidEnd = middle.find('.', hostEnd == std::string_view::npos ? hostEnd : hostEnd + 1);
    if (pidEnd == std::string_view::npos || middle.find('.', pidEnd + 1) != std::string_view::npos)
        return false;
    pid_t pid = 0;
    const char* pidBegin = middle.data() + hostEnd + 1;
    const auto parsed = std::from_chars(pidBegin, middle.data() + pidEnd, pid);
    if (parsed.ec != std::errc() || parsed.ptr != middle.data() + pidEnd || pid <= 0)
        return false;
    if (middle.substr(0, hostEnd) == HostTag())
        return ::kill(pid, 0) != 0 && errno == ESRCH;
    return std::time(nullptr) - info.st_mtime > kForeignTemporarySeconds;
}

// What an earlier save left behind when it was killed between naming its temporary file and
// renaming it, or while writing where the file system has no unnamed files.
void RemoveStaleTemporaries(int dirFd) {
    tFileDescriptor listing(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.IsOpen())
        return;
    DIR* dir = ::fdopendir(listing.Get());
    if (dir == nullptr)
        return;
    listing.Release(); // closedir closes it
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kTemporaryPrefix))
            continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && IsStaleTemporary(name, info))
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Follows symbolic links from `path` to the file to write. A link into an existing folder may
// dangle: its target is created there.
fs::path FollowLinks(const fs::path& path, const std::string& failure) {
    fs::path current = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            if (links == 0)
                return current; // the folder's own faults are reported when it is opened
            const fs::path folder = current.has_parent_path() ? current.parent_path() : fs::path(".");
            struct stat folderInfo {};
            if (::stat(folder.c_str(), &folderInfo) != 0) {
                const int error = errno;
                throw WriteError(error == ELOOP ? WriteErrorKind::LinkLoop : WriteErrorKind::BrokenLink,
                                 failure + "it is a symbolic link to " + current.string() +
                                     ", whose folder cannot be reached: " + Reason(error));
            }
            if (!S_ISDIR(folderInfo.st_mode))
                throw WriteError(WriteErrorKind::BrokenLink, failure + "it is a symbolic link to " +
                                                                 current.string() +
                                                                 ", whose parent is not a folder");
            return current;
        }
        if (links == kMaxLinks)
            throw WriteError(WriteErrorKind::LinkLoop,
                             failure + "its symbolic links lead round in a loop: " + Reason(ELOOP));
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            throw WriteError(WriteErrorKind::BrokenLink,
                             failure + "its symbolic link cannot be read: " + ec.message());
        current = next.is_absolute() || !current.has_parent_path() ? next : current.parent_path() / next;
    }
}

// The new file on its way to the target's name. It is removed on every path out unless it has
// replaced the target.
class tReplacement {
public:
    tReplacement(int dirFd, const rFileCalls& calls, std::string failure)
        : FDir(dirFd), FCalls(calls), FFailure(std::move(failure)) {}
    tReplacement(const tReplacement&) = delete;
    tReplacement& operator=(const tReplacement&) = delete;
    ~tReplacement() { Discard(); }

    // An unnamed file in the folder; false where the file system has none.
    bool CreateUnnamed() {
        FFile = tFileDescriptor(FCalls.OpenAt(FDir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (FFile.IsOpen())
            return true;
        // Kernels and file systems without unnamed files answer with one of these.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        Fail(WriteErrorKind::CreateTemp, "creating a temporary file");
    }

    void CreateNamed() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TemporaryName();
            FFile = tFileDescriptor(
                FCalls.OpenAt(FDir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (FFile.IsOpen()) {
                FName = std::move(name);
                return;
            }
            if (errno != EEXIST)
                break;
        }
        Fail(WriteErrorKind::CreateTemp, "creating a temporary file");
    }

    // The permissions of the file replaced, and its group where we may give it; a file system
    // without either keeps its own.
    void TakeAttributesOf(const std::string& target) {
        struct stat old {};
        if (::fstatat(FDir, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode))
            return;
        struct stat made {};
        if (::fstat(FFile.Get(), &made) == 0 && made.st_gid != old.st_gid)
            (void)::fchown(FFile.Get(), static_cast<uid_t>(-1), old.st_gid);
        (void)::fchmod(FFile.Get(), old.st_mode & 07777);
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = FCalls.Write(FFile.Get(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = EIO;
                Fail(WriteErrorKind::Write, "writing");
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        if (FCalls.SyncFile(FFile.Get()) != 0)
            Fail(WriteErrorKind::Sync, "flushing it to the disk");
    }

    // Gives the unnamed file a name for the rename. False when this system cannot link an open
    // file (no /proc and no privilege for AT_EMPTY_PATH): the caller writes a named file instead.
    bool GiveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(FFile.Get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TemporaryName();
            int result = FCalls.LinkAt(AT_FDCWD, self.c_str(), FDir, name.c_str(), AT_SYMLINK_FOLLOW);
            if (result != 0 && errno == ENOENT)
                result = FCalls.LinkAt(FFile.Get(), "", FDir, name.c_str(), AT_EMPTY_PATH);
            if (result == 0) {
                FName = std::move(name);
                return true;
            }
            if (errno == ENOENT || errno == EPERM)
                return false;
            if (errno != EEXIST)
                break;
        }
        Fail(WriteErrorKind::CreateTemp, "naming the temporary file");
    }

    bool IsNamed() const { return !FName.empty(); }

    // Closes the unnamed file: it vanishes.
    void Drop() { FFile.Close(); }

    void Replace(const std::string& target) {
        if (FFile.Close() != 0)
            Fail(WriteErrorKind::Write, "closing");
        if (FCalls.RenameAt(FDir, FName.c_str(), target.c_str()) != 0)
            Fail(WriteErrorKind::Rename, "replacing the old file");
        FName.clear();
    }

private:
    [[noreturn]] void Fail(WriteErrorKind kind, const char* step) {
        const int error = errno;
        Discard();
        throw WriteError(kind, FFailure + step + ": " + Reason(error));
    }

    void Discard() {
        FFile.Close();
        if (!FName.empty())
            ::unlinkat(FDir, FName.c_str(), 0);
        FName.clear();
    }

    int FDir;
    const rFileCalls& FCalls;
    std::string FFailure; // "Cannot write <name>: "
    tFileDescriptor FFile;
    std::string FName; // empty while the file has no name
};

} // namespace

namespace {

thread_local tDeferredFlush* currentFlush = nullptr;

} // namespace

tDeferredFlush::tScope::tScope(tDeferredFlush& flush) : FPrevious(currentFlush) {
    currentFlush = &flush;
}

tDeferredFlush::tScope::~tScope() {
    currentFlush = FPrevious;
}

bool tDeferredFlush::Note(const fs::path& file) {
    tDeferredFlush* const flush = currentFlush;
    if (!flush)
        return false;
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::lock_guard lock(flush->FGuard);
    if (std::find(flush->FFolders.begin(), flush->FFolders.end(), folder) == flush->FFolders.end())
        flush->FFolders.push_back(std::move(folder));
    return true;
}

bool tDeferredFlush::Pending() const {
    const std::lock_guard lock(FGuard);
    return !FFolders.empty();
}

void tDeferredFlush::Flush() {
    std::vector<fs::path> folders;
    {
        const std::lock_guard lock(FGuard);
        folders.swap(FFolders);
    }
    for (const fs::path& folder : folders) {
        const tFileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // syncfs writes every file of the folder's file system and the folder itself in one pass.
        if (!dir.IsOpen() || ::syncfs(dir.Get()) != 0) {
            const int error = errno;
            throw WriteError(WriteErrorKind::SyncFolder, "The files in " + folder.string() +
                                                             " were saved, but they may not be on the disk "
                                                             "yet: " +
                                                             Reason(error));
        }
    }
}

const rFileCalls& SystemFileCalls() {
    static const rFileCalls calls{
        [](int dirFd, const char* name, int flags, mode_t mode) {
            return ::openat(dirFd, name, flags, mode);
        },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fromDirFd, const char* from, int toDirFd, const char* to, int flags) {
            return ::linkat(fromDirFd, from, toDirFd, to, flags);
        },
        [](int dirFd, const char* from, const char* to) { return ::renameat(dirFd, from, dirFd, to); },
        [](int dirFd) { return ::fsync(dirFd); },
    };
    return calls;
}

void WriteFileDurably(const fs::path& path, std::string_view bytes, const rFileCalls& calls) {
    const std::string shown = path.string();
    const std::string failure = "Cannot write " + shown + ": ";
    const fs::path target = FollowLinks(path, failure);
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        throw WriteError(WriteErrorKind::Rename, failure + Reason(EISDIR));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const tFileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) {
        const int error = errno;
        throw WriteError(error == ELOOP ? WriteErrorKind::LinkLoop : WriteErrorKind::CreateTemp,
                         failure + "opening its folder: " + Reason(error));
    }
    RemoveStaleTemporaries(dir.Get());

    tDeferredFlush* const deferred = currentFlush;
    rFileCalls deferredCalls;
    if (deferred) {
        deferredCalls = calls;
        deferredCalls.SyncFile = [](int) {
            return 0;
        };
    }
    tReplacement file(dir.Get(), deferred ? deferredCalls : calls, failure);
    const bool unnamed = file.CreateUnnamed();
    if (!unnamed)
        file.CreateNamed();
    file.TakeAttributesOf(name);
    file.Write(bytes);
    if (unnamed && !file.GiveName()) {
        file.Drop();
        file.CreateNamed();
        file.TakeAttributesOf(name);
        file.Write(bytes);
    }
    file.Replace(name);

    if (deferred) {
        tDeferredFlush::Note(target);
        return;
    }
    // The rename reaches the disk only with its folder. A file system that cannot flush a folder
    // (EINVAL) has nothing more to give.
    if (calls.SyncFolder(dir.Get()) != 0 && errno != EINVAL && errno != EOPNOTSUPP) {
        const int error = errno;
        throw WriteError(WriteErrorKind::SyncFolder, shown +
                                                         " was saved, but it may not be on the disk yet: " +
                                                         "flushing its folder failed: " + Reason(error));
    }
}

} // namespace zova
