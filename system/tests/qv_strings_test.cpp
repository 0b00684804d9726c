// Fitting texts into a pixel width.
#include "system/qv_strings.h"

#include <gtest/gtest.h>

#include "guikit/screen/peg_font.h"

namespace {

TEST(QVStrings, FitsOrCutsBeforeTheContinuationGlyph) {
  const PegFont* font = PegGetDefaultFont();
  const std::string text = "Statistics";
  // The exact width of the text is the boundary: at full it comes back whole, and one pixel less
  // forces a cut.
  const int32_t full = shell::QVStrings::TextWidth(text.c_str(), font);
  shell::QVStrings strings;
  strings.SetText(text.c_str());
  strings.SetFont(font);
  EXPECT_EQ(strings.FitToWidth(full), text);
  const std::string cut = strings.FitToWidth(full - 1);
  // Without two bytes, size() - 2 would wrap around and substr would throw instead of reporting a
  // failed check.
  ASSERT_GE(cut.size(), 2u);
  EXPECT_EQ(cut.substr(cut.size() - 2), "\xee\x8f");
  const std::string prefix = cut.substr(0, cut.size() - 2);
  EXPECT_LT(prefix.size(), text.size());
  EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0);
  EXPECT_LE(shell::QVStrings::TextWidth(cut.c_str(), font), full - 1);
  // One more character would not fit with the glyph.
  const std::string longer = text.substr(0, prefix.size() + 1) + "\xee\x8f";
  // Proves that the cut is the longest possible: one more character plus the two-byte glyph
  // exceeds the width.
  EXPECT_GT(shell::QVStrings::TextWidth(longer.c_str(), font), full - 1);
  EXPECT_EQ(shell::QVStrings::FitToWidth("", font, 0), "");
}

}  // namespace
