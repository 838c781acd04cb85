/*
 * Tests a writer that collects bytes for a target path and makes them appear there only when
 * Commit succeeds, and ReplaceFileBytes, which does the same in one call. Each test works in its
 * own TempFolder and uses FolderEntries to check that success, failure or abandonment leaves no
 * extra entry. Failures come back as errno values, through Error() or an out parameter, and
 * ErrorText prints them. A full disk is imitated by lowering the process's file-size limit around
 * the write.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ReplacingFile.hpp"
#include "platform/TempFolder.hpp"
#include "support/FileContents.hpp"

namespace vortema::platform {
namespace {

namespace fs = std::filesystem;

using testing::FolderEntries;
using testing::ReadAll;

// Writes through the file-size limit, which makes write() fail part way as a full disk does.
template <class Write>
void WithFileSizeLimit(rlim_t bytes, Write&& write) {
  // The current limit is saved first so that the limit and the signal handler can both be restored
  // after the write, leaving later tests unaffected.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with the signal
  // ignored, the write fails with EFBIG instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit is lowered, so the saved value can be restored without privilege.
  tight.rlim_cur = bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  write();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
}

class ReplacingFileTest : public ::testing::Test {
 protected:
  TempFolder folder_{"vortema-replacing"};
  fs::path File() const { return folder_.Path() / "picture.svg"; }
};

TEST_F(ReplacingFileTest, WritesInPiecesAndAppearsOnlyAtCommit) {
  // More than the buffer holds, in pieces of every size, so that flushing part way shows.
  std::string expected;
  ReplacingFile file(File().string());
  // Piece lengths cycle through 0 to 96, empty writes included: 30 full cycles of 4,656 bytes plus
  // 0 to 89 give 143,685 bytes.
  for (int i = 0; i < 3000; ++i) {
    const std::string piece(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
    ASSERT_TRUE(file.Write(piece));
    expected += piece;
  }
  ASSERT_TRUE(file.Write(std::string(200'000, 'z')));
  expected += std::string(200'000, 'z');
  EXPECT_FALSE(fs::exists(File()));  // nobody sees it half written
  ASSERT_TRUE(file.Commit()) << file.ErrorText();
  EXPECT_EQ(ReadAll(File()), expected);
  // Only the target is in the folder, so whatever held the bytes before Commit is gone.
  EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"picture.svg"});
}

TEST_F(ReplacingFileTest, ReplacesAnOldFileKeepingItsPermissions) {
  std::ofstream(File()) << "old";
  // Mode 0640 is not what a freshly created file usually gets, so a replacement made with new
  // permissions would fail the check below.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  int error = -1;
  ASSERT_TRUE(ReplaceFileBytes(File().string(), "new", ReplacingFile::Folder::MustExist, &error));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ReadAll(File()), "new");
  EXPECT_EQ(fs::status(File()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ReplacingFileTest, FailuresSayWhyAndLeaveNothingBehind) {
  fs::create_directory(folder_.Path() / "folder.png");
  struct Case {
    fs::path path;
    ReplacingFile::Folder folder;
    int error;
  };
  // Each case names the errno it expects, or 0 where any nonzero error passes.
  const Case cases[] = {
      {folder_.Path() / "missing" / "x.png", ReplacingFile::Folder::MustExist, ENOENT},
      {folder_.Path() / "folder.png", ReplacingFile::Folder::MustExist, EISDIR},
      {"/proc/version", ReplacingFile::Folder::MustExist, 0},  // any reason, but a failure
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_FALSE(ReplaceFileBytes(c.path.string(), "bytes", c.folder, &error)) << c.path;
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << c.path << ": " << ErrorText(error);
    } else {
      EXPECT_NE(error, 0) << c.path;
    }
  }
  // After the three failures only the directory made above remains, still a directory.
  EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"folder.png"});
  EXPECT_TRUE(fs::is_directory(folder_.Path() / "folder.png"));
  // The settings file's folder is made when it is missing.
  EXPECT_TRUE(ReplaceFileBytes((folder_.Path() / "made" / "Vatrone.INI").string(), "[S]\n",
                               ReplacingFile::Folder::Create));
  EXPECT_EQ(ReadAll(folder_.Path() / "made" / "Vatrone.INI"), "[S]\n");
}

TEST_F(ReplacingFileTest, AFullDiskKeepsTheOldFileAndReportsIt) {
  std::ofstream(File()) << "the old picture";
  bool written = true;
  int error = 0;
  // The write is 300,000 bytes against a 1000-byte limit, so it fails in Write or in Commit; &&
  // skips Commit when Write has already failed.
  WithFileSizeLimit(1000, [&] {
    ReplacingFile file(File().string());
    written = file.Write(std::string(300'000, 'x')) && file.Commit();
    error = file.Error();
    // Once failed, it stays failed.
    EXPECT_FALSE(file.Write("more"));
    EXPECT_FALSE(file.Commit());
  });
  EXPECT_FALSE(written);
  EXPECT_EQ(error, EFBIG) << ErrorText(error);
  EXPECT_EQ(ReadAll(File()), "the old picture");
  EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"picture.svg"});
}

// A rename needs only the folder's permission; the file's own read-only mark must still hold,
// for the administrator too (the tests may run as root, whom the system lets write anything).
TEST_F(ReplacingFileTest, AFileMarkedReadOnlyIsNeverReplaced) {
  using fs::perms;
  const fs::path link = folder_.Path() / "link.svg";
  fs::create_symlink(File(), link);
  // 0400, then 0477: the second lets group and others do anything but still denies the owner
  // writing.
  for (const perms mark :
       {perms::owner_read, perms::owner_read | perms::group_all | perms::others_all}) {
    // Each mark is tried on the file directly and through the symlink, whose target's mark must
    // count.
    for (const fs::path& path : {File(), link}) {
      std::ofstream(File()) << "the old picture";
      fs::permissions(File(), mark);
      int error = 0;
      EXPECT_FALSE(ReplaceFileBytes(path.string(), "new", ReplacingFile::Folder::MustExist, &error))
          << path;
      EXPECT_EQ(error, EACCES) << ErrorText(error);
      EXPECT_EQ(ReadAll(File()), "the old picture");
      EXPECT_EQ(fs::status(File()).permissions(), mark);
      EXPECT_EQ(FolderEntries(folder_.Path()),
                (std::vector<std::string>{"link.svg", "picture.svg"}));
      // Owner write is restored so that the next iteration's ofstream can rewrite the file without
      // privilege.
      fs::permissions(File(), perms::owner_read | perms::owner_write);
    }
  }
  // With writing allowed and the default folder mode and error, a replacement through the link
  // changes the file it points to.
  EXPECT_TRUE(ReplaceFileBytes(link.string(), "new"));
  EXPECT_EQ(ReadAll(File()), "new");
}

// Destroying the writer without Commit removes everything it made, leaving the folder empty.
TEST_F(ReplacingFileTest, AFileNeverCommittedLeavesNoTrace) {
  {
    ReplacingFile file(File().string());
    ASSERT_TRUE(file.Write("half a picture"));
  }
  EXPECT_TRUE(FolderEntries(folder_.Path()).empty());
}

}  // namespace
}  // namespace vortema::platform
