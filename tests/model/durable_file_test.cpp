// The durable write: whatever fails, or whenever the process dies, the folder holds the old file or
// the new one, whole, and no temporary file; links are followed, loops refused, permissions kept.

#include "model/durable_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zova {
namespace {

namespace fs = std::filesystem;

class DurableFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zovaps-durable-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        FDir = pattern;
        FTarget = FDir / "target.docx";
    }
    void TearDown() override { fs::remove_all(FDir); }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Every name in a folder, hidden ones included: a temporary file left behind shows here.
    static std::vector<std::string> Entries(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The kind of a failed write, or nothing when it succeeded; the message names the file and
    // carries the system's reason when there is one.
    static std::optional<WriteErrorKind> Fails(const fs::path& path, const std::string& bytes,
                                               const rFileCalls& calls = SystemFileCalls(),
                                               const char* reason = nullptr) {
        try {
            WriteFileDurably(path, bytes, calls);
            return std::nullopt;
        } catch (const WriteError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            if (reason != nullptr) {
                EXPECT_NE(message.find(reason), std::string::npos) << message;
            }
            return e.kind();
        }
    }
    // Whether this file system makes files without a name.
    bool HasUnnamedFiles() const {
        const int fd = ::open(FDir.c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }

    fs::path FDir;
    fs::path FTarget;
};

// Calls whose open of an unnamed file reports that the file system has none.
rFileCalls WithoutUnnamedFiles() {
    rFileCalls calls = SystemFileCalls();
    calls.OpenAt = [](int dirFd, const char* name, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return ::openat(dirFd, name, flags, mode);
    };
    return calls;
}

TEST_F(DurableFile, CreatesAndReplacesKeepingThePermissions) {
    const mode_t mask = ::umask(022);
    EXPECT_EQ(Fails(FTarget, "first"), std::nullopt);
    EXPECT_EQ(Contents(FTarget), "first");
    EXPECT_EQ(fs::status(FTarget).permissions(), fs::perms(0644)); // as any new file
    ::umask(mask);

    fs::permissions(FTarget, fs::perms(0640));
    EXPECT_EQ(Fails(FTarget, "second"), std::nullopt);
    EXPECT_EQ(Contents(FTarget), "second");
    EXPECT_EQ(fs::status(FTarget).permissions(), fs::perms(0640));

    // A read-only file is replaced (its folder allows it) and stays read-only.
    fs::permissions(FTarget, fs::perms(0444));
    EXPECT_EQ(Fails(FTarget, ""), std::nullopt);
    EXPECT_EQ(Contents(FTarget), "");
    EXPECT_EQ(fs::status(FTarget).permissions(), fs::perms(0444));
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"target.docx"});
}

TEST_F(DurableFile, TheTemporaryFileHasNoNameWhileItIsWritten) {
    if (!HasUnnamedFiles())
        GTEST_SKIP() << "this file system has no unnamed files";
    Put(FTarget, "old");
    std::vector<std::string> seen;
    rFileCalls calls = SystemFileCalls();
    calls.Write = [&](int fd, const void* data, std::size_t size) {
        seen = Entries(FDir);
        return ::write(fd, data, size);
    };
    EXPECT_EQ(Fails(FTarget, "new", calls), std::nullopt);
    EXPECT_EQ(seen, std::vector<std::string>{"target.docx"});
    EXPECT_EQ(Contents(FTarget), "new");
}

// Each step of the write fails in turn, with and without unnamed files: the old file stays whole
// and nothing else is left in the folder.
TEST_F(DurableFile, AFailedStepKeepsTheOldFileAndLeavesNothing) {
    struct Case {
        const char* step;
        int error;
        WriteErrorKind kind;
        void (*fail)(rFileCalls&, int);
    };
    const Case cases[] = {
        {"creating", EACCES, WriteErrorKind::CreateTemp,
         [](rFileCalls& c, int e) {
             // An unnamed file is made and dropped, so that the named one is tried where there is none.
             c.OpenAt = [e, base = c.OpenAt](int dirFd, const char* name, int flags, mode_t mode) {
                 if ((flags & O_TMPFILE) == O_TMPFILE) {
                     const int fd = base(dirFd, name, flags, mode);
                     if (fd < 0)
                         return fd;
                     ::close(fd);
                 }
                 errno = e;
                 return -1;
             };
         }},
        {"writing (full disk)", ENOSPC, WriteErrorKind::Write,
         [](rFileCalls& c, int e) {
             c.Write = [e](auto&&...) -> ssize_t {
                 errno = e;
                 return -1;
             };
         }},
        {"flushing", EIO, WriteErrorKind::Sync,
         [](rFileCalls& c, int e) {
             c.SyncFile = [e](auto&&...) {
                 errno = e;
                 return -1;
             };
         }},
        {"renaming", EXDEV, WriteErrorKind::Rename,
         [](rFileCalls& c, int e) {
             c.RenameAt = [e](auto&&...) {
                 errno = e;
                 return -1;
             };
         }},
    };
    for (const bool unnamed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.step) + (unnamed ? ", unnamed" : ", named"));
            Put(FTarget, "old contents");
            rFileCalls calls = unnamed ? SystemFileCalls() : WithoutUnnamedFiles();
            c.fail(calls, c.error);
            EXPECT_EQ(Fails(FTarget, std::string(100000, 'n'), calls, std::strerror(c.error)), c.kind);
            EXPECT_EQ(Contents(FTarget), "old contents");
            EXPECT_EQ(Entries(FDir), std::vector<std::string>{"target.docx"});
        }
    }
    // A write cut short is carried on, not taken for the whole.
    rFileCalls calls = SystemFileCalls();
    calls.Write = [](int fd, const void* data, std::size_t size) {
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    };
    EXPECT_EQ(Fails(FTarget, "a longer text than seven bytes", calls), std::nullopt);
    EXPECT_EQ(Contents(FTarget), "a longer text than seven bytes");
}

