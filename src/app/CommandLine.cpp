/*
 * Turns the program's arguments into a CommandLine and answers the requests that need no window.
 * ParseCommandLine declares its three options, looks for help, then version, and only then for a
 * problem. Otherwise it keeps the settings file as an absolute path. AnswerCommandLine prints the
 * text that parsing left in the result and picks the exit status.
 */
#include "app/CommandLine.hpp"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "VortemaVersion.hpp"

namespace vortema::app {

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Vortema: animated geometric constructions of a cosmological model.\n"
      "Every parameter is kept in a settings file, by default $XDG_CONFIG_HOME/vortema/"
      "Vatrone.INI\n(~/.config/vortema/Vatrone.INI when XDG_CONFIG_HOME is not set)."));
  const QCommandLineOption settings(
      QStringList{QStringLiteral("settings")},
      QStringLiteral("Use FILE as the settings file instead of the user's own. FILE is read at "
                     "start-up and written to: a figure's values when they are confirmed, the "
                     "general settings when quitting is confirmed (a missing FILE is created). "
                     "To keep a file as it is, give a copy."),
      QStringLiteral("FILE"));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print this help and exit."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the version and exit."));
  parser.addOption(settings);
  parser.addOption(help);
  parser.addOption(version);

  CommandLine line;
  // The result of parsing is kept rather than acted on at once, so that help and version are
  // looked at before any parse error is reported.
  const bool parsed = parser.parse(arguments);
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::ShowHelp;
    line.text = parser.helpText();
    return line;
  }
  if (parser.isSet(version)) {
    line.action = CommandLine::Action::ShowVersion;
    line.text = QStringLiteral("vortema %1\n").arg(QString::fromUtf8(kVersion));
    return line;
  }
  QString error;
  if (!parsed) {
    error = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
  } else if (parser.isSet(settings)) {
    // If --settings is given more than once, the last value is used; an empty value such as
    // "--settings=" is refused just below.
    const QString value = parser.values(settings).constLast();
    const QFileInfo file(value);
    if (value.isEmpty()) {
      error = QStringLiteral("--settings needs a file name");
    } else if (file.isDir()) {
      error = QStringLiteral("'%1' is a folder, not a settings file").arg(value);
    } else {
      // A name that does not exist yet is accepted, because the file is created when it is first
      // written; a relative name is resolved against the current folder.
      line.settingsPath = file.absoluteFilePath();
    }
  }
  if (!error.isEmpty()) {
    line.action = CommandLine::Action::Fail;
    line.text = QStringLiteral("vortema: %1\nTry 'vortema --help' for the options.\n").arg(error);
  }
  return line;
}

int AnswerCommandLine(const CommandLine& line) {
  const QByteArray text = line.text.toLocal8Bit();
  if (line.action == CommandLine::Action::Fail) {
    std::fputs(text.constData(), stderr);
    return kBadCommandLine;
  }
  std::fputs(text.constData(), stdout);
  // Even help or version gives kBadCommandLine when stdout cannot be flushed, for example when it
  // is closed.
  return std::fflush(stdout) == 0 ? 0 : kBadCommandLine;
}

}  // namespace vortema::app
