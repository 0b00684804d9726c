#include "platform/desktop/picture_png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/break_poll.h"

namespace platform {

namespace {

// libpng's messages are not shown: a failure is the answer.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

// ---- writing -------------------------------------------------------------------------------

void AppendToString(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), size);
}

void FlushNothing(png_structp) {}

// libpng reports errors through longjmp: the writing lives in a function
// whose objects need no destroying; rows are the picture's rows already
// inverted into PNG samples (1 white, 0 black).
bool WriteGreyRows(std::string* out, uint32_t width, uint32_t height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToString, FlushNothing);
  png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- reading -------------------------------------------------------------------------------

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t size) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (size > reader->size - reader->at) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->at, size);
  reader->at += size;
}

// One row of 8-bit RGBA samples into a row of 1-bit pixels (set: black):
// the luminance seen over white, black below half.
void PackRow(const uint8_t* rgba, uint32_t width, uint8_t* bits) {
  for (uint32_t x = 0; x < width; ++x) {
    const uint8_t* p = rgba + 4 * static_cast<size_t>(x);
    const uint32_t luminance = (299u * p[0] + 587u * p[1] + 114u * p[2]) / 1000u;
    const uint32_t seen = (luminance * p[3] + 255u * (255u - p[3])) / 255u;
    if (seen < 128u) bits[x / 8] = static_cast<uint8_t>(bits[x / 8] | (0x80u >> (x % 8)));
  }
}

// ---- the image data's length against the rows ----------------------------------------------

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The filtered rows' bytes (a filter byte and the packed samples a row) of
// a picture of the header's size, kind and interlacing; 0 for a header
// that makes no sense (libpng refuses it).
uint64_t RawRowBytes(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour, uint8_t interlace) {
  uint32_t channels = 0;
  switch (colour) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return 0;
  }
  const uint64_t bits = uint64_t{channels} * depth;
  auto rows = [&](uint64_t w, uint64_t h) { return w == 0 || h == 0 ? 0 : h * (1 + (w * bits + 7) / 8); };
  if (interlace == 0) return rows(width, height);
  // The seven passes of the interlaced form: start and step across and down.
  static const uint32_t kPass[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                       {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
  uint64_t total = 0;
  for (const auto& p : kPass) {
    const uint64_t w = width > p[0] ? (uint64_t{width} - p[0] + p[1] - 1) / p[1] : 0;
    const uint64_t h = height > p[2] ? (uint64_t{height} - p[2] + p[3] - 1) / p[3] : 0;
    total += rows(w, h);
  }
  return total;
}

// Compressed bytes allowed after the point where the rows are complete: the
// stream's last block end and its checksum, with room for an encoder's
// empty closing blocks.
constexpr uint64_t kImageDataTail = 1024;

// libpng inflates the image data to its end after the last row, however
// long it goes on: a small picture followed by megabytes of deflated zeros
// would cost seconds. The data is inflated here once, into a scratch
// buffer, up to the rows' bytes; a picture whose data goes on more than
// kImageDataTail bytes past them is refused. Other damage is left to
// libpng.
bool ImageDataFitsRows(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;
  uint64_t raw = 0;
  bool headerSeen = false;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  uint8_t scratch[16384];
  uint64_t compressed = 0, neededIn = 0;
  bool rowsDone = false, fits = true;
  for (size_t at = 8; at + 12 <= size && fits;) {
    const uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) break;
    const uint8_t* type = data + at + 4;
    const uint8_t* body = data + at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13 && !headerSeen) {
      headerSeen = true;
      const uint32_t width = BigEndian32(body), height = BigEndian32(body + 4);
      // A picture too large is refused as the decoding refuses it.
      if (uint64_t{width} * height > kMaxDecodedPixels) fits = false;
      raw = RawRowBytes(width, height, body[8], body[9], body[12]);
    } else if (std::memcmp(type, "IDAT", 4) == 0 && headerSeen) {
      compressed += length;
      if (!rowsDone) {
        z.next_in = const_cast<Bytef*>(body);
        z.avail_in = length;
        while (z.avail_in > 0 && !rowsDone) {
          // Break (or Escape) ends a long reading: the picture is refused.
          if (PollCalculationBreak() != 0) {
            fits = false;
            break;
          }
          const uint64_t left = raw - z.total_out;
          z.next_out = scratch;
          z.avail_out = static_cast<uInt>(std::min<uint64_t>(sizeof scratch, left));
          const int status = inflate(&z, Z_NO_FLUSH);
          if (z.total_out >= raw) {
            rowsDone = true;
            neededIn = compressed - z.avail_in;
          } else if (status != Z_OK) {
            break;
          }
        }
      }
      if (rowsDone && compressed - neededIn > kImageDataTail) fits = false;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + size_t{length};
  }
  inflateEnd(&z);
  return fits;
}

