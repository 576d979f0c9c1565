#include "components/image.h"

#include "components/application.h"
#include "components/control_accessible.h"
#include "components/stored_property.h"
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
  TApplication::RunHandler(
      [&] { graphic->Draw(canvas, QRect(0, 0, graphic->Width(), graphic->Height())); });
}

}  // namespace race
