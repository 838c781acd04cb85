#pragma once

class QWidget;

namespace vortema::ui {

// Marks a tool panel as a toolbar-like window for window managers that follow the freedesktop
// window types: such a window gets a caption with a close box, and neither minimise nor maximise
// (under openbox a plain utility window gets both, and minimising it minimises the whole
// program with it). Does nothing on a window system without these types (Wayland, offscreen).
void MarkAsToolWindow(QWidget& panel);

}  // namespace vortema::ui
