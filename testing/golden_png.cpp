#include "testing/golden_png.h"

#include <cstdlib>
#include <vector>

#include "platform/desktop/png_writer.h"
#include "testing/png_reader.h"

namespace qvtest {

::testing::AssertionResult MatchesGolden(KitRun& run, const PegRect& area, const std::string& goldenPath) {
  const int width = area.right - area.left + 1, height = area.bottom - area.top + 1;
  std::vector<uint16_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) pixels.push_back(run.Pixel(x, y));
  const std::string path = std::string(QV_TESTING_SOURCE_DIR) + "/" + goldenPath;
  const char* update = std::getenv("QV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    if (!platform::WritePngRgb565(path, width, height, pixels.data(), width))
      return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
  }
  RgbImage golden;
  if (!ReadPngRgb(path, golden)) return ::testing::AssertionFailure() << "no golden picture " << path;
  if (golden.width != width || golden.height != height)
    return ::testing::AssertionFailure() << path << " is " << golden.width << "x" << golden.height << ", the screen "
                                         << width << "x" << height;
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (golden.Pixel565(x, y) != pixels[static_cast<size_t>(y) * width + x]) {
        if (differing++ == 0) firstX = x, firstY = y;
      }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ from " << path << ", the first at (" << firstX
                                       << ", " << firstY << ")";
}

}  // namespace qvtest
