#pragma once

class QCoreApplication;

namespace vortema::app {

// The program speaks Italian whatever the desktop's language: Qt's own texts (the standard
// buttons "Sì" and "No") come from Qt's Italian translation, when it is installed. False when
// it is not; the buttons then keep Qt's built-in texts.
bool InstallItalianTranslation(QCoreApplication& app);

}  // namespace vortema::app
