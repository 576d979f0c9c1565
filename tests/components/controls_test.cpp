// The settings of the label, the edit field and the buttons, and the window font they use.
// These tests run with the classic style and the font mapping that the application installs
// at start-up.
#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "components/controls/label.h"
#include "components/look/classic_font.h"
#include "components/look/classic_style.h"
#include "core/errors.h"
#include "tests/core/decimal_mark_scope.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyleHints>
#include <QTest>

#include <ostream>

namespace race {
namespace {

// A gtest environment whose SetUp runs once before any test in the binary, installing the font
// mapping and then the classic style for the whole run.
class ClassicEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    InstallFontSubstitutes();
    QApplication::setStyle(CreateClassicStyle());
  }
};

// Registration happens during static initialisation, before the tests run; gtest takes ownership
// of the environment, and the constant exists only to make the call.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClassicEnvironment);

// The window's font: the stored family at an 11-pixel size.
QFont WindowFont() {
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  return font;
}

TEST(WindowFontTest, KeepsTheLayoutsLineHeightAndFitsThePrompt) {
  const QFont font = WindowFont();
  const QFontMetrics metrics(font);
  EXPECT_EQ(QFontInfo(font).family().toStdString(), "MS Sans Serif");
  // 13 is the height the labels are laid out with, which the label and edit tests below also rely
  // on.
  EXPECT_EQ(metrics.height(), 13);
  // The prompt starts at x = 8 and the edit field at x = 120.
  EXPECT_LE(8 + metrics.horizontalAdvance(QString::fromUtf8("Введите диаметр D=")), 120);
}

// One row per button kind; a null QChar means the caption has no accelerator.
struct KindCase {
  const char* kind;
  const char* caption;
  bool is_default;
  int modal_result;
  QChar accelerator;
};

// Lets gtest name a failing case by its kind instead of dumping the struct's bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.kind;
}

class BitBtnKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(BitBtnKindTest, KindSetsCaptionGlyphDefaultAndModalResult) {
  const KindCase& c = GetParam();
  TBitBtn button;
  button.SetStoredProperty("Kind", Identifier{c.kind});
  EXPECT_EQ(button.Caption().toStdString(), c.caption);
  EXPECT_EQ(button.Default(), c.is_default);
  EXPECT_EQ(button.ModalResult(), c.modal_result);
  EXPECT_EQ(button.Accelerator(), c.accelerator);
  const QImage& glyph = button.Glyph();
  // The glyph must come out 36 by 18 before its corners can be probed; ASSERT stops the case here
  // if it does not.
  ASSERT_EQ(glyph.size(), QSize(36, 18));
  EXPECT_EQ(qAlpha(glyph.pixel(0, 17)), 0) << "the bottom-left colour is transparent";
  EXPECT_EQ(qAlpha(glyph.pixel(35, 0)), 0) << "so is every pixel of that colour";
}

// The generator makes the kind the case's name, as in
// Kinds/BitBtnKindTest.KindSetsCaptionGlyphDefaultAndModalResult/bkOK; only bkOK is default, and
// bkClose carries mrNone.
INSTANTIATE_TEST_SUITE_P(Kinds, BitBtnKindTest,
                         ::testing::Values(KindCase{"bkOK", "OK", true, mrOk, QChar()},
                                           KindCase{"bkRetry", "&Retry", false, mrRetry, 'R'},
                                           KindCase{"bkClose", "&Close", false, mrNone, 'C'}),
                         [](const auto& p) { return std::string(p.param.kind); });

// Order matters: a caption stored before the kind survives it, and the accelerator comes from that
// caption.
TEST(BitBtnTest, KindKeepsACaptionAlreadyStored) {
  TBitBtn button;
  button.SetStoredProperty("Caption", QString("&Go"));
  button.SetStoredProperty("Kind", Identifier{"bkOK"});
  EXPECT_EQ(button.Caption().toStdString(), "&Go");
  EXPECT_EQ(button.Accelerator(), QChar('G'));
}

// The reverse order: values stored after the kind replace its defaults, here true and mrOk, with
// ModalResult given as a 64-bit integer.
TEST(BitBtnTest, PropertiesStoredAfterTheKindWin) {
  TBitBtn button;
  button.SetStoredProperty("Kind", Identifier{"bkOK"});
  button.SetStoredProperty("Default", false);
  button.SetStoredProperty("ModalResult", std::int64_t{4});
  EXPECT_FALSE(button.Default());
  EXPECT_EQ(button.ModalResult(), 4);
}

