/*
 * Tests the settings-file calls against real files in a fresh temporary folder per test: reading
 * values by section and key, parsing integers, rewriting a file with the fewest changes, failing
 * without harm, and resolving bare names to the settings folder. The fixture points
 * XDG_CONFIG_HOME inside that folder and restores it afterwards, and its destructor removes the
 * folder. Reads go through the file path each time. Each write test compares the file's exact
 * bytes afterwards and checks that the folder holds nothing but the settings file, so any leftover
 * temporary file would show.
 */
#include "platform/Profile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/FileContents.hpp"

namespace vortema::platform {
namespace {

namespace fs = std::filesystem;

using testing::FolderEntries;
using testing::ReadAll;
using testing::WriteAll;

// Saves an environment variable's value when built and puts it back, or unsets it if it had none,
// when destroyed, so changes made through Set and Unset do not outlast the object. Copying is
// deleted so the restore runs once.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const char* name) : name_(name) {
    // A null from getenv means the variable was unset, so saved_ stays empty and the destructor
    // unsets it again.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  void Set(const std::string& value) const { ::setenv(name_, value.c_str(), 1); }
  void Unset() const { ::unsetenv(name_); }

 private:
  // Not owned: the string it points to must outlive this object, as the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> saved_;
};

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() {
    std::random_device random;
    // Two random numbers in the name make a clash with another run's folder unlikely, and
    // create_directories reports no error if the folder is already there.
    folder_ = fs::temp_directory_path() /
              ("vortema-profile-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(folder_);
    // A bare file name must never reach the real settings of whoever runs the tests.
    configHome_.Set((folder_ / "config").string());
  }
  ~ProfileTest() override {
    std::error_code error;
    // The read-only folder test takes away write permission, and remove_all could not delete
    // entries without it. The error_code overloads keep the destructor from throwing.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
  }
  fs::path Ini() const { return folder_ / "Vatrone.INI"; }
  std::string IniPath() const { return Ini().string(); }

  // Declared before folder_, so it is destroyed after it and restores the variable last.
  ScopedEnvironment configHome_{"XDG_CONFIG_HOME"};
  fs::path folder_;
};

// ---------------------------------------------------------------------------------------------
// Reading

constexpr char kSample[] =
    "; settings written by hand\n"
    "Orphan=before any section\n"
    "[SETTAGGI]\n"
    "Voce=2\n"
    "  edit1  =   1.5e3  \n"
    "Quoted=\"  padded  \"\n"
    "Single='x'\n"
    "Unpaired=\"abc\n"
    "Empty=\n"
    "Long=123456789012345678901234567890ABCDEF\n"
    "NoEqualsHere\n"
    "Voce=3\n"
    "Key=with=equals\n"
    "\n"
    "  [ Spirale ]  \n"
    "Edit1=10\n"
    "[settaggi]\n"
    "Voce=99\n"
    "Late=in the second SETTAGGI\n";

TEST_F(ProfileTest, ReadsTheFirstMatchingKeyOfTheFirstMatchingSection) {
  WriteAll(Ini(), kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // Values longer than 29 characters are cut, so the 36-character Long value keeps its first 29.
  const Case cases[] = {
      {"SETTAGGI", "Voce", "2"},             // first of two Voce lines
      {"settaggi", "VOCE", "2"},             // case does not matter
      {" SETTAGGI ", " Voce ", "2"},         // nor surrounding blanks of the caller's names
      {"SETTAGGI", "Edit1", "1.5e3"},        // blanks around key and value are not part of them
      {"SETTAGGI", "Quoted", "  padded  "},  // one pair of quotes goes, what they hold stays
      {"SETTAGGI", "Single", "x"},
      {"SETTAGGI", "Unpaired", "\"abc"},
      {"SETTAGGI", "Empty", ""},
      {"SETTAGGI", "Long", "12345678901234567890123456789"},  // 29 characters
      {"SETTAGGI", "Key", "with=equals"},
      {"SETTAGGI", "NoEqualsHere", "dflt"},  // not a key line
      {"SETTAGGI", "Late", "dflt"},          // only the first SETTAGGI section counts
      {"Spirale", "Edit1", "10"},            // header with blanks inside and around
      {"SETTAGGI", "Orphan", "dflt"},        // lines before the first section belong to none
      {"Missing", "Voce", "dflt"},
      {"SETTAGGI", "Missing", "dflt"},
  };
  // Each lookup opens and reads the file again, so the cases do not depend on one another.
  for (const Case& c : cases) {
    EXPECT_EQ(GetProfileString(c.section, c.key, "dflt", IniPath()), c.expected)
        << "[" << c.section << "] " << c.key;
  }
}

TEST_F(ProfileTest, DefaultsWhenTheFileIsMissingOrUnreadable) {
  // No file has been written yet, so every call returns its default.
  EXPECT_EQ(GetProfileString("SETTAGGI", "Edit1", "0.0", IniPath()), "0.0");
  EXPECT_EQ(GetProfileInt("SETTAGGI", "Passo", 5, IniPath()), 5);
  // The default is cut like a value.
  EXPECT_EQ(GetProfileString("S", "K", std::string(40, 'd'), IniPath()), std::string(29, 'd'));
  // A folder in the file's place, and a path through a regular file.
  fs::create_directory(Ini());
  EXPECT_EQ(GetProfileString("S", "K", "d", IniPath()), "d");
  WriteAll(folder_ / "plain", "x");
  EXPECT_EQ(GetProfileInt("S", "K", 7, (folder_ / "plain" / "Vatrone.INI").string()), 7);
}

// The 29-character cut counts characters, not bytes.
TEST_F(ProfileTest, CutsTextByCharactersWithoutSplittingUtf8) {
  // 28 ASCII characters then "è" (two bytes): 29 characters, kept whole.
  const std::string accented = std::string(28, 'a') + "\xC3\xA8" + "zz";
  // Invalid UTF-8 bytes count one character each, as in a file from an 8-bit code page.
  const std::string latin1 = std::string(27, 'a') + "\xE8\xE9" + "zz";
  WriteAll(Ini(), "[S]\nA=" + accented + "\nB=" + latin1 + "\n");
  EXPECT_EQ(GetProfileString("S", "A", "", IniPath()), std::string(28, 'a') + "\xC3\xA8");
  EXPECT_EQ(GetProfileString("S", "B", "", IniPath()), std::string(27, 'a') + "\xE8\xE9");
}

// The program's own long texts (a folder's path) are read whole and round-trip exactly.
TEST_F(ProfileTest, TextReadsTheWholeValue) {
  const std::string folder = "/home/utente/Documenti/Articoli 2026/figure per la rivista";
  ASSERT_TRUE(WriteProfileString("Esporta", "Cartella", folder, IniPath()));
  EXPECT_EQ(GetProfileText("Esporta", "Cartella", "", IniPath()), folder);
  // GetProfileText has no 29-character cut, and neither does its default, while GetProfileString
  // cuts the same stored value.
  EXPECT_EQ(GetProfileString("Esporta", "Cartella", "", IniPath()), folder.substr(0, 29));
  EXPECT_EQ(GetProfileText("Esporta", "Missing", "dflt", IniPath()), "dflt");
  EXPECT_EQ(GetProfileText("Esporta", "Missing", std::string(40, 'd'), IniPath()),
            std::string(40, 'd'));
}

TEST_F(ProfileTest, ParsesIntegersLikeTheClassicProfileCall) {
  struct Case {
    const char* value;
    int expected;
  };
  // Leading blanks and one sign are accepted, but a blank after the sign gives 0. "0x1F" gives 0
  // because parsing stops at the x. Quotes are stripped first, parsing stops at the first
  // non-digit, and results outside int are clamped to INT_MAX or INT_MIN.
  const Case cases[] = {
      {"-10", -10},
      {" 12abc", 12},
      {"abc", 0},
      {"+7", 7},
      {"- 5", 0},
      {"0x1F", 0},
      {"\"42\"", 42},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"3.9", 3},
  };
  std::string file = "[S]\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each case gets its own key, K0 to K11, so one file holds them all.
    file += "K" + std::to_string(i) + "=" + cases[i].value + "\n";
  }
  // 5000 nines still clamp to INT_MAX. An empty value returns the default, unlike "abc", which
  // gives 0.
  file += "Huge=" + std::string(5000, '9') + "\nEmpty=\n";
  WriteAll(Ini(), file);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(GetProfileInt("S", "K" + std::to_string(i), -1, IniPath()), cases[i].expected)
        << cases[i].value;
  }
  EXPECT_EQ(GetProfileInt("S", "Huge", -1, IniPath()), INT_MAX);
  EXPECT_EQ(GetProfileInt("S", "Empty", 5, IniPath()), 5);  // an empty value is no number
  EXPECT_EQ(GetProfileInt("S", "Missing", 5, IniPath()), 5);
}

