/*
 * Sets the stored task on the page in Liberation Serif at 18 pixels, one stored line per baseline,
 * the baselines 25 pixels apart from y 21. Each line is split at "*" into runs that switch between
 * upright and italic. Typesetter measures and draws these runs with two fonts that it checks when
 * it is built. Lines of the first block are justified between x 186 and 751, and later lines are
 * centred between those edges. The green underline goes on last, at fixed coordinates.
 */
#include "tools/make_picture/task_text.h"

#include "ui/task_statement.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace race {
namespace {

constexpr double kLeft = 186.0;
constexpr double kRight = 751.0;
constexpr double kFirstBaseline = 21.0;
constexpr double kLineStep = 25.0;
constexpr int kPixelSize = 18;

// The task as the program keeps it for the picture and the screen reader alike.
QList<QStringList> StoredTask() {
  // The path comes from the RACE_TASK_TEXT macro. A failed open throws, and main reports the
  // message and exits with 1.
  QFile file(QStringLiteral(RACE_TASK_TEXT));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read " + file.fileName().toStdString());
  }
  return TaskBlocks(QString::fromUtf8(file.readAll()));
}

QFont SerifFont(bool italic) {
  QFont font("Liberation Serif");
  font.setPixelSize(kPixelSize);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferFullHinting);
  const QFontInfo actual(font);
  // QFontInfo reports the font that was actually matched, so a substituted family or a missing
  // italic face throws here instead of drawing the page in something else.
  if (actual.family() != "Liberation Serif" || actual.italic() != italic) {
    throw std::runtime_error("the font Liberation Serif is not installed (fonts-liberation)");
  }
  return font;
}

struct Run {
  QString text;
  bool italic = false;
};

// Example: "a *N* b" gives "a " upright, "N" italic, " b" upright. An empty piece from a leading,
// trailing or doubled star adds no run but still flips the style, so "*x*" gives the single italic
// run "x".
QList<Run> Runs(const QString& marked) {
  QList<Run> runs;
  bool italic = false;
  for (const QString& piece : marked.split('*')) {
    if (!piece.isEmpty()) runs.append({piece, italic});
    italic = !italic;
  }
  return runs;
}

class Typesetter {
 public:
  explicit Typesetter(QPainter& page)
      : page_(page), upright_(SerifFont(false)), italic_(SerifFont(true)) {}

  // Each run is measured in its own font, by the same advance that Draw moves by, so widths and
  // drawn positions agree.
  double Width(const QString& marked) const {
    double width = 0.0;
    for (const Run& run : Runs(marked))
      width += Metrics(run).horizontalAdvance(run.text);
    return width;
  }

  void Draw(const QString& marked, QPointF baseline) {
    for (const Run& run : Runs(marked)) {
      page_.setFont(run.italic ? italic_ : upright_);
      page_.drawText(baseline, run.text);
      baseline.rx() += Metrics(run).horizontalAdvance(run.text);
    }
  }

  // Spreads the words so that the line fills the column exactly.
  void DrawJustified(const QString& marked, double baseline) {
    const QStringList words = marked.split(' ');
    double words_width = 0.0;
    for (const QString& word : words)
      words_width += Width(word);
    // Example: four words 505 pixels wide in all leave 565 − 505 = 60 pixels, so each of the three
    // gaps is 20.
    const double gap = (kRight - kLeft - words_width) / (words.size() - 1);
    double x = kLeft;
    for (const QString& word : words) {
      Draw(word, {x, baseline});
      // The next word starts after this word's measured width plus the gap, so the last word ends
      // at kRight.
      x += Width(word) + gap;
    }
  }

  void DrawCentred(const QString& marked, double baseline) {
    Draw(marked, {(kLeft + kRight - Width(marked)) / 2, baseline});
  }

 private:
  QFontMetricsF Metrics(const Run& run) const {
    return QFontMetricsF(run.italic ? italic_ : upright_);
  }

  QPainter& page_;
  QFont upright_;
  QFont italic_;
};

// The checker's mark under a phrase: a zigzag of 4 pixels' period between y 100 and 103.
void DrawWavyUnderline(QPainter& page) {
  QPainterPath wave;
  wave.moveTo(290.0, 102.5);
  // The first segment runs flat from 290 to 292. After it, points alternate every 2 pixels between
  // y 100.5 and 102.5, and the last point lands at x 746.
  for (double x = 290.0; x < 745.0; x += 2.0) {
    const bool crest = std::lround(x / 2.0) % 2 == 0;
    wave.lineTo(x + 2.0, crest ? 100.5 : 102.5);
  }
  page.save();
  page.setRenderHint(QPainter::Antialiasing);
  page.setPen(QPen(QColor(0, 160, 0), 1.0));
  page.drawPath(wave);
  page.restore();
}

}  // namespace

void DrawTaskText(QPainter& page) {
  page.save();
  page.setRenderHint(QPainter::TextAntialiasing);
  page.setPen(Qt::black);
  const QList<QStringList> blocks = StoredTask();
  Typesetter typesetter(page);
  double baseline = kFirstBaseline;
  for (qsizetype block = 0; block < blocks.size(); ++block) {
    for (const QString& line : blocks[block]) {
      // Only block 0 is justified, and every later block's lines are centred.
      if (block == 0) {
        typesetter.DrawJustified(line, baseline);
      } else {
        typesetter.DrawCentred(line, baseline);
      }
      // The baseline advances once per line and takes no extra step between blocks.
      baseline += kLineStep;
    }
  }
  page.restore();
  // The underline is drawn after restore and sets its own antialiasing and pen inside its own save
  // and restore.
  DrawWavyUnderline(page);
}

}  // namespace race
