#pragma once
#include <QPushButton>

#include "engine/CommandButtons.hpp"
#include "engine/SharedState.hpp"
#include "ui/ToolPanel.hpp"

namespace vortema::ui {

// "Comandi": Play, Stop, Avanti and Indietro drive a run through the four command flags. Play
// greys itself until another button is pressed or the panel is shown or hidden.
class CommandPanel : public ToolPanel {
 public:
  CommandPanel(QWidget* owner, engine::SharedState& state);

  void Press(engine::CommandButton button);
  void EnablePlay();

  QPushButton* Button(engine::CommandButton button) const;

 protected:
  void OnShownChanged() override { EnablePlay(); }

 private:
  engine::SharedState& state_;
  QPushButton* play_;
  QPushButton* stop_;
  QPushButton* forward_;
  QPushButton* back_;
};

}  // namespace vortema::ui
