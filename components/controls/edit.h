#pragma once
// TEdit: the single-line edit field, on clWindow inside a sunken 2-pixel edge.
//
// It keeps Qt's caret, clipboard keys, sideways scrolling and standard context menu, and adds
// the field's own habits: no length limit of its own (MaxLength 0), the whole text selected
// whenever the focus arrives other than by a mouse click (a click puts the caret at the
// clicked place), no selection shown while another control has the focus, and a height of
// the font's line height plus 8 once the window has been loaded (21 with the window font).
// It takes typed characters, so plain letters never reach the window's accelerators. The
// keypad's decimal key types DecimalMark whatever the keyboard layout gives for it, as
// spreadsheets do: under a Russian layout that key says "." while the locale writes ",". A
// text that comes in, pasted, dropped or set, keeps to one line by the rule the page's field
// follows too (rules/single_line_text.h): a copied cell "5.68\n" pastes as "5.68".
//
// The toolkit lays out and measures the field's whole text at every change and every paint,
// so a pasted megabyte costs each key and each blink of the caret a pass over it: while the
// text is that long (kLongText) the caret stays lit instead of blinking, and from the first
// such text on, the allocator keeps the layout's buffers of tens of megabytes for the next
// key instead of mapping them anew (bench/edit_megabyte_bench.cpp).

#include "components/stored/persistent.h"

#include <QLineEdit>
#include <QString>

namespace race {

class TEdit : public QLineEdit, public TPersistent {
  Q_OBJECT

 public:
  static constexpr qsizetype kLongText = 100000;  // characters

  explicit TEdit(QWidget* parent = nullptr);
  ~TEdit() override;

  QString Text() const { return text(); }
  void SetText(const QString& text) { setText(text); }

  // A paste by the keyboard, as Ctrl+V or Shift+Insert makes it; undone by one Ctrl+Z.
  void PasteAsOneLine();

  // 0 for no limit of the field's own.
  void SetMaxLength(int max_length);

  void SetStoredProperty(const QString& name, const StoredValue& value) override;
  void Loaded() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void FollowLength(const QString& text);

  int flash_time_ = -1;  // the desktop's caret blink while this field holds it lit
};

}  // namespace race
