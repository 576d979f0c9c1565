#pragma once
// Captions with an accelerator mark: "&" before a letter makes it the accelerator and
// underlines it, "&&" shows one "&". "&Retry" shows "Retry" with R as its accelerator.

#include <QChar>
#include <QString>

namespace race {

// The caption as shown: "&Retry" gives "Retry", "A&&B" gives "A&B".
QString TextWithoutAccelMarks(const QString& caption);

// The letter after the first single "&"; null when there is none ("A&&B", "OK", "End&").
QChar AccelCharOf(const QString& caption);

}  // namespace race
