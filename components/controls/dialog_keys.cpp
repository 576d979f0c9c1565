/*
 * Carries out the window's dialog keys for every key pressed in one window. Each press is reduced
 * to a DialogKeyPress: its kind, its character and its modifiers. The press is handed to
 * AnswerDialogKey together with the focused control's situation and the accelerators of the
 * pressable buttons. The answer is then carried out: the focus moves among tab stops, the Enter
 * button or a button found by index is clicked, or the key is swallowed. DialogKeys is an
 * application-wide filter owned by the window, and it judges a key only at the widget where it
 * first arrives.
 */
#include "components/controls/dialog_keys.h"

#include "components/controls/bit_btn.h"
#include "components/keyboard/key_modifiers.h"
#include "components/keyboard/latin_letter.h"
#include "components/stored/persistent.h"
#include "rules/dialog_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QWidget>

#include <vector>

namespace race {
namespace {

bool CanTakeFocus(const QWidget* control) {
  return control->isVisible() && control->isEnabled();
}

// The character a key stands for, if printable; Alt may leave the text empty, the letter keys
// still say it.
char32_t TypedCharacter(const QKeyEvent& key) {
  QChar typed;
  // Alt+r may come with an empty text; then Key_R, whose code is 'R', supplies the letter.
  if (key.text().size() == 1) typed = key.text()[0];
  if (key.text().size() != 1 && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
    typed = QChar(key.key());
  // A null QChar and control characters such as Tab's "\t" are not printable and give 0.
  return typed.isPrint() ? typed.unicode() : 0;
}

DialogKey DialogKeyOf(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Backtab gets its Shift in PressOf.
      return DialogKey::kTab;
    case Qt::Key_Right:
      return DialogKey::kRight;
    case Qt::Key_Down:
      return DialogKey::kDown;
    case Qt::Key_Left:
      return DialogKey::kLeft;
    case Qt::Key_Up:
      return DialogKey::kUp;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return DialogKey::kEnter;
    default:
      return TypedCharacter(key) != 0 ? DialogKey::kCharacter : DialogKey::kOther;
  }
}

// With Alt the character is the key's letter, so that Alt+R under a Russian layout, which
// types "к", still reads R.
char32_t CharacterOf(const QKeyEvent& key) {
  if (key.modifiers() & Qt::AltModifier) {
    // A zero from ShortcutLetterOf falls back to the typed character.
    if (const char letter = ShortcutLetterOf(key)) return static_cast<char32_t>(letter);
  }
  return TypedCharacter(key);
}

DialogKeyPress PressOf(const QKeyEvent& key) {
  KeyModifiers modifiers = KeyModifiersOf(key);
  // The rules then read Backtab as Shift+Tab, whether or not Qt also reports Shift.
  modifiers.shift |= key.key() == Qt::Key_Backtab;
  return {DialogKeyOf(key), CharacterOf(key), modifiers};
}

class DialogKeys : public QObject {
 public:
  // As a child of the window it is deleted with it, and Qt drops a deleted object from the
  // application's filters.
  explicit DialogKeys(QWidget* window) : QObject(window), window_(window) {
    // Keys go to the focused control, so only an application-wide filter sees them all first.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // Keys of other windows, and a key re-sent to the parents after it was ignored, pass unjudged.
    if (receiver->window() != window_ || !IsFirstReceiver(receiver)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!Handle(receiver, *key)) return false;
    key->accept();
    // Returning true ends the key's delivery, so the focused control never sees an answered key.
    return true;
  }

 private:
  // An ignored key travels on to the parents; it is judged once, where it arrives.
  bool IsFirstReceiver(const QWidget* receiver) const {
    const QWidget* focused = QApplication::focusWidget();
    // With no focused widget, keys arrive at the window itself.
    return receiver == (focused ? focused : window_);
  }

  // Acting may close the window and with it this filter: nothing of it is used afterwards.
  bool Handle(QWidget* focused, const QKeyEvent& key) {
    // accelerators is filled in the order of buttons, so answer.button indexes both alike.
    const QList<TBitBtn*> buttons = PressableButtons();
    std::vector<char32_t> accelerators;
    for (const TBitBtn* button : buttons)
      accelerators.push_back(button->Accelerator().unicode());
    const DialogFocus focus{qobject_cast<QAbstractButton*>(focused) != nullptr,
                            TakesCharacters(focused, key)};
    const DialogAnswer answer = AnswerDialogKey(PressOf(key), focus, accelerators);
    switch (answer.action) {
      case DialogAction::kNone:
        return false;
      case DialogAction::kFocusNext:
      case DialogAction::kFocusPrevious:
        // MoveFocus answers false when there are no tab stops, and the key goes on.
        return MoveFocus(focused, answer.action == DialogAction::kFocusNext);
      case DialogAction::kPressEnterButton:
        return PressEnterButton();
      case DialogAction::kPressButton:
        buttons[answer.button]->Click();
        return true;
      case DialogAction::kSwallow:
        return true;
    }
    // Reached only for an action value outside the listed cases.
    return false;
  }

  QList<TBitBtn*> PressableButtons() const {
    QList<TBitBtn*> buttons = window_->findChildren<TBitBtn*>();
    buttons.removeIf([](const TBitBtn* button) { return !CanTakeFocus(button); });
    return buttons;
  }

  QList<QWidget*> TabStops() const {
    QList<QWidget*> stops;
    // Starts after the window and stops on returning to it, so the chain is walked once.
    for (QWidget* w = window_->nextInFocusChain(); w != window_; w = w->nextInFocusChain()) {
      // The TPersistent test keeps out the frames Qt adds; the window test keeps out other
      // windows' widgets in the chain.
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
    // A window without an Enter button gives nullptr, and the key is left alone.
    TBitBtn* button = TBitBtn::EnterButtonOf(window_);
    if (!button || !CanTakeFocus(button)) return false;
    button->Click();
    return true;
  }

  QWidget* window_;
};

}  // namespace

void InstallDialogKeys(QWidget* window) {
  // Not leaked: the window owns the filter.
  new DialogKeys(window);
}

bool TakesCharacters(QWidget* control, const QKeyEvent& key) {
  // The probe starts ignored, so only a control that accepts it explicitly counts; sendEvent
  // delivers it at once.
  QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
  probe.ignore();
  QCoreApplication::sendEvent(control, &probe);
  return probe.isAccepted();
}

}  // namespace race
