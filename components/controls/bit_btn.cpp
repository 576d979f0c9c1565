/*
 * Draws and drives TBitBtn. SetKind takes caption, glyph, Default and ModalResult from a three-row
 * table and loads the glyph from an embedded XPM. Stored properties reach the same setters by
 * name. A mouse release or a Space/Select release acts through Click, which closes the window for
 * bkClose or otherwise runs OnClick. Painting draws the face, outlines the button Enter would
 * press, and centres glyph and caption. Changes to focus or to Default repaint every button of the
 * window, since the outline may move between them.
 */
#include "components/controls/bit_btn.h"

#include "components/controls/accel_text.h"
#include "components/controls/control_accessible.h"
#include "components/controls/handler_host.h"
#include "components/graphics/xpm_reader.h"
#include "components/look/classic_colors.h"
#include "components/look/classic_painter.h"
#include "components/stored/resource_lookup.h"
#include "components/stored/stored_property.h"
#include "core/errors.h"
#include "core/string_table.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace race {
namespace {

// One row of kKinds: the kind, its stored name, its caption string, its glyph resource, its
// Default role and its ModalResult.
struct KindSettings {
  TBitBtnKind kind;
  const char* name;
  StringId caption;
  const char* glyph;
  bool is_default;
  int modal_result;
};

constexpr std::array<KindSettings, 3> kKinds = {{
    {TBitBtnKind::bkOK, "bkOK", StringId::SOKButton, "BBOK", true, mrOk},
    {TBitBtnKind::bkRetry, "bkRetry", StringId::SRetryButton, "BBRETRY", false, mrRetry},
    {TBitBtnKind::bkClose, "bkClose", StringId::SCloseButton, "BBCLOSE", false, mrNone},
}};

// A linear search of the three rows. bkCustom has no row, so SetKind changes only the kind itself
// for it.
const KindSettings* SettingsOf(TBitBtnKind kind) {
  for (const KindSettings& settings : kKinds) {
    if (settings.kind == kind) return &settings;
  }
  return nullptr;  // bkCustom sets nothing
}

// Names are compared exactly, case included; any name that is neither bkCustom nor in kKinds goes
// to ThrowInvalidPropertyValue.
TBitBtnKind KindFromName(const QString& name) {
  if (name == "bkCustom") return TBitBtnKind::bkCustom;
  for (const KindSettings& settings : kKinds) {
    if (name == QLatin1String(settings.name)) return settings.kind;
  }
  ThrowInvalidPropertyValue(QStringLiteral("Kind"), name.toStdString());
}

// The glyph bitmap with the colour of its bottom-left pixel made transparent.
QImage LoadGlyph(const char* resource_name) {
  // A missing resource and data that does not read as XPM both end in the same SResNotFound
  // exception.
  const std::optional<QByteArray> data = EmbeddedResources().Find(resource_name);
  QImage image = data ? ReadXpm(*data) : QImage();
  if (image.isNull()) {
    throw Exception(FormatStr(StringId::SResNotFound, {resource_name}));
  }
  // Converted to ARGB32 so that each scanline can be read as QRgb values that carry an alpha.
  image = image.convertToFormat(QImage::Format_ARGB32);
  // Every pixel of the bottom-left pixel's colour, in both cells, is replaced by fully transparent
  // black.
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::replace(row, row + image.width(), transparent, qRgba(0, 0, 0, 0));
  }
  return image;
}

// Mnemonic shown: the "&" mark is hidden and its letter underlined. Text is placed at the top left
// of the rectangle that paintEvent has already centred.
constexpr int kTextFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;
// The glyph image holds both cells side by side, so one cell's width is the image width halved.
constexpr int kGlyphCells = 2;  // normal, disabled

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QAbstractButton(parent) {
  InstallControlAccessibility();
  setFocusPolicy(Qt::StrongFocus);
}

TBitBtn* TBitBtn::EnterButtonOf(const QWidget* window) {
  // A focused TBitBtn wins over a Default one. When the focus is on a control of another type, the
  // first Default button in findChildren order is taken.
  if (auto* focused = qobject_cast<TBitBtn*>(window->focusWidget())) return focused;
  for (TBitBtn* button : window->findChildren<TBitBtn*>()) {
    if (button->Default()) return button;
  }
  return nullptr;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  // Setting the current kind again returns at once, so its settings are not applied a second time.
  if (kind == kind_) return;
  if (const KindSettings* settings = SettingsOf(kind)) {
    // LoadGlyph throws before any member changes, so a kind whose glyph fails leaves the button as
    // it was.
    glyph_ = LoadGlyph(settings->glyph);
    // Only an empty caption is filled, so a caption set before the kind is kept.
    if (caption_.isEmpty()) SetCaption(QString::fromUtf8(LoadStr(settings->caption)));
    SetDefault(settings->is_default);
    modal_result_ = settings->modal_result;
  }
  // For bkCustom, the glyph, caption, Default and ModalResult of the previous kind stay.
  kind_ = kind;
  update();
}