TEST(BitBtnTest, AcceleratorIsTheLetterAfterTheSingleAmpersand) {
  const struct {
    const char* caption;
    QChar accelerator;
  } cases[] = {{"&Retry", 'R'}, {"Cl&ose", 'o'},   {"A&&B", QChar()},
               {"A&&&B", 'B'},  {"End&", QChar()}, {"OK", QChar()}};
  // "&&" stands for a literal ampersand and marks nothing, so "A&&B" has no accelerator, while in
  // "A&&&B" the third ampersand marks B; a trailing "&" marks nothing, and the letter keeps its
  // case, as 'o' in "Cl&ose".
  for (const auto& c : cases) {
    TBitBtn button;
    button.SetCaption(c.caption);
    EXPECT_EQ(button.Accelerator(), c.accelerator) << c.caption;
  }
}

TEST(BitBtnTest, OnClickGetsTheButtonAndCloseKindRaisesNoClick) {
  std::vector<QObject*> senders;
  TBitBtn ok;
  TBitBtn close;
  ok.SetStoredProperty("Kind", Identifier{"bkOK"});
  close.SetStoredProperty("Kind", Identifier{"bkClose"});
  // Both buttons get the same recorder and a Click; only OK's pointer arrives, showing the sender
  // is the button itself and that the bkClose kind fires no OnClick.
  for (TBitBtn* button : {&ok, &close}) {
    button->SetStoredEvent("OnClick", [&](QObject* sender) { senders.push_back(sender); });
    button->Click();
  }
  EXPECT_EQ(senders, std::vector<QObject*>{&ok});
}

TEST(BitBtnTest, ScreenReaderHearsTheCaptionWithoutTheMarkAndPressesLikeAClick) {
  const struct {
    const char* caption;
    const char* name;
    const char* key_binding;
  } cases[] = {{"OK", "OK", ""},
               {"&Retry", "Retry", "Alt+R"},
               {"Cl&ose", "Close", "Alt+O"},
               {"A&&B", "A&B", ""}};
  // The accessible name drops the marking ampersand and turns "&&" into one "&"; the key binding
  // is Alt plus the marked letter in upper case, so "Cl&ose" reads Alt+O though Accelerator() is
  // 'o'.
  for (const auto& c : cases) {
    int clicks = 0;
    TBitBtn button;
    button.SetCaption(c.caption);
    button.SetOnClick([&](QObject*) { ++clicks; });
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::PushButton) << c.caption;
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(read->text(QAccessible::Accelerator).toStdString(), c.key_binding) << c.caption;
    ASSERT_NE(read->actionInterface(), nullptr);
    // The screen reader's press action must run OnClick exactly once.
    read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1) << c.caption;
  }
}

TEST(StoredPropertyTest, UnknownNamesAndWrongKindsThrow) {
  TBitBtn button;
  TLabel label;
  TEdit edit;
  // Each line breaks one rule: an unknown kind, a kind given as text instead of an Identifier, a
  // property or event the class does not take, a value of the wrong type, a negative MaxLength, or
  // a property of another class.
  EXPECT_THROW(button.SetStoredProperty("Kind", Identifier{"bkHelp"}), Exception);
  EXPECT_THROW(button.SetStoredProperty("Kind", QString("bkOK")), Exception);
  EXPECT_THROW(button.SetStoredProperty("Glyph", QByteArray()), Exception);
  EXPECT_THROW(button.SetStoredEvent("OnDblClick", [](QObject*) {}), Exception);
  EXPECT_THROW(label.SetStoredProperty("Caption", std::int64_t{1}), Exception);
  EXPECT_THROW(label.SetStoredProperty("Text", QString("x")), Exception);
  EXPECT_THROW(edit.SetStoredProperty("MaxLength", std::int64_t{-1}), Exception);
  EXPECT_THROW(edit.SetStoredProperty("Caption", QString("x")), Exception);
}

struct LabelCase {
  const char* caption;
  const char* measured;  // the text whose extent the label takes
};

TEST(LabelTest, AutoSizeTakesTheCaptionsExtentOnceLoaded) {
  const LabelCase cases[] = {{"Результат", "Результат"},
                             {"Введите диаметр D=", "Введите диаметр D="},
                             {"&Retry", "Retry"},
                             {"A&&B", "A&B"}};
  for (const LabelCase& c : cases) {
    QWidget parent;
    parent.setFont(WindowFont());
    TLabel label(&parent);
    label.setGeometry(8, 216, 200, 40);
    label.SetStoredProperty("Caption", QString::fromUtf8(c.caption));
    EXPECT_EQ(label.size(), QSize(200, 40)) << c.caption << ": the stored size stands until loaded";
    label.Loaded();
    const QFontMetrics metrics(WindowFont());
    // After Loaded() the label keeps its position and takes, as width, the advance of the caption
    // with the marking "&" removed and "&&" shown as "&", and the 13-pixel line height as height.
    EXPECT_EQ(label.geometry(),
              QRect(8, 216, metrics.horizontalAdvance(QString::fromUtf8(c.measured)), 13))
        << c.caption;
  }
}

