// Reading a description into a window with stand-in components: what the reader sets itself,
// what it hands on, the order of loading, and the errors that stop a broken program at start.
#include "core/errors.h"
#include "tests/components/form_test_window.h"
#include "tests/support/key_script.h"
#include "tests/support/show_active.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QFont>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace race {
namespace {

using testing::Compile;
using testing::LogWindow;
using testing::MapLookup;
using testing::StandIn;
using testing::StandInRegistry;

// Loads `text` as TFORM1 into `window` with the stand-in classes.
void Load(LogWindow& window, std::string_view text) {
  // The compiled stream is stored under "TFORM1", the name the reader looks up for this window;
  // MissingDescriptionNamesTheClass shows that any other name fails.
  const MapLookup resources({{QStringLiteral("TFORM1"), Compile(text)}});
  window.InitFromResource(resources, StandInRegistry());
}

std::vector<StandIn*> Components(LogWindow& window) {
  std::vector<StandIn*> found;
  for (QObject* child : window.ComponentParent()->children()) {
    if (auto* component = dynamic_cast<StandIn*>(child)) found.push_back(component);
  }
  return found;
}

// First sets only its box and a Caption. Second sets every common control property together with
// Kind and OnClick, which only the component itself can handle.
constexpr std::string_view kTwoComponents = R"(
object Form1: TForm1
  Caption = 'Окно'
  OnCreate = FormCreate
  object First: TStandIn
    Left = 8
    Top = 216
    Width = 105
    Height = 13
    Caption = 'Введите'
  end
  object Second: TStandIn
    Left = 432
    Top = 216
    Width = 75
    Height = 25
    TabOrder = 0
    TabStop = False
    Visible = False
    Enabled = False
    Anchors = [akLeft, akTop]
    Font.Height = -20
    Font.Style = [fsBold]
    OnClick = Clicked
    Kind = bkOK
  end
end
)";

TEST(FormReader, HandsOnOnlyWhatIsNotCommonToEveryControl) {
  LogWindow window;
  Load(window, kTwoComponents);
  const std::vector<StandIn*> components = Components(window);
  ASSERT_EQ(components.size(), 2u);
  StandIn& second = *components[1];
  EXPECT_EQ(second.objectName(), "Second");
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Окно"));
  EXPECT_TRUE(second.isHidden());
  EXPECT_FALSE(second.isEnabled());
  // TabStop = False removes tab focus but keeps click focus.
  EXPECT_FALSE(second.focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(second.focusPolicy() & Qt::ClickFocus);
  // Font.Height = -20 becomes a pixel size of 20.
  EXPECT_EQ(second.font().pixelSize(), 20);
  EXPECT_TRUE(second.font().bold());
  // First sets no font, so it keeps the window's pixel size.
  EXPECT_EQ(components[0]->font().pixelSize(), window.font().pixelSize());
  EXPECT_TRUE(window.log.contains("Second.Kind = bkOK"));
  // The reader applies the common properties itself, so none of Left, TabOrder or Font may reach
  // the log.
  for (const QString& entry : window.log) {
    EXPECT_FALSE(entry.contains("Left") || entry.contains("TabOrder") || entry.contains("Font"))
        << entry.toStdString();
  }
}

TEST(FormReader, LoadsInOrderPropertiesThenLoadedThenOnCreate) {
  LogWindow window;
  Load(window, kTwoComponents);
  // Handed-on properties come in stream order, every Loaded follows only once all components are
  // read, and the window's OnCreate handler runs last.
  const QStringList expected = {
      "First.Caption = " + QString::fromUtf8("Введите"),
      "Second.OnClick",
      "Second.Kind = bkOK",
      "First.Loaded",
      "Second.Loaded",
      "FormCreate",
  };
  EXPECT_EQ(window.log, expected);  // no PixelsPerInch stored: the boxes stay unscaled
  // loaded_box is the geometry seen at Loaded, here equal to the stored box.
  EXPECT_EQ(Components(window)[0]->loaded_box, QRect(8, 216, 105, 13));
}

TEST(FormReader, BindsPublishedFieldsAndEventsToTheWindow) {
  LogWindow window;
  Load(window, kTwoComponents);
  const std::vector<StandIn*> components = Components(window);
  EXPECT_EQ(window.first, components[0]);
  // Checked first, so that an unbound handler fails here instead of being called.
  ASSERT_TRUE(components[1]->on_click);
  components[1]->on_click(components[1]);
  EXPECT_EQ(window.log.last(), "Clicked by Second");
}

TEST(FormReader, CreatesComponentsInStoredOrderOnTheWindow) {
  LogWindow window;
  Load(window, R"(
object Form1: TForm1
  object C: TStandIn
  end
  object A: TStandIn
  end
  object B: TStandIn
  end
end
)");
  QStringList names;
  for (const StandIn* component : Components(window))
    names.append(component->objectName());
  // The expected order C, A, B is the stored order, not alphabetical.
  EXPECT_EQ(names, QStringList({"C", "A", "B"}));
}

TEST(FormReader, TabOrderDecidesTheFocusChainNotCreationOrder) {
  LogWindow window;
  Load(window, R"(
object Form1: TForm1
  object C: TStandIn
    TabOrder = 2
  end
  object Label: TStandIn
    TabStop = False
  end
  object A: TStandIn
    TabOrder = 0
  end
  object B: TStandIn
    TabOrder = 1
  end
end
)");
  // The focus checks need an active, shown window, so failing to show it stops the test.
  ASSERT_TRUE(ShowActive(window));
  // The first focus goes to A, which has TabOrder 0, even though C was created first.
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 3; ++i) {
    PressAtFocus({Qt::Key_Tab});
    visited.append(QApplication::focusWidget()->objectName());
  }
  // Three Tabs go A, B, C and wrap back to A. Label, with TabStop = False, is never visited.
  EXPECT_EQ(visited, QStringList({"A", "B", "C", "A"}));
}

