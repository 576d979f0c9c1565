// Thousands of random keys, presses, drags and wheel notches on the real main window, each
// followed by the checks a person could make: the header row, a selection inside the result
// cells, a grid that reads exactly as a fresh radius table given the same commands, one box per
// failed calculation with its message, the window open and a control of it focused.
//
// The letter C, Alt+C, a click on Close, and Space or Enter on a focused Close end the program,
// so the monkey never gives them; Ctrl+C, which must not, it does give. A right press on the edit
// field would open its context menu, which waits for a person, so the edit field gets none.
#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "core/radius_table.h"
#include "tests/support/key_script.h"
#include "tests/support/shell_test_app.h"
#include "tests/support/wheel_script.h"
#include "tests/ui/main_window_session.h"
#include "ui/unit1.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <deque>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef RACE_MONKEY_STEPS
#define RACE_MONKEY_STEPS 20000
#endif
#ifndef RACE_MONKEY_SUITE
#define RACE_MONKEY_SUITE MonkeyTest
#endif

namespace race {
namespace {

constexpr unsigned kDefaultSeed = 20250607;
constexpr std::size_t kStepsShownOnFailure = 12;

// ---- The commands the buttons run, and what a radius table makes of them ----

enum class Command { kOk, kRetry };

struct Commanded {
  Command command;
  QString edit_text;  // as OK reads it
};

// Notes every command the buttons run, however they were pressed, and hands it on to the
// window's own handler, the one its stored description binds.
class CommandLog {
 public:
  void Watch() {
    Wrap(Form1->BitBtn1, QStringLiteral("BitBtn1Click"), Command::kOk);
    Wrap(Form1->BitBtn2, QStringLiteral("BitBtn2Click"), Command::kRetry);
  }
  std::vector<Commanded> Take() { return std::exchange(log_, {}); }

 private:
  void Wrap(TBitBtn* button, const QString& handler_name, Command command) {
    const TNotifyEvent handler = Form1->FindMethod(handler_name);
    ASSERT_TRUE(handler) << handler_name.toStdString();
    button->SetOnClick([this, handler, command](QObject* sender) {
      log_.push_back({command, Form1->Edit1->Text()});
      handler(sender);
    });
  }

  std::vector<Commanded> log_;
};

// A radius table that received the same commands, and the boxes its failures must have shown.
class Oracle {
 public:
  Oracle() { table_.SetHeaders(); }

  void Run(const Commanded& c) {
    if (c.command == Command::kRetry) {
      table_.ClearResults();
      return;
    }
    try {
      table_.Calculate(c.edit_text.toStdString());
    } catch (const Exception& error) {
      boxes_.push_back(WithFullStop(error.Message()));
    }
  }

  GridTexts Cells() const {
    GridTexts cells;
    for (int row = 0; row < TRadiusTable::kRowCount; ++row) {
      for (int column = 0; column < TRadiusTable::kColCount; ++column)
        cells[row][column] = table_.Cell(column, row);
    }
    return cells;
  }
  const std::vector<std::string>& Boxes() const { return boxes_; }

 private:
  TRadiusTable table_;
  std::vector<std::string> boxes_;
};

// ---- The monkey ----

// Every plain letter but c, which is Close's.
const std::string kLetters = "abdefghijklmnopqrstuvwxyz";
const std::string kNumberCharacters = "0123456789e-.,+ ";

// Texts worth a calculation: plain numbers, both marks, exponents, an overflow at once, one
// that overflows part way (rows written before it stay), tiny values and non-numbers.
const char* const kDiameters[] = {"1",      "2.5", "-1", "12,5",    "1e308", "4E307",      "5e306",
                                  "1e-320", "0",   ".5", "1.",      "e5",    "",           "abc",
                                  "1e",     " 1",  "-0", "3.14159", "1E+3",  "99999999999"};

const Qt::Key kNavigationKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                   Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};

class Monkey {
 public:
  explicit Monkey(unsigned seed) : random_(seed) {}

