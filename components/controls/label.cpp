/*
 * A single-line label that paints its caption itself. The QLabel text is set only so that
 * accessibility and the buddy mechanism see the caption as shown. Stored properties may arrive in
 * any order, so sizing to the caption and finding the FocusControl wait for Loaded, which clears
 * loading_. After that, a caption or font change resizes the box when AutoSize is on.
 */
#include "components/controls/label.h"

#include "components/controls/accel_text.h"
#include "components/look/classic_colors.h"
#include "components/stored/stored_property.h"
#include "core/errors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace race {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  // paintEvent fills the whole rectangle, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption) {
  // An unchanged caption neither resizes nor repaints the label.
  if (caption == caption_) return;
  caption_ = caption;
  UpdateShownText();
  AdjustBounds();
  update();
}

// What assistive technology reads. Qt's label text doubles every "&", so that Qt grabs no
// mnemonic of its own for the buddy and strips the doubling to the caption as shown.
void TLabel::UpdateShownText() {
  const QString shown = show_accel_char_ ? TextWithoutAccelMarks(caption_) : caption_;
  setText(QString(shown).replace(u'&', QStringLiteral("&&")));
  setAccessibleName(shown);
}

void TLabel::SetStoredProperty(const QString& name, const StoredValue& value) {
  if (name == "Caption") {
    SetCaption(StoredAs<QString>(name, value));
  } else if (name == "AutoSize") {
    auto_size_ = StoredAs<bool>(name, value);
  } else if (name == "ShowAccelChar") {
    show_accel_char_ = StoredAs<bool>(name, value);
    UpdateShownText();
  } else if (name == "FocusControl") {
    // Only the name is kept, since the named sibling may not have been read yet.
    focus_control_name_ = StoredAs<Identifier>(name, value).name;
  } else {
    ThrowNoSuchProperty(name);
  }
}

void TLabel::Loaded() {
  // This is cleared before AdjustBounds so that this call, and later ones, may resize the box.
  loading_ = false;
  FindFocusControl();
  AdjustBounds();
}

void TLabel::FindFocusControl() {
  if (focus_control_name_.isEmpty()) return;
  // Only the label's siblings are searched, by object name.
  auto* control = parentWidget() ? parentWidget()->findChild<QWidget*>(focus_control_name_,
                                                                       Qt::FindDirectChildrenOnly)
                                 : nullptr;
  // A name that matches no sibling, or names the label itself, throws.
  if (control == nullptr || control == this) {
    throw Exception("TLabel.FocusControl: no component " + focus_control_name_.toStdString());
  }
  SetFocusControl(control);
}

int TLabel::TextFlags() const {
  // With the mnemonic flag, drawText hides a single "&" and underlines the next letter, and draws
  // "&&" as one "&".
  const int accel = show_accel_char_ ? Qt::TextShowMnemonic : 0;
  return Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | accel;
}

void TLabel::AdjustBounds() {
  if (loading_ || !auto_size_) return;
  const QFontMetrics metrics(font());
  const QString shown = show_accel_char_ ? TextWithoutAccelMarks(caption_) : caption_;
  // The width is measured on the caption without its marks, so "&Name" is sized as "Name".
  const int width = metrics.horizontalAdvance(shown);
  resize(width, metrics.height());
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.setPen(ColorOf(TColor::clWindowText, palette()));
  p.setFont(font());
  p.drawText(rect(), TextFlags(), caption_);
}

void TLabel::changeEvent(QEvent* event) {
  // The new font can change the caption's extent, and AdjustBounds does nothing while loading.
  if (event->type() == QEvent::FontChange) AdjustBounds();
  QLabel::changeEvent(event);
}

}  // namespace race
