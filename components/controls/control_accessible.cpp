/*
 * Gives assistive technology its own reading of TBitBtn and TImage through one factory registered
 * with Qt. The factory returns nullptr for every other class, so Qt's own interfaces stay in
 * charge of them. BitBtnAccessible asks the live button at every query for its caption,
 * accelerator, down and default state. Its press action goes through the button's Click.
 */
#include "components/controls/control_accessible.h"

#include "components/controls/accel_text.h"
#include "components/controls/bit_btn.h"
#include "components/controls/image.h"

#include <QKeySequence>

namespace race {
namespace {

// Qt calls this with a class name and the object it is building an interface for. The qobject_cast
// guards against a matching name on an object of another type. Returning nullptr leaves the object
// to Qt.
QAccessibleInterface* ControlAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(TBitBtn::staticMetaObject.className())) {
    auto* button = qobject_cast<TBitBtn*>(object);
    return button ? new BitBtnAccessible(button) : nullptr;
  }
  if (class_name == QLatin1String(TImage::staticMetaObject.className())) {
    auto* image = qobject_cast<TImage*>(object);
    return image ? new QAccessibleWidget(image, QAccessible::Graphic) : nullptr;
  }
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  // The static's initializer runs only on the first call, and C++ makes that one run thread-safe.
  [[maybe_unused]] static const bool installed = [] {
    QAccessible::installFactory(ControlAccessibleFactory);
    return true;
  }();
}

BitBtnAccessible::BitBtnAccessible(TBitBtn* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

TBitBtn* BitBtnAccessible::Button() const {
  return static_cast<TBitBtn*>(widget());
}

QString BitBtnAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      // An accessible name set on the widget wins over the caption.
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      return TextWithoutAccelMarks(Button()->Caption());
    case QAccessible::Accelerator: {
      const QChar accelerator = Button()->Accelerator();
      if (accelerator.isNull()) return {};
      // Qt's key codes for Latin letters equal their upper-case codes, so an accelerator 'r'
      // becomes Key_R with Alt, shown in the platform's own spelling.
      return QKeySequence(
                 QKeyCombination(Qt::AltModifier, Qt::Key(accelerator.toUpper().unicode())))
          .toString(QKeySequence::NativeText);
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State BitBtnAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // These overwrite what the base reports, so they follow the button as it is pressed or made
  // default.
  state.pressed = Button()->isDown();
  state.defaultButton = Button()->Default();
  return state;
}

QStringList BitBtnAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  // Prepended, press is the first action, and it is offered only while the button is enabled.
  if (widget()->isEnabled()) names.prepend(pressAction());
  return names;
}

void BitBtnAccessible::doAction(const QString& action_name) {
  if (action_name == pressAction() && widget()->isEnabled()) {
    Button()->Click();
    return;
  }
  QAccessibleWidget::doAction(action_name);
}

}  // namespace race
