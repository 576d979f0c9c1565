#include "components/controls/image.h"

#include "components/controls/control_accessible.h"
#include "components/controls/handler_host.h"
#include "components/stored/stored_property.h"
#include "core/errors.h"

#include <QPainter>
#include <QStringList>

namespace race {
namespace {

// The placing options the box leaves off; a description that turns one on asks for a
// picture box this program does not have.
const QStringList kOffOptions = {"Stretch",     "Center",   "Proportional",
                                 "Transparent", "AutoSize", "IncrementalDisplay"};

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  setFocusPolicy(Qt::NoFocus);
}

void TImage::SetStoredProperty(const QString& name, const StoredValue& value) {
  if (name == "Picture.Data") {
    picture_.LoadData(StoredAs<QByteArray>(name, value));
    update();
  } else if (kOffOptions.contains(name)) {
    if (StoredAs<bool>(name, value)) {
      throw Exception("Property " + name.toStdString() + " = True is not supported");
    }
  } else {
    ThrowNoSuchProperty(name);
  }
}

void TImage::paintEvent(QPaintEvent*) {
  TGraphic* graphic = picture_.Graphic();
  if (graphic == nullptr) return;
  QPainter canvas(this);
  // Pixel for pixel: at a device ratio of 2 each picture pixel becomes a 2 × 2 block, unsmoothed.
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
  RunProgramHandler(
      [&] { graphic->Draw(canvas, QRect(0, 0, graphic->Width(), graphic->Height())); });
}

}  // namespace race
