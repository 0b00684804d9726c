#include "platform/desktop/picture_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/break_poll.h"
#include "testing/png_bytes.h"

namespace {

using platform::HostPicture;

// ---- PNG files of every kind, written here with libpng -------------------------------------

struct Rgba {
  uint8_t r, g, b, a;
  bool black;  // what the picture shows for it: the nearer of black and white, over white
};

// Pixels far enough from the threshold that the answer is plain.
constexpr Rgba kBlack{0, 0, 0, 255, true};
constexpr Rgba kWhite{255, 255, 255, 255, false};
constexpr Rgba kDarkGrey{60, 60, 60, 255, true};
constexpr Rgba kLightGrey{200, 200, 200, 255, false};
constexpr Rgba kNavy{0, 0, 139, 255, true};
constexpr Rgba kYellow{255, 255, 0, 255, false};
constexpr Rgba kClear{0, 0, 0, 0, false};        // transparent: white shows through
constexpr Rgba kDense{0, 0, 0, 230, true};       // nearly opaque black
constexpr Rgba kFaint{0, 0, 0, 64, false};       // a faint black over white

void Append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void NoFlush(png_structp) {}

// A width x height picture of the pixels in turn, as a PNG of that colour
// type and bit depth.
std::string WritePng(int colourType, int depth, bool interlaced, uint32_t width, uint32_t height,
                     const std::vector<Rgba>& pixels) {
  std::vector<std::vector<uint8_t>> rows(height);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  for (uint32_t y = 0; y < height; ++y) {
    std::vector<uint8_t>& row = rows[y];
    row.assign(static_cast<size_t>(width) * 8, 0);
    for (uint32_t x = 0; x < width; ++x) {
      const Rgba& p = pixels[(x + 3 * y) % pixels.size()];
      if (colourType == PNG_COLOR_TYPE_PALETTE) {
        size_t index = 0;
        while (index < palette.size() && !(palette[index].red == p.r && palette[index].green == p.g &&
                                           palette[index].blue == p.b && alphas[index] == p.a))
          ++index;
        if (index == palette.size()) {
          palette.push_back(png_color{p.r, p.g, p.b});
          alphas.push_back(p.a);
        }
        row[x] = static_cast<uint8_t>(index);
      } else if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) {
        // Samples packed into the byte, the first pixel in the top bits.
        const int perByte = 8 / depth;
        const unsigned sample = p.r * ((1u << depth) - 1) / 255;
        row[x / perByte] = static_cast<uint8_t>(row[x / perByte] | sample << (8 - depth * (1 + x % perByte)));
      } else {
        const bool grey = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
        const uint8_t all[4] = {p.r, grey ? p.a : p.g, p.b, p.a};
        const int channels = colourType == PNG_COLOR_TYPE_GRAY         ? 1
                             : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                             : colourType == PNG_COLOR_TYPE_RGB        ? 3
                                                                       : 4;
        for (int c = 0; c < channels; ++c) {
          const uint8_t v = all[c];
          if (depth == 16) {
            row[(x * channels + c) * 2] = v;
            row[(x * channels + c) * 2 + 1] = v;
          } else {
            row[x * channels + c] = v;
          }
        }
      }
    }
  }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::string();
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, width, height, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  if (interlaced) png_set_interlace_handling(png);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool BlackAt(const HostPicture& p, uint32_t x, uint32_t y) {
  return (p.rows[y * ((p.width + 7) / 8) + x / 8] & (0x80u >> (x % 8))) != 0;
}

// A PNG of any kind reads as its black and white picture: colours and greys
// to the nearer of the two, transparency seen over white.
TEST(PicturePng, EveryKindOfPngReadsAsBlackAndWhite) {
  const std::vector<Rgba> greys = {kBlack, kWhite, kDarkGrey, kLightGrey};
  const std::vector<Rgba> opaque = {kBlack, kWhite, kDarkGrey, kNavy, kYellow, kLightGrey};
  const std::vector<Rgba> all = {kBlack, kWhite, kNavy, kYellow, kClear, kDense, kFaint, kDarkGrey};
  const std::vector<Rgba> twoLevels = {kBlack, kWhite};
  struct Case {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
    const std::vector<Rgba>* pixels;
  };
  const Case cases[] = {
      {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, &twoLevels},
      {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4, false, &greys},
      {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false, &greys},
      {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, &greys},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, &all},
      {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, false, &opaque},
      {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, &opaque},
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, &all},
      {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, &all},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, &all},
  };
  constexpr uint32_t kWidth = 13, kHeight = 9;
  for (const Case& c : cases) {
    // Grey kinds take the red sample as their grey (navy dark, yellow
    // light); a kind without alpha is given opaque pixels only.
    const std::string png = WritePng(c.colourType, c.depth, c.interlaced, kWidth, kHeight, *c.pixels);
    ASSERT_FALSE(png.empty()) << c.name;
    HostPicture picture;
    ASSERT_TRUE(platform::DecodePngAsPicture(png, &picture)) << c.name;
    ASSERT_EQ(picture.width, kWidth) << c.name;
    ASSERT_EQ(picture.height, kHeight) << c.name;
    ASSERT_EQ(picture.rows.size(), size_t{2} * kHeight) << c.name;
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x)
        EXPECT_EQ(BlackAt(picture, x, y), (*c.pixels)[(x + 3 * y) % c.pixels->size()].black)
            << c.name << " at " << x << "," << y;
    // The bits past the last column stay clear.
    for (uint32_t y = 0; y < kHeight; ++y) EXPECT_EQ(picture.rows[2 * y + 1] & 0x07, 0) << c.name;
  }
}

