// The program's own window description, TFORM1, loaded into a window with the nine fields of
// the main window: places, sizes, tab order, creation order, the window's settings, scrolling
// while the window is small, and scaling at load on a 120-pixel-per-inch screen.
#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "components/controls/image.h"
#include "components/controls/label.h"
#include "components/graphics/jpeg_image.h"
#include "components/look/classic_colors.h"
#include "components/look/classic_font.h"
#include "core/errors.h"
#include "tests/components/form_test_window.h"
#include "tests/support/key_script.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/show_active.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace race {
namespace {

// Publishes its nine pointer fields and three handlers under the names the stored description
// uses, so loading fills the pointers and binds the events. The pointers stay null until
// InitFromResource runs.
class MainWindowFields : public TForm {
 public:
  // The default 96 is the density the stored boxes were laid out for; the scaling test passes 120.
  explicit MainWindowFields(int pixels_per_inch = 96) : pixels_per_inch_(pixels_per_inch) {
    PublishField(QStringLiteral("Label1"), Label1);
    PublishField(QStringLiteral("Edit1"), Edit1);
    PublishField(QStringLiteral("Label4"), Label4);
    PublishField(QStringLiteral("Label5"), Label5);
    PublishField(QStringLiteral("Image1"), Image1);
    PublishField(QStringLiteral("BitBtn1"), BitBtn1);
    PublishField(QStringLiteral("BitBtn2"), BitBtn2);
    PublishField(QStringLiteral("BitBtn3"), BitBtn3);
    PublishField(QStringLiteral("StringGrid1"), StringGrid1);
    PublishMethod(QStringLiteral("FormCreate"), &MainWindowFields::FormCreate);
    PublishMethod(QStringLiteral("BitBtn1Click"), &MainWindowFields::BitBtn1Click);
    PublishMethod(QStringLiteral("BitBtn2Click"), &MainWindowFields::BitBtn2Click);
  }
  QString ClassName() const override { return QStringLiteral("TForm1"); }

  // Counts create events and notes whether every published field was already filled when the
  // handler ran. The tests expect one call with all nine set, so fields are assigned before
  // FormCreate fires.
  void FormCreate(QObject*) {
    ++creations;
    all_fields_at_create = Label1 && Edit1 && Label4 && Label5 && Image1 && BitBtn1 && BitBtn2 &&
                           BitBtn3 && StringGrid1;
  }
  void BitBtn1Click(QObject*) { ++ok_clicks; }
  void BitBtn2Click(QObject*) { ++retry_clicks; }

  // The tests reach the scroll area through this to read its bars and viewport after loading.
  QScrollArea& ScrollArea() { return *findChild<QScrollArea*>(); }

  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TImage* Image1 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn3 = nullptr;
  TStringGrid* StringGrid1 = nullptr;
  int creations = 0;
  bool all_fields_at_create = false;
  int ok_clicks = 0;
  int retry_clicks = 0;

 protected:
  int LogicalPixelsPerInch() const override { return pixels_per_inch_; }

 private:
  int pixels_per_inch_;
};

class MainWindowDescription : public ::testing::Test {
 protected:
  // Runs once per suite: the description's picture is stored as TJPEGImage, and the substitute
  // fonts must make the window font measure 13 pixels high, as the layout assumes.
  static void SetUpTestSuite() {
    InstallFontSubstitutes();
    RegisterJPEGImageClass();
  }
  static void TearDownTestSuite() { UnregisterJPEGImageClass(); }

  // The nine components in creation order, with their stored boxes at 96 pixels per inch.
  struct Stored {
    const char* name;
    QRect box;
  };
  static constexpr int kComponents = 9;
  // Listed in the order the description creates them, which the first test compares against the
  // order of the created children.
  static const Stored kStored[kComponents];