// The decoding, in the same longjmp-safe form: *plane (malloc'ed, rows of
// (width + 7) / 8 bytes) on success.
bool ReadPlane(MemoryReader* reader, uint32_t* width, uint32_t* height, uint8_t** plane) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  uint8_t* volatile bits = nullptr;
  uint8_t* volatile samples = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(bits);
    std::free(samples);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_user_limits(png, 0xFFFF, 0xFFFF);
  png_read_info(png, info);
  const uint32_t w = png_get_image_width(png, info);
  const uint32_t h = png_get_image_height(png, info);
  if (uint64_t{w} * h > kMaxDecodedPixels) png_error(png, "too large");
  // Every kind becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes < 4 * static_cast<size_t>(w)) png_error(png, "unexpected row size");
  const size_t stride = (static_cast<size_t>(w) + 7) / 8;
  bits = static_cast<uint8_t*>(std::calloc(stride * h, 1));
  // An interlaced picture is put together in place pass by pass: it needs
  // all its rows; another is packed row by row.
  samples = static_cast<uint8_t*>(std::malloc(rowBytes * (passes > 1 ? h : 1)));
  if (bits == nullptr || samples == nullptr) png_error(png, "out of memory");
  // Break (or Escape), polled every 64 rows, ends the decoding: the
  // picture is refused.
  auto breakPolled = [&](uint32_t y) {
    if (y % 64 == 0 && PollCalculationBreak() != 0) png_error(png, "break");
  };
  if (passes == 1) {
    for (uint32_t y = 0; y < h; ++y) {
      breakPolled(y);
      png_read_row(png, samples, nullptr);
      PackRow(samples, w, bits + stride * y);
    }
  } else {
    for (int pass = 0; pass < passes; ++pass)
      for (uint32_t y = 0; y < h; ++y) {
        breakPolled(y);
        png_read_row(png, samples + rowBytes * y, nullptr);
      }
    for (uint32_t y = 0; y < h; ++y) PackRow(samples + rowBytes * y, w, bits + stride * y);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(samples);
  *width = w;
  *height = h;
  *plane = bits;
  return true;
}

}  // namespace

bool EncodePictureAsPng(const HostPicture& picture, std::string* png) {
  const size_t stride = (static_cast<size_t>(picture.width) + 7) / 8;
  if (picture.width == 0 || picture.height == 0 || picture.rows.size() != stride * picture.height) return false;
  std::vector<uint8_t> samples(picture.rows.size());
  std::vector<png_bytep> rows(picture.height);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(~picture.rows[i]);
  for (uint32_t y = 0; y < picture.height; ++y) rows[y] = samples.data() + stride * y;
  std::string out;
  if (!WriteGreyRows(&out, picture.width, picture.height, rows.data())) return false;
  *png = std::move(out);
  return true;
}

bool DecodePngAsPicture(const std::string& png, HostPicture* out) {
  MemoryReader reader{reinterpret_cast<const uint8_t*>(png.data()), png.size(), 0};
  if (!ImageDataFitsRows(reader.data, reader.size)) return false;
  uint32_t width = 0, height = 0;
  uint8_t* plane = nullptr;
  if (!ReadPlane(&reader, &width, &height, &plane)) return false;
  HostPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rows.assign(plane, plane + ((static_cast<size_t>(width) + 7) / 8) * height);
  std::free(plane);
  *out = std::move(picture);
  return true;
}

}  // namespace platform
