// vortema-render through the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "VortemaVersion.hpp"
#include "figures/common/SpiralConstants.hpp"
#include "figures/composition/CircleSpiral.hpp"
#include "support/HeadlessRig.hpp"

namespace vortema {
namespace {

struct Result {
  int status;
  std::string out;
};

// What the program writes to stdout and stderr together, or with `errors` "2>/dev/null" only
// what it writes to stdout.
// `prefix` goes before the program in the shell's command line (limits, say).
Result Render(const std::string& args, const char* errors = "2>&1", const char* prefix = "") {
  const std::string command =
      std::string(prefix) + " " + VORTEMA_RENDER + " " + args + " " + errors;
  Result r{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, p)) r.out += buffer;
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RenderCli, DrawsTetraspiraleAndWritesTraceValuesAndPicture) {
  testing::TempDir dir;
  const auto trace = dir.Path() / "trace.txt";
  const auto values = dir.Path() / "values.txt";
  const auto png = dir.Path() / "out.png";
  const Result r = Render(
      "tetraspirale --canvas 300x200 --row 1=20 --row 2=30 --row 3=10 --trace " + trace.string() +
      " --values " + values.string() + " --png " + png.string() + " --replay-check");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string t = Slurp(trace);
  // The first circle: q = 0.42115, r = 14.21, d = 5.79 left of the centre (150, 100).
  EXPECT_EQ(t.substr(0, t.find('\n')), "circle 144 100 14 1 000000");
  EXPECT_NE(t.find(" 0 000000\n"), std::string::npos);  // the circle that ended it
  const std::string v = Slurp(values);
  EXPECT_EQ(v.substr(0, 14), " Tetraspirale\n");
  EXPECT_EQ(v.substr(14, 16), "TT:  10.000000  ");
  EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
}

TEST(RenderCli, StopAfterAndDirectionAndOrigin) {
  const Result r = Render(
      "tetraspirale --row 1=0 --row 2=30 --row 3=10 --stop-after 3 "
      "--orario 0 --origin 10,20 --trace -");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "circle 10 20 0 1 000000\ncircle 10 20 0 1 000000\ncircle 10 20 0 1 000000\n"
            "circle 10 20 0 1 000000\ncircle 10 20 0 1 000000\ncircle 10 20 0 1 000000\n"
            "circle 10 20 0 1 000000\ncircle 10 20 0 1 000000\ncircle 10 20 0 1 000000\n"
            "circle 10 20 0 1 000000\ncircle 10 20 0 1 000000\ncircle 10 20 0 1 000000\n");
}

TEST(RenderCli, SettingsComeFromTheGivenFileWhichStaysUntouched) {
  testing::TempDir dir;
  const auto ini = dir.Path() / "mine.INI";
  const std::string text = "[Spirale4]\nEdit1=20\nEdit2=30\nEdit3=10\n";
  std::ofstream(ini) << text;
  const Result r = Render("tetraspirale --ini " + ini.string() + " --row 3=20 --values -");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.substr(14, 16), "TT:  20.000000  ");
  EXPECT_EQ(Slurp(ini), text);
}

// Composizione in its first mode on a 200 x 200 canvas: R0 30, A 20, the section's H4 10.
const std::string kComposizione =
    "composizione --canvas 200x200 --row 2=30 --row 3=20 --row 4=10 --row 5=0.2 --row 8=0 "
    "--row 11=0 --row 12=2";

