// A decoder error at the picture box's first paint, as the application's guard meets it: the
// exception leaves the paint event and reaches QApplication::notify once; later paints show
// the part decoded before the error and decode nothing.
//
// Its own main: the guard is an override of QApplication::notify, so this test needs an
// application object of its own kind, not the plain one of the other widget tests.
#include "components/controls/image.h"
#include "components/graphics/jpeg_decoder.h"
#include "components/graphics/jpeg_image.h"
#include "components/look/classic_colors.h"
#include "tests/components/jpeg_samples.h"

#include <gtest/gtest.h>
#include <QApplication>

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <vector>
extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace race {
namespace {

// Stands in for the application's guard: records the code of every EJPEG that escapes an
// event handler.
class RecordingGuard : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const EJPEG& error) {
      reported.push_back(error.Code());
      return false;
    }
  }

  std::vector<int> reported;
};

RecordingGuard& Guard() {
  return *static_cast<RecordingGuard*>(QCoreApplication::instance());
}

TEST(ImagePaintError, IsReportedOnceAndLaterPaintsShowTheDecodedPart) {
  const QByteArray problem = testing::ProblemJpeg();
  struct Row {
    const char* name;
    QByteArray jpeg;
    int code;
  };
  const Row rows[] = {
      {"start of image in the scan",
       testing::Overwritten(problem, testing::kEntropyStart + 9000, QByteArray("\xFF\xD8", 2)),
       JERR_SOI_DUPLICATE},
      {"second frame instead of the end",
       testing::Overwritten(problem, problem.size() - 2, QByteArray("\xFF\xC0", 2)),
       JERR_SOF_DUPLICATE},
  };
  RegisterJPEGImageClass();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Guard().reported.clear();
    TImage image;
    image.resize(761, 177);
    image.SetStoredProperty("Picture.Data",
                            testing::PictureData("TJPEGImage", testing::GraphicStream(row.jpeg)));
    const auto& graphic = dynamic_cast<const TJPEGImage&>(*image.Picture().Graphic());

    image.grab();
    EXPECT_EQ(Guard().reported, std::vector<int>{row.code});
    EXPECT_EQ(graphic.DecodeCount(), 1);

    const QImage shown = image.grab().toImage();
    const QImage part = DecodeJpeg(row.jpeg).bitmap;
    EXPECT_EQ(Guard().reported.size(), 1u) << "reported again";
    EXPECT_EQ(graphic.DecodeCount(), 1);
    EXPECT_EQ(shown.copy(0, 0, 760, 173).convertToFormat(part.format()), part);
  }
  UnregisterJPEGImageClass();
}

}  // namespace
}  // namespace race

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  race::RecordingGuard app(argc, argv);
  QApplication::setPalette(race::ClassicPalette());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
