#include "tools/make_picture/jpeg_encoder.h"

#include <cstdio>  // jpeglib.h needs FILE and size_t first
extern "C" {
#include <jpeglib.h>
}

#include <cstdlib>
#include <vector>

namespace race {
namespace {

// "Exif\0\0", then a little-endian TIFF header ("II", 42, first directory at offset 8), a
// directory of no entries and no next directory: 20 bytes that say nothing, a segment
// length of 22.
constexpr unsigned char kEmptyExif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0,
                                        8,   0,   0,   0,   0, 0, 0,   0,   0,  0};
static_assert(sizeof(kEmptyExif) == 20);

void SetProblemParameters(jpeg_compress_struct& cinfo) {
  jpeg_set_defaults(&cinfo);  // YCbCr, Y 2 × 2, standard Huffman tables, no restarts
  jpeg_set_quality(&cinfo, 75, TRUE);
  cinfo.optimize_coding = FALSE;
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = 96;
  cinfo.Y_density = 96;
}

}  // namespace

// The tool keeps libjpeg's own error manager: a failure prints the library's message and
// ends the process, which is all a generator needs.
QByteArray EncodeProblemJpeg(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);

  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);

  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  SetProblemParameters(cinfo);

  jpeg_start_compress(&cinfo, TRUE);  // writes SOI and APP0
  jpeg_write_marker(&cinfo, JPEG_APP0 + 1, kEmptyExif, sizeof(kEmptyExif));
  // libjpeg writes each quantisation and Huffman table in a segment of its own.
  while (cinfo.next_scanline < cinfo.image_height) {
    auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);

  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

}  // namespace race
