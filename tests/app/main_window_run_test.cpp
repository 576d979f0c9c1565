// The program's own steps with the real main window: start-up failure, the loop, the ways of
// closing, minimizing, and an error from a real command.
#include "app/entry.h"
#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "tests/support/run_in_loop.h"
#include "tests/support/shell_test_app.h"
#include "ui/unit1.h"

#include <QTest>

#include <csignal>

namespace race {
namespace {

// True if any top-level widget of the application is still shown; used to show that a shutdown
// left no window behind.
bool AnyWindowVisible() {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) return true;
  }
  return false;
}

// Runs the entry with `step` queued for the loop's first turn; returns the exit code.
int RunEntryWith(std::function<void()> step) {
  // Queued before the entry starts, so the step runs on the loop's first turn, once Form1 exists
  // and is shown.
  OnTheLoopsNextTurn(std::move(step));
  return RunEntry(*Application);
}

TEST(MainWindowRunTest, AMissingWindowDescriptionEndsStartUpWithTheApplicationErrorBox) {
  const BoxRecorder recorder;
  // Hiding the TFORM1 resource makes start-up fail to find the main window's description; it is
  // cleared right away so later tests start normally.
  ShellResources().hidden = {QStringLiteral("TFORM1")};
  const int exit_code = RunEntry(*Application);
  ShellResources().hidden.clear();

  // A start-up failure ends with exit code 1, against 0 for every normal close below.
  EXPECT_EQ(exit_code, 1);
  ASSERT_EQ(recorder.boxes().size(), 1u);
  EXPECT_EQ(recorder.boxes()[0].caption, QStringLiteral("Application Error"));
  const QRegularExpression text(QRegularExpression::anchoredPattern(
      R"(Exception Exception in module RACE\.EXE at [0-9A-F]{8}\.)"
      "\r\nResource TForm1 not found\\.\r\n"));
  EXPECT_TRUE(text.match(recorder.boxes()[0].text).hasMatch())
      << recorder.boxes()[0].text.toStdString();
  // No main window is left behind: Form1 stays null and nothing is visible.
  EXPECT_EQ(Form1, nullptr);
  EXPECT_FALSE(AnyWindowVisible());
}

TEST(MainWindowRunTest, ClosingTheMainWindowByAnyMeansEndsTheProgramWithExitCodeZero) {
  const struct {
    const char* name;
    std::function<void()> close;
  } cases[] = {
      {"the window's close", [] { Form1->close(); }},
      {"a click on Close", [] { QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton); }},
      {"Alt+C in the edit field", [] { QTest::keyClick(Form1->Edit1, 'c', Qt::AltModifier); }},
      {"the end of the desktop session",
       [] {
         // A Quit event sent straight to the application stands for the desktop ending the
         // session.
         QEvent end_of_session(QEvent::Quit);
         QCoreApplication::sendEvent(Application, &end_of_session);
       }},
      {"SIGTERM", [] { std::raise(SIGTERM); }},
      {"SIGHUP", [] { std::raise(SIGHUP); }},
      {"SIGINT", [] { std::raise(SIGINT); }},
  };
  // Each case runs the whole entry again, so Form1 is rebuilt and torn down for each case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool shown = false;
    const int exit_code = RunEntryWith([&] {
      shown = Form1->isVisible();
      // The window must be active before closing, so that keys and clicks reach it.
      EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
      c.close();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(Form1, nullptr) << "the shutdown destroys the main window";
    EXPECT_FALSE(AnyWindowVisible());
  }
}

TEST(MainWindowRunTest, ASessionThatEndsBeforeTheLoopRunsEndsTheProgramAtOnce) {
  // Raised before RunEntry, so the session has ended before the loop could start.
  std::raise(SIGTERM);
  QCoreApplication::processEvents();  // reads the signal while there is no main window yet
  bool loop_ran = false;
  const int exit_code = RunEntryWith([&] {
    loop_ran = true;
    if (Form1) Form1->close();
  });
  // The queued step never ran: the entry returned before its loop's first turn.
  EXPECT_FALSE(loop_ran);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(Form1, nullptr);
  QCoreApplication::processEvents();  // takes the step queued for the loop that never ran
}

// The title bar itself is checked on a real X server (race_under_xvfb.sh): offscreen has none.
TEST(MainWindowRunTest, TheTaskBarNameIsTheTitle) {
  QString icon_text;
  RunEntryWith([&] {
    icon_text = Form1->windowIconText();
    Form1->close();
  });
  EXPECT_EQ(icon_text, QStringLiteral("Race"));
}

TEST(MainWindowRunTest, RestoringAfterMinimizingGivesTheFocusBack) {
  const QWidget* focus_before = nullptr;
  const QWidget* focus_after = nullptr;
  // Read after processEvents so that the minimize has taken effect.
  Qt::WindowStates minimized_state;
  RunEntryWith([&] {
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    // The focus is moved off its start-up place, so a restore that merely gave back the default
    // focus would fail.
    Form1->BitBtn2->setFocus();
    focus_before = Form1->BitBtn2;
    Form1->showMinimized();
    QCoreApplication::processEvents();
    minimized_state = Form1->windowState();
    Form1->showNormal();
    Form1->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    focus_after = QApplication::focusWidget();
    Form1->close();
  });
  EXPECT_TRUE(minimized_state.testFlag(Qt::WindowMinimized));
  EXPECT_EQ(focus_after, focus_before);
}

TEST(MainWindowRunTest, BadInputFromTheEditFieldIsReportedAndTheWindowStaysUsable) {
  const BoxRecorder recorder;
  QString text_after;
  bool edit_has_focus = false;
  RunEntryWith([&] {
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClicks(Form1->Edit1, QStringLiteral("abc"));
    // Enter makes the window convert "abc", which fails with the box checked below.
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    QCoreApplication::processEvents();
    text_after = Form1->Edit1->Text();
    edit_has_focus = QApplication::focusWidget() == Form1->Edit1;
    Form1->close();
  });
  ASSERT_EQ(recorder.boxes().size(), 1u);
  EXPECT_EQ(recorder.boxes()[0].caption, QStringLiteral("Race"));
  EXPECT_EQ(recorder.boxes()[0].text, QStringLiteral("'abc' is not a valid floating point value."));
  // The bad text stays in the field rather than being cleared, and the focus returns there.
  EXPECT_EQ(text_after, QStringLiteral("abc"));
  EXPECT_TRUE(edit_has_focus);
}

}  // namespace
}  // namespace race
