// A long text in the real main window, offscreen: a paste of 100 kB, 1 MB and 10 MB of digits
// into Edit1 (Ctrl+V, to the end of the field's paint), five keys typed after it (the median
// of them), the processor time of two seconds left alone with it, Enter until the error box
// has painted its text, and the box's OK until the window takes keys again (the field painted
// again). Each step is timed by the wall clock; the
// machine's other work counts in, so the figures are the fastest of three rounds (one at
// 10 MB).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench/figure_reporter.h"
#include "bench/paint_counter.h"
#include "components/controls/edit.h"
#include "components/shell/application.h"
#include "components/shell/system.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"
#include "ui/unit1.h"

namespace {

// Delivers events until the counted widget has been painted again.
void UntilPainted(const race::PaintCounter& paints, int before) {
  while (paints.Count() == before)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Watches for the error box: once its window has been painted (the first paint of any of its
// widgets comes with the whole window's), it notes the time and presses its OK with Enter.
class BoxCloser : public QObject {
 public:
  explicit BoxCloser(const QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
  ~BoxCloser() override { qApp->removeEventFilter(this); }

  double shown_ms = 0;
  double closing_ms = 0;  // when OK was pressed

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || pressed_ || !watched->isWidgetType()) return false;
    QWidget* box = static_cast<QWidget*>(watched)->window();
    if (box == race::Form1) return false;
    pressed_ = true;
    // After the paint: the box's whole window is drawn in one go.
    QTimer::singleShot(0, box, [this, box] {
      shown_ms = Milliseconds(clock_);
      closing_ms = shown_ms;
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    return false;
  }

 private:
  const QElapsedTimer& clock_;
  bool pressed_ = false;
};

// The keys typed after the paste, of which the median counts.
constexpr int kKeys = 5;
// The field left alone with the text, its caret shown: the processor time the window takes.
constexpr int kIdleMs = 2000;

double ProcessorMs() {
  return 1e3 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Round {
  double paste_ms;
  double key_ms;
  double idle_ms;  // of processor time a second
  double enter_ms;
  double close_ms;
};

Round MeasureRound(const QString& digits) {
  race::TForm1& form = *race::Form1;
  const race::PaintCounter edit_paints(form.Edit1);
  form.Edit1->SetText(QString());
  form.Edit1->setFocus();
  QApplication::clipboard()->setText(digits);
  QCoreApplication::processEvents();

  Round round{};
  QElapsedTimer clock;
  int before = edit_paints.Count();
  clock.start();
  QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
  UntilPainted(edit_paints, before);
  round.paste_ms = Milliseconds(clock);

  std::array<double, kKeys> keys{};
  for (double& key : keys) {
    before = edit_paints.Count();
    clock.restart();
    QTest::keyClick(form.Edit1, Qt::Key_1);
    UntilPainted(edit_paints, before);
    key = Milliseconds(clock);
  }
  std::nth_element(keys.begin(), keys.begin() + kKeys / 2, keys.end());
  round.key_ms = keys[kKeys / 2];

  const double idle_start = ProcessorMs();
  QTest::qWait(kIdleMs);
  round.idle_ms = (ProcessorMs() - idle_start) * 1000 / kIdleMs;

  const BoxCloser closer(clock);
  before = edit_paints.Count();
  clock.restart();
  QTest::keyClick(form.Edit1, Qt::Key_Return);  // returns once the box has closed
  // The field is painted again once it has the focus back.
  UntilPainted(edit_paints, before);
  round.enter_ms = closer.shown_ms;
  round.close_ms = Milliseconds(clock) - closer.closing_ms;
  return round;
}

void BM_LongTextInTheField(benchmark::State& state) {
  const auto size = static_cast<qsizetype>(state.range(0));
  QString digits(size, QLatin1Char('1'));
  double paste = 1e30, key = 1e30, idle = 1e30, enter = 1e30, close = 1e30;
  for (auto _ : state) {
    const Round round = MeasureRound(digits);
    paste = std::min(paste, round.paste_ms);
    key = std::min(key, round.key_ms);
    idle = std::min(idle, round.idle_ms);
    enter = std::min(enter, round.enter_ms);
    close = std::min(close, round.close_ms);
    state.SetIterationTime((round.paste_ms + round.key_ms + round.enter_ms + round.close_ms) / 1e3);
  }
  const std::string at = std::to_string(size);
  state.counters["paste_" + at] = paste;
  state.counters["key_" + at] = key;
  state.counters["idle_" + at] = idle;
  state.counters["enter_" + at] = enter;
  state.counters["close_" + at] = close;
}
BENCHMARK(BM_LongTextInTheField)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTextInTheField)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void PrintFigures(const race::FigureReporter& figures) {
  std::printf("\n");
  for (const char* size : {"100000", "1000000", "10000000"}) {
    const std::string at = size;
    if (!figures.Has("paste_" + at)) continue;
    std::printf(
        "A paste of %s digits into the field: %.0f ms, a key typed after it %.1f ms, the "
        "window idle with it %.0f ms of processor time a second, Enter to the error box shown "
        "%.0f ms, its OK to the window back %.0f ms%s\n",
        size, figures.Figure("paste_" + at), figures.Figure("key_" + at),
        figures.Figure("idle_" + at), figures.Figure("enter_" + at), figures.Figure("close_" + at),
        at == "1000000" ? " (goal: each within 500 ms)" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const race::LinuxSystem system;
  const race::SystemLocaleQuery locale;
  race::TApplication application(system, race::EmbeddedResources(), locale);
  application.CreateForm(race::Form1);
  race::Form1->show();
  if (!QTest::qWaitForWindowExposed(race::Form1)) return 1;
  race::Form1->activateWindow();
  QCoreApplication::processEvents();
  race::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
