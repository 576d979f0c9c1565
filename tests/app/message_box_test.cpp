// The error box as the user meets it on the screen: a text of any length stays whole and
// within reach, inside a box that stays within the screen.
#include "components/shell/message_box.h"
#include "tests/support/run_in_loop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <string>

namespace race {
namespace {

struct SeenBox {
  QRect frame;
  QString copied;     // the whole text as a copy gives it
  QString last_line;  // the text's end, scrolled to
  bool scrolls = false;
};

SeenBox LookAtTheBox(const QString& text) {
  SeenBox seen;
  std::function<void()> look = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(10, look);
      return;
    }
    seen.frame = box->frameGeometry();
    if (auto* view = box->findChild<QPlainTextEdit*>()) {
      seen.scrolls = view->verticalScrollBar()->maximum() > 0;
      view->selectAll();
      view->copy();
      seen.copied = QGuiApplication::clipboard()->text();
      view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
      seen.last_line = view->document()->lastBlock().text();
    }
    box->done(QMessageBox::Ok);
  };
  RunInLoop([&] {
    QTimer::singleShot(0, look);
    ShowStopBox({QStringLiteral("Race"), text, nullptr, nullptr});
  });
  return seen;
}

TEST(StopBoxTest, AMegabyteTextScrollsWholeInsideABoxOnTheScreen) {
  const QString text = QStringLiteral("'") + QString(1000000, QLatin1Char('1')) +
                       QStringLiteral("' is not a valid floating point value.");
  const SeenBox seen = LookAtTheBox(text);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(seen.frame))
      << seen.frame.width() << " x " << seen.frame.height();
  EXPECT_TRUE(seen.scrolls);
  EXPECT_EQ(seen.copied.size(), text.size());
  EXPECT_TRUE(seen.copied == text) << "the copy is not the text";
  EXPECT_TRUE(seen.last_line.endsWith(QStringLiteral("' is not a valid floating point value.")))
      << seen.last_line.toStdString();
}

// Lines of the text's own stay lines of the copy; only the box's breaks go.
TEST(StopBoxTest, ALongTextsOwnLinesStayInTheCopy) {
  const QString line = QString(1500, QLatin1Char('7'));
  const QString text = line + QStringLiteral("\r\n") + line;
  EXPECT_TRUE(LookAtTheBox(text).copied == line + QLatin1Char('\n') + line);
}

}  // namespace
}  // namespace race
