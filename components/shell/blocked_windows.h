#pragma once
// BlockedWindows: the windows behind a modal box. While the box is open, input to every window
// that was visible when it opened is dropped, yet they are drawn as usual, not greyed. A box
// opened from inside another adds its own windows for as long as it is open, then the outer
// box's set holds again.

#include <QPointer>
#include <QWidget>

#include <vector>

class QEvent;
class QObject;

namespace race {

class BlockedWindows {
 public:
  // Blocks every visible, enabled top-level window for its lifetime.
  class Scope {
   public:
    explicit Scope(BlockedWindows& blocked);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BlockedWindows& blocked_;
    std::vector<QPointer<QWidget>> outer_;
  };

  // Whether `event` is input to a blocked window.
  bool Blocks(const QObject* receiver, const QEvent& event) const;

 private:
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace race
