// The yardstick of the start-up benchmark: a bare Qt Widgets window with one label, of the
// size given on the command line (the calculator's window), reporting its first paint the
// same way.
//
//   first_paint_bare WIDTH HEIGHT
#include "bench/first_paint_hook.h"

#include <QApplication>
#include <QLabel>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Hello"));
  if (argc > 2) label.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  const race::FirstPaintHook hook([&label]() -> QWidget* { return &label; }, [] { return true; });
  label.show();
  return application.exec();
}
