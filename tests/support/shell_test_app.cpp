#include "tests/support/shell_test_app.h"

#include <QTest>

namespace race {

// One object for the whole run, built on the first call, so names a test hides stay hidden for
// later tests unless it undoes them.
TestResources& ShellResources() {
  static TestResources resources;
  return resources;
}

TestLocale& ShellLocale() {
  static TestLocale locale;
  return locale;
}

void FailOnEveryBox() {
  Application->SetMessageBoxAnswerer([](const MessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected box " << request.caption.toStdString() << ": "
                  << request.text.toStdString();
  });
}

BoxRecorder::BoxRecorder() {
  Application->SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
    const RecordedBox box{request.caption, request.text, request.screen};
    QWidget stand_in;  // the box's own window, active while the box is open
    stand_in.show();
    stand_in.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&stand_in));
    if (while_open_) while_open_();
    boxes_.push_back(box);
  });
}

BoxRecorder::~BoxRecorder() {
  FailOnEveryBox();
}

}  // namespace race
