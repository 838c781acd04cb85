#include "settings/Settings.hpp"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/FileSizeSignal.hpp"
#include "support/FileContents.hpp"

namespace vortema::settings {
namespace {

namespace fs = std::filesystem;

using testing::FolderEntries;

// The data-entry rows, remembering what was put into them.
class FakeRows : public RowFields {
 public:
  std::string RowText(int row) override { return text[row]; }
  void SetRowText(int row, const std::string& value) override {
    text[row] = value;
    setCalls.push_back(row);
  }
  std::map<int, std::string> text;
  std::vector<int> setCalls;
};

constexpr int kWidth = 801;  // odd, so that the halves are truncated
constexpr int kHeight = 600;

fs::path NewTemporaryFolder() {
  std::random_device random;
  fs::path folder = fs::temp_directory_path() /
                    ("vortema-settings-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(folder);
  return folder;
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // A bare file name must never reach the real settings of whoever runs the tests.
    if (const char* value = std::getenv("XDG_CONFIG_HOME")) savedConfigHome_ = value;
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  }
  ~SettingsTest() override {
    if (savedConfigHome_) {
      ::setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  fs::path Ini() const { return folder_ / "Vatrone.INI"; }
  std::string Contents() const { return testing::ReadAll(Ini()); }
  void Write(const std::string& bytes) const { testing::WriteAll(Ini(), bytes); }

  std::optional<std::string> savedConfigHome_;
  const fs::path folder_ = NewTemporaryFolder();
  const platform::ProfileFile file_{(folder_ / "Vatrone.INI").string()};
};

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  GeneralSettings settings;
  settings.Voce = settings.Delay = settings.Passo = settings.Orario = settings.Assi = 77;
  settings.StellaVatronica = 77;
  FakeRows rows;
  SettingsLoad(file_, settings, kWidth, kHeight, &rows);
  EXPECT_EQ(settings.Voce, 1);
  EXPECT_EQ(settings.Delay, 1);
  EXPECT_EQ(settings.Passo, 5);
  EXPECT_EQ(settings.Orario, 1);
  EXPECT_EQ(settings.Assi, 0);
  EXPECT_EQ(settings.OriginX, 400);
  EXPECT_EQ(settings.OriginY, 300);
  EXPECT_EQ(settings.StellaVatronica, 0);
  EXPECT_EQ(rows.setCalls, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(rows.text[row], "0.0") << row;
  EXPECT_FALSE(fs::exists(Ini()));  // loading creates nothing
}

TEST_F(SettingsTest, FreshFileHoldsTheKeysInSaveOrder) {
  GeneralSettings settings;
  settings.Voce = 0;
  settings.Delay = 12;
  settings.Passo = 7;
  settings.Orario = 0;
  settings.Assi = 1;
  settings.VisValori = 1;
  settings.MuoveAssi = 1;
  settings.OriginX = 390;        // axes 10 pixels left of the centre (400, 300)
  settings.OriginY = 320;        // and 20 below it
  settings.StellaVatronica = 1;  // never written
  FakeRows rows;
  for (int row = 1; row <= 14; ++row) rows.text[row] = "r" + std::to_string(row);
  SettingsSave(file_, settings, kWidth, kHeight, rows);
  EXPECT_EQ(Contents(),
            "[SETTAGGI]\nVoce=0\n"
            "Edit1=r1\nEdit2=r2\nEdit3=r3\nEdit4=r4\nEdit5=r5\nEdit6=r6\nEdit7=r7\nEdit8=r8\n"
            "Edit9=r9\nEdit10=r10\nEdit11=r11\n"
            "Delay=12\nPasso=7\nOrario=0\nAssi=1\nVisValori=1\nAssiX=10\nAssiY=-20\n"
            "MuoveAssi=1\n");
}

TEST_F(SettingsTest, AxesMovedRightRoundTrip) {
  GeneralSettings saved;
  saved.OriginX = kWidth / 2 + 10;  // axes moved 10 pixels right
  saved.OriginY = kHeight / 2 - 3;  // and 3 up
  FakeRows rows;
  SettingsSave(file_, saved, kWidth, kHeight, rows);
  EXPECT_EQ(file_.GetString("SETTAGGI", "AssiX", ""), "-10");
  EXPECT_EQ(file_.GetString("SETTAGGI", "AssiY", ""), "3");

  GeneralSettings loaded;
  SettingsLoad(file_, loaded, kWidth, kHeight, nullptr);
  EXPECT_EQ(loaded.OriginX, saved.OriginX);
  EXPECT_EQ(loaded.OriginY, saved.OriginY);
}

TEST_F(SettingsTest, EverySavedValueReloads) {
  GeneralSettings saved;
  saved.Voce = 0;
  saved.Delay = 0;
  saved.Passo = 50;
  saved.Orario = 0;
  saved.Assi = 1;
  saved.OriginX = -5;
  saved.OriginY = 100000;
  FakeRows rows;
  for (int row = 1; row <= 11; ++row) rows.text[row] = std::to_string(row) + ".25e-1";
  rows.text[3] = "not a number";
  rows.text[4] = "-0.0000000000001234";  // longer than a stored row
  SettingsSave(file_, saved, kWidth, kHeight, rows);

  GeneralSettings loaded;
  FakeRows reloaded;
  SettingsLoad(file_, loaded, kWidth, kHeight, &reloaded);
  EXPECT_EQ(loaded.Voce, 0);
  EXPECT_EQ(loaded.Delay, 0);
  EXPECT_EQ(loaded.Passo, 50);
  EXPECT_EQ(loaded.Orario, 0);
  EXPECT_EQ(loaded.Assi, 1);
  EXPECT_EQ(loaded.OriginX, -5);
  EXPECT_EQ(loaded.OriginY, 100000);
  for (int row = 1; row <= 11; ++row) {
    EXPECT_EQ(reloaded.text[row], rows.text[row].substr(0, 15)) << row;
  }
  EXPECT_EQ(reloaded.text[3], "not a number");  // the user's text, not a parsed number
}

TEST_F(SettingsTest, RowTextIsStoredAsItsFirst15Characters) {
  FakeRows rows;
  rows.text[1] = "12345678901234567890";                   // 20 characters
  rows.text[2] = "1.5e+2         trailing";                // kept as written
  rows.text[3] = std::string(14, '1') + "\xC3\xA8" + "x";  // "è" is the 15th character
  GeneralSettings settings;
  SettingsSave(file_, settings, kWidth, kHeight, rows);
  EXPECT_EQ(file_.GetString("SETTAGGI", "Edit1", ""), "123456789012345");
  EXPECT_EQ(file_.GetString("SETTAGGI", "Edit2", ""), "1.5e+2");  // blanks read back trimmed
  EXPECT_EQ(file_.GetString("SETTAGGI", "Edit3", ""), std::string(14, '1') + "\xC3\xA8");

  SaveRowText(file_, kPropagationSection, 13, "98765432109876543210");
  EXPECT_EQ(LoadRowText(file_, kPropagationSection, 13), "987654321098765");
}

TEST_F(SettingsTest, StellaVatronicaIsReadButNeverWritten) {
  Write("[SETTAGGI]\nStellaVatronica=1\nVoce=0\n");
  GeneralSettings settings;
  SettingsLoad(file_, settings, kWidth, kHeight, nullptr);
  EXPECT_EQ(settings.StellaVatronica, 1);
  EXPECT_EQ(settings.Voce, 0);

  settings.StellaVatronica = 0;  // whatever the program holds, the file keeps the user's switch
  FakeRows rows;
  SettingsSave(file_, settings, kWidth, kHeight, rows);
  EXPECT_TRUE(Contents().starts_with("[SETTAGGI]\nStellaVatronica=1\nVoce=0\n"));
  GeneralSettings again;
  SettingsLoad(file_, again, kWidth, kHeight, nullptr);
  EXPECT_EQ(again.StellaVatronica, 1);
}

TEST_F(SettingsTest, PanelFlagsAreWrittenButNotRead) {
  Write("[SETTAGGI]\nVisValori=1\nMuoveAssi=1\n");
  GeneralSettings settings;
  SettingsLoad(file_, settings, kWidth, kHeight, nullptr);
  EXPECT_EQ(settings.VisValori, 0);  // every panel starts hidden
  EXPECT_EQ(settings.MuoveAssi, 0);
}

TEST_F(SettingsTest, LoadWithoutRowsTouchesNoRows) {
  Write("[SETTAGGI]\nEdit1=5\nDelay=3\n");
  GeneralSettings settings;
  SettingsLoad(file_, settings, kWidth, kHeight, nullptr);  // would crash on any row access
  EXPECT_EQ(settings.Delay, 3);
}

TEST_F(SettingsTest, HandEditedValuesAreHeldToSafeRanges) {
  Write(
      "[settaggi]\n"
      "delay=-5\n"
      "PASSO=1000\n"
      "AssiX=-2147483648\n"
      "AssiY=2147483647\n");
  GeneralSettings settings;
  SettingsLoad(file_, settings, kWidth, kHeight, nullptr);
  EXPECT_EQ(settings.Delay, 0);
  EXPECT_EQ(settings.Passo, 50);
  EXPECT_EQ(settings.OriginX, 2147483647);  // 400 + 2^31 does not fit: held, not wrapped
  EXPECT_EQ(settings.OriginY, 300 - 2147483647);

  Write("[SETTAGGI]\nDelay=500\nPasso=0\n");
  SettingsLoad(file_, settings, kWidth, kHeight, nullptr);
  EXPECT_EQ(settings.Delay, 99);
  EXPECT_EQ(settings.Passo, 1);
}

TEST_F(SettingsTest, SaveKeepsTheRestOfTheFile) {
  const std::string figures =
      "; my settings\r\n[Spirale]\r\nEdit1=  2.5  \r\nEdit13=x\r\n\r\n[BSymm]\r\nEdit1=1\r\n";
  Write(figures + "[SETTAGGI]\r\nVoce=1\r\nCustom=kept\r\n");
  GeneralSettings settings;
  FakeRows rows;
  SettingsSave(file_, settings, kWidth, kHeight, rows);
  const std::string after = Contents();
  EXPECT_TRUE(after.starts_with(figures + "[SETTAGGI]\r\nVoce=1\r\nCustom=kept\r\nEdit1=\r\n"))
      << after;
  EXPECT_TRUE(after.ends_with("MuoveAssi=0\r\n"));
  EXPECT_EQ(LoadRowText(file_, kPropagationSection, 1), "2.5");
}

TEST_F(SettingsTest, SaveFailureIsSilentAndHarmless) {
  fs::create_directory(Ini());  // something that is not a settings file is in the way
  GeneralSettings settings;
  FakeRows rows;
  SettingsSave(file_, settings, kWidth, kHeight, rows);
  SaveRowText(file_, kGeneralSection, 1, "1");
  EXPECT_TRUE(fs::is_directory(Ini()));
}

TEST_F(SettingsTest, FigureSectionsAreSeparate) {
  const std::string_view sections[] = {kTetraspiraleSection, kPropagationSection, kBSymmSection,
                                       kComposizioneSection, kStarSection,        kRadiantSection};
  int n = 0;
  for (std::string_view section : sections) SaveRowText(file_, section, 2, std::to_string(++n));
  n = 0;
  for (std::string_view section : sections) {
    EXPECT_EQ(LoadRowText(file_, section, 2), std::to_string(++n)) << section;
    EXPECT_EQ(LoadRowText(file_, section, 1), "0.0") << section;
  }
  // The star figure's section and the general section's switch of the same name do not mix.
  GeneralSettings settings;
  SettingsLoad(file_, settings, kWidth, kHeight, nullptr);
  EXPECT_EQ(settings.StellaVatronica, 0);
}

// ---------------------------------------------------------------------------------------------
// How the file is used: how often a load or a save opens it, what a read-only mark and a
// file-size limit do to a save, and that a change made on disk between two loads is seen.

// Counts the openings of the files of a folder (inotify), while something runs. Closings are
// watched too: identical events in a row would be merged into one.
class OpenCounter {
 public:
  explicit OpenCounter(const fs::path& folder)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        watch_(::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE)) {}
  ~OpenCounter() { ::close(fd_); }
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;

  bool Ready() const { return fd_ >= 0 && watch_ >= 0; }

  // The openings of `name` since the last call.
  int OpeningsOf(const std::string& name) {
    int count = 0;
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
      const ssize_t length = ::read(fd_, buffer, sizeof buffer);
      if (length <= 0) return count;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_OPEN) && event->len > 0 && name == event->name) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
  int watch_;
};

// Every reading of a large file costs the whole file: a load reads it once, however many keys
// it takes from it, and a save reads it once and replaces it once.
TEST_F(SettingsTest, ALoadOrASaveOpensTheFileOnce) {
  Write("[SETTAGGI]\nVoce=2\nEdit1=0.5\nDelay=3\n[Spirale4]\nEdit1=7\nEdit13=x\n");
  OpenCounter opens(folder_);
  ASSERT_TRUE(opens.Ready());
  opens.OpeningsOf("Vatrone.INI");

  GeneralSettings general;
  FakeRows rows;
  SettingsLoad(file_, general, 800, 600, &rows);
  EXPECT_EQ(opens.OpeningsOf("Vatrone.INI"), 1) << "SettingsLoad";
  EXPECT_EQ(general.Voce, 2);
  EXPECT_EQ(general.Delay, 3);
  EXPECT_EQ(rows.text[1], "0.5");

  const std::vector<std::string> texts = LoadRowTexts(file_, kTetraspiraleSection, 13);
  EXPECT_EQ(opens.OpeningsOf("Vatrone.INI"), 1) << "LoadRowTexts";
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts[0], "7");
  EXPECT_EQ(texts[1], "0.0");
  EXPECT_EQ(texts[12], "x");

