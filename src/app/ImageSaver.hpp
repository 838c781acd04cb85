#pragma once
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>

#include "canvas/Canvas.hpp"
#include "export/DrawingRecorder.hpp"
#include "platform/Profile.hpp"

class QAction;
class QWidget;

namespace vortema::app {

// "Salva immagine...": the canvas as it is at that moment, saved where the user chooses, as a PNG
// (its exact pixels) or an SVG picture (the circles, lines and pixels drawn since the last clear,
// which for the window's canvas is what is on screen: every repaint clears and replays). The
// folder last used is remembered in the settings file, in a section of its own.
//
// Saving while a figure draws saves the canvas as it was when the entry was chosen: the pixels
// are copied under the surface's lock and the shapes under the recorder's, and the figure goes on
// drawing while the dialog is open. A file is written whole or not at all (a temporary file beside
// it, then a rename), and a failure is shown with its reason.
class ImageSaver {
 public:
  enum class Format { Png, Svg };
  struct Target {
    QString path;
    Format format;
  };
  // Asks where to save, starting in `folder`; nothing when the user cancels.
  using Dialog = std::function<std::optional<Target>(QWidget* parent, const QString& folder)>;

  // Where the folder last used is kept in the settings file (never in "SETTAGGI").
  static constexpr const char* kSection = "Esporta";
  static constexpr const char* kFolderKey = "Cartella";
  // The caption of the dialog and of its messages.
  static constexpr const char* kCaption = "Salva immagine";

  ImageSaver(QWidget& parent, const platform::ProfileFile& settings);

  // Add this to the canvas: the record an SVG picture is made of.
  canvas::CallObserver& Recorder() { return recorder_; }

  // Keeps `action` enabled exactly while no data entry waits (`entryActive` is 0), also between
  // openings of its menu, so that its shortcut works as soon as an entry ends.
  void FollowEntry(QAction* action, const std::atomic<int>& entryActive);

  // The platform's save dialog by default; tests put their own answer here.
  void SetDialog(Dialog dialog) { dialog_ = std::move(dialog); }

  // Takes the canvas as it is now, asks where to save it, and writes it; a failure is shown in a
  // message box. True when a file was written.
  bool Save(const canvas::Canvas& canvas);

  // The folder the dialog starts in: the one last used, if it still exists.
  QString StartFolder() const;

  // The save dialog: PNG or SVG, the name's suffix following the chosen type.
  static std::optional<Target> AskWithFileDialog(QWidget* parent, const QString& folder);

 private:
  void Fail(const QString& path, const QString& why);

  QWidget& parent_;
  const platform::ProfileFile& settings_;
  exporting::DrawingRecorder recorder_;
  Dialog dialog_ = &ImageSaver::AskWithFileDialog;
  QTimer follow_;
};

}  // namespace vortema::app
