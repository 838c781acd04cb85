#pragma once
#include <QFont>

namespace vortema::ui {

// The panels' own font: 8 points (11 pixels at 96 dpi) of the desktop's sans serif face.
QFont DialogFont();

// The font of the Delay and Passo fields: fixed pitch, 24 pixels high, medium weight.
QFont SwissFont();

// The values list's font: the desktop's fixed-pitch face at its usual size.
QFont FixedListFont();

}  // namespace vortema::ui