  general.Voce = 1;
  SettingsSave(file_, general, 800, 600, rows);
  EXPECT_EQ(opens.OpeningsOf("Vatrone.INI"), 1) << "SettingsSave";
  SaveRowTexts(file_, kTetraspiraleSection, {"8", "9"});
  EXPECT_EQ(opens.OpeningsOf("Vatrone.INI"), 1) << "SaveRowTexts";
  EXPECT_EQ(LoadRowTexts(file_, kTetraspiraleSection, 2), (std::vector<std::string>{"8", "9"}));
}

TEST_F(SettingsTest, EachLoadSeesTheFileAsItIsThen) {
  Write("[SETTAGGI]\nPasso=7\nEdit2=a\n[BSymm]\nEdit1=1\n");
  GeneralSettings general;
  FakeRows rows;
  SettingsLoad(file_, general, 800, 600, &rows);
  EXPECT_EQ(LoadRowTexts(file_, kBSymmSection, 1), std::vector<std::string>{"1"});
  Write("[SETTAGGI]\nPasso=9\nEdit2=b\n[BSymm]\nEdit1=2\n");
  SettingsLoad(file_, general, 800, 600, &rows);
  EXPECT_EQ(general.Passo, 9);
  EXPECT_EQ(rows.text[2], "b");
  EXPECT_EQ(LoadRowTexts(file_, kBSymmSection, 1), std::vector<std::string>{"2"});
}

// The user's read-only mark is kept, even by the administrator, whom the permission bits do not
// stop: the save fails silently and the file stays as it was, bytes and mark.
TEST_F(SettingsTest, AFileMarkedReadOnlyIsNotReplaced) {
  const std::string original = "; mine, do not touch\n[SETTAGGI]\nVoce=1\n";
  for (const fs::perms mark :
       {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
        fs::perms::owner_read | fs::perms::group_write}) {
    Write(original);
    fs::permissions(Ini(), mark);
    GeneralSettings general;
    general.Voce = 2;
    FakeRows rows;
    SettingsSave(file_, general, 800, 600, rows);
    SaveRowTexts(file_, kStarSection, {"1"});
    EXPECT_EQ(Contents(), original);
    EXPECT_EQ(fs::status(Ini()).permissions(), mark);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::owner_write);
  }
  // Writable again, it is written.
  SaveRowTexts(file_, kStarSection, {"1"});
  EXPECT_EQ(Contents(), original + "[StellaVatronica]\nEdit1=1\n");
}

// A save that reaches the file-size limit, in a child process set up as the programs set
// themselves up: it goes on after the failed save, with the old file and no temporary file.
TEST_F(SettingsTest, ASaveBeyondTheFileSizeLimitFailsCleanly) {
  const std::string original = "[SETTAGGI]\nVoce=1\n" + std::string(4000, ';') + "\n";
  Write(original);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::IgnoreFileSizeSignal();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    GeneralSettings general;
    general.Voce = 2;
    FakeRows rows;
    SettingsSave(file_, general, 800, 600, rows);
    SaveRowTexts(file_, kBSymmSection, {"1", "2"});
    ::_exit(0);  // still running
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Contents(), original);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"Vatrone.INI"});
}

}  // namespace
}  // namespace vortema::settings
