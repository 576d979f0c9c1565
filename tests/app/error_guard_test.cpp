// Errors that escape an event handler: each reaches its box (or none) through the one guard,
// the loop goes on, and the user gets the window back as it was.
#include "components/controls/handler_host.h"
#include "core/errors.h"
#include "tests/support/run_in_loop.h"
#include "tests/support/shell_test_app.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace race {
namespace {

// An edit field whose Enter runs a handler of the test's choosing, as Edit1's Enter runs OK:
// through RunProgramHandler, as every component of the program runs its handlers.
class HandlerEdit : public QLineEdit {
 public:
  // A no-op by default, so an Enter before a case sets its handler raises nothing.
  std::function<void()> on_enter = [] {};

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return) RunProgramHandler(on_enter);
    QLineEdit::keyPressEvent(event);
  }
};

class ErrorGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout makes edit_ and button_ children of window_, which deletes them; the raw pointers
    // own nothing.
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    window_.show();
    window_.activateWindow();
    // Key clicks and the focus checks need window_ to be the active window first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    edit_->setFocus();
  }

  QWidget window_;
  HandlerEdit* edit_ = new HandlerEdit;
  QPushButton* button_ = new QPushButton(QStringLiteral("Button"));
};

struct ExpectedBox {
  std::string caption;
  std::string text;  // a pattern: the offset of the "Application Error" box is not fixed
};

