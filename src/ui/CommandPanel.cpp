/*
 * Builds the Comandi panel with its four buttons in a diamond, each routed through Press. Press
 * passes the button and the shared state to engine::PressCommand and enables Play exactly when
 * that call returns true. EnablePlay, which OnShownChanged also calls, re-enables Play
 * unconditionally.
 */
#include "ui/CommandPanel.hpp"

#include <QGroupBox>

#include "ui/DialogUnits.hpp"

namespace vortema::ui {

CommandPanel::CommandPanel(QWidget* owner, engine::SharedState& state)
    : ToolPanel(owner, QStringLiteral("Comandi"), QRect(5, 200, 109, 44), state.CommandPanelShown),
      state_(state) {
  auto* frame = new QGroupBox(this);
  frame->setGeometry(DialogRect(3, 1, 103, 41));
  // Buttons are not auto-default, so none of them becomes the dialog's default button when it
  // takes focus.
  const auto button = [this](const char* text, QRect rect, engine::CommandButton which) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setGeometry(rect);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, which] { Press(which); });
    return b;
  };
  back_ = button("Indietro", DialogRect(7, 14, 31, 13), engine::CommandButton::Back);
  stop_ = button("Stop", DialogRect(39, 6, 31, 13), engine::CommandButton::Stop);
  forward_ = button("Avanti", DialogRect(71, 14, 31, 13), engine::CommandButton::Forward);
  play_ = button("Play", DialogRect(39, 24, 31, 13), engine::CommandButton::Play);
}

void CommandPanel::Press(engine::CommandButton button) {
  play_->setEnabled(engine::PressCommand(state_, button));
}

void CommandPanel::EnablePlay() { play_->setEnabled(true); }

// Maps a command to its button. nullptr is returned only for a value outside the four enumerators.
QPushButton* CommandPanel::Button(engine::CommandButton button) const {
  switch (button) {
    case engine::CommandButton::Play:
      return play_;
    case engine::CommandButton::Stop:
      return stop_;
    case engine::CommandButton::Forward:
      return forward_;
    case engine::CommandButton::Back:
      return back_;
  }
  return nullptr;
}

}  // namespace vortema::ui
