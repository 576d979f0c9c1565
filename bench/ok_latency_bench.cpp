// One OK in the real main window, offscreen: from the Enter key pressed in Edit1 to the end of
// the paint of the grid that shows the new results. Two diameters take turns, so that every
// press changes every result cell.

#include <benchmark/benchmark.h>

#include <QEvent>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "bench/paint_counter.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "components/shell/application.h"
#include "components/shell/system.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"
#include "ui/unit1.h"

namespace {

constexpr int kMaximumCalls = 100000;

void BM_OkToGridRepainted(benchmark::State& state) {
  race::TForm1& form = *race::Form1;
  const race::PaintCounter grid_paints(form.StringGrid1);
  const QString diameters[] = {QStringLiteral("12.7"), QStringLiteral("6.35")};
  std::size_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form.Edit1->SetText(diameters[turn++ % 2]);
    QCoreApplication::processEvents();
    const int paints_before = grid_paints.Count();
    state.ResumeTiming();
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    // The paint of the grid is delivered, and done, inside one of these calls.
    for (int call = 0; grid_paints.Count() == paints_before; ++call) {
      if (call == kMaximumCalls) {
        state.SkipWithError("the grid was not repainted");
        return;
      }
      QCoreApplication::processEvents();
    }
  }
}
BENCHMARK(BM_OkToGridRepainted)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the median of the repetitions plainly after the table.
class OkReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        median_us_ = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintFigure() const {
    if (median_us_ > 0)
      std::printf("\nOne OK, Enter to grid repainted: %.0f us (median; goal: under 1000 us)\n",
                  median_us_);
  }

 private:
  double median_us_ = 0;
};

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
  race::Form1->Edit1->setFocus();
  QCoreApplication::processEvents();
  OkReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintFigure();
  benchmark::Shutdown();
  return 0;
}
