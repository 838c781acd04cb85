/*
 * Builds the three panel fonts with their sizes fixed in pixels, so the sizes do not follow the
 * screen's dots per inch.
 */
#include "ui/PanelFonts.hpp"

#include <QApplication>
#include <QFontDatabase>

namespace vortema::ui {

QFont DialogFont() {
  QFont font = QApplication::font();
  font.setPixelSize(11);
  return font;
}

QFont SwissFont() {
  // The system's fixed-width face is taken, and the typewriter hint and fixed pitch are set as
  // well, so a monospaced font is matched.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(24);
  font.setWeight(QFont::Medium);  // 500
  return font;
}

QFont FixedListFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(13);
  return font;
}

}  // namespace vortema::ui