TEST(LabelTest, AutoSizeOffKeepsTheStoredSize) {
  TLabel label;
  label.setGeometry(8, 8, 82, 13);
  // With AutoSize off, Loaded() leaves the stored 82-by-13 box even though the caption would need
  // more.
  label.SetStoredProperty("AutoSize", false);
  label.SetStoredProperty("Caption", QString("a much longer caption than the box"));
  label.Loaded();
  EXPECT_EQ(label.size(), QSize(82, 13));
}

// What a screen reader reads of a label's control: the caption as shown, and the two linked.
TEST(LabelTest, FocusControlIsNamedByTheCaptionOnceTheWindowIsRead) {
  QWidget parent;
  TLabel label(&parent);
  label.SetStoredProperty("Caption", QString::fromUtf8("&Диаметр && D"));
  // The control is named by its object name and looked up only at Loaded(), which is why the edit,
  // created later, is still found.
  label.SetStoredProperty("FocusControl", Identifier{"Edit1"});
  TEdit edit(&parent);  // created after the label, as in the stored window
  edit.setObjectName("Edit1");
  label.Loaded();
  EXPECT_EQ(label.FocusControl(), &edit);

  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(field, nullptr);
  // The field's name is the label's caption as shown: the marking "&" gone, "&&" turned into one
  // "&".
  EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8("Диаметр & D"));
  // The field carries exactly one Label relation, pointing back at this label.
  const auto labels = field->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->object(), &label);
  QAccessibleInterface* read_label = QAccessible::queryAccessibleInterface(&label);
  EXPECT_EQ(read_label->role(), QAccessible::StaticText);
  EXPECT_EQ(read_label->text(QAccessible::Name), QString::fromUtf8("Диаметр & D"));
}

TEST(LabelTest, FocusControlThatIsNoComponentThrowsOnceLoaded) {
  QWidget parent;
  TLabel label(&parent);
  label.SetStoredProperty("FocusControl", Identifier{"Edit9"});
  // No sibling is named Edit9, so resolving the name at Loaded() throws.
  EXPECT_THROW(label.Loaded(), Exception);
}

