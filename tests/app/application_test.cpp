// The application object as start-up leaves it: its title and command line, its colours, its
// icon, and its answer to changed settings.
#include "components/look/classic_colors.h"
#include "core/decimal_mark.h"
#include "tests/support/shell_test_app.h"

#include <QIcon>
#include <QImage>
#include <QPalette>

namespace race {
namespace {

TEST(ApplicationTest, TitleComesFromTheExecutableAndIsTheWholeCommandLine) {
  EXPECT_EQ(Application->Title(), QStringLiteral("Race"));
  // The test's own arguments never reach the toolkit.
  EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("Race")});
}

TEST(ApplicationTest, WithoutADesktopSchemeTheColoursAreTheClassicOnes) {
  // The offscreen platform reads no desktop scheme.
  const QPalette classic = ClassicPalette();
  const QPalette used = QApplication::palette();
  for (const QPalette::ColorRole role :
       {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
        QPalette::ButtonText, QPalette::Light, QPalette::Dark, QPalette::Highlight,
        QPalette::HighlightedText}) {
    EXPECT_EQ(used.color(role), classic.color(role)) << "role " << role;
  }
}

TEST(ApplicationTest, EveryWindowShowsTheProgramIcon) {
  const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  const struct {
    QPoint where;
    QColor color;  // alpha 0: transparent
  } pixels[] = {
      {{0, 0}, QColor(0, 0, 0, 0)},  // the corner is transparent
      {{0, 31}, QColor(0, 0, 0, 0)},
      {{5, 4}, QColor(0xFF, 0xFF, 0x00)},    // the 7's bar, yellow
      {{1, 4}, QColor(0xFF, 0xFF, 0xFF)},    // its lit left bevel
      {{29, 0}, QColor(0xFF, 0xFF, 0x00)},   // the bolt enters at the upper right
      {{26, 23}, QColor(0x00, 0x00, 0xFF)},  // the globe's sea
      {{20, 25}, QColor(0x00, 0x80, 0x00)},  // and its land
  };
  for (const auto& p : pixels) {
    const QColor seen = icon.pixelColor(p.where);
    if (p.color.alpha() == 0) {
      EXPECT_EQ(seen.alpha(), 0) << p.where.x() << "," << p.where.y();
    } else {
      EXPECT_EQ(seen, p.color) << p.where.x() << "," << p.where.y() << " is "
                               << seen.name().toStdString();
    }
  }
}

TEST(ApplicationTest, ChangedSettingsReloadTheDecimalMarkAtTheNotice) {
  const struct {
    std::optional<std::string> separator;
    char mark;
  } cases[] = {{",", ','}, {std::nullopt, '.'}, {"'", '\''}, {"ab", '.'}, {".", '.'}};
  for (const auto& c : cases) {
    const char before = DecimalMark();
    ShellLocale().separator = c.separator;
    EXPECT_EQ(DecimalMark(), before) << "changed before the notice";
    QEvent notice(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &notice);
    EXPECT_EQ(DecimalMark(), c.mark) << c.separator.value_or("(none)");
  }
}

}  // namespace
}  // namespace race