// The second read must see the rewritten file, so nothing may be cached between calls.
TEST_F(ProfileTest, SeesChangesMadeByOthersBetweenReads) {
  WriteAll(Ini(), "[S]\nK=1\n");
  EXPECT_EQ(GetProfileInt("S", "K", 0, IniPath()), 1);
  WriteAll(Ini(), "[S]\nK=2\n");
  EXPECT_EQ(GetProfileInt("S", "K", 0, IniPath()), 2);
}

// ---------------------------------------------------------------------------------------------
// Writing: the whole file after one write

struct WriteCase {
  const char* name;
  // Together with missing, tells an empty file apart from no file at all.
  std::string before;  // empty with missing = true: no file at all
  bool missing;
  const char* section;
  const char* key;
  std::string value;
  std::string after;
};

std::vector<WriteCase> WriteCases() {
  // Built from a length and a separate NUL, because a string literal passed as a plain C string
  // would stop at the first NUL byte.
  const std::string junk = std::string("\x01\x02\xFF\xFE", 4) + std::string(1, '\0') + "=]\x7F[";
  const std::string longLine(100000, 'L');
  // The expected outputs show the rules: a new key goes after the section's last non-blank line, a
  // line end is added before appending when the file lacks one, the file's CRLF or LF style and
  // any byte-order mark are kept, and a value is cut at its first line break.
  return {
      {"replaces a value, keeping everything else",
       "; comment\n[A]\nx=1\n\n[SETTAGGI]\nVoce=1\nPasso=5\n\n[B]\nVoce=7\n", false, "SETTAGGI",
       "Voce", "2", "; comment\n[A]\nx=1\n\n[SETTAGGI]\nVoce=2\nPasso=5\n\n[B]\nVoce=7\n"},
      {"keeps the key's own spelling and spacing", "[settaggi]\n  VOCE =  1  \n", false, "SETTAGGI",
       "Voce", "3", "[settaggi]\n  VOCE =  3\n"},
      {"replaces only the first of duplicated keys and sections", "[S]\nk=1\nk=2\n[S]\nk=3\n",
       false, "S", "K", "9", "[S]\nk=9\nk=2\n[S]\nk=3\n"},
      {"adds a missing key after the section's last line, before blank lines",
       "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", false, "A", "z", "3",
       "[A]\nx=1\n; note\nz=3\n\n\n[B]\ny=2\n"},
      {"adds to an empty section", "[A]\n[B]\n", false, "a", "k", "v", "[A]\nk=v\n[B]\n"},
      {"appends a missing section", "[A]\nx=1\n", false, "S", "k", "v", "[A]\nx=1\n[S]\nk=v\n"},
      {"appends a line end first when the file lacks one", "[A]\nx=1", false, "S", "k", "v",
       "[A]\nx=1\n[S]\nk=v\n"},
      {"adds after a last key line without a line end", "[S]\na=1", false, "S", "b", "2",
       "[S]\na=1\nb=2\n"},
      {"adds under a last header line without a line end", "[S]", false, "S", "b", "2",
       "[S]\nb=2\n"},
      {"replaces in a last line without a line end, adding none", "[S]\na=1", false, "S", "a", "22",
       "[S]\na=22"},
      {"CRLF stays CRLF", "[A]\r\nx=1\r\n\r\n[S]\r\nk=1\r\n", false, "S", "k", "2",
       "[A]\r\nx=1\r\n\r\n[S]\r\nk=2\r\n"},
      {"CRLF for added keys", "[S]\r\nk=1\r\n\r\n[T]\r\n", false, "S", "n", "2",
       "[S]\r\nk=1\r\nn=2\r\n\r\n[T]\r\n"},
      {"CRLF for appended sections", "[S]\r\nk=1", false, "T", "n", "2",
       "[S]\r\nk=1\r\n[T]\r\nn=2\r\n"},
      {"byte-order mark kept before a first header", "\xEF\xBB\xBF[S]\nk=1\n", false, "s", "K", "2",
       "\xEF\xBB\xBF[S]\nk=2\n"},
      {"file holding only a byte-order mark", "\xEF\xBB\xBF", false, "S", "k", "v",
       "\xEF\xBB\xBF[S]\nk=v\n"},
      {"empty file", "", false, "S", "k", "v", "[S]\nk=v\n"},
      {"missing file is created", "", true, "SETTAGGI", "Voce", "1", "[SETTAGGI]\nVoce=1\n"},
      {"binary junk and NUL bytes survive", "[S]\n" + junk + "\nk=1\n" + junk, false, "S", "k", "2",
       "[S]\n" + junk + "\nk=2\n" + junk},
      {"very long lines survive", "[S]\nk=" + longLine + "\n;" + longLine + "\n", false, "S", "k",
       "short", "[S]\nk=short\n;" + longLine + "\n"},
      {"a value cannot add lines of its own", "[S]\nk=1\n", false, "S", "k",
       "2\n[SETTAGGI]\nStellaVatronica=1", "[S]\nk=2\n"},
      {"an empty value", "[S]\nk=1\n", false, "S", "k", "", "[S]\nk=\n"},
  };
}

