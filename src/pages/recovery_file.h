#pragma once
// The recovery file: while a proposal is changed and not saved, the window keeps a copy of it in the
// user's state folder, so that a crash loses at most the last half minute. Each running program has
// its own file, named after its process; one whose process has ended was left by a crash.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zova {

// What a recovery file holds: the file the proposal was bound to (empty for a new one) and the
// proposal as the writer makes it.
struct rRecovery {
    std::string BoundFile;
    std::string Image;
};

std::string EncodeRecovery(const rRecovery& recovery);
// Nothing when the bytes are not a recovery file.
std::optional<rRecovery> DecodeRecovery(std::string_view bytes);

// $XDG_STATE_HOME/zovaps, else $HOME/.local/state/zovaps (a relative XDG_STATE_HOME is ignored, as
// the base-directory rules say); empty when neither is known. Arguments may be null.
std::filesystem::path RecoveryFolder(const char* xdgStateHome, const char* home);
// From the environment.
std::filesystem::path RecoveryFolder();

// The recovery file of the process `pid` in `folder`.
std::filesystem::path RecoveryFileOf(const std::filesystem::path& folder, long pid);

// Whether a process runs; the default asks the system.
using tProcessRunning = std::function<bool(long pid)>;
bool ProcessRunning(long pid);

// The recovery files in folder whose process has ended, newest first.
std::vector<std::filesystem::path> LeftRecoveryFiles(const std::filesystem::path& folder,
                                                     const tProcessRunning& running = ProcessRunning);

// Writes the file through the durable save, readable and writable by its owner only, in a folder
// only its owner may enter (created when missing). Throws WriteError.
void WriteRecoveryFile(const std::filesystem::path& file, std::string_view bytes);

// Reads a recovery file; nothing when it cannot be read or is not one.
std::optional<rRecovery> ReadRecoveryFile(const std::filesystem::path& file);

// Writes and removes one recovery file on a thread of its own, so that the window never waits for
// the disk. Only the newest request matters: a write waiting to start is replaced by a newer write
// or dropped by a removal.
class tRecoveryWriter {
public:
    struct rOutcome {
        std::size_t Writes = 0;              // files written so far
        std::chrono::nanoseconds Duration{}; // of the last write
        std::string Error;                   // of the last write, empty when it succeeded
    };

    explicit tRecoveryWriter(std::filesystem::path file);
    // Carries out what is still waiting, then ends the thread.
    ~tRecoveryWriter();
    tRecoveryWriter(const tRecoveryWriter&) = delete;
    tRecoveryWriter& operator=(const tRecoveryWriter&) = delete;

    const std::filesystem::path& File() const { return FFile; }
    void Write(std::string bytes);
    void Remove();
    // Until nothing waits or runs.
    void Wait();
    rOutcome Outcome() const;

private:
    enum class eAction { None, Write, Remove };
    void Run();

    const std::filesystem::path FFile;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FIdle;
    eAction FAction = eAction::None;
    std::string FBytes;
    bool FBusy = false;
    bool FStop = false;
    rOutcome FOutcome;
    std::thread FThread; // last: starts once everything above is built
};

} // namespace zova
