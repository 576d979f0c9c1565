#pragma once
// libjpeg behind a C++ face: the header pass and the full decompression of a JPEG held in
// memory.
//
// libjpeg reports a fatal error by calling its error manager, which must not return. Ours
// jumps back to a guard that holds no C++ objects, so no C++ frame is ever jumped over; the
// C++ side then sees libjpeg's message code (JERR_SOI_DUPLICATE, ...). Warnings (damaged
// data that the library steps over, a file cut short) are counted and otherwise ignored:
// decoding goes on.

#include <QByteArray>
#include <QImage>

namespace race {

struct JpegHeader {
  int width = 0;
  int height = 0;
  bool grayscale = false;
};

// Reads the markers up to the first scan, nothing beyond. Throws EJPEG.
JpegHeader ReadJpegHeader(const QByteArray& data);

struct JpegDecoding {
  QImage bitmap;       // RGB32, which the paint engine copies as it is (RGB888 it would convert
                       // at every paint, on a pool of threads that it starts for that); rows
                       // not reached stay black; null when the header itself failed
  int error_code = 0;  // libjpeg's code of the fatal error that stopped decoding, or 0
  int warnings = 0;
};

// Decodes the whole picture, top to bottom, at scale 1/1 with block smoothing and fancy
// upsampling on, the floating-point inverse DCT and RGB output, which libjpeg writes straight
// into the bitmap's 32-bit pixels. A fatal error of the data
// does not throw: what was decoded before it is returned with the error's code.
JpegDecoding DecodeJpeg(const QByteArray& data);

}  // namespace race
