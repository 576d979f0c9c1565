#pragma once
// TBitBtn: a classic push button with a glyph left of its caption.
//
// Its Kind sets its caption (when still empty), glyph, Default role and ModalResult:
//
//   Kind     caption   glyph     Default  ModalResult
//   bkOK     "OK"      BBOK      on       mrOk
//   bkRetry  "&Retry"  BBRETRY   off      mrRetry
//   bkClose  "&Close"  BBCLOSE   off      mrNone   (acting closes the window that holds it)
//
// It acts when the mouse is released over it after a press, on Space, and when the window's
// dialog keys press it (Enter, its accelerator); acting calls OnClick directly, never through
// a Qt signal, so an exception from the handler leaves the Qt event handler for the
// application's guard. Qt's own mnemonic shortcut is never registered: the accelerator is the
// dialog keys' business. The "&" letter is always underlined.
//
// Look: the raised face; the one-pixel outline while it is the button Enter would press (see
// EnterButtonOf); the dotted focus rectangle 4 pixels inside its edge while focused; glyph and
// caption 4 pixels apart, the pair centred, both one pixel right and down while held.

#include "components/stored/persistent.h"

#include <QAbstractButton>
#include <QChar>
#include <QImage>
#include <QString>

namespace race {

enum class TBitBtnKind { bkCustom, bkOK, bkRetry, bkClose };

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrRetry = 4;

class TBitBtn : public QAbstractButton, public TPersistent {
  Q_OBJECT

 public:
  static constexpr int kSpacing = 4;     // between glyph and caption
  static constexpr int kFocusInset = 4;  // of the focus rectangle from the edge

  explicit TBitBtn(QWidget* parent = nullptr);

  // The button Enter presses in `window`: the focused button while a button has the focus,
  // otherwise the window's default button; nullptr when there is neither.
  static TBitBtn* EnterButtonOf(const QWidget* window);

  TBitBtnKind Kind() const { return kind_; }
  // Throws Exception when the kind's glyph is not among the embedded resources.
  void SetKind(TBitBtnKind kind);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // The letter after the single "&" of the caption ("&Retry" gives R); null when none.
  QChar Accelerator() const;

  bool Default() const { return default_; }
  void SetDefault(bool is_default);

  int ModalResult() const { return modal_result_; }
  void SetModalResult(int modal_result) { modal_result_ = modal_result; }

  void SetOnClick(TNotifyEvent handler) { on_click_ = std::move(handler); }

  // Both cells, normal and disabled, side by side, the transparent colour cleared.
  const QImage& Glyph() const { return glyph_; }

  // Acts as a click does.
  void Click();

  void SetStoredProperty(const QString& name, const StoredValue& value) override;
  void SetStoredEvent(const QString& name, TNotifyEvent handler) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateWindowButtons();
  void DrawCaption(QPainter& p, const QRect& r) const;

  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
  QString caption_;
  bool default_ = false;
  int modal_result_ = mrNone;
  TNotifyEvent on_click_;
  QImage glyph_;
};

}  // namespace race