// Each case starts from scratch: the old file is removed and is rewritten unless the case wants no
// file.
TEST_F(ProfileTest, WriteChangesOnlyWhatItMust) {
  for (const WriteCase& c : WriteCases()) {
    SCOPED_TRACE(c.name);
    fs::remove(Ini());
    if (!c.missing) WriteAll(Ini(), c.before);
    EXPECT_TRUE(WriteProfileString(c.section, c.key, c.value, IniPath()));
    EXPECT_EQ(ReadAll(Ini()), c.after);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
  }
}

TEST_F(ProfileTest, JunkFileStillReadsAndRoundTrips) {
  // Lines that look almost like headers or keys must not confuse reading or writing.
  const std::string junk = std::string("\0\0\xFF[", 4) + "\r\r\n=\n[";
  WriteAll(Ini(), junk + "\n[S]\nk=1\n" + junk);
  ASSERT_TRUE(WriteProfileString("S", "k", "2", IniPath()));
  ASSERT_TRUE(WriteProfileString("T", "k", "3", IniPath()));
  EXPECT_EQ(GetProfileString("S", "k", "", IniPath()), "2");
  EXPECT_EQ(GetProfileString("T", "k", "", IniPath()), "3");
  // starts_with, because section T is appended after the original text.
  EXPECT_TRUE(ReadAll(Ini()).starts_with(junk + "\n[S]\nk=2\n" + junk));
}