TEST(RenderCli, ComposizioneTypesH4AtItsSecondDataEntry) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const char* kRefused = "Errore Dati: il valore H4 deve essere compreso tra\n0.0 e AC\n";
  const Case cases[] = {
      // Row 4 as the section or --row gave it, or as --h4 types it at the second entry.
      {" --values - --replay-check", 0, "E3=  30.000000  F3=  33.242228"},
      {" --h4 12 --values - --replay-check", 0, "E3=  30.000000  F3=  27.990016"},
      {" --row 4=0 --h4 12 --values -", 0, "E3=  30.000000  F3=  27.990016"},
      // AC is 46.767997: H4 must lie strictly between 0 and it.
      {" --h4 0", 2, kRefused},
      {" --h4 -1", 2, kRefused},
      {" --h4 abc", 2, kRefused},
      {" --h4 46.77", 2, kRefused},
      {" --h4 46.76 --values -", 0, "AC:  46.767997   UO:  11.127312\n \n"},
      // The second mode never asks for H4.
      {" --row 8=4 --row 7=30 --row 9=0.7 --h4 0 --values -", 0, "E3=  30.000000  F3= "},
  };
  for (const Case& c : cases) {
    const Result r = Render(kComposizione + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(RenderCli, ComposizioneStopAfterCountsThePacingsOfEveryStage) {
  // The first spiral paces its base circle and each circle up to its full turn; then come the
  // second data entry and the two base circles of the second stage, paced once more.
  const double Amax = figures::LimitAngle();
  const double a = 20 * figures::kDegToRad;
  const double k = (Amax - a) / Amax;
  const figures::CircleSpiral one(100, 100, 30 / (1 + k), a, k, 1, 1);
  int circles = 1;
  while (!(one.Step(circles).theta >= figures::kFullTurn)) ++circles;
  const int firstSpiral = 1 + circles;

  // Stopped at the first spiral's last pacing: its end line, and no second entry.
  Result r = Render(kComposizione + " --stop-after " + std::to_string(firstSpiral) +
                    " --values - --trace -");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("AC:"), std::string::npos);
  EXPECT_EQ(r.out.rfind("line ", r.out.size() - 2), r.out.rfind('\n', r.out.size() - 2) + 1);
  // One pacing later: the entry, the cleared canvas, the axes and the second source's line, the
  // two base circles, and nothing of the second stage's steps.
  r = Render(kComposizione + " --stop-after " + std::to_string(firstSpiral + 1) + " --trace -");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string afterClear = r.out.substr(r.out.find("clear 1\n") + 8);
  EXPECT_EQ(std::count(afterClear.begin(), afterClear.end(), '\n'), 5) << afterClear;
  EXPECT_EQ(afterClear.substr(0, 15), "line 0 100 200 ");
  // And two more: two steps of both spirals.
  r = Render(kComposizione + " --stop-after " + std::to_string(firstSpiral + 3) + " --trace -");
  const std::string twoSteps = r.out.substr(r.out.find("clear 1\n") + 8);
  EXPECT_EQ(std::count(twoSteps.begin(), twoSteps.end(), '\n'), 5 + 4) << twoSteps;
}

// Without --values the figures skip formatting their value lines; nothing they draw may change.
TEST(RenderCli, EveryFigureDrawsTheSameWhetherOrNotItsValuesAreKept) {
  const std::string ini = std::string(" --ini ") + VORTEMA_SOURCE_DIR + "/examples/Vatrone.INI";
  struct Case {
    std::string figure;
    bool logsValues;  // the star draws without a values list
  };
  for (const Case& c : std::vector<Case>{{"tetraspirale", true},
                                         {"propagazione-1", true},
                                         {"propagazione-2 --orario 0", true},
                                         {"propagazione-5 --stop-after 3", true},
                                         {"bsymm", true},
                                         {"stella --stop-after 50", false},
                                         {"composizione", true},
                                         {"strutture-raggiate", true}}) {
    const std::string& figure = c.figure;
    testing::TempDir dir;
    const auto values = dir.Path() / "values.txt";
    const Result kept = Render(figure + ini + " --trace - --values " + values.string());
    const Result skipped = Render(figure + ini + " --trace -");
    ASSERT_EQ(kept.status, 0) << figure << "\n" << kept.out.substr(0, 300);
    EXPECT_EQ(Slurp(values).empty(), !c.logsValues) << figure;
    EXPECT_GT(kept.out.size(), 0u) << figure;
    EXPECT_EQ(skipped.status, kept.status) << figure;
    EXPECT_TRUE(skipped.out == kept.out) << figure;
  }
}

TEST(RenderCli, ExitStatuses) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"tetraspirale --row 2=0 --row 3=1", 2,
       "il valore A deve essere compreso tra\n0.0 e 51.827292"},
      {"tetraspirale --row 2=10", 2, "il valore T deve essere maggiore di 0.0"},
      {"", 64, "usage: vortema-render FIGURE"},
      {"spirograph", 64, "unknown figure"},
      {"tetraspirale --canvas 0x10", 64, "bad value for --canvas"},
      {"tetraspirale --row 14=1", 64, "bad value for --row"},
      {"tetraspirale --orario 2", 64, "bad value for --orario"},
      {"tetraspirale --stop-after", 64, "missing value"},
      {"tetraspirale --frobnicate 1", 64, "unknown option"},
      {"tetraspirale --ini /nonexistent/Vatrone.INI", 64, "cannot read"},
      {"bsymm", 2, "il valore T deve essere maggiore di 0.0"},  // every row of the file is 0.0
      {"tetraspirale --row 2=30 --row 3=10 --png /nonexistent/folder/x.png", 73, "cannot write"},
      {"tetraspirale --row 2=30 --row 3=10 --trace /nonexistent/x/t.txt", 73, "cannot write"},
      {"tetraspirale --row 2=30 --row 3=10 --values /nonexistent/x/v.txt", 73, "cannot write"},
      {"tetraspirale --row 2=30 --row 3=10 --svg /nonexistent/x/p.svg", 73,
       "p.svg: No such file or directory"},
      {"tetraspirale --gif /nonexistent/x/a.gif", 73, "a.gif: No such file or directory"},
      {"tetraspirale --gif /tmp", 73, "cannot write /tmp: Is a directory"},
      {"tetraspirale --gif a.gif --gif-every 0", 64, "bad value for --gif-every: '0'"},
      {"tetraspirale --gif a.gif --gif-every -2", 64, "bad value for --gif-every"},
      {"tetraspirale --gif a.gif --gif-every 1.5", 64, "bad value for --gif-every"},
      {"tetraspirale --gif a.gif --gif-delay -40", 64, "bad value for --gif-delay"},
      {"tetraspirale --gif a.gif --gif-delay fast", 64, "bad value for --gif-delay"},
      {"tetraspirale --gif a.gif --gif-delay 655351", 64, "bad value for --gif-delay"},
      {"tetraspirale --gif-every 2", 64, "--gif-every and --gif-delay need --gif"},
  };
  for (const Case& c : cases) {
    const Result r = Render(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(RenderCli, WritesAnSvgPictureAndAnAnimation) {
  testing::TempDir dir;
  const auto svg = dir.Path() / "out.svg";
  const auto gif = dir.Path() / "out.gif";
  const Result r =
      Render("tetraspirale --canvas 300x200 --row 1=20 --row 2=30 --row 3=10 --svg " +
             svg.string() + " --gif " + gif.string() + " --gif-every 2 --gif-delay 100");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string picture = Slurp(svg);
  EXPECT_EQ(picture.rfind("<?xml", 0), 0u) << picture;
  EXPECT_NE(picture.find("viewBox=\"0 0 300 200\""), std::string::npos);
  // The first circle of the trace above, as the SVG draws it.
  EXPECT_NE(picture.find("<circle cx=\"144\" cy=\"100\" r=\"13.5\"/>"), std::string::npos);
  EXPECT_EQ(picture.substr(picture.size() - 7), "</svg>\n");
  EXPECT_EQ(Slurp(gif).substr(0, 6), "GIF89a");
  // Only the two files: no temporary is left beside them.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"out.gif", "out.svg"}));
}

// A disk that fills up part way (here the file-size limit of the shell): the render says why and
// leaves the file it could not finish as it was, with no temporary file beside it.
TEST(RenderCli, AFullDiskLeavesNoPartialFile) {
  for (const char* option : {"--png", "--svg", "--gif", "--trace", "--values"}) {
    testing::TempDir dir;
    const auto out = dir.Path() / "out";
    std::ofstream(out) << "the previous file";
    const Result r =
        // Rows typed rather than a settings file, whose copy would not fit in the limit.
        Render(std::string("tetraspirale --row 1=20 --row 2=30 --row 3=10 --canvas 400x300 ") +
                   option + " " + out.string(),
               "2>&1", "trap '' XFSZ; ulimit -f 2; exec");
    EXPECT_EQ(r.status, 73) << option << "\n" << r.out;
    EXPECT_NE(r.out.find("cannot write " + out.string() + ": File too large"), std::string::npos)
        << option << "\n"
        << r.out;
    EXPECT_EQ(Slurp(out), "the previous file") << option;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << option;
  }
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file-size limit with nothing set up by the shell: whatever reaches it (the copy of the
// settings file, the save of the rows into that copy, an output file) fails as a write and is
// never the end of the program.
TEST(RenderCli, TheFileSizeLimitFailsWritesWithoutEndingTheRender) {
  struct Case {
    std::size_t iniBytes;  // 0: no --ini
    const char* output;
    int status;
    const char* says;
  };
  const Case cases[] = {
      // The copy fits in the 2 KiB limit, the save of the rows into it does not: unseen.
      {2000, " --values -", 0, "TT:  10.000000  "},
      {4000, " --values -", 64, "mine.INI: "},
      {0, " --png OUT", 73, "out.png: File too large"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const auto ini = dir.Path() / "mine.INI";
    const auto png = dir.Path() / "out.png";
    std::ofstream(png) << "the previous picture";
    std::string args = "tetraspirale --canvas 400x300";
    std::vector<std::string> expected{"out.png"};
    if (c.iniBytes > 0) {
      std::string text = "[Spirale4]\nEdit1=20\nEdit2=30\nEdit3=10\n[Altro]\n";
      text += std::string(c.iniBytes - text.size() - 1, ';') + "\n";
      std::ofstream(ini) << text;
      args += " --ini " + ini.string();
      expected.push_back("mine.INI");
    } else {
      args += " --row 1=20 --row 2=30 --row 3=10";
    }
    std::string output = c.output;
    if (const auto at = output.find("OUT"); at != std::string::npos) {
      output.replace(at, 3, png.string());
    }
    const auto tmp = dir.Path() / "tmp";
    std::filesystem::create_directory(tmp);
    // 4 blocks of 512 bytes in the POSIX shell.
    const std::string limit = "ulimit -f 4; TMPDIR=" + tmp.string() + " exec";
    const Result r = Render(args + output, "2>&1", limit.c_str());
    EXPECT_EQ(r.status, c.status) << args << output << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << args << output << "\n" << r.out;
    EXPECT_EQ(Slurp(png), "the previous picture");
    EXPECT_EQ(Names(dir.Path()).size(), expected.size() + 1) << args << output;
    EXPECT_TRUE(Names(tmp).empty()) << args << output;  // the private copy went with its folder
  }
}

// An output file marked read-only stays as it is, even for the administrator.
TEST(RenderCli, ReadOnlyOutputFilesAreNotReplaced) {
  for (const char* option : {"--png", "--svg", "--gif", "--trace", "--values"}) {
    testing::TempDir dir;
    const auto out = dir.Path() / "out";
    std::ofstream(out) << "keep me";
    std::filesystem::permissions(
        out, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const Result r = Render(std::string("tetraspirale --row 1=20 --row 2=30 --row 3=10 ") + option +
                            " " + out.string());
    EXPECT_EQ(r.status, 73) << option << "\n" << r.out;
    EXPECT_NE(r.out.find("cannot write " + out.string() + ": Permission denied"), std::string::npos)
        << option << "\n"
        << r.out;
    EXPECT_EQ(Slurp(out), "keep me") << option;
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out"}) << option;
  }
}

TEST(RenderCli, HelpAndVersionAnswerOnStandardOutputWhateverElseIsGiven) {
  for (const char* args : {"--help", "-h", "tetraspirale --help", "spirograph --canvas 0x0 -h"}) {
    const Result r = Render(args, "2>/dev/null");
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out.rfind("usage: vortema-render FIGURE [options]\n", 0), 0u) << args << r.out;
    for (const char* option :
         {"--canvas", "--origin", "--row", "--orario", "--h4", "--ini", "--stop-after", "--trace",
          "--values", "--png", "--svg", "--gif", "--gif-every", "--gif-delay", "--replay-check",
          "--version", "exit status"}) {
      EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
  }
  for (const char* args : {"--version", "tetraspirale --row 1=2 --version"}) {
    const Result r = Render(args, "2>/dev/null");
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out, std::string("vortema-render ") + kVersion + "\n") << args;
  }
  // Help that cannot be written is a failure, not a success.
  EXPECT_EQ(Render("--help >/dev/full").status, 64);
}

}  // namespace
}  // namespace vortema
