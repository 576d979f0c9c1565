#pragma once
// The task that the problem-statement picture shows, kept once (resources/task_text.txt) for
// both the tool that draws the picture and the screen reader: blocks of lines between blank
// lines, "*" switching between upright text and the italics of the formula symbols. The
// picture sets the first block justified, line by line as stored, and centres every later
// line.

#include <QList>
#include <QString>
#include <QStringList>

namespace race {

// Each block's lines, marks kept; no empty block.
QList<QStringList> TaskBlocks(const QString& stored);

// The task as a screen reader speaks it: the lines of a block joined by spaces, one block a
// line, no marks.
QString SpokenTask(const QString& stored);

}  // namespace race