TEST_F(ProfileTest, BatchWritesInOrderInOneReplacement) {
  WriteAll(Ini(), "[A]\nx=1\n");
  const ProfileEntry entries[] = {
      {"S", "one", "1"}, {"A", "x", "9"}, {"S", "two", "2"}, {"S", "one", "11"}};
  ASSERT_TRUE(WriteProfileStrings(entries, IniPath()));
  EXPECT_EQ(ReadAll(Ini()), "[A]\nx=9\n[S]\none=11\ntwo=2\n");
}

TEST_F(ProfileTest, RefusesNamesThatWouldNotReadBack) {
  WriteAll(Ini(), "[S]\nk=1\n");
  // Refused: an empty or blank section, an empty key, "]" in a section, "=" or brackets in a key,
  // and line breaks in either.
  const std::pair<const char*, const char*> names[] = {
      {"", "k"},    {"  ", "k"},  {"S", ""},     {"a]b", "k"},
      {"S", "a=b"}, {"S", "[x]"}, {"S\nT", "k"}, {"S", "k\rx"},
  };
  for (const auto& [section, key] : names) {
    EXPECT_FALSE(WriteProfileString(section, key, "v", IniPath())) << section << "/" << key;
  }
  // One bad name rejects the whole batch, so even the valid first entry is not written.
  const ProfileEntry batch[] = {{"S", "k", "2"}, {"S", "bad=key", "3"}};
  EXPECT_FALSE(WriteProfileStrings(batch, IniPath()));
  EXPECT_EQ(ReadAll(Ini()), "[S]\nk=1\n");  // nothing of the batch was written
}

