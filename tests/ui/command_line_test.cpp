// The window program's command line: vortema [--settings FILE] | --help | --version.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "VortemaVersion.hpp"
#include "app/CommandLine.hpp"

namespace vortema::app {
namespace {

using Action = CommandLine::Action;

// ParseCommandLine expects the program name first, as on a real command line, so the tests list
// only the arguments after it.
CommandLine Parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("vortema"));
  return ParseCommandLine(arguments);
}

TEST(CommandLine, SettingsFileIsTakenAsAnAbsolutePath) {
  EXPECT_EQ(Parse({}).action, Action::Run);
  EXPECT_TRUE(Parse({}).settingsPath.isEmpty());  // the user's own file

  const CommandLine absolute = Parse({"--settings", "/tmp/prova/Vatrone.INI"});
  EXPECT_EQ(absolute.action, Action::Run);
  EXPECT_EQ(absolute.settingsPath, QStringLiteral("/tmp/prova/Vatrone.INI"));

  // A bare name is a file in the current folder, not in the settings folder.
  for (const QStringList& args :
       {QStringList{"--settings", "prova.INI"}, QStringList{"--settings=prova.INI"},
        QStringList{"--settings", "other.INI", "--settings", "prova.INI"}}) {
    const CommandLine line = Parse(args);
    EXPECT_EQ(line.action, Action::Run) << args.join(' ').toStdString();
    // All three spellings give the same absolute path in the current folder. When --settings is
    // repeated, the last value wins.
    EXPECT_EQ(line.settingsPath, QDir::current().absoluteFilePath("prova.INI"))
        << args.join(' ').toStdString();
  }
}

TEST(CommandLine, MistakesAreReportedWithTheirReason) {
  // The folder exists for the whole test, so --settings pointing at it hits the "is a folder"
  // case.
  QTemporaryDir folder;
  struct Case {
    QStringList args;
    const char* says;
  };
  // For each mistake the result is Fail, and the text starts with the program name, gives the
  // reason and points at --help.
  const Case cases[] = {
      {{"--settings"}, "Missing value after '--settings'"},
      {{"--settings", ""}, "needs a file name"},
      {{"--settings", folder.path()}, "is a folder"},
      {{"--frobnicate"}, "Unknown option 'frobnicate'"},
      {{"Vatrone.INI"}, "unexpected argument 'Vatrone.INI'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::Fail) << c.says;
    EXPECT_TRUE(line.text.startsWith("vortema: ")) << line.text.toStdString();
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.says))) << line.text.toStdString();
    EXPECT_TRUE(line.text.contains("--help")) << line.text.toStdString();
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  for (const QStringList& args :
       {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--frobnicate", "--help"},
        QStringList{"--settings", "/tmp", "-h", "--version"}}) {
    const CommandLine line = Parse(args);
    EXPECT_EQ(line.action, Action::ShowHelp) << args.join(' ').toStdString();
    // The help says what the option does to the file.
    EXPECT_TRUE(line.text.contains("--settings <FILE>")) << line.text.toStdString();
    EXPECT_TRUE(line.text.contains("written")) << line.text.toStdString();
    EXPECT_TRUE(line.text.contains("--version")) << line.text.toStdString();
  }
  for (const QStringList& args :
       {QStringList{"--version"}, QStringList{"-v"}, QStringList{"extra", "--version"}}) {
    const CommandLine line = Parse(args);
    EXPECT_EQ(line.action, Action::ShowVersion) << args.join(' ').toStdString();
    EXPECT_EQ(line.text, QStringLiteral("vortema %1\n").arg(kVersion));
  }
}

}  // namespace
}  // namespace vortema::app
