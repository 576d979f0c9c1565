/*
 * Splits the stored task into blocks of trimmed lines, and flattens those blocks for speech with
 * spaces between lines and no "*" marks.
 */
#include "ui/task_statement.h"

namespace race {

QList<QStringList> TaskBlocks(const QString& stored) {
  QList<QStringList> blocks;
  QStringList block;
  for (const QString& line : stored.split(u'\n')) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) {
      block.append(trimmed);
      continue;
    }
    // A blank line ends a block, and a line of only whitespace counts as blank. Runs of blank
    // lines, or blank lines at either end, add no empty block.
    if (!block.isEmpty()) blocks.append(block);
    block.clear();
  }
  if (!block.isEmpty()) blocks.append(block);
  return blocks;
}

QString SpokenTask(const QString& stored) {
  QStringList spoken;
  for (const QStringList& block : TaskBlocks(stored))
    spoken.append(block.join(u' ').remove(u'*'));
  return spoken.join(u'\n');
}

}  // namespace race
