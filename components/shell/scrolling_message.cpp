/*
 * Wraps a long text into lines that fit a width, one block per line, and marks each block that
 * continues the line before it. WrapParagraph breaks each paragraph, measuring with Advances,
 * which caches the widths of single characters. The constructor joins the lines, tags the blocks
 * and fixes its height to them, at most the size given. createMimeDataFromSelection reads the tags
 * back, so a copy puts newlines only where the text had them.
 */
#include "components/shell/scrolling_message.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QtMath>

#include <algorithm>

namespace race {
namespace {

// A line of the scrolling text that goes on the line before it, which the text has not broken.
constexpr int kContinuedLine = 1;

// The widths of characters, measured once each.
class Advances {
 public:
  explicit Advances(const QFont& font) : metrics_(font) {}

  // A single UTF-16 unit is cached by its code; a surrogate pair is measured again each time.
  qreal Of(QStringView character) {
    if (character.size() != 1) return metrics_.horizontalAdvance(character.toString());
    const char16_t unit = character[0].unicode();
    auto known = widths_.constFind(unit);
    if (known == widths_.constEnd())
      known = widths_.insert(unit, metrics_.horizontalAdvance(character[0]));
    return *known;
  }

 private:
  QFontMetricsF metrics_;
  QHash<char16_t, qreal> widths_;
};

// The lines of one paragraph as they fit `width`: broken after the last blank that fits, or
// anywhere in a run without one, never inside a surrogate pair.
void WrapParagraph(QStringView paragraph, qreal width, Advances& advances, QStringList& lines,
                   QList<bool>& continued) {
  qsizetype start = 0;
  bool first = true;
  while (true) {
    qreal used = 0;
    qsizetype end = start;
    qsizetype after_blank = -1;
    while (end < paragraph.size()) {
      // A high surrogate followed by another unit is measured and stepped over as one character of
      // two units, so a pair is never split.
      const qsizetype length =
          paragraph[end].isHighSurrogate() && end + 1 < paragraph.size() ? 2 : 1;
      used += advances.Of(paragraph.mid(end, length));
      // The first character of a line is always taken, even when it is wider than the width, so
      // each pass moves on by at least one unit and the loop ends.
      if (used > width && end > start) break;
      end += length;
      if (paragraph[end - 1] == QLatin1Char(' ')) after_blank = end;
    }
    // Break after the last blank that fits, if there is one: "ab cd" overflowing at 'd' has end 4
    // and after_blank 3, so the line is "ab " and the next one starts at "cd".
    if (end < paragraph.size() && after_blank > start) end = after_blank;
    lines.append(paragraph.mid(start, end - start).toString());
    continued.append(!first);
    first = false;
    // An empty paragraph gives one empty line, since the inner loop never runs and end stays 0.
    if (end >= paragraph.size()) return;
    start = end;
  }
}

}  // namespace

ScrollingMessage::ScrollingMessage(const QString& text, const QFont& font, QSize size) {
  setReadOnly(true);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  setBackgroundVisible(false);
  viewport()->setAutoFillBackground(false);
  const qreal margins = 2 * document()->documentMargin();
  // The usable width is the given width less the scroll bar, both document margins and 4 more. For
  // example, 500 less a 15-wide bar, 8 of margins and 4 leaves 473.
  const qreal width = size.width() - verticalScrollBar()->sizeHint().width() - margins - 4;
  Advances advances(font);
  QStringList lines;
  QList<bool> continued;
  for (const QStringView paragraph : QStringView(text).split(QLatin1Char('\n')))
    WrapParagraph(paragraph, width, advances, lines, continued);
  setPlainText(lines.join(QLatin1Char('\n')));
  qsizetype line = 0;
  // Block n holds line n, so the flags line up with the blocks; value() gives false past the end
  // of the list.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    block.setUserState(continued.value(line++) ? kContinuedLine : 0);
  const qreal needed = QFontMetricsF(font).lineSpacing() * static_cast<qreal>(lines.size());
  // Height is the line spacing times the number of lines, plus the margins, rounded up with 2 to
  // spare and capped at the given height; whatever lies beyond it scrolls.
  setFixedSize(size.width(), std::min(size.height(), qCeil(needed + margins) + 2));
}

QMimeData* ScrollingMessage::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  QString text;
  for (QTextBlock block = document()->findBlock(cursor.selectionStart());
       block.isValid() && block.position() < cursor.selectionEnd(); block = block.next()) {
    const int from = std::max(cursor.selectionStart() - block.position(), 0);
    // length() counts the block's separator, so subtracting 1 ends the span at the block's own
    // text.
    const int to = std::min(cursor.selectionEnd() - block.position(), block.length() - 1);
    // A continued block is appended directly, because its break came from wrapping and its blank
    // stayed on the line before; only a block that begins a paragraph gets a newline first.
    if (!text.isEmpty() && block.userState() != kContinuedLine) text += QLatin1Char('\n');
    text += block.text().mid(from, to - from);
  }
  auto* copied = new QMimeData;
  copied->setText(text);
  return copied;
}

}  // namespace race
