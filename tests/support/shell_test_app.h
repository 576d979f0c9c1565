#pragma once
// The shell's tests run inside the program's own application object (shell_test_main.cpp),
// made with these seams: the executable "/opt/Work/RACE.EXE" (title "Race"), started with the
// default show command, the embedded resources and a decimal separator the test sets. Every
// box is taken down by a BoxRecorder instead of being shown.

#include "components/shell/application.h"
#include "tests/support/shell_seams.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace race {

TestResources& ShellResources();
TestLocale& ShellLocale();

// From now on every box fails the test that opened it, as between BoxRecorders.
void FailOnEveryBox();

// One box as the user would have seen it.
struct RecordedBox {
  QString caption;
  QString text;
  QScreen* screen;
};

// Takes every box for the lifetime of the recorder. Like a real box, it takes the activation
// while it is "open", so the shell has to give the focus back itself.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  const std::vector<RecordedBox>& boxes() const { return boxes_; }
  // Runs while a box is open, before it is answered.
  void WhileOpen(std::function<void()> probe) { while_open_ = std::move(probe); }

 private:
  std::vector<RecordedBox> boxes_;
  std::function<void()> while_open_;
};

}  // namespace race
