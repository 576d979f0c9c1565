#pragma once
// TImage: the picture box. Shows its picture at the picture's own size with its top-left
// corner at the box's top-left corner; where the picture does not cover the box, the parent's
// background shows through (the box paints nothing there). Takes no focus and answers no
// click.
//
// Stored properties: "Picture.Data" (raw bytes, see picture.h). Stretch, Center,
// Proportional, Transparent, AutoSize and IncrementalDisplay are accepted only when off.

#include "components/graphics/picture.h"
#include "components/stored/persistent.h"

#include <QWidget>

namespace race {

class TImage : public QWidget, public TPersistent {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);

  void SetStoredProperty(const QString& name, const StoredValue& value) override;

  const TPicture& Picture() const { return picture_; }

 protected:
  // Throws what the graphic's first draw throws (EJPEG); the application's guard reports it.
  void paintEvent(QPaintEvent* event) override;

 private:
  TPicture picture_;
};

}  // namespace race
