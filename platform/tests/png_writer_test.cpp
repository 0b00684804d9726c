/*
 * Writes RGB565 pixels as PNG files in the build folder and reads them back, to show that no
 * colour is lost and that a failed write leaves an existing file as it was.
 */
#include "platform/desktop/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "testing/png_reader.h"

namespace {

TEST(PngWriter, EveryRgb565ColourSurvivesTheRoundTrip) {
  std::vector<uint16_t> pixels(256 * 256);
  // Each pixel's value is its own index, so column x of row y holds y * 256 + x: 0x1234 sits at x
  // = 0x34, y = 0x12.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i);
  const std::string path = std::string(QV_BINARY_DIR) + "/png_writer_all_colours.png";
  ASSERT_TRUE(platform::WritePngRgb565(path, 256, 256, pixels.data(), 256));
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::ReadPngRgb(path, image));
  ASSERT_EQ(image.width, 256);
  ASSERT_EQ(image.height, 256);
  for (int i = 0; i < 65536; ++i) ASSERT_EQ(image.Pixel565(i % 256, i / 256), i) << i;
  EXPECT_EQ(image.rgb[0], 0);                                     // black
  EXPECT_EQ(image.rgb[image.rgb.size() - 1], 255);                // white
  EXPECT_EQ(platform::Expand5(31), 255);
  // 32 * 255 / 63 is 129.5, rounded to 130; a bare shift by two would give 128, and white would
  // end at 252.
  EXPECT_EQ(platform::Expand6(32), 130);
  std::remove(path.c_str());
}

TEST(PngWriter, AFailureLeavesTheOldFileAlone) {
  const std::string path = std::string(QV_BINARY_DIR) + "/png_writer_keep.png";
  { std::ofstream(path) << "old"; }
  const uint16_t pixel = 0;
  EXPECT_FALSE(platform::WritePngRgb565(path, 0, 1, &pixel, 1));
  EXPECT_FALSE(platform::WritePngRgb565("/no/such/folder/x.png", 1, 1, &pixel, 1));
  std::ifstream in(path);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "old");
  std::remove(path.c_str());
}

}  // namespace
