#pragma once
// The paints a widget has received, counted from the moment the counter is made: a benchmark
// waits for the next one to know that what it timed has been drawn.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace race {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

}  // namespace race
