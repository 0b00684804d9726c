// The row fills and keyed copies against one-pixel-at-a-time loops, on
// random rows of every length up to 40 and at every start within a word.
#include "guikit/screen/pixel_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

void ReferenceCopy(uint16_t* to, const uint16_t* from, int count, uint16_t key, bool skip_white) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = from[i];
    if (p == key || (skip_white && p == 0xFFFF)) continue;
    to[i] = p;
  }
}

// Mostly keys and whites, with values a bit away from them (a comparison
// that let a near value through would show).
std::vector<uint16_t> RandomRow(std::mt19937& random, int size, uint16_t key) {
  const uint16_t near[] = {key, 0xFFFF, static_cast<uint16_t>(key ^ 0x8000), static_cast<uint16_t>(key ^ 1),
                           0x7FFF, 0x8000, 0xFFFE, 0x0000};
  std::vector<uint16_t> row(size);
  for (uint16_t& p : row)
    p = random() % 2 ? near[random() % 8] : static_cast<uint16_t>(random());
  return row;
}

TEST(PixelRows, KeyedCopiesMatchThePixelByPixelCopy) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    const uint16_t key = round % 3 == 0 ? 0xFFFF : static_cast<uint16_t>(random());
    const int count = round % 41, start = round % 4;
    const bool skip_white = round % 2 == 1;
    const std::vector<uint16_t> from = RandomRow(random, count + 8, key);
    std::vector<uint16_t> to = RandomRow(random, count + 8, key), expected = to;
    CopyPixelsKeyed(to.data() + start, from.data() + 3, count, key, skip_white);
    ReferenceCopy(expected.data() + start, from.data() + 3, count, key, skip_white);
    ASSERT_EQ(to, expected) << "round " << round;
  }
}

TEST(PixelRows, OverlappingRunsCopyInPixelOrder) {
  std::mt19937 random(6);
  for (int shift : {-5, -1, 0, 1, 3}) {
    std::vector<uint16_t> row = RandomRow(random, 64, 0x1234), expected = row;
    CopyPixelsKeyed(row.data() + 20 + shift, row.data() + 20, 30, 0x1234, true);
    ReferenceCopy(expected.data() + 20 + shift, expected.data() + 20, 30, 0x1234, true);
    EXPECT_EQ(row, expected) << "shift " << shift;
  }
}

TEST(PixelRows, FillsSetExactlyTheirPixels) {
  for (uint16_t colour : {uint16_t{0x0000}, uint16_t{0xFFFF}, uint16_t{0x1234}, uint16_t{0xB59F}, uint16_t{0x4242}}) {
    for (int count = 0; count <= 13; ++count) {
      std::vector<uint16_t> row(20, 0x5555), expected = row;
      FillPixels(row.data() + 3, count, colour);
      for (int i = 0; i < count; ++i) expected[3 + i] = colour;
      EXPECT_EQ(row, expected) << colour << " " << count;
    }
  }
}

}  // namespace
