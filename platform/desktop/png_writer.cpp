/*
 * Turns RGB565 pixels into a PNG in two stages: WritePngRgb565 widens the whole picture into an
 * RGB buffer with a table of row pointers, then WriteRows hands those rows to libpng. The buffers
 * and the file belong to WritePngRgb565, so a jump out of libpng inside WriteRows leaves their
 * cleanup to the caller.
 */
#include "platform/desktop/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

// The mask drops higher bits, so a shifted pixel can be passed as it is. Adding about half the
// divisor rounds: 16 gives (4080 + 15) / 31 = 132.
uint8_t Expand5(unsigned v) { return static_cast<uint8_t>(((v & 31u) * 255u + 15u) / 31u); }
uint8_t Expand6(unsigned v) { return static_cast<uint8_t>(((v & 63u) * 255u + 31u) / 63u); }

namespace {

// libpng reports errors through longjmp; the writing itself lives in a
// function without C++ objects that need destroying.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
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
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngRgb565(const std::string& path, int width, int height, const uint16_t* pixels, int stride) {
  if (width <= 0 || height <= 0 || pixels == nullptr || stride < width) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    uint8_t* out = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    rows[static_cast<size_t>(y)] = out;
    const uint16_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < width; ++x) {
      const unsigned p = in[x];
      *out++ = Expand5(p >> 11);
      *out++ = Expand6(p >> 5);
      *out++ = Expand5(p);
    }
  }
  const std::string temp = path + ".tmp";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = WriteRows(file, width, height, rows.data());
  // fclose stands first so that the file is closed even after a failed write; its own failure,
  // such as buffered data that could not be written, counts too.
  ok = (std::fclose(file) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace platform