TEST(FormReader, ScalesEveryEdgeBeforeLoadedWhenTheTextHeightDiffers) {
  LogWindow window;  // 96 pixels per inch as stored: the font stays, its height decides
  Load(window, R"(
object Form1: TForm1
  Font.Name = 'MS Sans Serif'
  Font.Height = -22
  PixelsPerInch = 96
  TextHeight = 13
  object P: TStandIn
    Left = 8
    Top = 216
    Width = 105
    Height = 13
  end
  object Q: TStandIn
    Left = 3
    Top = 1
    Width = 1
    Height = 3
  end
end
)");
  // The stored Font.Height of -22 stays as a pixel size of 22.
  EXPECT_EQ(window.font().pixelSize(), 22);
  // The measured line height divided by the stored TextHeight of 13 is the scale factor.
  const int measured = QFontMetrics(window.font()).height();
  // Makes sure the font really is taller than stored; otherwise scaling would change nothing and
  // the test would prove nothing.
  ASSERT_GT(measured, 13);
  // Rounds pixels × measured / 13. For example, with a measured height of 26, Left 8 becomes 16.
  const auto edge = [measured](int pixels) {
    return static_cast<int>(std::lround(pixels * measured / 13.0));
  };
  const std::vector<StandIn*> components = Components(window);
  const QRect stored[] = {{8, 216, 105, 13}, {3, 1, 1, 3}};
  for (int i = 0; i < 2; ++i) {
    const QRect& s = stored[i];
    // Each edge is scaled on its own, and right and bottom come from left + width and top +
    // height. QRect's corner points are inclusive, hence the -1. With a measured height of 26, Q's
    // Left 3 and Width 1 give edges 6 and 8, a width of 2.
    const QRect expected(QPoint(edge(s.left()), edge(s.top())),
                         QPoint(edge(s.left() + s.width()) - 1, edge(s.top() + s.height()) - 1));
    EXPECT_EQ(components[i]->geometry(), expected) << i;
    // loaded_box matches too, which shows scaling happens before Loaded.
    EXPECT_EQ(components[i]->loaded_box, expected) << i;
  }
}

