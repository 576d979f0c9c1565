#include "components/graphics/jpeg_decoder.h"

#include "components/graphics/jpeg_error.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
extern "C" {
#include <jpeglib.h>
}

#include <QtGlobal>

#include <new>

namespace race {
namespace {

// Everything libjpeg touches, in one plain struct: the guard below may jump out of any
// libjpeg call, so none of this may need a destructor.
struct Decompression {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;  // cinfo.err points here
  std::jmp_buf escape;
};

// libjpeg hands its callbacks the decompressor, the first member of its Decompression.
static_assert(offsetof(Decompression, cinfo) == 0);
Decompression* Owner(j_common_ptr cinfo) {
  return reinterpret_cast<Decompression*>(cinfo);
}

[[noreturn]] void EscapeToGuard(j_common_ptr cinfo) {
  std::longjmp(Owner(cinfo)->escape, 1);
}

// Level -1 is a warning; the others are trace messages.
void CountWarning(j_common_ptr cinfo, int msg_level) {
  if (msg_level < 0) ++cinfo->err->num_warnings;
}

// The bytes of one RGB32 pixel (0xFFRRGGBB) in memory, the opaque alpha included.
constexpr J_COLOR_SPACE kRgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct Rows {
  unsigned char* first;
  qsizetype stride;
};

using Step = void (*)(Decompression&, void* argument);

// The one place a fatal error lands: a C-style frame with no C++ objects, between the C++
// caller and libjpeg. Returns 0, or libjpeg's message code.
int RunGuarded(Decompression& d, Step step, void* argument) {
  if (setjmp(d.escape) != 0) return d.error.msg_code;
  step(d, argument);
  return 0;
}

void CreateStep(Decompression& d, void*) {
  jpeg_create_decompress(&d.cinfo);
}

void ReadHeaderStep(Decompression& d, void* data) {
  const auto* bytes = static_cast<const QByteArray*>(data);
  jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(bytes->constData()),
               static_cast<unsigned long>(bytes->size()));
  jpeg_read_header(&d.cinfo, TRUE);
}

void StartStep(Decompression& d, void*) {
  j_decompress_ptr cinfo = &d.cinfo;
  cinfo->scale_num = 1;
  cinfo->scale_denom = 1;
  cinfo->do_block_smoothing = TRUE;
  cinfo->do_fancy_upsampling = TRUE;
  cinfo->dct_method = JDCT_FLOAT;
  cinfo->out_color_space = kRgb32Layout;
  cinfo->quantize_colors = FALSE;
  cinfo->buffered_image = FALSE;
  jpeg_start_decompress(cinfo);
}

void ReadRowsStep(Decompression& d, void* rows) {
  const auto* target = static_cast<const Rows*>(rows);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    JSAMPROW row = target->first + target->stride * d.cinfo.output_scanline;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
  }
}

void FinishStep(Decompression& d, void*) {
  jpeg_finish_decompress(&d.cinfo);
}

// Owns one libjpeg decompressor over `data`, which must outlive it.
class Decompressor {
 public:
  explicit Decompressor(const QByteArray& data) : data_(data) {
    d_.cinfo.err = jpeg_std_error(&d_.error);
    d_.error.error_exit = EscapeToGuard;
    d_.error.emit_message = CountWarning;
    if (const int code = Run(CreateStep)) {  // only when out of memory
      jpeg_destroy_decompress(&d_.cinfo);
      throw EJPEG(code);
    }
  }
  ~Decompressor() { jpeg_destroy_decompress(&d_.cinfo); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  int Run(Step step, void* argument = nullptr) { return RunGuarded(d_, step, argument); }
  int ReadHeader() { return Run(ReadHeaderStep, const_cast<QByteArray*>(&data_)); }
  const jpeg_decompress_struct& Info() const { return d_.cinfo; }
  int Warnings() const { return static_cast<int>(d_.error.num_warnings); }

 private:
  const QByteArray& data_;
  Decompression d_{};
};

}  // namespace

JpegHeader ReadJpegHeader(const QByteArray& data) {
  Decompressor decompressor(data);
  if (const int code = decompressor.ReadHeader()) throw EJPEG(code);
  const jpeg_decompress_struct& info = decompressor.Info();
  return {static_cast<int>(info.image_width), static_cast<int>(info.image_height),
          info.jpeg_color_space == JCS_GRAYSCALE};
}

JpegDecoding DecodeJpeg(const QByteArray& data) {
  JpegDecoding result;
  Decompressor decompressor(data);
  result.error_code = decompressor.ReadHeader();
  if (result.error_code == 0) result.error_code = decompressor.Run(StartStep);
  if (result.error_code == 0) {
    const jpeg_decompress_struct& info = decompressor.Info();
    result.bitmap = QImage(static_cast<int>(info.output_width),
                           static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (result.bitmap.isNull()) throw std::bad_alloc();
    result.bitmap.fill(Qt::black);
    Rows rows{result.bitmap.bits(), result.bitmap.bytesPerLine()};
    result.error_code = decompressor.Run(ReadRowsStep, &rows);
  }
  if (result.error_code == 0) result.error_code = decompressor.Run(FinishStep);
  result.warnings = decompressor.Warnings();
  return result;
}

}  // namespace race
