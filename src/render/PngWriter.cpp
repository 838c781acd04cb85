#include <QImage>
#include <QString>

#include "render/Render.hpp"

namespace vortema::render {

bool WritePng(const platform::Surface& surface, const std::string& path) {
  std::lock_guard<std::mutex> lock(surface.Mutex());
  const QImage image(reinterpret_cast<const uchar*>(surface.Data()), surface.Width(),
                     surface.Height(), static_cast<qsizetype>(surface.Width()) * 4,
                     QImage::Format_RGB32);
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace vortema::render
