/*
 * Builds the non-modal About dialog with a fixed layout in dialog units. It sets the caller's open
 * flag to 1 and clears it when the dialog finishes. A right click on its background closes it as
 * Escape does.
 */
#include "ui/AboutBox.hpp"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

#include "VortemaVersion.hpp"
#include "ui/DialogUnits.hpp"
#include "ui/PanelFonts.hpp"
#include "ui/ToolPanel.hpp"

namespace vortema::ui {

AboutBox::AboutBox(QWidget* owner, std::atomic<int>& openFlag)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  // With WA_DeleteOnClose the dialog deletes itself once closed, so no owner code has to free it.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Informazioni su Vortema"));
  setFont(DialogFont());
  setFixedSize(DialogSize(190, 84));
  move(owner->mapToGlobal(QPoint(DialogX(40), DialogY(40))));

  // Adds a centred label over the given rectangle. A bold label gets a copy of its own font with
  // bold set.
  const auto text = [this](const char* utf8, QRect rect, bool bold = false) {
    auto* label = new QLabel(QString::fromUtf8(utf8), this);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignCenter);
    if (bold) {
      QFont f = label->font();
      f.setBold(true);
      label->setFont(f);
    }
  };
  text("Vortema (Zelvanto)", DialogRect(5, 6, 180, 10), true);
  text(("Versione " + std::string(kVersion)).c_str(), DialogRect(5, 18, 180, 9));
  text("Costruzioni geometriche animate", DialogRect(5, 32, 180, 9));
  text("di un modello cosmologico", DialogRect(5, 41, 180, 9));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(DialogRect(75, 62, 40, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // The flag is captured by reference, so it must outlive this dialog. It is set here and cleared
  // only when finished() fires.
  openFlag = 1;
  // Every way out (OK, Escape, the close box, a right click) ends in finished().
  connect(this, &QDialog::finished, this, [&openFlag] { openFlag = 0; });
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
  if (IsRightClickOnBackground(this, event)) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

}  // namespace vortema::ui
