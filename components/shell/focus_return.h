#pragma once
// FocusReturn: what a modal box gives back when it closes. It remembers the active window and
// its focused control, and activates that window again with the focus on that control.

#include <QPointer>
#include <QWidget>

namespace race {

class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace race
