#include "components/look/classic_style.h"

#include "components/look/classic_colors.h"
#include "components/look/classic_painter.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace race {
namespace {

class ClassicStyle : public QProxyStyle {
 public:
  ClassicStyle() : QProxyStyle(QStyleFactory::create("Windows")) {}

  QPalette standardPalette() const override { return ClassicPalette(); }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonBevel && button && !(button->features & QStyleOptionButton::Flat)) {
      // Qt marks the default button with DefaultButton; "autoDefault" alone does not make a
      // button the one Enter presses, so it gets no outline.
      ButtonFace face;
      face.outlined = button->features & QStyleOptionButton::DefaultButton;
      face.pressed = button->state & (State_Sunken | State_On);
      DrawButtonFace(*painter, button->rect, button->palette, face);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    switch (element) {
      case PE_FrameLineEdit:
        DrawSunkenEdge(*painter, option->rect, option->palette);
        return;
      case PE_FrameFocusRect:
        DrawFocusRect(*painter, option->rect);
        return;
      case PE_FrameDefaultButton:  // part of the face, see drawControl
        return;
      default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      // The outline is drawn over the button's own edge: reserving room for it would shrink
      // every button that may become the default one.
      case PM_ButtonDefaultIndicator:
        return 0;
      case PM_ButtonShiftHorizontal:
      case PM_ButtonShiftVertical:
        return 1;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_UnderlineShortcut) return 1;  // always, not only while Alt is held
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

QStyle* CreateClassicStyle() {
  return new ClassicStyle;
}

}  // namespace race
