#pragma once
// TLabel: one line of text at the top-left of its box, on its parent's colour.
//
// "&" in the caption underlines the next letter ("&&" shows one "&"); the label itself takes
// no focus and answers no click, so a click on it goes to the window behind and does nothing.
// With AutoSize on, the box becomes the caption's extent in the font once the window has
// been loaded, its left and top edges kept.

#include "components/stored/persistent.h"

#include <QString>
#include <QWidget>

namespace race {

class TLabel : public QWidget, public TPersistent {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  void SetStoredProperty(const QString& name, const StoredValue& value) override;
  void Loaded() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int TextFlags() const;
  void AdjustBounds();

  QString caption_;
  bool auto_size_ = true;
  bool show_accel_char_ = true;
  bool loading_ = true;  // the stored size stands until the whole window is read
};

}  // namespace race
