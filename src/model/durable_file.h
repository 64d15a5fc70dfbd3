#pragma once
// Replacing a file so that a crash, a kill or a full disk leaves either the old file or the new one,
// whole, and never a stray temporary file.

#include "model/file_errors.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace zova {

// The system calls of a durable write, each with the signature and the errno convention of the call
// it is named after. Tests pass a copy of SystemFileCalls() with one call replaced to make that
// step fail; everything else uses the default.
struct rFileCalls {
    std::function<int(int dirFd, const char* name, int flags, mode_t mode)> OpenAt;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> Write;
    std::function<int(int fd)> SyncFile;
    std::function<int(int fromDirFd, const char* from, int toDirFd, const char* to, int flags)> LinkAt;
    std::function<int(int dirFd, const char* from, const char* to)> RenameAt;
    std::function<int(int dirFd)> SyncFolder;
};

// The calls of the operating system.
const rFileCalls& SystemFileCalls();

// Replaces the file at `path` with `bytes`, or creates it. The bytes go to a temporary file in the
// target's folder, which is flushed to the disk and renamed over the target; then the folder is
// flushed. A symbolic link stays a link and the file it leads to is written (created when the link
// dangles into an existing folder); a replaced file keeps its permissions and, where allowed, its
// group.
//
// The temporary file has no name while it is written where the file system allows (O_TMPFILE), so
// a crash leaves nothing; elsewhere it is a hidden ".zovaps.<host>.<pid>.<n>.tmp", and the next
// save into that folder removes such files whose process has ended (or, from another machine,
// that have not changed for an hour).
//
// Throws WriteError naming `path` with the system's reason. Every kind but SyncFolder leaves the
// old file as it was and no temporary file behind; SyncFolder means the new file is in place but
// may not be on the disk yet.
void WriteFileDurably(const std::filesystem::path& path, std::string_view bytes,
                      const rFileCalls& calls = SystemFileCalls());

// One flush for a run of files, such as the documents of an export: while a scope of it is alive on
// a thread, WriteFileDurably there still writes each file through a temporary file and a rename, so
// a failure or a kill never leaves a half-written file, but leaves bringing the file and its folder
// to the disk to Flush, which does it once for every folder noted. A flush costs far more than
// writing a document; one per run instead of two per file is most of an export's time. Several
// threads may hold scopes of one flush at once (an export making documents in parallel); Flush is
// called once they are done.
class tDeferredFlush {
public:
    class tScope {
    public:
        explicit tScope(tDeferredFlush& flush);
        ~tScope();
        tScope(const tScope&) = delete;
        tScope& operator=(const tScope&) = delete;

    private:
        tDeferredFlush* FPrevious;
    };

    // Notes the folder of a file written on this thread; false when no deferred flush is active
    // here (the writer flushes itself, or leaves it as it did).
    static bool Note(const std::filesystem::path& file);
    // Brings the file systems of the noted folders to the disk and forgets them. Throws WriteError
    // (SyncFolder) naming the folder whose flush failed.
    void Flush();
    bool Pending() const;

private:
    mutable std::mutex FGuard;
    std::vector<std::filesystem::path> FFolders;
};

} // namespace zova
