// The faces a start opens: the window font's alone, since every control starts with it before
// its stored font is read; the error box keeps the desktop's own font. Every face that the
// toolkit or fontconfig opens passes through this program's own FT_New_Face.
#include "app/entry.h"
#include "components/look/classic_font.h"
#include "components/shell/message_box.h"
#include "tests/support/fresh_process.h"
#include "tests/support/run_in_loop.h"
#include "tests/support/shell_test_app.h"
#include "ui/unit1.h"

#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <dlfcn.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> opened_faces;

}  // namespace

// FreeType's FT_New_Face(library, path, index, face), noted and passed on.
extern "C" int FT_New_Face(void* library, const char* path, long index, void** face) {
  using Open = int (*)(void*, const char*, long, void**);
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "FT_New_Face"));
  opened_faces.emplace_back(path);
  return real(library, path, index, face);
}

namespace race {
namespace {

TEST(StartUpFontTest, BuildingAndPaintingTheMainWindowOpensTheWindowFontsFaceAlone) {
  if (!InAFreshProcess()) return;  // a face opened by an earlier case would not open again
  std::vector<std::string> faces;
  OnTheLoopsNextTurn([&] {
    Form1->grab();
    faces = opened_faces;  // the start's own rescan of the window font's files among them
    Form1->close();
  });
  EXPECT_EQ(RunEntry(*Application), 0);
  ASSERT_FALSE(faces.empty());
  for (const std::string& face : faces)
    EXPECT_NE(face.find("/DejaVuSansCondensed"), std::string::npos) << face;
}

TEST(StartUpFontTest, TheErrorBoxKeepsTheDesktopsFont) {
  EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "MS Sans Serif");
  const QFontInfo desktop(DesktopFont());
  ASSERT_NE(desktop.family().toStdString(), "MS Sans Serif");

  QString family;
  int pixel_size = 0;
  std::function<void()> look_at_box = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(10, look_at_box);
      return;
    }
    const QFontInfo label(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font());
    family = label.family();
    pixel_size = label.pixelSize();
    box->done(QMessageBox::Ok);
  };
  RunInLoop([&] {
    QTimer::singleShot(0, look_at_box);
    ShowStopBox(
        {QStringLiteral("Race"), QStringLiteral("Floating point overflow."), nullptr, nullptr});
  });
  EXPECT_EQ(family.toStdString(), desktop.family().toStdString());
  EXPECT_EQ(pixel_size, desktop.pixelSize());
}

}  // namespace
}  // namespace race
