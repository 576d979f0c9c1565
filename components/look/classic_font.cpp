#include "components/look/classic_font.h"

#include <fontconfig/fontconfig.h>
#include <QFontDatabase>
#include <QString>

#include <cstring>

namespace race {
namespace {

// The face name the stored descriptions give every window font.
constexpr QLatin1StringView kWindowFontName("MS Sans Serif");
constexpr char kFaceFamily[] = "DejaVu Sans Condensed";

// Each of the face's four styles gains the stored name as a further family, and its own style
// name once more beside it: the toolkit lists a further family that has a style name of its own
// as a family in its own right, but one without as another name of the face's first family,
// "DejaVu Sans", whose regular width is not the face the layout was measured with.
constexpr char kWindowFontRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="scan">
    <test name="family"><string>DejaVu Sans Condensed</string></test>
    <test name="style"><string>Book</string></test>
    <edit name="family" mode="append_last"><string>MS Sans Serif</string></edit>
    <edit name="style" mode="append_last"><string>Book</string></edit>
  </match>
  <match target="scan">
    <test name="family"><string>DejaVu Sans Condensed</string></test>
    <test name="style"><string>Bold</string></test>
    <edit name="family" mode="append_last"><string>MS Sans Serif</string></edit>
    <edit name="style" mode="append_last"><string>Bold</string></edit>
  </match>
  <match target="scan">
    <test name="family"><string>DejaVu Sans Condensed</string></test>
    <test name="style"><string>Oblique</string></test>
    <edit name="family" mode="append_last"><string>MS Sans Serif</string></edit>
    <edit name="style" mode="append_last"><string>Oblique</string></edit>
  </match>
  <match target="scan">
    <test name="family"><string>DejaVu Sans Condensed</string></test>
    <test name="style"><string>Bold Oblique</string></test>
    <edit name="family" mode="append_last"><string>MS Sans Serif</string></edit>
    <edit name="style" mode="append_last"><string>Bold Oblique</string></edit>
  </match>
</fontconfig>
)";

bool HasFamily(const FcPattern* font, const char* family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(value), family) == 0) return true;
  }
  return false;
}

bool Declared(FcConfig* config) {
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    if (HasFamily(fonts->fonts[i], kWindowFontName.data())) return true;
  }
  return false;
}

// Scan rules act on a face only as it is scanned, and the installed faces come from the caches:
// so the face's files are scanned once more, as the application's own fonts.
void ScanFaceAgain(FcConfig* config) {
  FcPattern* face = FcPatternCreate();
  FcPatternAddString(face, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFaceFamily));
  FcObjectSet* file = FcObjectSetBuild(FC_FILE, nullptr);
  if (FcFontSet* files = FcFontList(config, face, file)) {
    for (int i = 0; i < files->nfont; ++i) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(files->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
        FcConfigAppFontAddFile(config, path);
    }
    FcFontSetDestroy(files);
  }
  FcObjectSetDestroy(file);
  FcPatternDestroy(face);
}

}  // namespace

QFont ClassicDefaultFont() {
  QFont font{QString(kWindowFontName)};
  font.setPixelSize(11);
  return font;
}

QFont DesktopFont() {
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

void InstallFontSubstitutes() {
  FcConfig* config = FcConfigReference(nullptr);  // loaded here if nothing loaded it yet
  if (!config) return;
  const auto* rules = reinterpret_cast<const FcChar8*>(kWindowFontRules);
  if (!Declared(config) && FcConfigParseAndLoadFromMemory(config, rules, FcTrue))
    ScanFaceAgain(config);
  FcConfigDestroy(config);
}

}  // namespace race