TEST_F(DurableFile, AFailedFolderFlushSaysTheNewFileIsInPlace) {
    Put(FTarget, "old");
    rFileCalls calls = SystemFileCalls();
    calls.SyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    try {
        WriteFileDurably(FTarget, "new", calls);
        ADD_FAILURE() << "no failure reported";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.kind(), WriteErrorKind::SyncFolder);
        const std::string message = e.what();
        EXPECT_NE(message.find(FTarget.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
        EXPECT_EQ(message.find("Cannot write"), std::string::npos) << message;
    }
    EXPECT_EQ(Contents(FTarget), "new");
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"target.docx"});
}

TEST_F(DurableFile, WithoutAWayToNameAnUnnamedFileANamedOneIsWritten) {
    Put(FTarget, "old");
    rFileCalls calls = SystemFileCalls();
    int links = 0;
    calls.LinkAt = [&](auto&&...) {
        ++links; // no /proc, no privilege for AT_EMPTY_PATH
        errno = ENOENT;
        return -1;
    };
    EXPECT_EQ(Fails(FTarget, "new", calls), std::nullopt);
    EXPECT_EQ(Contents(FTarget), "new");
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"target.docx"});
    EXPECT_EQ(links, HasUnnamedFiles() ? 2 : 0);
}

TEST_F(DurableFile, LinksAreFollowedAndLoopsRefused) {
    fs::create_directory(FDir / "real");
    const fs::path file = FDir / "real" / "file.docx";
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, fs::path>> links; // name in FDir -> target
        std::optional<WriteErrorKind> kind;
        fs::path written; // the file that holds the new bytes
    };
    const Case cases[] = {
        {"a link to a file", {{"link.docx", file}}, std::nullopt, file},
        {"a relative link to a link",
         {{"link.docx", "hop.docx"}, {"hop.docx", "real/file.docx"}},
         std::nullopt,
         file},
        {"a dangling link into a folder",
         {{"link.docx", FDir / "real" / "new.docx"}},
         std::nullopt,
         FDir / "real" / "new.docx"},
        {"a dangling link into no folder",
         {{"link.docx", FDir / "gone" / "new.docx"}},
         WriteErrorKind::BrokenLink,
         {}},
        {"a link to itself", {{"link.docx", "link.docx"}}, WriteErrorKind::LinkLoop, {}},
        {"a loop of two",
         {{"link.docx", "hop.docx"}, {"hop.docx", FDir / "link.docx"}},
         WriteErrorKind::LinkLoop,
         {}},
        {"a link through a looping folder",
         {{"link.docx", "loop/x.docx"}, {"loop", "loop"}},
         WriteErrorKind::LinkLoop,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(file, "old");
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, FDir / name);
        const auto before = Entries(FDir);
        EXPECT_EQ(Fails(FDir / "link.docx", "new"), c.kind);
        EXPECT_TRUE(fs::is_symlink(FDir / "link.docx"));
        EXPECT_EQ(Entries(FDir), before);
        EXPECT_EQ(Contents(c.kind ? file : c.written), c.kind ? "old" : "new");
        EXPECT_EQ(Entries(FDir / "real"), c.written == FDir / "real" / "new.docx"
                                              ? (std::vector<std::string>{"file.docx", "new.docx"})
                                              : std::vector<std::string>{"file.docx"});
        for (const auto& [name, target] : c.links)
            fs::remove(FDir / name);
        fs::remove(FDir / "real" / "new.docx");
    }
}

TEST_F(DurableFile, FolderFaultsAreReportedWithTheSystemsReason) {
    EXPECT_EQ(Fails(FDir / "missing" / "x.docx", "x", SystemFileCalls(), std::strerror(ENOENT)),
              WriteErrorKind::CreateTemp);
    fs::create_directory(FTarget);
    Put(FTarget / "inside", "kept");
    EXPECT_EQ(Fails(FTarget, "x"), WriteErrorKind::Rename);
    EXPECT_EQ(Contents(FTarget / "inside"), "kept");
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"target.docx"});
}