  // Runs `steps` steps on Form1, checking after each; stops at the first failed check.
  void Run(int steps) {
    log_.Watch();
    for (step_ = 0; step_ < steps; ++step_) {
      const std::optional<std::vector<Command>> predicted = TakeOneStep();
      QCoreApplication::processEvents();
      if (!CheckAfterStep(predicted)) return;
    }
    std::cout << "OK " << oks_ << " times (" << oracle_.Boxes().size() << " failed), Retry "
              << retries_ << " times\n";
  }

 private:
  // ---- Steps ----

  // Returns the commands the step must have run, where the keyboard rules tell them for sure.
  std::optional<std::vector<Command>> TakeOneStep() {
    if (held_) return MouseWhileHeld();
    const int kind = Uniform(0, 99);
    if (kind < 55) return Key(RandomKey());
    if (kind < 60) return TypeDiameter();
    if (kind < 75) return Click();
    if (kind < 82) return Drag();
    if (kind < 86) return Press();
    if (kind < 90) return DoubleClick();
    return Wheel();
  }

  KeyStroke RandomKey() {
    for (;;) {
      const KeyStroke stroke = AnyKey();
      if (!ClosesTheWindow(stroke)) return stroke;
    }
  }

  KeyStroke AnyKey() {
    const int kind = Uniform(0, 99);
    if (kind < 25) return Typed(Pick(kNumberCharacters));
    if (kind < 35) {
      const char letter = Pick(kLetters);
      return Uniform(0, 3) == 0 ? Typed(static_cast<char>(letter - 'a' + 'A'), kShift)
                                : Typed(letter);
    }
    if (kind < 60) {
      const Qt::Key key = kNavigationKeys[Index(std::size(kNavigationKeys))];
      const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, kShift, kCtrl, kShift | kCtrl};
      return {key, modifiers[Uniform(0, 3)]};
    }
    const KeyStroke others[] = {
        {Qt::Key_Backspace},
        {Qt::Key_Delete},
        {Qt::Key_Return},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Tab},
        {Qt::Key_Backtab, kShift},
        {Qt::Key_Escape},
        {Qt::Key_R, kAlt},
        {Qt::Key_C, kCtrl},
        {Qt::Key_A, kCtrl},
        {Qt::Key_V, kCtrl},
        {Qt::Key_X, kCtrl},
        {Qt::Key_Z, kCtrl},
        {Qt::Key_R, kCtrl},
        {Qt::Key_Return, kShift},
        {Qt::Key_E, kAlt},
        {Qt::Key_Space, kCtrl},
        {Qt::Key_Backspace, kCtrl},
    };
    return others[Index(std::size(others))];
  }

  static bool IsSpace(const KeyStroke& stroke) {
    return stroke.typed == ' ' || stroke.key == Qt::Key_Space;
  }
  static bool IsPlainEnter(const KeyStroke& stroke) {
    return (stroke.key == Qt::Key_Return || stroke.key == Qt::Key_Enter) &&
           (stroke.modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
  }

  // Enter, or Space with any modifier, on a focused Close; the letter C is never among the keys.
  static bool ClosesTheWindow(const KeyStroke& stroke) {
    return QApplication::focusWidget() == Form1->BitBtn3 &&
           (IsSpace(stroke) || IsPlainEnter(stroke));
  }

  std::optional<std::vector<Command>> Key(const KeyStroke& stroke) {
    Note(Describe(stroke));
    const std::optional<std::vector<Command>> predicted = CommandsOf(stroke);
    Send(stroke);
    return predicted;
  }

  static void Send(const KeyStroke& stroke) { SendKey(Form1->windowHandle(), stroke); }

  // The keyboard rules of the window: Enter presses the focused button or else OK, Space the
  // focused button, R (with Alt, or on a control that takes no characters) Retry; nothing else
  // runs a command. Space with a modifier on a button is left open.
  static std::optional<std::vector<Command>> CommandsOf(const KeyStroke& stroke) {
    const QWidget* focused = QApplication::focusWidget();
    const bool in_edit = focused == Form1->Edit1;
    const bool on_ok = focused == Form1->BitBtn1;
    const bool on_retry = focused == Form1->BitBtn2;
    if (IsPlainEnter(stroke)) return std::vector{on_retry ? Command::kRetry : Command::kOk};
    if (stroke.key == Qt::Key_R && stroke.modifiers == kAlt) return std::vector{Command::kRetry};
    if (IsSpace(stroke) && (on_ok || on_retry)) {
      if (stroke.modifiers != Qt::NoModifier) return std::nullopt;
      return std::vector{on_ok ? Command::kOk : Command::kRetry};
    }
    if ((stroke.typed == 'r' || stroke.typed == 'R') && !in_edit)
      return std::vector{Command::kRetry};
    return std::vector<Command>{};
  }

  // Clicks into the edit field unless it has the focus, replaces its text with a diameter
  // worth computing and presses Enter.
  std::optional<std::vector<Command>> TypeDiameter() {
    const char* diameter = kDiameters[Index(std::size(kDiameters))];
    Note(std::string("diameter \"") + diameter + "\" with Ctrl+A and Enter");
    if (QApplication::focusWidget() != Form1->Edit1) {
      const QPoint middle = InForm(Form1->Edit1).center();
      QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
    }
    Send({Qt::Key_A, kCtrl});
    for (const char* c = diameter; *c; ++c)
      Send(Typed(*c));
    Send({Qt::Key_Return});
    return std::vector{Command::kOk};
  }

  std::optional<std::vector<Command>> Click() {
    const Qt::MouseButton button = RandomButton();
    const QPoint at = PressPoint(button);
    const Qt::KeyboardModifiers modifiers = Uniform(0, 3) == 0 ? kShift : Qt::NoModifier;
    Note("click " + Describe(button) + " at " + Describe(at) + (modifiers ? " with Shift" : ""));
    QTest::mousePress(Form1->windowHandle(), button, modifiers, at);
    QTest::mouseRelease(Form1->windowHandle(), button, modifiers, at);
    return std::nullopt;
  }

  std::optional<std::vector<Command>> Drag() {
    const QPoint from = RandomPoint();
    std::ostringstream what;
    what << "drag from " << Describe(from);
    QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
    const bool from_close = OverClose(from);
    QPoint to = from;
    for (int moves = Uniform(1, 4); moves > 0; --moves) {
      to = RandomPoint();
      what << " over " << Describe(to);
      QTest::mouseMove(Form1->windowHandle(), to);
    }
    to = ReleasePoint(to, from_close);
    what << " to " << Describe(to);
    Note(what.str());
    QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, to);
    return std::nullopt;
  }

  // A left press that stays held over the next steps; keys may come in between.
  std::optional<std::vector<Command>> Press() {
    const QPoint at = RandomPoint();
    Note("press and hold at " + Describe(at));
    QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    held_ = OverClose(at);
    return std::nullopt;
  }

  std::optional<std::vector<Command>> MouseWhileHeld() {
    if (Uniform(0, 2) != 0) return Key(RandomKey());
    QPoint at = RandomPoint();
    if (Uniform(0, 1) == 0) {
      Note("move the held button to " + Describe(at));
      QTest::mouseMove(Form1->windowHandle(), at);
      return std::nullopt;
    }
    at = ReleasePoint(at, *held_);
    Note("release at " + Describe(at));
    QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    held_.reset();
    return std::nullopt;
  }

  // Not on Close, and not on OK either: both clicks of a double-click arrive at once here, so
  // a failing OK would open its second box while the first box's window is still being taken
  // down, which a real box, whose own loop swallows the second click, never lets happen.
  std::optional<std::vector<Command>> DoubleClick() {
    QPoint at = RandomPoint();
    while (OverClose(at) || InForm(Form1->BitBtn1).contains(at))
      at = RandomPoint();
    Note("double-click at " + Describe(at));
    QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    return std::nullopt;
  }

  // Goes to the control under the pointer and on to its parents while they ignore it, as the
  // window system's wheel does.
  std::optional<std::vector<Command>> Wheel() {
    const QPoint at = RandomPoint();
    const int delta = std::vector{120, -120, 240, -240, 60, -60}[Uniform(0, 5)];
    Note("wheel " + std::to_string(delta) + " at " + Describe(at));
    QWidget* target = Form1->childAt(at);
    if (target == nullptr) target = Form1;
    const QPoint local = target->mapFrom(Form1, at);
    TurnWheelAsTheSystem(target, local, delta);
    return std::nullopt;
  }

  // ---- Places ----

  // Mostly on and around the grid, where the selection lives, else anywhere in the window.
  QPoint RandomPoint() {
    const QRect grid = InForm(Form1->StringGrid1).adjusted(-16, -16, 16, 16);
    const QRect area = Uniform(0, 1) == 0 ? grid & Form1->rect() : Form1->rect();
    return {Uniform(area.left(), area.right()), Uniform(area.top(), area.bottom())};
  }

  QPoint PressPoint(Qt::MouseButton button) {
    for (;;) {
      const QPoint at = RandomPoint();
      const bool menu = button == Qt::RightButton && OpensAContextMenu(at);
      if (!menu && !OverClose(at)) return at;
    }
  }

  // A press on Close must not be let go over it.
  QPoint ReleasePoint(QPoint at, bool pressed_on_close) {
    while (pressed_on_close && OverClose(at))
      at = RandomPoint();
    return at;
  }

  static QRect InForm(const QWidget* control) {
    return {control->mapTo(Form1, QPoint(0, 0)), control->size()};
  }
  static bool OverClose(QPoint at) { return InForm(Form1->BitBtn3).contains(at); }
  static bool OpensAContextMenu(QPoint at) {
    const QWidget* under = Form1->childAt(at);
    return qobject_cast<const QLineEdit*>(under) || qobject_cast<const QScrollBar*>(under);
  }

  Qt::MouseButton RandomButton() {
    const int kind = Uniform(0, 9);
    return kind < 8 ? Qt::LeftButton : kind == 8 ? Qt::RightButton : Qt::MiddleButton;
  }

  // ---- Checks ----

  bool CheckAfterStep(const std::optional<std::vector<Command>>& predicted) {
    if (!Form1 || !Form1->isVisible()) return Fail("the window has closed");
    if (QApplication::activeWindow() != Form1 && !QTest::qWaitForWindowActive(Form1))
      return Fail("the window did not become active again");
    const QWidget* focused = QApplication::focusWidget();
    if (!IsControl(focused)) return Fail("no control of the window has the focus");

    const std::vector<Commanded> commands = log_.Take();
    for (const Commanded& c : commands) {
      oracle_.Run(c);
      ++(c.command == Command::kOk ? oks_ : retries_);
    }
    if (predicted && Kinds(commands) != *predicted)
      return Fail("the keys ran " + Describe(Kinds(commands)) + " instead of " +
                  Describe(*predicted));
    if (!commands.empty()) {
      const Commanded& last = commands.back();
      const QString edit_text = last.command == Command::kOk ? last.edit_text : QString();
      if (Form1->Edit1->Text() != edit_text)
        return Fail("the edit field holds \"" + Form1->Edit1->Text().toStdString() + "\" after " +
                    Describe(Kinds({last})));
    }
    return CheckSelection() && CheckGrid() && CheckBoxes();
  }

  static bool IsControl(const QWidget* w) {
    return w && (w == Form1->Edit1 || w == Form1->BitBtn1 || w == Form1->BitBtn2 ||
                 w == Form1->BitBtn3 || w == Form1->StringGrid1);
  }

  bool CheckSelection() {
    const TStringGrid& grid = *Form1->StringGrid1;
    const GridCell current = grid.CurrentCell();
    const GridCell anchor = grid.AnchorCell();
    for (const GridCell end : {current, anchor}) {
      if (end.column < 0 || end.column > 2 || end.row < 1 || end.row > 7)
        return Fail("an end of the selection left the result cells: (" +
                    std::to_string(end.column) + ", " + std::to_string(end.row) + ")");
    }
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 3; ++column) {
        const bool spanned = column >= std::min(current.column, anchor.column) &&
                             column <= std::max(current.column, anchor.column) &&
                             row >= std::min(current.row, anchor.row) &&
                             row <= std::max(current.row, anchor.row);
        if (grid.IsSelected({column, row}) != spanned)
          return Fail("cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is " +
                      (spanned ? "not " : "") + "selected");
      }
    }
    return true;
  }

  bool CheckGrid() {
    const GridTexts seen = ReadGrid();
    const std::array<std::string, 3> header = {"N", "внутр.", "внешн."};
    if (seen[0] != header) return Fail("the header row changed:\n" + Describe(seen));
    const GridTexts expected = oracle_.Cells();
    if (seen != expected)
      return Fail("the grid shows\n" + Describe(seen) + "where the table holds\n" +
                  Describe(expected));
    return true;
  }

  bool CheckBoxes() {
    const std::vector<std::string>& expected = oracle_.Boxes();
    const std::vector<RecordedBox>& shown = recorder_.boxes();
    for (std::size_t i = 0; i < std::max(shown.size(), expected.size()); ++i) {
      const std::string seen = i < shown.size() ? shown[i].text.toStdString() : "no box";
      const std::string due = i < expected.size() ? expected[i] : "no box";
      if (seen != due) return Fail("box " + std::to_string(i) + " says " + seen + " for " + due);
      if (shown[i].caption != QStringLiteral("Race"))
        return Fail("box " + std::to_string(i) + " is captioned " + shown[i].caption.toStdString());
    }
    return true;
  }

  bool Fail(const std::string& what) {
    std::ostringstream out;
    out << "step " << step_ << ": " << what << "\nthe last steps:\n";
    for (const std::string& step : recent_)
      out << "  " << step << "\n";
    ADD_FAILURE() << out.str();
    return false;
  }

  // ---- Descriptions ----

  void Note(std::string step) {
    recent_.push_back(std::to_string(step_) + ": " + std::move(step));
    if (recent_.size() > kStepsShownOnFailure) recent_.pop_front();
  }

  static std::vector<Command> Kinds(const std::vector<Commanded>& commands) {
    std::vector<Command> kinds;
    for (const Commanded& c : commands)
      kinds.push_back(c.command);
    return kinds;
  }

  static std::string Describe(const std::vector<Command>& commands) {
    std::string text = "{";
    for (const Command c : commands)
      text += c == Command::kOk ? " OK" : " Retry";
    return text + " }";
  }

  static std::string Describe(const KeyStroke& stroke) {
    std::string text;
    if (stroke.modifiers & kCtrl) text += "Ctrl+";
    if (stroke.modifiers & kAlt) text += "Alt+";
    if (stroke.modifiers & kShift) text += "Shift+";
    if (stroke.typed != 0) return text + "'" + stroke.typed + "'";
    return text + QKeySequence(stroke.key).toString().toStdString();
  }

  static std::string Describe(QPoint at) {
    const QWidget* under = Form1->childAt(at);
    return "(" + std::to_string(at.x()) + ", " + std::to_string(at.y()) + ") on " +
           (under && !under->objectName().isEmpty() ? under->objectName().toStdString()
                                                    : std::string("the window"));
  }

  static std::string Describe(Qt::MouseButton button) {
    return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
  }

  static std::string Describe(const GridTexts& cells) {
    std::string text;
    for (const auto& row : cells)
      text += "  [" + row[0] + "] [" + row[1] + "] [" + row[2] + "]\n";
    return text;
  }

  // ---- Chance ----

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int Index(std::size_t count) { return Uniform(0, static_cast<int>(count) - 1); }
  char Pick(const std::string& from) { return from[Index(from.size())]; }

  std::mt19937 random_;
  BoxRecorder recorder_;
  CommandLog log_;
  Oracle oracle_;
  std::optional<bool> held_;  // a left button held since a press; whether it was on Close
  int step_ = 0;
  int oks_ = 0;
  int retries_ = 0;
  std::deque<std::string> recent_;
};

TEST(RACE_MONKEY_SUITE, RandomKeysPressesDragsAndWheelNotchesKeepTheWindowRight) {
  const unsigned seed =
      qEnvironmentVariableIsSet("RACE_MONKEY_SEED")
          ? static_cast<unsigned>(qEnvironmentVariableIntValue("RACE_MONKEY_SEED"))
          : kDefaultSeed;
  std::cout << "monkey seed " << seed << " (RACE_MONKEY_SEED), " << RACE_MONKEY_STEPS << " steps\n";
  Monkey monkey(seed);
  const int exit_code = RunMainWindow([&] { monkey.Run(RACE_MONKEY_STEPS); });
  EXPECT_EQ(exit_code, 0);
}

}  // namespace
}  // namespace race
