#include "components/look/classic_font.h"

#include <qpa/qplatformfontdatabase.h>
#include <QFontDatabase>
#include <QString>

namespace race {

void InstallFontSubstitutes() {
  const QString face = QStringLiteral("DejaVu Sans Condensed");
  // hasFamily fills the database first: a name is only added to a family that is known.
  if (QFontDatabase::hasFamily(face))
    QPlatformFontDatabase::registerAliasToFontFamily(face, QStringLiteral("MS Sans Serif"));
}

}  // namespace race
