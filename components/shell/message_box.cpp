#include "components/shell/message_box.h"

#include "components/look/classic_font.h"
#include "components/shell/scrolling_message.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace race {
namespace {

// Up to here the toolkit's label shows the text; a longer one (a pasted megabyte in the
// message) would take the label seconds to wrap and run off the screen.
constexpr qsizetype kLongText = 2000;

// The box's own label gives way to the scrolling text, in its place: the box keeps its icon,
// its OK and its look, and stays within the screen.
void ShowScrolling(QMessageBox& box, const QString& text, const QScreen* screen) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!label || !grid) return;
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QSize size(std::min(available.width() / 2, 500), available.height() / 2);
  label->hide();
  grid->addWidget(new ScrollingMessage(text, box.font(), size), row, column, rows, columns);
}

}  // namespace

void ShowStopBox(const MessageBoxRequest& request) {
  QString text = request.text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const bool scrolls = text.size() > kLongText;
  QMessageBox box(QMessageBox::Critical, request.caption, scrolls ? QString() : text,
                  QMessageBox::Ok);
  box.setFont(DesktopFont());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  if (request.owner) {
    // Not a parent widget: the box keeps the toolkit's own look instead of the window's.
    box.winId();
    box.windowHandle()->setTransientParent(request.owner->windowHandle());
  }
  QScreen* screen = request.screen ? request.screen : QGuiApplication::primaryScreen();
  if (scrolls) ShowScrolling(box, text, screen);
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
