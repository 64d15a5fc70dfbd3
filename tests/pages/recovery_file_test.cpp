// The recovery file: its layout, where it lives, which files a crash left, owner-only writing, and
// the writer's thread, whose newest request wins.

#include "pages/recovery_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zova {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Fixture that gives each test its own new folder under the system temp directory and deletes the
// folder and everything in it afterwards, so tests never see each other's files.
class RecoveryFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable buffer
        // ending in exactly those six characters. On success the buffer holds the path of the
        // folder it created.
        std::string pattern = (fs::temp_directory_path() / "zovaps-recovery-XXXXXX").string();
        // A failed assertion inside SetUp ends the test before the body runs, so no test works
        // without its folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        FDir = pattern;
    }
    void TearDown() override { fs::remove_all(FDir); }
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, not
    // an error.
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so a result can be compared directly with 0600 or 0700.
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }
    fs::path FDir;
};

TEST(RecoveryLayout, EncodesAnyNameAndImageAndRefusesWhatIsNotOne) {
    // The length argument keeps the embedded NUL: "\0\x01\xFF\nrest" is 1+1+1+1+4 = 8 bytes, and a
    // plain C string would stop at the first byte. The last case checks that an image shaped like
    // a header is kept as data.
    const rRecovery cases[] = {
        {"", "image"},
        {"/home/u/Proposal 1.ff", std::string("\0\x01\xFF\nrest", 8)},
        {"/tmp/line\nbreak.ff", ""},
        {"/tmp/a.ff", "ZOVAPS recovery 1\n3\nabc"},
    };
    for (const rRecovery& c : cases) {
        SCOPED_TRACE(c.BoundFile);
        auto back = DecodeRecovery(EncodeRecovery(c));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->BoundFile, c.BoundFile);
        EXPECT_EQ(back->Image, c.Image);
    }
    // Going by these cases, a valid file is the header line, a decimal length line, then a name of
    // that many bytes. A missing, empty, non-numeric, negative or too-long length is refused, and
    // so is any other layout number.
    const std::string refused[] = {
        "",
        "a proposal file",
        "ZOVAPS recovery 1\n",          // no length
        "ZOVAPS recovery 1\nx\n",       // not a number
        "ZOVAPS recovery 1\n\nname",    // empty length
        "ZOVAPS recovery 1\n10\nshort", // the name runs past the end
        "ZOVAPS recovery 1\n-1\n",      // negative
        "ZOVAPS recovery 2\n0\nimage",  // another layout
    };
    for (const std::string& bytes : refused) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(DecodeRecovery(bytes).has_value());
    }
}

TEST(RecoveryLayout, TheFolderFollowsTheStateHome) {
    // Each case gives the state-folder argument, the home argument and the expected folder.
    // nullptr stands for an unset value, and an empty folder means no place is known.
    struct Case {
        const char* state;
        const char* home;
        const char* folder;
    } const cases[] = {
        {"/s", "/h", "/s/zovaps"},
        {nullptr, "/h", "/h/.local/state/zovaps"},
        {"", "/h", "/h/.local/state/zovaps"},
        {"relative", "/h", "/h/.local/state/zovaps"}, // only an absolute path counts
        {nullptr, nullptr, ""},
        {"/s", nullptr, "/s/zovaps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(RecoveryFolder(c.state, c.home), fs::path(c.folder));
    }
}

TEST_F(RecoveryFolderTest, OnlyFilesOfEndedProcessesAreLeftOversNewestFirst) {
    const std::set<long> running{100, 200};
    auto isRunning = [&](long pid) {
        return running.contains(pid);
    };
    // Writes one byte, then moves the modification time back by `age` minutes, so the listing
    // order is set by age and not by write order.
    auto put = [&](const fs::path& file, int age) {
        std::ofstream(file) << "x";
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(age));
    };
    put(RecoveryFileOf(FDir, 100), 1); // still running
    put(RecoveryFileOf(FDir, 300), 10);
    put(RecoveryFileOf(FDir, 400), 5);
    put(FDir / "recovery-x.zovaps-recovery", 1);
    put(FDir / "recovery-500.zovaps-recovery.tmp", 1);
    put(FDir / "other.ff", 1);
    // A directory with a valid recovery-file name is not a file and must not be listed.
    fs::create_directory(RecoveryFileOf(FDir, 600));
    // Only pids 300 and 400 have ended. The 400 file is 5 minutes old and the 300 file is 10, so
    // newest first puts 400 ahead. Bad pid names, the .tmp file and other extensions are skipped.
    const std::vector<fs::path> expected{RecoveryFileOf(FDir, 400), RecoveryFileOf(FDir, 300)};
    EXPECT_EQ(LeftRecoveryFiles(FDir, isRunning), expected);
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(LeftRecoveryFiles(FDir / "missing", isRunning).empty());
    EXPECT_TRUE(ProcessRunning(static_cast<long>(::getpid())));
}

