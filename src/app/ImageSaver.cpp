/*
 * Saves a snapshot of the canvas to a place chosen through a replaceable dialog. Save copies the
 * pixels and takes the recorder's shapes before the dialog opens. WithSuffix then settles the name
 * and format, and the file is written either as a PNG encoded in memory or as an SVG streamed from
 * the shapes. On success the folder is remembered for StartFolder. FollowEntry polls with a timer
 * to keep the menu action enabled only while no data entry is active.
 */
#include "app/ImageSaver.hpp"

#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>
#include <mutex>

#include "export/SvgWriter.hpp"
#include "platform/ReplacingFile.hpp"

namespace vortema::app {
namespace {

constexpr int kFollowMs = 200;  // as often as a figure looks at its buttons

const QString kPngFilter = QStringLiteral("Immagine PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Immagine vettoriale SVG (*.svg)");

// The name's suffix decides the format; a name without one of ours gets the chosen one's.
ImageSaver::Target WithSuffix(ImageSaver::Target target) {
  // Examples: "plot.SVG" chosen under the PNG filter becomes Svg; "plot" under the SVG filter
  // becomes "plot.svg"; "plot.jpg" under the PNG filter becomes "plot.jpg.png".
  const QString lower = target.path.toLower();
  if (lower.endsWith(QStringLiteral(".svg"))) {
    target.format = ImageSaver::Format::Svg;
  } else if (lower.endsWith(QStringLiteral(".png"))) {
    target.format = ImageSaver::Format::Png;
  } else {
    target.path +=
        target.format == ImageSaver::Format::Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  }
  return target;
}

QImage CopyOf(const platform::Surface& surface) {
  std::lock_guard lock(surface.Mutex());  // the worker may be drawing
  // copy() gives the image its own pixels while the lock is still held; without it the image would
  // keep pointing at the surface, which the worker goes on changing once the lock is released.
  return QImage(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(), surface.Height(),
                static_cast<qsizetype>(surface.Width()) * 4, QImage::Format_RGB32)
      .copy();
}

std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Reason(int error) { return QString::fromLocal8Bit(platform::ErrorText(error).c_str()); }

}  // namespace

ImageSaver::ImageSaver(QWidget& parent, const platform::ProfileFile& settings)
    : parent_(parent), settings_(settings) {}

void ImageSaver::FollowEntry(QAction* action, const std::atomic<int>& entryActive) {
  follow_.setInterval(kFollowMs);
  // The lambda holds entryActive by reference, so the atomic must outlive follow_. Using action as
  // the context object ends the connection if the action is destroyed.
  QObject::connect(&follow_, &QTimer::timeout, action,
                   [action, &entryActive] { action->setEnabled(entryActive == 0); });
  follow_.start();
}

QString ImageSaver::StartFolder() const {
  const QString last =
      QFile::decodeName(QByteArray::fromStdString(settings_.GetText(kSection, kFolderKey, "")));
  // The fallbacks run in order: the remembered folder, then the user's pictures folder, then the
  // home folder. Each must still exist.
  if (!last.isEmpty() && QDir(last).exists()) return last;
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QDir(pictures).exists()) return pictures;
  return QDir::homePath();
}

std::optional<ImageSaver::Target> ImageSaver::AskWithFileDialog(QWidget* parent,
                                                                const QString& folder) {
  QFileDialog dialog(parent, QString::fromUtf8(kCaption), folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({kPngFilter, kSvgFilter});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // Choosing another filter changes only the suffix added to a name typed without one.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
    dialog.setDefaultSuffix(f == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  dialog.selectFile(QStringLiteral("vortema.png"));
  // A cancelled dialog, or one that returns no file, means nothing is saved.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Target{dialog.selectedFiles().front(),
                dialog.selectedNameFilter() == kSvgFilter ? Format::Svg : Format::Png};
}

bool ImageSaver::Save(const canvas::Canvas& canvas) {
  // What is on the canvas now, whatever the figure draws while the user chooses.
  const QImage pixels = CopyOf(canvas.Pixels());
  const exporting::DrawingRecorder::Snapshot shapes = recorder_.Take();

  const std::optional<Target> chosen = dialog_(&parent_, StartFolder());
  // An empty path is treated like a cancel, so WithSuffix never turns it into a bare ".png".
  if (!chosen || chosen->path.isEmpty()) return false;
  const Target target = WithSuffix(*chosen);
  const std::string path = FileName(target.path);

  if (target.format == Format::Png) {
    // The PNG is encoded wholly in memory first, so an encoding failure leaves any existing file
    // untouched, and the bytes go out in a single replace call into a folder that must already
    // exist.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixels.save(&buffer, "PNG")) {
      Fail(target.path, QStringLiteral("l'immagine PNG non si può comporre."));
      return false;
    }
    int error = 0;
    if (!platform::ReplaceFileBytes(path, std::string_view(bytes.constData(), bytes.size()),
                                    platform::ReplacingFile::Folder::MustExist, &error)) {
      Fail(target.path, Reason(error));
      return false;
    }
  } else {
    // The recorder stops keeping shapes past its limit, and an SVG made from the remainder would
    // not match the canvas, so the save is refused and PNG is suggested instead.
    if (!shapes.complete) {
      Fail(target.path, QStringLiteral("dall'ultima cancellazione sono state disegnate più di %1 "
                                       "forme, troppe per un'immagine SVG. La si può salvare "
                                       "come PNG.")
                            .arg(recorder_.Limit()));
      return false;
    }
    platform::ReplacingFile file(path);
    exporting::WriteSvg(shapes.shapes, canvas.CanvasWidth(), canvas.CanvasHeight(),
                        [&file](std::string_view text) { file.Write(text); });
    // Write reports nothing itself; a failure shows up at Commit, and Error() then supplies the
    // reason.
    if (!file.Commit()) {
      Fail(target.path, Reason(file.Error()));
      return false;
    }
  }
  // The folder is remembered only after a file was actually written.
  settings_.WriteString(kSection, kFolderKey,
                        QFile::encodeName(QFileInfo(target.path).absolutePath()).toStdString());
  return true;
}

void ImageSaver::Fail(const QString& path, const QString& why) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kCaption),
                  QStringLiteral("Impossibile salvare l'immagine in\n%1:\n%2").arg(path, why),
                  QMessageBox::Ok, &parent_);
  box.exec();
}

}  // namespace vortema::app
