#include "components/controls/accel_text.h"

namespace race {

QString TextWithoutAccelMarks(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size()) break;  // the mark goes, what it marks stays
    shown.append(caption[i]);
  }
  return shown;
}

QChar AccelCharOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    ++i;  // "&&" is a plain "&"
  }
  return {};
}

}  // namespace race
