#include "components/look/classic_font.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformfontdatabase.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformtheme.h>
#include <QFontDatabase>
#include <QString>

namespace race {
namespace {

// The face name the stored descriptions give every window font.
constexpr QLatin1StringView kWindowFontName("MS Sans Serif");

}  // namespace

QFont ClassicDefaultFont() {
  QFont font{QString(kWindowFontName)};
  font.setPixelSize(11);
  return font;
}

QFont DesktopFont() {
  if (const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme()) {
    if (const QFont* font = theme->font(QPlatformTheme::SystemFont)) return *font;
  }
  return QGuiApplicationPrivate::platformIntegration()->fontDatabase()->defaultFont();
}

void InstallFontSubstitutes() {
  const QString face = QStringLiteral("DejaVu Sans Condensed");
  // hasFamily fills the database first: a name is only added to a family that is known.
  if (QFontDatabase::hasFamily(face))
    QPlatformFontDatabase::registerAliasToFontFamily(face, QString(kWindowFontName));
}

}  // namespace race
