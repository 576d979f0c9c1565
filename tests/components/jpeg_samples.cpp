/*
 * Builds the JPEG data the picture tests use. It reads the committed problem picture from the
 * source tree, overwrites bytes in a copy of a JPEG, and encodes a small grayscale ramp with
 * libjpeg into memory. It also frames bytes the way a stored picture holds them. PictureData
 * expects GraphicStream's output as its stream, so a stored value is the name-length byte, the
 * name, the 4-byte length and then the JPEG.
 */
#include "tests/components/jpeg_samples.h"

#include <QFile>

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <stdexcept>
#include <vector>
extern "C" {
#include <jpeglib.h>
}

namespace race::testing {

QByteArray ProblemJpeg() {
  QFile file(RACE_SOURCE_DIR "/resources/problem.jpg");
  // Throwing rather than returning empty data stops a missing resource from reaching a test as a
  // zero-length JPEG.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("resources/problem.jpg missing");
  return file.readAll();
}

QByteArray Overwritten(QByteArray jpeg, qsizetype offset, const QByteArray& bytes) {
  // replace() with the same count keeps the size unchanged; `jpeg` is taken by value, so the
  // caller's copy is untouched.
  jpeg.replace(offset, bytes.size(), bytes);
  return jpeg;
}

QByteArray GrayscaleJpeg(int width, int height) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows the output buffer itself; it is freed with std::free once the data
  // has been copied out.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 1;
  cinfo.in_color_space = JCS_GRAYSCALE;
  // jpeg_set_defaults reads in_color_space, so it must come after that field is set.
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>(x * 255 / width);
  // The same row is written for every line, giving a horizontal ramp with no vertical change.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied before the compressor is destroyed and the buffer freed.
  QByteArray jpeg(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return jpeg;
}

QByteArray GraphicStream(const QByteArray& jpeg) {
  const auto length = static_cast<quint32>(jpeg.size());
  QByteArray stream;
  for (int shift = 0; shift < 32; shift += 8)
    stream.append(static_cast<char>(length >> shift));
  return stream + jpeg;
}

QByteArray PictureData(const QByteArray& class_name, const QByteArray& stream) {
  // A single leading byte holds the name's length, e.g. 10 for "TJPEGImage".
  return static_cast<char>(class_name.size()) + class_name + stream;
}

}  // namespace race::testing
