/*
 * Encodes a surface as PNG bytes through Qt, saving a QImage over its pixels into an in-memory
 * buffer.
 */
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "render/Render.hpp"

namespace vortema::render {

std::string PngBytes(const platform::Surface& surface) {
  QByteArray bytes;
  {
    std::lock_guard<std::mutex> lock(surface.Mutex());
    // The QImage borrows the surface's pixels without copying, so the save must finish while the
    // lock is held.
    const QImage image(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                       surface.Height(), static_cast<qsizetype>(surface.Width()) * 4,
                       QImage::Format_RGB32);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vortema::render
