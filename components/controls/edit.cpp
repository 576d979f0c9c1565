#include "components/controls/edit.h"

#include "components/stored/stored_property.h"
#include "core/decimal_mark.h"
#include "core/errors.h"
#include "rules/single_line_text.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QValidator>

#include <malloc.h>

#include <algorithm>
#include <limits>

namespace race {
namespace {

// The borders above and below the text, 4 one-pixel lines each way.
constexpr int kBorderHeight = 8;

bool HasLineBreak(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString SingleLine(const QString& text) {
  return HasLineBreak(text) ? QString::fromStdString(SingleLineText(text.toStdString())) : text;
}

// Every other way in (the context menu's Paste, the middle button's, a drop, an input method,
// a screen reader, setText) ends here: what came in between the text's unchanged start and end
// is made one line, the caret after it. Undo then starts afresh, as the toolkit has it after a
// validator's change.
class SingleLineValidator : public QValidator {
 public:
  explicit SingleLineValidator(QLineEdit* edit) : QValidator(edit) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { kept_ = text; });
  }

  State validate(QString& text, int& cursor) const override {
    if (!HasLineBreak(text)) return Acceptable;
    const qsizetype most = std::min(text.size(), kept_.size());
    qsizetype head = 0;
    while (head < most && text[head] == kept_[head])
      ++head;
    qsizetype tail = 0;
    while (tail < most - head && text[text.size() - 1 - tail] == kept_[kept_.size() - 1 - tail])
      ++tail;
    const QString came = SingleLine(text.mid(head, text.size() - head - tail));
    text = text.left(head) + came + text.right(tail);
    cursor = static_cast<int>(head + came.size());
    return Acceptable;
  }

 private:
  QString kept_;  // the text as it was last accepted
};

// The toolkit's layout of a long text takes buffers far beyond the allocator's threshold for
// mapping memory, and each layout would map and fault in its own anew; kept in the heap, the
// next key finds them there. The setting stays for the process.
void KeepLayoutBuffers() {
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  SetMaxLength(0);
  setFrame(true);
  setValidator(new SingleLineValidator(this));
  connect(this, &QLineEdit::textChanged, this, &TEdit::FollowLength);
}

TEdit::~TEdit() {
  if (flash_time_ >= 0) QGuiApplication::styleHints()->setCursorFlashTime(flash_time_);
}

// A blink repaints the whole text; a lit caret shows where it is as well.
void TEdit::FollowLength(const QString& text) {
  QStyleHints& hints = *QGuiApplication::styleHints();
  const bool is_long = text.size() > kLongText;
  if (is_long) KeepLayoutBuffers();
  if (is_long && flash_time_ < 0) {
    flash_time_ = hints.cursorFlashTime();
    hints.setCursorFlashTime(0);
  } else if (!is_long && flash_time_ >= 0) {
    hints.setCursorFlashTime(flash_time_);
    flash_time_ = -1;
  }
}

void TEdit::PasteAsOneLine() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty() && !hasSelectedText()) return;
  insert(SingleLine(text));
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
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    PasteAsOneLine();
    event->accept();
    return;
  }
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