  // Finds the component by object name anywhere under the component parent; gives null when no
  // such widget exists.
  QWidget* Component(MainWindowFields& window, const char* name) {
    return window.ComponentParent()->findChild<QWidget*>(QLatin1String(name));
  }
};

const MainWindowDescription::Stored MainWindowDescription::kStored[kComponents] = {
    {"Label1", {8, 216, 105, 13}},       {"Label4", {8, 248, 52, 13}},
    {"Label5", {8, 8, 82, 13}},          {"Image1", {8, 24, 761, 177}},
    {"Edit1", {120, 212, 121, 21}},      {"BitBtn1", {432, 216, 75, 25}},
    {"BitBtn2", {432, 248, 75, 25}},     {"BitBtn3", {432, 280, 75, 25}},
    {"StringGrid1", {8, 264, 320, 209}},
};

// Labels size themselves to their caption at load, so only their top-left corner is compared.
bool IsLabel(const char* name) {
  return QByteArray(name).startsWith("Label");
}

TEST_F(MainWindowDescription, CreatesTheNineComponentsInOrderWhereTheyBelong) {
  MainWindowFields window;
  window.InitFromResource(EmbeddedResources());

  QStringList created;
  for (QObject* child : window.ComponentParent()->children()) {
    // Only objects that are also TPersistent count, which leaves out the parent's other child
    // objects.
    if (dynamic_cast<TPersistent*>(child)) created.append(child->objectName());
  }
  QStringList expected;
  for (const Stored& stored : kStored)
    expected.append(QLatin1String(stored.name));
  EXPECT_EQ(created, expected);

  const int text_height = QFontMetrics(window.font()).height();
  // Asserted and not expected: every box below depends on this height.
  ASSERT_EQ(text_height, 13) << "the window font must measure as the layout was made";
  for (const Stored& stored : kStored) {
    const QRect box = Component(window, stored.name)->geometry();
    // Labels take their caption's extent at load; their top-left corner stays.
    const QRect expected_box =
        IsLabel(stored.name) ? QRect(stored.box.topLeft(), box.size()) : stored.box;
    EXPECT_EQ(box, expected_box) << stored.name;
  }
  EXPECT_EQ(window.Label1->Caption(), QString::fromUtf8("Введите диаметр D="));
  EXPECT_EQ(window.Label4->Caption(), QString::fromUtf8("Результат"));
  EXPECT_EQ(window.Label5->Caption(), QString::fromUtf8("Условие задачи"));
  EXPECT_EQ(window.BitBtn1->Kind(), TBitBtnKind::bkOK);
  EXPECT_EQ(window.BitBtn2->Kind(), TBitBtnKind::bkRetry);
  EXPECT_EQ(window.BitBtn3->Kind(), TBitBtnKind::bkClose);
  // The picture is 760 pixels wide while Image1's stored box is 761 wide.
  EXPECT_EQ(window.Image1->Picture().Width(), 760);
  EXPECT_EQ(window.creations, 1);
  EXPECT_TRUE(window.all_fields_at_create);
}

TEST_F(MainWindowDescription, HasTheStoredWindowSettings) {
  MainWindowFields window;
  window.InitFromResource(EmbeddedResources());
  EXPECT_EQ(window.pos(), QPoint(316, 111));
  EXPECT_EQ(window.size(), QSize(778, 505));  // no frame offscreen: the client is the outer size
  EXPECT_TRUE(window.windowTitle().isEmpty());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window.font().family(), "MS Sans Serif");
  EXPECT_EQ(window.font().pixelSize(), 11);
  EXPECT_FALSE(window.isVisible());

  // The background right of the grid and below the buttons: cl3DLight, a grey that differs from
  // the button face once the scheme makes them differ.
  QPalette scheme = ClassicPalette();
  scheme.setColor(QPalette::Midlight, QColor(0xE0, 0xDF, 0xE3));
  QApplication::setPalette(scheme);
  QApplication::processEvents();
  const QImage shot = Grab(&window);
  // Restores the classic palette right after the grab, so later tests do not see the changed
  // Midlight.
  QApplication::setPalette(ClassicPalette());
  // Both points lie outside every component. x = 600 is right of the grid (8 + 320 = 328) and y =
  // 400 is below the last button (280 + 25 = 305). x = 770 is right of Image1 (8 + 761 = 769).
  ExpectPixels(shot, {{600, 400, qRgb(0xE0, 0xDF, 0xE3), "the background below the buttons"},
                      {770, 10, qRgb(0xE0, 0xDF, 0xE3), "the background right of the grid"}});
}

