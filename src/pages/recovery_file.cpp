/*
 * Keeps an unsaved proposal in a per-process file and reads such files back. The encoding puts a
 * magic line and the bound file's length before the name and image. tRecoveryWriter passes
 * requests to its own thread through one pending slot under FMutex: Write and Remove fill the
 * slot, Run empties it and does the disk work unlocked, and Wait blocks until the slot is empty
 * and idle.
 */
#include "pages/recovery_file.h"

#include "model/durable_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sys/stat.h>

namespace zova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "ZOVAPS recovery 1\n";
constexpr std::string_view kPrefix = "recovery-";
constexpr std::string_view kSuffix = ".zovaps-recovery";
// A proposal is a few megabytes; a recovery file far beyond the largest proposal is not ours.
constexpr std::uintmax_t kMaxRecoverySize = std::uintmax_t{1} << 31;

// "recovery-1234.zovaps-recovery" gives 1234; other names, an empty or non-numeric middle such as
// "12a", and IDs of zero or below give nothing.
std::optional<long> PidOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size() - kSuffix.size();
    long pid = 0;
    auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc() || end != last || first == last || pid <= 0)
        return std::nullopt;
    return pid;
}

} // namespace

std::string EncodeRecovery(const rRecovery& recovery) {
    std::string bytes;
    bytes.reserve(kMagic.size() + 24 + recovery.BoundFile.size() + recovery.Image.size());
    bytes += kMagic;
    // A file name may hold any byte but NUL and "/": its length comes first.
    bytes += std::to_string(recovery.BoundFile.size());
    bytes += '\n';
    bytes += recovery.BoundFile;
    // The image follows the name directly: the length alone marks the boundary, so "a.zps" with
    // image "X" becomes "5\na.zpsX" after the magic line.
    bytes += recovery.Image;
    return bytes;
}

// The length line must be nonempty and all digits, and no longer than what follows, so a truncated
// file is refused; the image may be empty.
std::optional<rRecovery> DecodeRecovery(std::string_view bytes) {
    if (!bytes.starts_with(kMagic))
        return std::nullopt;
    bytes.remove_prefix(kMagic.size());
    const std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos)
        return std::nullopt;
    std::size_t length = 0;
    auto [end, error] = std::from_chars(bytes.data(), bytes.data() + newline, length);
    if (error != std::errc() || end != bytes.data() + newline || newline == 0 ||
        length > bytes.size() - newline - 1)
        return std::nullopt;
    bytes.remove_prefix(newline + 1);
    rRecovery recovery{std::string(bytes.substr(0, length)), std::string(bytes.substr(length))};
    return recovery;
}

fs::path RecoveryFolder(const char* xdgStateHome, const char* home) {
    // An empty or relative XDG_STATE_HOME falls through to HOME: HOME=/home/u gives
    // /home/u/.local/state/zovaps.
    if (xdgStateHome && *xdgStateHome && fs::path(xdgStateHome).is_absolute())
        return fs::path(xdgStateHome) / "zovaps";
    if (home && *home)
        return fs::path(home) / ".local" / "state" / "zovaps";
    return {};
}

fs::path RecoveryFolder() {
    return RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

fs::path RecoveryFileOf(const fs::path& folder, long pid) {
    return folder / (std::string(kPrefix) + std::to_string(pid) + std::string(kSuffix));
}

// Signal 0 only probes: success, or EPERM for another user's process, means the process exists.
bool ProcessRunning(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::vector<fs::path> LeftRecoveryFiles(const fs::path& folder, const tProcessRunning& running) {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code error;
    // An unreadable or missing folder ends the loop at once with an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::optional<long> pid = PidOf(it->path());
        std::error_code statError;
        // Files of running processes, this one's included, are skipped; a type that cannot be read
        // counts as not regular.
        if (!pid || !it->is_regular_file(statError) || running(*pid))
            continue;
        found.emplace_back(it->last_write_time(statError), it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (auto& [time, path] : found)
        files.push_back(std::move(path));
    return files;
}

void WriteRecoveryFile(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    // The proposal is the user's own business: nobody else may list or read it.
    ::chmod(folder.c_str(), S_IRWXU);
    // Built once on first use: the system calls with OpenAt replaced, so each created file gets
    // mode 0600 whatever mode the durable save passes.
    static const rFileCalls ownerOnly = [] {
        rFileCalls calls = SystemFileCalls();
        calls.OpenAt = [](int dirFd, const char* name, int flags, mode_t) {
            return ::openat(dirFd, name, flags, S_IRUSR | S_IWUSR);
        };
        return calls;
    }();
    WriteFileDurably(file, bytes, ownerOnly);
}

// The size is checked before reading, so no file over 2147483648 bytes is loaded; bad() catches a
// read failure part way.
std::optional<rRecovery> ReadRecoveryFile(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kMaxRecoverySize)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return DecodeRecovery(bytes);
}

tRecoveryWriter::tRecoveryWriter(fs::path file) : FFile(std::move(file)), FThread([this] { Run(); }) {}

// Run still carries out a pending action after FStop is set, so the destructor may block until
// that write or removal ends.
tRecoveryWriter::~tRecoveryWriter() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

// Replaces a pending write or removal; a write already running finishes first and this one
// follows.
void tRecoveryWriter::Write(std::string bytes) {
    {
        std::lock_guard lock(FMutex);
        FAction = eAction::Write;
        FBytes = std::move(bytes);
    }
    FWake.notify_one();
}

void tRecoveryWriter::Remove() {
    {
        std::lock_guard lock(FMutex);
        FAction = eAction::Remove;
        FBytes.clear();
    }
    FWake.notify_one();
}

void tRecoveryWriter::Wait() {
    std::unique_lock lock(FMutex);
    // Run clears FAction before writing, so FBusy is needed to wait out the write itself.
    FIdle.wait(lock, [this] { return FAction == eAction::None && !FBusy; });
}

tRecoveryWriter::rOutcome tRecoveryWriter::Outcome() const {
    std::lock_guard lock(FMutex);
    return FOutcome;
}

void tRecoveryWriter::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || FAction != eAction::None; });
        if (FAction == eAction::None)
            return; // stopping, nothing left
        const eAction action = std::exchange(FAction, eAction::None);
        // The moved-from string is cleared so FBytes is empty while nothing waits.
        std::string bytes = std::move(FBytes);
        FBytes.clear();
        FBusy = true;
        // Unlocked during disk work, so Write, Remove and Outcome never wait for the disk.
        lock.unlock();

        std::string failure;
        const auto start = std::chrono::steady_clock::now();
        if (action == eAction::Write) {
            // Caught here, since an exception leaving the thread would end the program.
            try {
                WriteRecoveryFile(FFile, bytes);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        } else {
            std::error_code error;
            fs::remove(FFile, error);
        }
        const auto duration = std::chrono::steady_clock::now() - start;

        lock.lock();
        if (action == eAction::Write) {
            FOutcome.Duration = std::chrono::duration_cast<std::chrono::nanoseconds>(duration);
            FOutcome.Error = std::move(failure);
            // Only a successful write is counted; a removal leaves FOutcome as it was.
            if (FOutcome.Error.empty())
                ++FOutcome.Writes;
        }
        FBusy = false;
        FIdle.notify_all();
    }
}

} // namespace zova