// Pictures written and read back are the same, bit for bit, at widths that
// fill their last byte and widths that do not; the written file is a 1-bit
// greyscale PNG.
TEST(PicturePng, PicturesSurviveTheRoundTrip) {
  std::mt19937 random(249);
  for (const auto& [width, height] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {8, 2}, {13, 7}, {320, 528}}) {
    HostPicture picture;
    picture.width = width;
    picture.height = height;
    const uint32_t stride = (width + 7) / 8;
    picture.rows.resize(size_t{stride} * height);
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        if (random() % 3 == 0) picture.rows[y * stride + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    std::string png;
    ASSERT_TRUE(platform::EncodePictureAsPng(picture, &png)) << width;
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
    EXPECT_EQ(static_cast<uint8_t>(png[24]), 1) << "bit depth";
    EXPECT_EQ(static_cast<uint8_t>(png[25]), PNG_COLOR_TYPE_GRAY) << "colour type";
    HostPicture back;
    ASSERT_TRUE(platform::DecodePngAsPicture(png, &back)) << width;
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.rows, picture.rows) << width << "x" << height;
  }
}

// The bytes of a PNG signature and an IHDR chunk of that size (with its
// CRC), and nothing after it.
std::string HeaderOnly(uint32_t width, uint32_t height) {
  std::string chunk = "IHDR";
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>(v >> shift));
  chunk += std::string("\x01\x00\x00\x00\x00", 5);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
  std::string out("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
  out += chunk;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(crc >> shift));
  return out;
}

// Bytes that are no whole PNG, and pictures too large to be a calculator's,
// are refused and leave the picture as it was; so is a picture whose rows
// do not match its size, when written.
TEST(PicturePng, DamagedAndHugePicturesAreRefused) {
  HostPicture small;
  small.width = 9;
  small.height = 2;
  small.rows.assign(4, 0xA5);
  std::string whole;
  ASSERT_TRUE(platform::EncodePictureAsPng(small, &whole));
  const std::string refused[] = {
      "",
      "not a picture",
      whole.substr(0, whole.size() / 2),
      HeaderOnly(10, 10),         // no pixel data
      HeaderOnly(4097, 4096),     // more pixels than a calculator picture may have
      HeaderOnly(70000, 1),       // wider than 65535
  };
  for (const std::string& bytes : refused) {
    HostPicture picture = small;
    EXPECT_FALSE(platform::DecodePngAsPicture(bytes, &picture)) << bytes.size();
    EXPECT_EQ(picture.rows, small.rows);
  }
  HostPicture wrong = small;
  wrong.rows.pop_back();
  std::string png = "kept";
  EXPECT_FALSE(platform::EncodePictureAsPng(wrong, &png));
  EXPECT_FALSE(platform::EncodePictureAsPng(HostPicture{}, &png));
  EXPECT_EQ(png, "kept");
}

}  // namespace

// Image data that goes on past the rows (here 16 MB of zeros after the 12
// bytes a 16 x 4 picture needs, deflated into 16 KB) is refused before it
// is inflated to its end; the same rows with a few bytes after them, or
// without, still read.
TEST(PicturePng, ImageDataGoingOnPastTheRowsIsRefused) {
  // Each row: filter byte 0, then 16 pixels; the first pixel of each row
  // black (a 0 sample).
  const std::string rows = std::string("\x00\x7f\xff\x00\x7f\xff\x00\x7f\xff\x00\x7f\xff", 12);
  HostPicture picture;
  ASSERT_TRUE(platform::DecodePngAsPicture(qvtest::GreyPngOfImageData(16, 4, rows), &picture));
  EXPECT_EQ(picture.rows, std::vector<uint8_t>({0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0}));
  ASSERT_TRUE(platform::DecodePngAsPicture(qvtest::GreyPngOfImageData(16, 4, rows + std::string(64, '\0')), &picture));
  HostPicture kept = picture;
  const std::string tail = qvtest::GreyPngOfImageData(16, 4, rows + std::string(size_t{16} << 20, '\0'));
  EXPECT_GT(tail.size(), 8000u);
  EXPECT_FALSE(platform::DecodePngAsPicture(tail, &picture));
  EXPECT_EQ(picture.rows, kept.rows);
}

namespace {

uint32_t BreakAtOnce() { return 1; }

}  // namespace

// Break polled during the decoding refuses the picture (a paste waiting on
// a large one ends); without Break the same picture reads.
TEST(PicturePng, BreakEndsTheDecoding) {
  HostPicture picture;
  picture.width = 304;
  picture.height = 200;
  picture.rows.assign(size_t{38} * 200, 0x81);
  std::string png;
  ASSERT_TRUE(platform::EncodePictureAsPng(picture, &png));
  HostPicture back;
  const platform::BreakPollFn saved = platform::CurrentBreakPoll();
  platform::SetBreakPoll(BreakAtOnce);
  EXPECT_FALSE(platform::DecodePngAsPicture(png, &back));
  platform::SetBreakPoll(saved);
  EXPECT_EQ(back.rows.size(), 0u);
  ASSERT_TRUE(platform::DecodePngAsPicture(png, &back));
  EXPECT_EQ(back.rows, picture.rows);
}
