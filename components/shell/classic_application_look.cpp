#include "components/shell/classic_application_look.h"

#include "components/graphics/xpm_reader.h"
#include "components/look/classic_colors.h"
#include "components/look/classic_font.h"
#include "components/look/classic_style.h"
#include "components/stored/resource_lookup.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>

#include <optional>

namespace race {
namespace {

// Qt's own fallback scheme (window and buttons #EFEFEF, highlight #308CC6) is what the
// platform theme gives when it found no desktop scheme to read.
bool IsToolkitFallback(const QPalette& palette) {
  return palette.color(QPalette::Window) == QColor(0xEF, 0xEF, 0xEF) &&
         palette.color(QPalette::Button) == QColor(0xEF, 0xEF, 0xEF) &&
         palette.color(QPalette::Highlight) == QColor(0x30, 0x8C, 0xC6) &&
         palette.color(QPalette::Base) == QColor(Qt::white);
}

}  // namespace

void UseClassicLook(QApplication& application) {
  const QPalette desktop = QApplication::palette();
  application.setStyle(CreateClassicStyle());
  QApplication::setPalette(IsToolkitFallback(desktop) ? ClassicPalette() : desktop);
  InstallFontSubstitutes();
  QApplication::setFont(ClassicDefaultFont());
}

QIcon MainIcon(const ResourceLookup& resources) {
  const std::optional<QByteArray> data = resources.Find(QStringLiteral("MAINICON"));
  const QImage icon = data ? ReadXpm(*data) : QImage();
  return icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon));
}

}  // namespace race
