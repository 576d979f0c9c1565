#pragma once
// TLabel: one line of text at the top-left of its box, on its parent's colour.
//
// "&" in the caption underlines the next letter ("&&" shows one "&"); the label itself takes
// no focus and answers no click, so a click on it goes to the window behind and does nothing.
// With AutoSize on, the box becomes the caption's extent in the font once the window has
// been loaded, its left and top edges kept.
//
// Its FocusControl is the control it names: a screen reader speaks the caption as that
// control's name and reads the two as label and labelled. It is Qt's label buddy, which is
// what the toolkit's accessibility follows; the label paints itself and hands Qt only the
// caption as shown, so Qt registers no shortcut of its own.

#include "components/stored/persistent.h"

#include <QLabel>
#include <QString>

namespace race {

class TLabel : public QLabel, public TPersistent {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  QWidget* FocusControl() const { return buddy(); }
  void SetFocusControl(QWidget* control) { setBuddy(control); }

  void SetStoredProperty(const QString& name, const StoredValue& value) override;
  void Loaded() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int TextFlags() const;
  void AdjustBounds();
  void UpdateShownText();
  void FindFocusControl();

  QString caption_;
  bool auto_size_ = true;
  bool show_accel_char_ = true;
  bool loading_ = true;         // the stored size stands until the whole window is read
  QString focus_control_name_;  // stored; found among the window's components once it is read
};

}  // namespace race