void TBitBtn::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

QChar TBitBtn::Accelerator() const {
  return AccelCharOf(caption_);
}

void TBitBtn::SetDefault(bool is_default) {
  if (is_default == default_) return;
  default_ = is_default;
  // The Enter button may now be another one, so every button of the window is repainted.
  UpdateWindowButtons();
}

void TBitBtn::Click() {
  // bkClose closes the window that holds the button and never calls OnClick.
  if (kind_ == TBitBtnKind::bkClose) {
    window()->close();
    return;
  }
  // Without a handler, a click does nothing.
  if (on_click_) RunProgramHandler([this] { on_click_(this); });
}

void TBitBtn::SetStoredProperty(const QString& name, const StoredValue& value) {
  if (name == "Kind") {
    // Kind is stored as an identifier, and its name goes through KindFromName.
    SetKind(KindFromName(StoredAs<Identifier>(name, value).name));
  } else if (name == "Caption") {
    SetCaption(StoredAs<QString>(name, value));
  } else if (name == "Default") {
    SetDefault(StoredAs<bool>(name, value));
  } else if (name == "ModalResult") {
    // ModalResult is stored as a 64-bit integer and narrowed to int.
    SetModalResult(static_cast<int>(StoredAs<std::int64_t>(name, value)));
  } else {
    ThrowNoSuchProperty(name);
  }
}

void TBitBtn::SetStoredEvent(const QString& name, TNotifyEvent handler) {
  if (name != "OnClick") {
    TPersistent::SetStoredEvent(name, std::move(handler));  // throws: it has no other event
    return;
  }
  SetOnClick(std::move(handler));
}

void TBitBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ButtonFace face;
  face.outlined = EnterButtonOf(window()) == this;
  face.pressed = isDown();
  DrawButtonFace(p, rect(), palette(), face);

  const QFontMetrics metrics = fontMetrics();
  const QSize text(metrics.horizontalAdvance(TextWithoutAccelMarks(caption_)), metrics.height());
  const int cell = glyph_.isNull() ? 0 : glyph_.width() / kGlyphCells;
  // The spacing counts only when both a glyph and a caption are present.
  const int spacing = cell > 0 && !caption_.isEmpty() ? kSpacing : 0;
  const int shift = face.pressed ? 1 : 0;
  // The pair is centred; an odd pixel left over goes to the right and below.
  int x = (width() - (cell + spacing + text.width())) / 2 + shift;
  if (cell > 0) {
    const int glyph_y = (height() - glyph_.height()) / 2 + shift;
    // The left cell is used while enabled and the right, disabled cell otherwise.
    const QRect source(isEnabled() ? 0 : cell, 0, cell, glyph_.height());
    p.drawImage(QPoint(x, glyph_y), glyph_, source);
    x += cell + spacing;
  }
  DrawCaption(p, QRect(QPoint(x, (height() - text.height()) / 2 + shift), text));

  if (hasFocus()) {
    DrawFocusRect(p, rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset));
  }
}

void TBitBtn::DrawCaption(QPainter& p, const QRect& r) const {
  if (isEnabled()) {
    p.setPen(ColorOf(TColor::clBtnText, palette()));
    p.drawText(r, kTextFlags, caption_);
    return;
  }
  // Disabled: embossed, a highlight one pixel down and right under the shadow.
  p.setPen(ColorOf(TColor::clBtnHighlight, palette()));
  // The highlight is drawn first, so the shadow drawn after it lies on top.
  p.drawText(r.translated(1, 1), kTextFlags, caption_);
  p.setPen(ColorOf(TColor::clBtnShadow, palette()));
  p.drawText(r, kTextFlags, caption_);
}

void TBitBtn::mouseReleaseEvent(QMouseEvent* event) {
  // Read before the base handler runs, because the base release clears isDown.
  const bool acts =
      event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
  QAbstractButton::mouseReleaseEvent(event);
  if (acts) Click();
}

void TBitBtn::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are ignored, so a held key acts once. It also acts only when the key
  // press put the button down.
  const bool acts = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
                    !event->isAutoRepeat() && isDown();
  QAbstractButton::keyReleaseEvent(event);
  if (acts) Click();
}

void TBitBtn::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  // The focused button becomes the Enter button, so the outline may move and every button is
  // repainted.
  UpdateWindowButtons();
}

void TBitBtn::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  UpdateWindowButtons();
}

// The Enter-button outline may have moved to or from any button of the window.
void TBitBtn::UpdateWindowButtons() {
  for (TBitBtn* button : window()->findChildren<TBitBtn*>())
    button->update();
  update();
}

}  // namespace race
