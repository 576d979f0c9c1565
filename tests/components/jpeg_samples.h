#pragma once
// JPEG data for the picture tests: the committed problem picture, copies of it damaged in
// known ways, a small grayscale picture, and the framing of the stored "Picture.Data".

#include <QByteArray>

namespace race::testing {

// The offsets of the committed picture's own layout: its one scan's data starts after the
// 12-byte SOS segment at 633, and the file ends with EOI.
constexpr qsizetype kEntropyStart = 647;

QByteArray ProblemJpeg();  // resources/problem.jpg

// `jpeg` with `bytes` written over it from `offset` on.
QByteArray Overwritten(QByteArray jpeg, qsizetype offset, const QByteArray& bytes);

// An 8-bit grayscale JPEG of `width` × `height`, a horizontal ramp, encoded by libjpeg.
QByteArray GrayscaleJpeg(int width, int height);

// [L: 32-bit little-endian][L bytes]: a JPEG graphic's own stream.
QByteArray GraphicStream(const QByteArray& jpeg);

// [n][class name][stream]: the value of "Picture.Data".
QByteArray PictureData(const QByteArray& class_name, const QByteArray& stream);

}  // namespace race::testing
