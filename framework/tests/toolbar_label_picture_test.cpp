#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/toolbar_label_picture.h"
#include "guikit/screen/peg_bitmap.h"

namespace {

bool Set(const PegBitmap& b, int x, int y) {
  const int rowBytes = static_cast<int>(b.width + 7) / 8;
  return (b.data[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
}

// The set pixels of each column, left to right.
std::vector<int> ColumnCounts(const PegBitmap& b) {
  std::vector<int> counts(b.width, 0);
  for (int y = 0; y < static_cast<int>(b.height); ++y)
    for (int x = 0; x < static_cast<int>(b.width); ++x) counts[x] += Set(b, x, y) ? 1 : 0;
  return counts;
}

std::string Pixels(const PegBitmap& b) {
  const size_t bytes = static_cast<size_t>((b.width + 7) / 8) * b.height;
  return std::string(reinterpret_cast<const char*>(b.data), bytes);
}

// Every printable character has a glyph of its own: lowercase letters and
// signs are no longer left blank, nor drawn as their capitals.
TEST(ToolbarLabelPicture, EveryPrintableCharacterHasADistinctGlyph) {
  std::set<std::string> seen;
  for (char c = '!'; c <= '~'; ++c) {
    const PegBitmap* picture = ToolbarLabelPicture(std::string(1, c).c_str());
    ASSERT_NE(picture, nullptr);
    const std::string pixels = Pixels(*picture);
    EXPECT_NE(pixels, std::string(pixels.size(), '\0')) << "blank: " << c;
    EXPECT_TRUE(seen.insert(pixels).second) << "same picture as another character: " << c;
  }
}

// The applications' labels with lowercase letters and signs show every
// character: each of the label's glyph cells (8 pixels apart, centred)
// holds set pixels.
TEST(ToolbarLabelPicture, LabelsWithLowercaseAndSignsShowEveryCharacter) {
  for (const char* label : {"*", "vT", "vP", "and", "or", "NoS", "xinR", "s", "t", "Aa"}) {
    SCOPED_TRACE(label);
    const PegBitmap* picture = ToolbarLabelPicture(label);
    const std::vector<int> columns = ColumnCounts(*picture);
    const int n = static_cast<int>(std::strlen(label));
    const int left = (static_cast<int>(picture->width) - (n * 8 - 2)) / 2;
    for (int i = 0; i < n; ++i) {
      int dots = 0;
      for (int x = left + i * 8; x < left + i * 8 + 6; ++x) dots += columns[x];
      EXPECT_GT(dots, 0) << "character " << i << " is blank";
    }
  }
  EXPECT_NE(Pixels(*ToolbarLabelPicture("Aa")), Pixels(*ToolbarLabelPicture("AA")));
}

// The rows of the picture that hold set pixels: first and last.
std::pair<int, int> InkRows(const PegBitmap& b) {
  int first = -1, last = -1;
  for (int y = 0; y < static_cast<int>(b.height); ++y)
    for (int x = 0; x < static_cast<int>(b.width); ++x)
      if (Set(b, x, y)) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

// The small letters without ascender or descender are as tall as "a" (four
// dot rows of 2 pixels), not a squiggle or a tiny ring in the lowest three,
// and end on the same row as the capitals.
TEST(ToolbarLabelPicture, SmallLettersShareOneHeight) {
  const auto capital = InkRows(*ToolbarLabelPicture("A"));
  for (char c : std::string("acemnorsuvwxz")) {
    SCOPED_TRACE(std::string(1, c));
    const auto rows = InkRows(*ToolbarLabelPicture(std::string(1, c).c_str()));
    EXPECT_EQ(rows.second - rows.first + 1, 8);
    EXPECT_EQ(rows.second, capital.second);
  }
}

}  // namespace