// A process killed in the middle of a save (here: it ends itself at that step).
void SaveAndDie(const fs::path& target, rFileCalls calls) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            WriteFileDurably(target, std::string(1 << 20, 'k'), calls);
        } catch (...) {
        }
        ::_exit(3); // the step did not run
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DurableFile, AKilledSaveLeavesNothingOrWhatTheNextSaveRemoves) {
    const auto dieWhileWriting = [](rFileCalls calls) {
        calls.Write = [](auto&&...) -> ssize_t {
            ::_exit(0);
        };
        return calls;
    };
    const auto dieBeforeRenaming = [](rFileCalls calls) {
        calls.RenameAt = [](auto&&...) -> int {
            ::_exit(0);
        };
        return calls;
    };
    Put(FTarget, "old");
    if (HasUnnamedFiles()) {
        SaveAndDie(FTarget, dieWhileWriting(SystemFileCalls()));
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"target.docx"}); // the file had no name
    }
    // Killed between naming its temporary file and renaming it: that file stays behind until the
    // next save into the folder, of any file, removes it.
    SaveAndDie(FTarget, dieBeforeRenaming(SystemFileCalls()));
    const std::vector<std::string> first = Entries(FDir);
    ASSERT_EQ(first.size(), 2u);
    SaveAndDie(FDir / "other.docx", dieWhileWriting(WithoutUnnamedFiles()));
    const std::vector<std::string> second = Entries(FDir);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(Contents(FTarget), "old");
    const std::string leftover = second[0]; // a dead process's temporary file, named for this host

    // Files of a live process are kept, as are another machine's while they may still be written;
    // names that only look like ours are not touched.
    const std::string host = leftover.substr(8, leftover.find('.', 8) - 8);
    const std::string live = ".zovaps." + host + "." + std::to_string(::getpid()) + ".1-1.tmp";
    const std::string foreignFresh = ".zovaps.elsewhere.1.1-1.tmp";
    const std::string foreignOld = ".zovaps.elsewhere.2.1-1.tmp";
    const std::string lookalikes[] = {".zovaps.notes.tmp", ".zovaps." + host + ".x.1-1.tmp",
                                      ".zovaps.a.b.c.d.tmp"};
    for (const std::string& name : {live, foreignFresh, foreignOld})
        Put(FDir / name, "t");
    for (const std::string& name : lookalikes)
        Put(FDir / name, "mine");
    fs::last_write_time(FDir / foreignOld, fs::file_time_type::clock::now() - std::chrono::hours(2));

    EXPECT_EQ(Fails(FTarget, "new"), std::nullopt);
    std::vector<std::string> expected = {"target.docx", live, foreignFresh};
    expected.insert(expected.end(), std::begin(lookalikes), std::end(lookalikes));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(FDir), expected);
    EXPECT_EQ(Contents(FTarget), "new");
}

TEST_F(DurableFile, ADeferredFlushLeavesTheFlushesToItsOwnOneAtTheEnd) {
    int fileFlushes = 0, folderFlushes = 0;
    rFileCalls counted = SystemFileCalls();
    counted.SyncFile = [&](int fd) {
        return ++fileFlushes, ::fsync(fd);
    };
    counted.SyncFolder = [&](int fd) {
        return ++folderFlushes, ::fsync(fd);
    };
    tDeferredFlush flush;
    {
        const tDeferredFlush::tScope scope(flush);
        WriteFileDurably(FTarget, "one", counted);
        WriteFileDurably(FDir / "second.docx", "two", counted);
        EXPECT_TRUE(tDeferredFlush::Note(FDir / "book.xlsx")); // a writer of its own
    }
    EXPECT_EQ(fileFlushes, 0);
    EXPECT_EQ(folderFlushes, 0);
    EXPECT_TRUE(flush.Pending()); // one folder, noted once
    EXPECT_EQ(Contents(FTarget), "one");
    EXPECT_EQ(Entries(FDir), (std::vector<std::string>{"second.docx", "target.docx"}));
    flush.Flush();
    EXPECT_FALSE(flush.Pending());

    // Without a scope every write flushes itself again.
    EXPECT_FALSE(tDeferredFlush::Note(FTarget));
    WriteFileDurably(FTarget, "three", counted);
    EXPECT_EQ(fileFlushes, 1);
    EXPECT_EQ(folderFlushes, 1);

    // A folder gone before the flush is named in the failure.
    {
        const tDeferredFlush::tScope scope(flush);
        tDeferredFlush::Note(FDir / "gone" / "file.docx");
    }
    try {
        flush.Flush();
        ADD_FAILURE() << "the flush of a missing folder succeeded";
    } catch (const WriteError& e) {
        EXPECT_EQ(e.kind(), WriteErrorKind::SyncFolder);
        EXPECT_NE(std::string(e.what()).find("gone"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace zova
