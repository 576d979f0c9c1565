#pragma once
// Encodes the picture as the program's stored JPEG: a JFIF 1.01 file at 96 × 96 dots per inch
// without a thumbnail, an empty Exif block right after it, the quality-75 standard tables
// (two DQT segments, the four standard Huffman tables, not optimised), baseline, Y sampled
// 2 × 2 and Cb, Cr 1 × 1, one interleaved scan, no restart interval.

#include <QByteArray>
#include <QImage>

namespace race {

QByteArray EncodeProblemJpeg(const QImage& picture);

}  // namespace race