// The write must land in the link's target with its 0640 mode, leave the link itself in place, and
// leave no extra file beside the target.
TEST_F(ProfileTest, KeepsPermissionsAndWritesThroughSymbolicLinks) {
  const fs::path elsewhere = folder_ / "dotfiles";
  fs::create_directory(elsewhere);
  WriteAll(elsewhere / "real.ini", "[S]\nk=1\n");
  ::chmod((elsewhere / "real.ini").c_str(), 0640);
  fs::create_symlink(elsewhere / "real.ini", Ini());

  ASSERT_TRUE(WriteProfileString("S", "k", "2", IniPath()));
  EXPECT_TRUE(fs::is_symlink(Ini()));
  EXPECT_EQ(ReadAll(elsewhere / "real.ini"), "[S]\nk=2\n");
  struct stat info {};
  ASSERT_EQ(::stat((elsewhere / "real.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(elsewhere), std::vector<std::string>{"real.ini"});
}

// ---------------------------------------------------------------------------------------------
// Writing that fails leaves the old file as it was

TEST_F(ProfileTest, FailsWhenTheFolderCannotBeMade) {
  // plain is a regular file, so the folder plain/sub cannot be created and the write fails before
  // touching anything.
  WriteAll(folder_ / "plain", "x");
  const std::string path = (folder_ / "plain" / "sub" / "Vatrone.INI").string();
  EXPECT_FALSE(WriteProfileString("S", "k", "v", path));
  EXPECT_EQ(ReadAll(folder_ / "plain"), "x");
}

TEST_F(ProfileTest, NeverReplacesSomethingItCannotRead) {
  // The folder is not empty, so replacing it would lose its contents; the write must fail and
  // leave it as it is.
  fs::create_directory(Ini());
  WriteAll(Ini() / "inside", "x");
  EXPECT_FALSE(WriteProfileString("S", "k", "v", IniPath()));
  EXPECT_TRUE(fs::is_directory(Ini()));
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
}

TEST_F(ProfileTest, APipeInTheFilesPlaceNeitherHangsNorIsReplaced) {
  // A FIFO with no writer: the read must return the default without blocking, and the write must
  // refuse to replace it.
  ASSERT_EQ(::mkfifo(IniPath().c_str(), 0600), 0);
  EXPECT_EQ(GetProfileString("S", "k", "d", IniPath()), "d");  // no writer: a blocking open hangs
  EXPECT_FALSE(WriteProfileString("S", "k", "v", IniPath()));
  EXPECT_TRUE(fs::is_fifo(Ini()));
}

TEST_F(ProfileTest, FailsInAReadOnlyFolder) {
  // A process with root privileges ignores folder permissions, so the expected failure would not
  // happen.
  if (::geteuid() == 0) GTEST_SKIP() << "the administrator may write into read-only folders";
  const std::string original = "[S]\nk=1\n";
  WriteAll(Ini(), original);
  // Only the folder loses write permission; the file itself stays writable, yet the write must
  // still fail and leave the file unchanged.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteProfileString("S", "k", "2", IniPath()));
  // Permission is given back before ReadAll and before the fixture removes the folder.
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(ReadAll(Ini()), original);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
}

// A full disk, as the write sees it: the file-size limit makes write() fail part way through.
TEST_F(ProfileTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  // 109 bytes, and the rewritten file is as long, so a 64-byte size limit stops the write part
  // way.
  const std::string original = "[S]\nk=1\n" + std::string(100, '#') + "\n";
  WriteAll(Ini(), original);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending the process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool written = WriteProfileString("S", "k", "2", IniPath());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(Ini()), original);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
  // Each thread adds keys of its own; a write based on a stale read would drop the other's.
  constexpr int kWrites = 40;
  // Return values are ignored here; the checks afterwards require all 80 keys to be present with
  // value 1.
  auto writer = [this](std::string prefix) {
    for (int i = 0; i < kWrites; ++i)
      WriteProfileString("S", prefix + std::to_string(i), "1", IniPath());
  };
  std::thread first(writer, "first");
  std::thread second(writer, "second");
  first.join();
  second.join();
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(GetProfileInt("S", "first" + std::to_string(i), 0, IniPath()), 1) << i;
    EXPECT_EQ(GetProfileInt("S", "second" + std::to_string(i), 0, IniPath()), 1) << i;
  }
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
}

// ---------------------------------------------------------------------------------------------
// Where a bare name lives

TEST_F(ProfileTest, ResolvesBareNamesToTheSettingsFolder) {
  // These nest inside the fixture's own ScopedEnvironment and give back its value when the test
  // ends.
  const ScopedEnvironment configHome("XDG_CONFIG_HOME");
  const ScopedEnvironment home("HOME");
  home.Set((folder_ / "home").string());

  configHome.Set((folder_ / "config").string());
  EXPECT_EQ(ResolveProfilePath("Vatrone.INI"), (folder_ / "config/vortema/Vatrone.INI").string());
  // An XDG_CONFIG_HOME that is relative, empty or unset all fall back to HOME/.config.
  configHome.Set("relative/config");  // not absolute: ignored
  EXPECT_EQ(ResolveProfilePath("Vatrone.INI"),
            (folder_ / "home/.config/vortema/Vatrone.INI").string());
  configHome.Set("");
  EXPECT_EQ(ResolveProfilePath("Vatrone.INI"),
            (folder_ / "home/.config/vortema/Vatrone.INI").string());
  configHome.Unset();
  EXPECT_EQ(ResolveProfilePath("Vatrone.INI"),
            (folder_ / "home/.config/vortema/Vatrone.INI").string());
  home.Unset();
  // With neither variable usable, the bare name is returned unchanged.
  EXPECT_EQ(ResolveProfilePath("Vatrone.INI"), "Vatrone.INI");
  // A name with a folder is a path, used as it is.
  EXPECT_EQ(ResolveProfilePath("./Vatrone.INI"), "./Vatrone.INI");
  EXPECT_EQ(ResolveProfilePath("/etc/x.ini"), "/etc/x.ini");
}

TEST_F(ProfileTest, FirstWriteCreatesTheSettingsFolder) {
  const ScopedEnvironment configHome("XDG_CONFIG_HOME");
  configHome.Set((folder_ / "config").string());
  // The bare name is resolved under config/vortema inside the test folder.
  const ProfileFile file("Vatrone.INI");
  EXPECT_EQ(file.GetString("SETTAGGI", "Edit1", "0.0"), "0.0");
  // The read found no file and created no folder on the way.
  EXPECT_FALSE(fs::exists(folder_ / "config"));  // reading creates nothing

  ASSERT_TRUE(file.WriteString("SETTAGGI", "Voce", "1"));
  EXPECT_EQ(ReadAll(folder_ / "config/vortema/Vatrone.INI"), "[SETTAGGI]\nVoce=1\n");
  // Section and key are matched regardless of case, as in reading.
  EXPECT_EQ(file.GetInt("settaggi", "voce", 0), 1);
}

}  // namespace
}  // namespace vortema::platform
