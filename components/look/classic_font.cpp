#include "components/look/classic_font.h"

#include <QFont>

namespace race {

void InstallFontSubstitutes() {
  QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans Condensed");
}

}  // namespace race