TEST_F(MainWindowDescription, TabVisitsTheFiveStopsInTabOrderBothWays) {
  MainWindowFields window;
  window.InitFromResource(EmbeddedResources());
  ASSERT_TRUE(ShowActive(window));
  EXPECT_EQ(QApplication::focusWidget(), window.Edit1);

  const std::vector<QWidget*> forward = {window.BitBtn1, window.BitBtn2, window.BitBtn3,
                                         window.StringGrid1, window.Edit1};
  for (QWidget* next : forward) {
    PressAtFocus({Qt::Key_Tab});
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  // Focus is back on Edit1 after the forward loop, so starting one past rbegin() skips it.
  // Shift+Tab must then give StringGrid1, BitBtn3, BitBtn2 and BitBtn1.
  for (auto next = forward.rbegin() + 1; next != forward.rend(); ++next) {
    PressAtFocus({Qt::Key_Backtab, Qt::ShiftModifier});
    EXPECT_EQ(QApplication::focusWidget(), *next) << (*next)->objectName().toStdString();
  }
}

struct ClientCase {
  QSize client;
  bool horizontal_bar;
  bool vertical_bar;
};

void PrintTo(const ClientCase& c, std::ostream* os) {
  *os << c.client.width() << "x" << c.client.height();
}

// Derives from the fixture so the suite setup (fonts, JPEG class) also runs for the parameterized
// cases.
class AutoScroll : public MainWindowDescription,
                   public ::testing::WithParamInterface<ClientCase> {};

// The window is shown and exposed before resizing, so the scroll area lays out its bars for the
// new size.
TEST_P(AutoScroll, ShowsScrollBarsOnlyWhileTheClientIsSmallerThanTheComponents) {
  MainWindowFields window;
  window.InitFromResource(EmbeddedResources());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.resize(GetParam().client);
  QApplication::processEvents();

  QScrollArea& area = window.ScrollArea();
  EXPECT_EQ(area.horizontalScrollBar()->isVisible(), GetParam().horizontal_bar);
  EXPECT_EQ(area.verticalScrollBar()->isVisible(), GetParam().vertical_bar);
  for (const Stored& stored : kStored) {  // resizing never moves a component
    EXPECT_EQ(Component(window, stored.name)->pos(), stored.box.topLeft()) << stored.name;
  }
}

// The components reach 769 wide (Image1, 8 + 761) and 473 high (grid, 264 + 209). So 769 x 473
// needs no bar, one pixel less in width (768) needs only the horizontal bar, and one less in
// height (472) needs only the vertical bar.
INSTANTIATE_TEST_SUITE_P(
    Sizes, AutoScroll,
    ::testing::Values(ClientCase{{778, 505}, false, false}, ClientCase{{769, 473}, false, false},
                      ClientCase{{1200, 900}, false, false}, ClientCase{{768, 700}, true, false},
                      ClientCase{{1000, 472}, false, true}, ClientCase{{600, 400}, true, true},
                      // what xfwm4's frame leaves of the outer 778 x 505
                      ClientCase{{768, 471}, true, true}));

TEST_F(MainWindowDescription, ScrollingMovesAllComponentsTogether) {
  MainWindowFields window;
  window.InitFromResource(EmbeddedResources());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // At 400 x 300 the 769 x 473 extent overflows both ways, so offsets of 100 and 60 lie inside
  // both bars' ranges.
  window.resize(400, 300);
  QApplication::processEvents();

  QScrollArea& area = window.ScrollArea();
  area.horizontalScrollBar()->setValue(100);
  area.verticalScrollBar()->setValue(60);
  QApplication::processEvents();
  for (const Stored& stored : kStored) {
    const QPoint on_window = Component(window, stored.name)->mapTo(&window, QPoint(0, 0));
    // Every component must shift by the same offset, (100, 60), from its stored corner.
    EXPECT_EQ(on_window, stored.box.topLeft() - QPoint(100, 60)) << stored.name;
  }
}

TEST_F(MainWindowDescription, FocusedControlIsScrolledIntoView) {
  MainWindowFields window;
  window.InitFromResource(EmbeddedResources());
  ASSERT_TRUE(ShowActive(window));
  window.resize(300, 250);
  QApplication::processEvents();

  QScrollArea& area = window.ScrollArea();
  // The targets follow the tab order, so pressing Tab forward reaches each one in turn.
  for (QWidget* target : std::vector<QWidget*>{window.BitBtn3, window.StringGrid1, window.Edit1}) {
    while (QApplication::focusWidget() != target) {
      PressAtFocus({Qt::Key_Tab});
    }
    QApplication::processEvents();
    const QRect on_viewport(target->mapTo(area.viewport(), QPoint(0, 0)), target->size());
    const QRect visible = area.viewport()->rect();
    // The grid is higher than the view: its top-left corner is what comes into view.
    EXPECT_TRUE(visible.contains(on_viewport.topLeft())) << target->objectName().toStdString();
    // Full containment is checked only when the control fits inside the viewport in both
    // directions.
    if (on_viewport.height() <= visible.height() && on_viewport.width() <= visible.width()) {
      EXPECT_TRUE(visible.contains(on_viewport)) << target->objectName().toStdString();
    }
  }
}

TEST_F(MainWindowDescription, ScalesFontAndBoxesAtLoadOnA120DpiScreen) {
  MainWindowFields window(120);
  window.InitFromResource(EmbeddedResources());
  EXPECT_EQ(window.font().pixelSize(), 14);  // −11 × 120 / 96 = −13.75
  // Only the contents scale; the stored outer size stays 778 x 505.
  EXPECT_EQ(window.size(), QSize(778, 505));

  const int measured = QFontMetrics(window.font()).height();
  ASSERT_GT(measured, 13);
  // Scales by the ratio of the measured font height to 13. For example, with a height of 16, an
  // edge of 8 gives lround(8 × 16 / 13 = 9.85) = 10.
  const auto scaled = [measured](int edge) {
    return static_cast<int>(std::lround(edge * measured / 13.0));
  };
  for (const Stored& stored : kStored) {
    const QRect box = Component(window, stored.name)->geometry();
    const QRect& s = stored.box;
    EXPECT_EQ(box.topLeft(), QPoint(scaled(s.left()), scaled(s.top()))) << stored.name;
    if (IsLabel(stored.name)) continue;  // sized to the caption at load
    // right() + 1 is the box's exclusive right edge, left + width, which is what the scaled stored
    // edge gives.
    EXPECT_EQ(box.right() + 1, scaled(s.left() + s.width())) << stored.name;
    if (QByteArray(stored.name) == "Edit1") continue;  // as high as its font at load
    EXPECT_EQ(box.bottom() + 1, scaled(s.top() + s.height())) << stored.name;
  }
  const QSize extent = window.ComponentParent()->minimumSize();
  // The component parent's minimum size is the scaled extent of all components, 769 x 473 at 96
  // pixels per inch, and it is what makes the scroll bars appear.
  EXPECT_EQ(extent, QSize(scaled(769), scaled(473)));
}

TEST_F(MainWindowDescription, MissingDescriptionIsNamedAfterTheClass) {
  MainWindowFields window;
  // An empty map finds no resource at all, so loading must fail before any component or handler
  // runs.
  const testing::MapLookup nothing({});
  try {
    window.InitFromResource(nothing);
    FAIL() << "loaded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Resource TForm1 not found");
  }
  // The failed load must not have fired FormCreate.
  EXPECT_EQ(window.creations, 0);
}

}  // namespace
}  // namespace race
