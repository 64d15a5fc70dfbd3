// Saving and opening files: the save is atomic, every failure is reported and leaves the old file.

#include "model/file_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zova {
namespace {

namespace fs = std::filesystem;

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the trailing XXXXXX in place, so the pattern needs a writable buffer
        // that ends in exactly those six characters. A null result means no folder was made, and
        // ASSERT_NE then stops the test before dir_ is used.
        std::string pattern = (fs::temp_directory_path() / "zovaps-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Owner rights are added back first. A test that stops after taking write permission from
        // the folder would otherwise leave a folder whose entries remove_all cannot delete.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The file is read whole and in binary. A file that cannot be opened gives an empty
        // string, not an exception.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Everything in the folder but the names given: a temporary file left behind shows here.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // Sorting makes the comparison independent of the directory's iteration order, which the
        // filesystem does not fix.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Only the last extension is replaced. A dot in a folder name ("a.v2") is not an extension, and a
// name without an extension gets one.
TEST(PathForKind, ReplacesTheExtensionByTheKind) {
    EXPECT_EQ(PathForKind("a/x.sf", ProposalStages::FF), fs::path("a/x.ff"));
    EXPECT_EQ(PathForKind("a.v2/x", ProposalStages::PA), fs::path("a.v2/x.pa"));
    EXPECT_EQ(PathForKind("x.y.pp", ProposalStages::CA), fs::path("x.y.ca"));
}

TEST_F(SaveFile, WritesUnderTheKindsExtensionAndReadsBack) {
    tZOVAProject p;
    p.FKind = ProposalStages::FF;
    p.FFFGeneral.FTitle[0] = "Saved";
    // With kind FF, the .sf name is saved as .ff. The returned path is the one actually written,
    // and the load below reads from it.
    const fs::path written = SaveProposalFile(dir_ / "proposal.sf", p, "ZOVA", false);
    EXPECT_EQ(written, dir_ / "proposal.ff");
    // Exactly one entry, so no temporary file from the save is left next to it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"proposal.ff"});
    tZOVAProject back;
    // The key must be the one used for saving; the FileKey test shows that another key makes the
    // load throw.
    LoadProposalFile(written, "ZOVA", back);
    EXPECT_EQ(back.FFFGeneral.FTitle[0], "Saved");
}

TEST_F(SaveFile, ReplacingKeepsTheOldFilesPermissions) {
    const fs::path target = dir_ / "p.sf";
    std::ofstream(target) << "old";
    // The old file gets owner read/write and group read. A newly created file would instead get
    // its mode from the process umask, so equal permissions afterwards show that the old mode was
    // carried over.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    tZOVAProject p;
    SaveProposalFile(target, p, "ZOVA", false);
    // Different contents prove the file was really replaced and not skipped.
    EXPECT_NE(Contents(target), "old");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SaveFile, ALinkKeepsPointingToTheSavedFile) {
    fs::create_directory(dir_ / "real");
    std::ofstream(dir_ / "real" / "p.sf") << "old";
    // link.sf points at real/p.sf, which holds text that is no valid proposal.
    fs::create_symlink(dir_ / "real" / "p.sf", dir_ / "link.sf");
    tZOVAProject p;
    SaveProposalFile(dir_ / "link.sf", p, "ZOVA", false);
    // Replacing link.sf itself would turn it into a regular file. It must stay a link.
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.sf"));
    tZOVAProject back;
    // The target must now hold the saved proposal. Its old text "old" would make this load throw.
    EXPECT_NO_THROW(LoadProposalFile(dir_ / "real" / "p.sf", "ZOVA", back));
}

// The kind of a failed save, or nothing when it succeeded.
std::optional<WriteErrorKind> SaveFails(const fs::path& path, tZOVAProject& p) {
    // Only WriteError is caught here. Any other exception leaves the helper and fails the calling
    // test.
    try {
        SaveProposalFile(path, p, "ZOVA", false);
        return std::nullopt;
    } catch (const WriteError& e) {
        // Every failing save must name the path it was given in its message; this is checked for
        // each case that goes through this helper.
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        return e.kind();
    }
}

TEST_F(SaveFile, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    tZOVAProject p;
    // The target is a folder.
    fs::create_directory(dir_ / "taken.sf");
    // A directory at the target name makes the final replacement fail, so the kind is Rename
    // rather than CreateTemp.
    EXPECT_EQ(SaveFails(dir_ / "taken.sf", p), WriteErrorKind::Rename);
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.sf"));
    // The directory is untouched and the temporary file written before the failed rename has been
    // removed again.
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken.sf"});
    // The folder does not exist.
    EXPECT_EQ(SaveFails(dir_ / "missing" / "p.sf", p), WriteErrorKind::CreateTemp);
    // A text the format cannot hold: refused before the old file is touched.
    const fs::path target = dir_ / "keep.sf";
    std::ofstream(target) << "old contents";
    // One character more than kMaxRecordLength.
    p.FFFGeneral.FSummary[0] = std::string(kMaxRecordLength + 1, 'x');
    EXPECT_EQ(SaveFails(target, p), WriteErrorKind::TooLarge);
    EXPECT_EQ(Contents(target), "old contents");
    // Only the two names made by the test remain: the refused save created nothing.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"keep.sf", "taken.sf"}));
}

TEST_F(SaveFile, ReadOnlyFolderKeepsTheOldFile) {
    // The superuser ignores directory permission bits, so the save would succeed and the test
    // would mean nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path target = dir_ / "p.sf";
    std::ofstream(target) << "old contents";
    // With read and search but no write permission, no new entry can be made in the folder, and
    // the save fails when it creates its temporary file.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    tZOVAProject p;
    EXPECT_EQ(SaveFails(target, p), WriteErrorKind::CreateTemp);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(Contents(target), "old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"p.sf"});
}

TEST_F(SaveFile, UnreadableFilesNameThemselvesAndSayWhy) {
    tZOVAProject p;
    const fs::path missing = dir_ / "none.ff";
    try {
        LoadProposalFile(missing, "ZOVA", p);
        ADD_FAILURE() << "read";
    } catch (const ReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Error reading ZOVA PS File " + missing.string());
        EXPECT_EQ(e.kind(), ReadErrorKind::NotFound);
        // strerror gives the local text for ENOENT. The detail must contain it, and may say more
        // around it.
        EXPECT_NE(e.detail().find(std::strerror(ENOENT)), std::string::npos) << e.detail();
    }
    const fs::path damaged = dir_ / "damaged.sf";
    // The length 11 is given explicitly because the literal holds NUL bytes that would otherwise
    // end the string early.
    std::ofstream(damaged, std::ios::binary)
        << std::string("\x03\x00\x00\x00\x68\x7F\x60\xFF\xFF\xFF\x7F", 11);
    try {
        LoadProposalFile(damaged, "ZOVA", p);
        ADD_FAILURE() << "read";
    } catch (const ReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Error reading ZOVA PS File " + damaged.string());
        EXPECT_EQ(e.kind(), ReadErrorKind::RecordTooLong);
        // The error reports the byte offset at which reading stopped.
        EXPECT_EQ(e.offset(), 7u);
    }
}

TEST_F(SaveFile, OnlyRegularFilesOfSaneSizeAreRead) {
    // A FIFO without a writer would block, /dev/zero would never end, a huge file would exhaust
    // memory: each is refused at once.
    const fs::path fifo = dir_ / "pipe.ff";
    // No process opens the FIFO for writing, so an ordinary blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir_ / "huge.ff";
    std::ofstream(huge).close();
    // The file is one byte over kMaxFileSize, so it is refused by its size alone.
    fs::resize_file(huge, kMaxFileSize + 1); // sparse: costs no disk
    const struct {
        fs::path path;
        ReadErrorKind kind;
    } cases[] = {
        {fifo, ReadErrorKind::NotRegularFile},
        {"/dev/zero", ReadErrorKind::NotRegularFile},
        {dir_, ReadErrorKind::NotRegularFile},
        {huge, ReadErrorKind::FileTooLarge},
    };
    for (const auto& c : cases) {
        // Each failure is reported with the path of the case that caused it.
        SCOPED_TRACE(c.path.string());
        tZOVAProject p;
        try {
            LoadProposalFile(c.path, "ZOVA", p);
            ADD_FAILURE() << "read";
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()), "Error reading ZOVA PS File " + c.path.string());
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_FALSE(e.detail().empty());
        }
    }
}

TEST(FileKey, ComesFromTheEnvironmentWhenSet) {
    ::unsetenv("ZOVAPS_FILE_KEY");
    // With the variable unset, the default key is used.
    EXPECT_EQ(FileKeyFromEnvironment(), "ZOVA");
    ::setenv("ZOVAPS_FILE_KEY", "Qwer", 1);
    EXPECT_EQ(FileKeyFromEnvironment(), "Qwer");
    ::unsetenv("ZOVAPS_FILE_KEY");
    // A file is read only with the key it was written with.
    tZOVAProject p;
    p.FOrganizations[0].FFullName[0] = "Keyed";
    const std::string bytes = SaveProposalToBytes(p, "Qwer", false);
    tZOVAProject other;
    // Bytes saved with one key are refused when loaded with another.
    EXPECT_THROW(LoadProposalFromBytes(bytes, "ZOVA", other), ReadError);
}

} // namespace
} // namespace zova