// A window whose field "First" wants an edit field.
class EditFieldWindow : public testing::LogWindow {
 public:
  // Publishes the field "First" as a QLineEdit, so the reader must check the component's class
  // before assigning it.
  EditFieldWindow() { PublishField(QStringLiteral("First"), edit); }
  QLineEdit* edit = nullptr;
};

TEST(FormReader, RefusesAComponentOfAnotherClassThanItsField) {
  EditFieldWindow window;
  try {
    Load(window, "object Form1: TForm1\n object First: TStandIn\n end\nend\n");
    FAIL() << "loaded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Component First has the wrong class");
  }
  // On the class mismatch the field is left unassigned.
  EXPECT_EQ(window.edit, nullptr);
}

struct ErrorCase {
  const char* what;
  const char* body;  // the window's content
  const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.what;
}

class ReadError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadError, StopsTheLoadWithAClearMessage) {
  LogWindow window;
  try {
    // Each body is placed inside the window object, so one row can test either a window property
    // or a child.
    Load(window, std::string("object Form1: TForm1\n") + GetParam().body + "\nend\n");
    FAIL() << "loaded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
  // An error stops the load before OnCreate runs.
  EXPECT_FALSE(window.log.contains("FormCreate"));
}

INSTANTIATE_TEST_SUITE_P(
    Broken, ReadError,
    ::testing::Values(
        ErrorCase{"class", "object X: TNowhere\nend", "Class TNowhere not found"},
        ErrorCase{"component property", "object X: TStandIn\n Bogus = 1\nend",
                  "Property Bogus does not exist"},
        ErrorCase{"window property", "Bogus = 1", "Property Bogus does not exist"},
        ErrorCase{"method", "OnCreate = Missing", "Method Missing not found"},
        ErrorCase{"event", "object X: TStandIn\n OnDblClick = Clicked\nend",
                  "Property OnDblClick does not exist"},
        ErrorCase{"window event", "OnClose = Clicked", "Property OnClose does not exist"},
        ErrorCase{"value type", "object X: TStandIn\n Left = '8'\nend",
                  "Invalid property value for Left"},
        ErrorCase{"event value", "OnCreate = 'FormCreate'", "Invalid property value for OnCreate"},
        ErrorCase{"duplicate", "object X: TStandIn\nend\nobject X: TStandIn\nend",
                  "A component named X already exists"},
        ErrorCase{"anchors", "object X: TStandIn\n Anchors = [akLeft, akRight]\nend",
                  "Anchors akRight not supported"},
        ErrorCase{"border", "BorderStyle = bsDialog", "BorderStyle bsDialog not supported"},
        ErrorCase{"position", "Position = poScreenCenter", "Position poScreenCenter not supported"},
        ErrorCase{"font height", "Font.Height = 13",
                  "Invalid property value for Font.Height: only negative character heights are "
                  "supported"},
        ErrorCase{"colour", "Color = clPurpleHaze", "Invalid property value for Color"}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) {
      // Spaces become underscores, which gtest requires in test names.
      std::string name = param.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(FormReader, TruncatedStreamStopsTheLoad) {
  LogWindow window;
  const QByteArray stream = Compile(kTwoComponents);
  // Dropping the last byte cuts the stream short.
  const MapLookup resources({{QStringLiteral("TFORM1"), stream.left(stream.size() - 1)}});
  EXPECT_THROW(window.InitFromResource(resources, StandInRegistry()), Exception);
  EXPECT_FALSE(window.log.contains("FormCreate"));
}

TEST(FormReader, MissingDescriptionNamesTheClass) {
  LogWindow window;
  try {
    // Only TFORM2 is offered, yet the message names the class TForm1 being loaded.
    window.InitFromResource(MapLookup({{QStringLiteral("TFORM2"), QByteArray()}}),
                            StandInRegistry());
    FAIL() << "loaded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Resource TForm1 not found");
  }
}

}  // namespace
}  // namespace race
