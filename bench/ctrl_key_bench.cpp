// One Ctrl key on the focused grid, as the window system delivers it (with its XKB key code):
// Ctrl+Right and Ctrl+Left in turn, each asked whether it is Ctrl+C by the key's Latin letter.
// On X11 under the US layout and under a Russian one without a Latin group (setxkbmap), and on
// the offscreen platform, where no keymap can be read.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <string>

#include "bench/figure_reporter.h"
#include "components/controls/grid/string_grid.h"

namespace {

// XKB key codes: the evdev codes + 8.
constexpr quint32 kRightCode = 114;
constexpr quint32 kLeftCode = 113;

race::TStringGrid* grid = nullptr;

void PressCtrl(Qt::Key key, quint32 code) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, code, 0, 0);
  QApplication::sendEvent(grid, &press);
}

// `layout` is set by setxkbmap first where the platform is X11; "" keeps the keymap in force.
void BM_CtrlKeyOnTheGrid(benchmark::State& state, const char* layout) {
  if (*layout && QProcess::execute("setxkbmap", {QString::fromLatin1(layout)}) != 0) {
    state.SkipWithError("setxkbmap failed");
    return;
  }
  // The server's notice of the new keymap reaches the program before the next key.
  QTest::qWait(100);
  for (auto _ : state) {
    PressCtrl(Qt::Key_Right, kRightCode);
    PressCtrl(Qt::Key_Left, kLeftCode);
  }
  state.SetItemsProcessed(2 * state.iterations());
  state.counters[std::string("us_per_key_") + (*layout ? layout : "offscreen")] =
      benchmark::Counter(2 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PrintFigures(const race::FigureReporter& figures) {
  std::printf("\n");
  for (const char* where : {"us", "ru", "offscreen"}) {
    const std::string name = std::string("us_per_key_") + where;
    if (!figures.Has(name)) continue;
    std::printf("One Ctrl key on the grid, %s%s: %.4f ms (goal: at most 0.05 ms)\n",
                *where == 'o' ? "" : "X11 layout ", where, figures.Figure(name) * 1e3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication application(argc, argv);
  race::TStringGrid widget;
  grid = &widget;
  widget.show();
  widget.activateWindow();
  widget.setFocus();
  if (!QTest::qWaitForWindowExposed(&widget)) return 1;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    benchmark::RegisterBenchmark("CtrlKey/X11/us", BM_CtrlKeyOnTheGrid, "us")->UseRealTime();
    benchmark::RegisterBenchmark("CtrlKey/X11/ru", BM_CtrlKeyOnTheGrid, "ru")->UseRealTime();
  } else {
    benchmark::RegisterBenchmark("CtrlKey/offscreen", BM_CtrlKeyOnTheGrid, "")->UseRealTime();
  }
  race::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter);
  benchmark::Shutdown();
  // The display's layout as it was, for whatever runs on it next.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    QProcess::execute("setxkbmap", {QStringLiteral("us")});
  return 0;
}
