// The main of every widget test: one QApplication for the whole run, on the offscreen
// platform unless the caller chose another, with the classic scheme the window uses.
#include "components/look/classic_colors.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setPalette(race::ClassicPalette());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
