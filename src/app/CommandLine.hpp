#pragma once
#include <QString>
#include <QStringList>

namespace vortema::app {

// What the window program's command line asks for.
struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Fail };
  Action action = Action::Run;
  // Run: the settings file to use, an absolute path; empty for the user's own Vatrone.INI.
  QString settingsPath;
  // ShowHelp, ShowVersion: the text for stdout; Fail: the message for stderr.
  QString text;
};

// Exit status for a command line that is not understood.
inline constexpr int kBadCommandLine = 64;

// Reads the arguments, the program's name first (Qt's own options, such as -platform, already
// taken out by QApplication). Help and version win over everything else, so that they can be
// answered before the window system is opened. A relative settings path is taken from the
// current folder.
CommandLine ParseCommandLine(const QStringList& arguments);

// Prints the help, the version or the error; returns the exit status (0, or kBadCommandLine,
// also when the text cannot be written).
int AnswerCommandLine(const CommandLine& line);

}  // namespace vortema::app
