#include "components/controls/edit.h"

#include "components/stored/stored_property.h"
#include "core/decimal_mark.h"
#include "core/errors.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <limits>

namespace race {
namespace {

// The borders above and below the text, 4 one-pixel lines each way.
constexpr int kBorderHeight = 8;

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  SetMaxLength(0);
  setFrame(true);
}

void TEdit::SetMaxLength(int max_length) {
  setMaxLength(max_length > 0 ? max_length : std::numeric_limits<int>::max());
}

void TEdit::SetStoredProperty(const QString& name, const StoredValue& value) {
  if (name == "Text") {
    SetText(StoredAs<QString>(name, value));
  } else if (name == "MaxLength") {
    const std::int64_t max_length = StoredAs<std::int64_t>(name, value);
    if (max_length < 0 || max_length > std::numeric_limits<int>::max()) {
      ThrowInvalidPropertyValue(name);
    }
    SetMaxLength(static_cast<int>(max_length));
  } else {
    ThrowNoSuchProperty(name);
  }
}

void TEdit::Loaded() {
  resize(width(), QFontMetrics(font()).height() + kBorderHeight);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const bool keypad_decimal = (event->modifiers() & Qt::KeypadModifier) &&
                              (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
  if (!keypad_decimal) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString mark(QChar::fromLatin1(DecimalMark()));
  QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), mark, event->isAutoRepeat(),
                  static_cast<quint16>(event->count()));
  QLineEdit::keyPressEvent(&typed);
  event->setAccepted(typed.isAccepted());
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the caret itself; the focus coming back from the field's own context
  // menu is no new arrival.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) selectAll();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  // Qt keeps the selection, and shows it, while the window is inactive; the menu's Copy and
  // Cut need it while the context menu is open.
  if (event->reason() != Qt::PopupFocusReason) deselect();
  QLineEdit::focusOutEvent(event);
}

}  // namespace race
