#include "components/shell/message_box.h"

#include "components/look/classic_font.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace race {

void ShowStopBox(const MessageBoxRequest& request) {
  QString text = request.text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Critical, request.caption, text, QMessageBox::Ok);
  box.setFont(DesktopFont());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  if (request.owner) {
    // Not a parent widget: the box keeps the toolkit's own look instead of the window's.
    box.winId();
    box.windowHandle()->setTransientParent(request.owner->windowHandle());
  }
  QScreen* screen = request.screen ? request.screen : QGuiApplication::primaryScreen();
  if (screen) {
    box.setScreen(screen);
    box.adjustSize();
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
  }
  box.exec();
}

}  // namespace race