TEST_F(ErrorGuardTest, EachErrorGivesItsBoxAndTheLoopGoesOnWithTheFocusWhereItWas) {
  // The address in the "Application Error" text: eight upper-case hex digits, then the box's full
  // stop.
  const char* const kAt = R"( at [0-9A-F]{8}\.)";
  const struct {
    const char* name;
    std::function<void()> raise;
    std::vector<ExpectedBox> boxes;
  } cases[] = {
      {"EConvertError",
       [] { throw EConvertError("'abc' is not a valid floating point value"); },
       {{"Race", R"('abc' is not a valid floating point value\.)"}}},
      {"EOverflow", [] { throw EOverflow(); }, {{"Race", R"(Floating point overflow\.)"}}},
      {"EAbort", [] { throw EAbort("never shown"); }, {}},
      {"message ending in '!'", [] { throw Exception("Stop!"); }, {{"Race", "Stop!"}}},
      {"std::runtime_error",
       [] { throw std::runtime_error("disk on fire"); },
       {{"Application Error", "Exception std::runtime_error in module RACE\\.EXE" +
                                  std::string(kAt) + "\r\ndisk on fire\\.\r\n"}}},
      {"int",
       [] { throw 42; },
       {{"Application Error",
         "Exception int in module RACE\\.EXE" + std::string(kAt) + "\r\n\r\n"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so boxes() holds only this case's boxes.
    BoxRecorder recorder;
    bool input_reached_window = false;
    bool window_greyed = false;
    // Runs while a box is open: typing into edit_ must then change nothing, and neither control
    // may be disabled.
    recorder.WhileOpen([&] {
      QTest::keyClicks(edit_, QStringLiteral("zz"));
      input_reached_window = !edit_->text().isEmpty();
      window_greyed = !edit_->isEnabled() || !button_->isEnabled();
    });
    edit_->on_enter = c.raise;
    bool loop_went_on = false;
    const int exit_code = RunInLoop([&] {
      QTest::keyClick(edit_, Qt::Key_Return);
      // Queued after the key click, this runs only if the loop takes another turn after the error.
      OnTheLoopsNextTurn([&] { loop_went_on = true; });
    });
    QCoreApplication::processEvents();  // the activation the shell asked for on closing

    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(loop_went_on);
    // ASSERT stops the case here before the loop below indexes boxes() past its end.
    ASSERT_EQ(recorder.boxes().size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      const RecordedBox& box = recorder.boxes()[i];
      EXPECT_EQ(box.caption.toStdString(), c.boxes[i].caption);
      // anchoredPattern makes the regex match the whole box text, not just a part of it.
      const QRegularExpression text(
          QRegularExpression::anchoredPattern(QString::fromStdString(c.boxes[i].text)));
      EXPECT_TRUE(text.match(box.text).hasMatch()) << box.text.toStdString();
    }
    // EAbort opens no box, so nothing could have blocked input.
    if (!c.boxes.empty()) {
      EXPECT_FALSE(input_reached_window) << "the window took input while the box was open";
      EXPECT_FALSE(window_greyed) << "the window is drawn disabled under the box";
    }
    // Closing the box must give back both the active window and the focus that the Enter left in
    // edit_.
    EXPECT_EQ(QApplication::activeWindow(), &window_);
    EXPECT_EQ(QApplication::focusWidget(), edit_);
  }
}

TEST_F(ErrorGuardTest, TheErrorBoxOpensOnTheMonitorOfTheActiveWindow) {
  const BoxRecorder recorder;
  edit_->on_enter = [] { throw EConvertError("x"); };
  RunInLoop([&] { QTest::keyClick(edit_, Qt::Key_Return); });
  ASSERT_EQ(recorder.boxes().size(), 1u);
  // The recorded box's screen must be the one showing window_.
  EXPECT_EQ(recorder.boxes()[0].screen, window_.screen());
}

TEST_F(ErrorGuardTest, APressedButtonIsReleasedByAnyErrorAndDoesNotClickAfterIt) {
  const struct {
    const char* name;
    std::function<void()> raise;
    std::size_t boxes;
  } cases[] = {
      {"EAbort, no box", [] { throw EAbort("silent"); }, 0},
      {"EConvertError, a box", [] { throw EConvertError("x"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxRecorder recorder;
    int clicks = 0;
    // Disconnected after each case, so the next case counts only its own clicks.
    const QMetaObject::Connection counter =
        QObject::connect(button_, &QPushButton::clicked, [&] { ++clicks; });
    // Checked only when a box is expected; the recorder sets it while that box is open.
    bool down_while_open = true;
    recorder.WhileOpen([&] { down_while_open = button_->isDown(); });
    edit_->on_enter = c.raise;

    bool down_after_error = true;
    RunInLoop([&] {
      // The button is held down when the error comes; after it the button must be up, so the
      // release at the end gives no click.
      QTest::mousePress(button_, Qt::LeftButton);
      QTest::keyClick(edit_, Qt::Key_Return);
      down_after_error = button_->isDown();
      QTest::mouseRelease(button_, Qt::LeftButton);
    });
    QObject::disconnect(counter);

    EXPECT_EQ(recorder.boxes().size(), c.boxes);
    if (c.boxes > 0) {
      EXPECT_FALSE(down_while_open);
    }
    EXPECT_FALSE(down_after_error);
    EXPECT_EQ(clicks, 0);
  }
}

// Draws by throwing, once.
class FailingPaint : public QWidget {
 protected:
  // failed_ is set before the throw, so every later paint returns at once and only one box
  // follows.
  void paintEvent(QPaintEvent*) override {
    if (failed_) return;
    failed_ = true;
    RunProgramHandler([] { throw Exception("Picture damaged"); });
  }

 private:
  bool failed_ = false;
};

TEST_F(ErrorGuardTest, AnErrorInAPaintIsShownOnlyAfterThePaint) {
  const BoxRecorder recorder;
  FailingPaint picture;
  picture.resize(40, 40);
  picture.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
  // repaint() paints at once, inside this call; the box must not open within it.
  picture.repaint();
  EXPECT_TRUE(recorder.boxes().empty()) << "a modal box ran inside the paint";

  // The box comes on a later turn of the event loop, which this drains.
  QCoreApplication::processEvents();
  ASSERT_EQ(recorder.boxes().size(), 1u);
  // The message gains a closing full stop here, while "Stop!" in the first test keeps its own
  // mark.
  EXPECT_EQ(recorder.boxes()[0].text, QStringLiteral("Picture damaged."));
}

}  // namespace
}  // namespace race
