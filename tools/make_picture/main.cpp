// make_picture OUTPUT.jpg: draws the problem statement that the main window shows and writes
// it as the program's JPEG. Run through tools/make-picture.sh, which installs the font first.
#include "tools/make_picture/jpeg_encoder.h"
#include "tools/make_picture/race_sketch.h"
#include "tools/make_picture/task_text.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

// The page's pixel size. The sketch and the text place their marks at fixed coordinates within
// this 760 × 173 page, so a new size does not rescale them.
constexpr int kWidth = 760;
constexpr int kHeight = 173;

QImage DrawPage() {
  QImage page(kWidth, kHeight, QImage::Format_RGB32);
  // A new QImage's pixels are uninitialised, so the page is filled white before anything is drawn.
  page.fill(Qt::white);
  QPainter painter(&page);
  race::DrawRaceSketch(painter);
  race::DrawTaskText(painter);
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_picture OUTPUT.jpg\n");
    return 2;
  }
  // The platform is set only when the variable is empty or unset, so a caller's choice stands. It
  // must be set before QGuiApplication is constructed, since that reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    const QByteArray jpeg = race::EncodeProblemJpeg(DrawPage());
    QFile out(QString::fromLocal8Bit(argv[1]));
    // A short write fails the same way as a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size()) {
      std::fprintf(stderr, "make_picture: cannot write %s\n", argv[1]);
      return 1;
    }
    std::printf("make_picture: wrote %s, %lld bytes\n", argv[1],
                static_cast<long long>(jpeg.size()));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_picture: %s\n", error.what());
    return 1;
  }
}