// The state/zovaps folders do not exist yet, so the write must create them with mode 0700.
// Rewriting the file must keep it at 0600.
TEST_F(RecoveryFolderTest, TheFileIsOwnerOnlyInAnOwnerOnlyFolder) {
    const fs::path file = FDir / "state" / "zovaps" / "recovery-1.zovaps-recovery";
    WriteRecoveryFile(file, "first");
    EXPECT_EQ(Contents(file), "first");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
    WriteRecoveryFile(file, "second");
    EXPECT_EQ(Contents(file), "second");
    EXPECT_EQ(Mode(file), 0600u);
    std::ofstream(FDir / "foreign") << "not ours";
    // A file without the recovery header and a file that is missing both read back as no recovery.
    EXPECT_FALSE(ReadRecoveryFile(FDir / "foreign").has_value());
    EXPECT_FALSE(ReadRecoveryFile(FDir / "missing").has_value());
    WriteRecoveryFile(file, EncodeRecovery({"/a.ff", "bytes"}));
    auto read = ReadRecoveryFile(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Image, "bytes");
}

TEST_F(RecoveryFolderTest, TheWriterCarriesOutTheNewestRequest) {
    const fs::path file = FDir / "r.zovaps-recovery";
    {
        tRecoveryWriter writer(file);
        writer.Write("one");
        writer.Wait();
        EXPECT_EQ(Contents(file), "one");
        EXPECT_EQ(writer.Outcome().Writes, 1u);
        EXPECT_TRUE(writer.Outcome().Error.empty());

        // Only the final content is checked. Later requests can replace earlier ones before the
        // thread reaches them, so the Writes count is not fixed here.
        for (int i = 0; i < 50; ++i)
            writer.Write("v" + std::to_string(i));
        writer.Wait();
        EXPECT_EQ(Contents(file), "v49");

        // The Remove comes later than the Write, so it wins and the file ends up absent.
        writer.Write("dropped");
        writer.Remove();
        writer.Wait();
        EXPECT_FALSE(fs::exists(file));

        // Removing a file that does not exist must not block the Write that follows.
        writer.Remove();
        writer.Write("after the removal");
        writer.Wait();
        EXPECT_EQ(Contents(file), "after the removal");
        writer.Remove(); // still waiting when the writer goes: carried out first
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RecoveryFolderTest, AFailedWriteIsReportedAndLeavesNothing) {
    // A plain file stands where a parent folder must be created, so the write cannot succeed. The
    // outcome must carry an error and count no write.
    std::ofstream(FDir / "plain") << "a file where the folder should be";
    tRecoveryWriter writer(FDir / "plain" / "zovaps" / "r.zovaps-recovery");
    writer.Write("bytes");
    writer.Wait();
    EXPECT_FALSE(writer.Outcome().Error.empty());
    EXPECT_EQ(writer.Outcome().Writes, 0u);
}

} // namespace
} // namespace zova