TEST(LabelTest, TakesNoFocus) {
  TLabel label;
  // With no focus policy the label is never a tab stop.
  EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

TEST(EditTest, HeightIsTheLineHeightPlusEightOnceLoaded) {
  QWidget parent;
  parent.setFont(WindowFont());
  TEdit edit(&parent);
  edit.setGeometry(120, 212, 121, 30);
  edit.Loaded();
  // 21 is the 13-pixel line height plus 8; the stored height of 30 is replaced while x, y and
  // width stay.
  EXPECT_EQ(edit.geometry(), QRect(120, 212, 121, 21));
}

TEST(EditTest, HasNoLengthLimitOfItsOwn) {
  TEdit edit;
  // All 100000 characters are kept while no MaxLength is stored; after MaxLength 3,
  // SetText("12345") keeps only "123".
  const QString long_text(100000, '7');
  edit.SetStoredProperty("Text", long_text);
  EXPECT_EQ(edit.Text().size(), long_text.size());
  edit.SetStoredProperty("MaxLength", std::int64_t{3});
  edit.SetText("12345");
  EXPECT_EQ(edit.Text().toStdString(), "123");
}

// A key as a keyboard layout delivers it: the key code Qt reports and the text it carries.
struct TypedKey {
  const char* name;
  char mark;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  const char* expected;  // the field's text after "2" and the key
};

const TypedKey kTypedKeys[] = {
    // The keypad's decimal key: "." under a Russian or US layout, "," under a German one.
    {"KeypadPeriodUnderComma", ',', Qt::Key_Period, Qt::KeypadModifier, ".", "2,"},
    {"KeypadCommaUnderComma", ',', Qt::Key_Comma, Qt::KeypadModifier, ",", "2,"},
    {"KeypadCommaUnderPeriod", '.', Qt::Key_Comma, Qt::KeypadModifier, ",", "2."},
    {"KeypadPeriodUnderPeriod", '.', Qt::Key_Period, Qt::KeypadModifier, ".", "2."},
    // Every other key types what the layout gives.
    {"MainPeriodUnderComma", ',', Qt::Key_Period, Qt::NoModifier, ".", "2."},
    {"MainCommaUnderPeriod", '.', Qt::Key_Comma, Qt::NoModifier, ",", "2,"},
    {"KeypadDigit", ',', Qt::Key_5, Qt::KeypadModifier, "5", "25"},
    {"KeypadMinus", ',', Qt::Key_Minus, Qt::KeypadModifier, "-", "2-"},
    {"CyrillicYuOnThePeriodKey", ',', Qt::Key_unknown, Qt::NoModifier, "ю", "2ю"},
};

void PrintTo(const TypedKey& c, std::ostream* os) {
  *os << c.name;
}

class EditTypedKeyTest : public ::testing::TestWithParam<TypedKey> {};

TEST_P(EditTypedKeyTest, TypesTheDecimalMarkOnlyForTheKeypadsDecimalKey) {
  const TypedKey& c = GetParam();
  const DecimalMarkScope mark(c.mark);
  TEdit edit;
  edit.SetText("2");
  // The key goes with the row's own text, as a layout delivers it, so a keypad "." can arrive
  // under a "," mark and must be typed as the mark.
  QTest::sendKeyEvent(QTest::Click, &edit, c.key, QString::fromUtf8(c.text), c.modifiers);
  EXPECT_EQ(edit.Text().toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditTypedKeyTest, ::testing::ValuesIn(kTypedKeys),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(EditTest, KeypadDecimalReplacesTheSelectionAndUndoesAsOneKey) {
  const DecimalMarkScope mark(',');
  TEdit edit;
  edit.SetText("2.5");
  // The selection covers the "." at index 1; the keypad key replaces it with "," and one undo
  // brings "2.5" back, so the replacement is a single edit.
  edit.setSelection(1, 1);
  QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
  EXPECT_EQ(edit.Text().toStdString(), "2,5");
  edit.undo();
  EXPECT_EQ(edit.Text().toStdString(), "2.5");
}

// Every way into the field keeps to one line, as the rules say (tests/rules); a paste stays
// where the caret was, between what was there before.
TEST(EditTest, WhateverComesInKeepsToOneLine) {
  const struct {
    const char* way;
    void (*put)(TEdit&);
    const char* text;
  } cases[] = {
      {"Ctrl+V", [](TEdit& e) { QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier); }, "25.68x"},
      {"Shift+Insert", [](TEdit& e) { QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier); },
       "25.68x"},
      {"the context menu's Paste", [](TEdit& e) { e.paste(); }, "25.68x"},
      {"an insert", [](TEdit& e) { e.insert("3\r\n4\n"); }, "23 4x"},
      {"SetText", [](TEdit& e) { e.SetText("1\n2\r\n"); }, "1 2"},
  };
  for (const auto& c : cases) {
    // The clipboard is set for every case because the paste cases read it; its trailing LF must
    // not reach the field.
    QGuiApplication::clipboard()->setText("5.68\n");
    TEdit edit;
    edit.SetText("2x");
    edit.setCursorPosition(1);
    // The caret sits between "2" and "x", so input lands there: "5.68\n" gives "25.68x", and
    // "3\r\n4\n" gives "23 4x", the inner line break becoming one space and the final one dropped.
    c.put(edit);
    EXPECT_EQ(edit.Text().toStdString(), c.text) << c.way;
  }
}

TEST(EditTest, AKeyboardPasteUndoesAsOneStep) {
  QGuiApplication::clipboard()->setText("5.68\r\n");
  TEdit edit;
  edit.SetText("1");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.Text().toStdString(), "15.68");
  // The caret ends after the pasted text, at 5, and one Ctrl+Z undoes the whole paste, its CR LF
  // included.
  EXPECT_EQ(edit.cursorPosition(), 5);
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.Text().toStdString(), "1");
}

// Each blink would repaint a megabyte: the caret stays lit while the text is that long, and
// blinks again as the desktop has it once the text is short, or the field gone.
TEST(EditTest, TheCaretStaysLitWhileTheTextIsLong) {
  QStyleHints& hints = *QGuiApplication::styleHints();
  // The flash time is an application-wide style hint, so the desktop's value is read first to
  // compare against; ASSERT_GT stops the test if the desktop's caret does not blink, since 0 would
  // then prove nothing.
  const int desktops = hints.cursorFlashTime();
  ASSERT_GT(desktops, 0);
  const QString long_text(TEdit::kLongText + 1, QLatin1Char('1'));
  {
    TEdit edit;
    edit.SetText(long_text);
    EXPECT_EQ(hints.cursorFlashTime(), 0);
    edit.SetText(QStringLiteral("1"));
    EXPECT_EQ(hints.cursorFlashTime(), desktops);
    // The field still holds a long text as it goes out of scope, so the last check shows that
    // destroying it also restores the desktop's flash time.
    edit.SetText(long_text);
  }
  EXPECT_EQ(hints.cursorFlashTime(), desktops);
}

}  // namespace
}  // namespace race
