#include "components/controls/dialog_keys.h"

#include "components/controls/bit_btn.h"
#include "components/stored/persistent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QWidget>

namespace race {
namespace {

constexpr Qt::KeyboardModifiers kShiftCtrlAlt =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool CanTakeFocus(const QWidget* control) {
  return control->isVisible() && control->isEnabled();
}

QChar AsciiUpper(QChar c) {
  return c >= 'a' && c <= 'z' ? QChar(c.unicode() - 'a' + 'A') : c;
}

// The character a key stands for; Alt may leave the text empty, the letter keys still say it.
QChar TypedCharacter(const QKeyEvent& key) {
  if (key.text().size() == 1) return key.text()[0];
  if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) return QChar(key.key());
  return {};
}

class DialogKeys : public QObject {
 public:
  explicit DialogKeys(QWidget* window) : QObject(window), window_(window) {
    // Keys go to the focused control, so only an application-wide filter sees them all first.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != window_ || !IsFirstReceiver(receiver)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!Handle(receiver, *key)) return false;
    key->accept();
    return true;
  }

 private:
  // An ignored key travels on to the parents; it is judged once, where it arrives.
  bool IsFirstReceiver(const QWidget* receiver) const {
    const QWidget* focused = QApplication::focusWidget();
    return receiver == (focused ? focused : window_);
  }

  // Acting may close the window and with it this filter: nothing of it is used afterwards.
  bool Handle(QWidget* focused, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & kShiftCtrlAlt;
    switch (key.key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
        return MoveFocus(focused, key.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
      case Qt::Key_Right:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Up:
        if (!qobject_cast<QAbstractButton*>(focused)) return false;
        return MoveFocus(focused, key.key() == Qt::Key_Right || key.key() == Qt::Key_Down);
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return modifiers == Qt::NoModifier && PressEnterButton();
      default:
        return PressAccelerator(focused, key, modifiers);
    }
  }

  QList<QWidget*> TabStops() const {
    QList<QWidget*> stops;
    for (QWidget* w = window_->nextInFocusChain(); w != window_; w = w->nextInFocusChain()) {
      if (w->window() == window_ && dynamic_cast<TPersistent*>(w) &&
          (w->focusPolicy() & Qt::TabFocus) && CanTakeFocus(w)) {
        stops.append(w);
      }
    }
    return stops;
  }

  bool MoveFocus(const QWidget* from, bool forward) const {
    const QList<QWidget*> stops = TabStops();
    if (stops.isEmpty()) return false;
    const qsizetype count = stops.size();
    const qsizetype at = stops.indexOf(from);
    const qsizetype next =
        at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : -1) + count) % count;
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

  bool PressEnterButton() const {
    TBitBtn* button = TBitBtn::EnterButtonOf(window_);
    if (!button || !CanTakeFocus(button)) return false;
    button->Click();
    return true;
  }

  bool PressAccelerator(QWidget* focused, const QKeyEvent& key,
                        Qt::KeyboardModifiers modifiers) const {
    if (modifiers & Qt::ControlModifier) return false;
    const QChar typed = TypedCharacter(key);
    if (typed.isNull() || !typed.isPrint()) return false;
    const bool alt = modifiers & Qt::AltModifier;
    if (alt && typed == ' ') return false;
    if (!alt && TakesCharacters(focused, key)) return false;
    if (TBitBtn* button = ButtonWithAccelerator(typed)) {
      button->Click();
      return true;
    }
    return alt;
  }

  TBitBtn* ButtonWithAccelerator(QChar typed) const {
    for (TBitBtn* button : window_->findChildren<TBitBtn*>()) {
      const QChar accelerator = button->Accelerator();
      if (!accelerator.isNull() && AsciiUpper(accelerator) == AsciiUpper(typed) &&
          CanTakeFocus(button)) {
        return button;
      }
    }
    return nullptr;
  }

  QWidget* window_;
};

}  // namespace

void InstallDialogKeys(QWidget* window) {
  new DialogKeys(window);
}

bool TakesCharacters(QWidget* control, const QKeyEvent& key) {
  QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
  probe.ignore();
  QCoreApplication::sendEvent(control, &probe);
  return probe.isAccepted();
}

}  // namespace race
