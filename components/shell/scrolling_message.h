#pragma once
// A long message as the error box shows it: read-only, in lines that fit its width, broken
// after the last blank that fits or anywhere in a run without one, each line a block of its
// own, so that only the lines in view are laid out, however long the text. A copy gives the
// text as it is, without the breaks of the lines. No higher than its lines, and at most the
// size given; the rest scrolls.

#include <QPlainTextEdit>

namespace race {

class ScrollingMessage : public QPlainTextEdit {
 public:
  ScrollingMessage(const QString& text, const QFont& font, QSize size);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace race
