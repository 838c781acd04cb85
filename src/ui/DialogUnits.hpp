#pragma once
#include <QRect>
#include <QSize>
#include <cmath>

namespace vortema::ui {

// The tool windows are laid out in dialog units of their 8-point dialog font: a horizontal unit
// is a quarter of the font's average character width, a vertical unit an eighth of its height.
// For the 8-point sans serif dialog font at 96 dpi (6 pixels wide, 13 high on average) that is
// 1.5 and 1.625 pixels. The panels use this fixed conversion rather than measuring the installed
// font, so that their layout is the same on every machine.
inline int DialogX(int units) { return static_cast<int>(std::lround(units * 1.5)); }
inline int DialogY(int units) { return static_cast<int>(std::lround(units * 1.625)); }

// A control's rectangle from its position and size in dialog units; neighbouring rectangles that
// share an edge in units share it in pixels.
inline QRect DialogRect(int x, int y, int width, int height) {
  return QRect(QPoint(DialogX(x), DialogY(y)),
               QPoint(DialogX(x + width) - 1, DialogY(y + height) - 1));
}

inline QSize DialogSize(int width, int height) { return QSize(DialogX(width), DialogY(height)); }

}  // namespace vortema::ui
