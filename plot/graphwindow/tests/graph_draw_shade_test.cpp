// Draw Shade: the shade text of each combination of empty fields, the
// line-style previews, and the region between x^2 and x+2 on [-1, 2]
// filled only between the curves, column by column.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "guikit/screen/peg_bitmap.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"

namespace {

using namespace graphtest;

// The interval depends on the lower limit: without it the upper limit is dropped too, while a
// lower limit alone gives a one-sided condition. With no curve at all the text is empty, not a
// pair of braces.
TEST(ShadeText, EmptyFieldsAreLeftOut) {
  struct Case {
    const char *lower, *upper, *xMin, *xMax, *text;
  } cases[] = {
      {"x^2", "x+2", "-1", "2", "{x^2,x+2}|-1<x<2"},
      {"", "x+2", "", "", "{x+2}"},
      {"x^2", "x+2", "", "2", "{x^2,x+2}"},
      {"x^2", "x+2", "-1", "", "{x^2,x+2}|-1<x"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildShadeText(c.lower, c.upper, c.xMin, c.xMax), c.text) << c.text;
}

// Each style is told by a few pixels, set and clear: thick reaches from row 2 to row 6, normal is
// clear at row 2, broken and dotted have gaps. The thin style also has its own frame, ending at
// column 65 rather than 67.
TEST(ShadePreviews, StylesDrawTheirSamples) {
  const ShadePreview thick = ShadeLineStylePreview(1), broken = ShadeLineStylePreview(2),
                     dotted = ShadeLineStylePreview(5), thin = ShadeLineStylePreview(6),
                     normal = ShadeLineStylePreview(3);
  // The frame.
  EXPECT_TRUE(ShadePreviewPixel(normal, 0, 0));
  EXPECT_TRUE(ShadePreviewPixel(normal, 67, 8));
  EXPECT_FALSE(ShadePreviewPixel(normal, 2, 4));
  EXPECT_TRUE(ShadePreviewPixel(thin, 65, 4));
  EXPECT_FALSE(ShadePreviewPixel(thin, 67, 0));
  // The samples.
  EXPECT_TRUE(ShadePreviewPixel(thick, 4, 2));
  EXPECT_TRUE(ShadePreviewPixel(thick, 63, 6));
  EXPECT_FALSE(ShadePreviewPixel(normal, 30, 2));
  EXPECT_TRUE(ShadePreviewPixel(normal, 30, 3));
  EXPECT_TRUE(ShadePreviewPixel(broken, 13, 4));
  EXPECT_FALSE(ShadePreviewPixel(broken, 10, 4));
  EXPECT_TRUE(ShadePreviewPixel(dotted, 59, 5));
  EXPECT_FALSE(ShadePreviewPixel(dotted, 8, 4));
  EXPECT_TRUE(ShadePreviewPixel(thin, 61, 4));
  EXPECT_FALSE(ShadePreviewPixel(thin, 61, 3));
}

// The bitmap has one bit per pixel and the same bytes as the preview. The ink colour is not in
// those bytes but in the low 16 bits of the transparent field, so a new colour needs no new
// pixels.
TEST(ShadePreviews, TheDialogsBitmapIsThePreviewInkedInTheColour) {
  for (int32_t style : {1, 2, 5, 6, 3}) {
    const ShadePreview preview = ShadeLineStylePreview(style);
    const PegBitmap* bitmap = SelectShadeLineStyle(style, kGraphRed);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bits_per_pixel, 1);
    EXPECT_EQ(bitmap->width, kShadePreviewWidth);
    EXPECT_EQ(bitmap->height, kShadePreviewHeight);
    EXPECT_EQ(bitmap->transparent & 0xFFFF, kGraphRed);
    EXPECT_TRUE(std::equal(preview.begin(), preview.end(), bitmap->data)) << style;
  }
  // The same bitmap again with the new colour.
  EXPECT_EQ(SelectShadeLineStyle(1, kGraphBlue), SelectShadeLineStyle(1, kGraphBlue));
  // The style was red in the loop above, so this shows that selecting it again brings the new
  // colour.
  EXPECT_EQ(SelectShadeLineStyle(1, kGraphBlue)->transparent & 0xFFFF, kGraphBlue);
}

class GraphShadeTest : public GraphRedrawTest {};

// Compares the shade layer pixel by pixel with a floating-point model of the region, apart from a
// narrow band around its borders.
TEST_F(GraphShadeTest, RegionBetweenTheCurvesOnly) {
  EXPECT_FALSE(window->BitmapWindow()->IsShown(GraphBitmapWindow::kShown7));
  ASSERT_EQ(DrawShadeForProgram(*window, "x^2", "x+2", "-1", "2", kGraphGreen), 0u);
  // The shade layer is composed onto the screen from now on.
  EXPECT_TRUE(window->BitmapWindow()->IsShown(GraphBitmapWindow::kShown7));
  const uint8_t* layer = window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer7);
  const GraphPlotEngine& engine = *window->Engine();
  // The layers hold the full-height area, so in the half layout row 0 of the graph lies further
  // down in the layer.
  const int offset = window->IsFullHeight() ? 0 : HalfLayoutRowOffset();
  // A model of the rows: x from the column, each value's row rounded; rows
  // one away from a boundary are left to the rounding.
  const double xmin = -7.7, xdot = 0.05, ymax = 4.6, ydot = 0.05;
  const int left = engine.Area().left;
  int filled = 0;
  for (int column = left; column <= engine.Area().right; ++column) {
    const double x = xmin + (column - left) * xdot;
    // Rows grow downwards, so the upper curve has the smaller row. At x = 0.5 the curves are at
    // 2.5 and 0.25, which gives rows 42 and 87, and the fill must lie between them.
    const double top = (ymax - (x + 2)) / ydot, bottom = (ymax - x * x) / ydot;
    const bool inside = x >= -1 + xdot && x <= 2 - xdot;
    for (int row = 0; row < 184; ++row) {
      const bool set = ReadLayerPixel(column, row + offset, layer) == kGraphGreen;
      // Where a curve's own row falls depends on rounding, so pixels within one and a half rows of
      // it are not judged. The next line does the same for the columns at both ends of the
      // interval.
      if (std::abs(row - top) <= 1.5 || std::abs(row - bottom) <= 1.5) continue;
      if (std::abs(x + 1) < xdot * 1.5 || std::abs(x - 2) < xdot * 1.5) continue;
      const bool expected = inside && row > top && row < bottom;
      EXPECT_EQ(set, expected) << "column " << column << " row " << row;
      filled += set;
    }
  }
  // Makes sure that the skipped bands have not left the comparison without filled pixels. The
  // region has an area of 4.5, about 1800 pixels at 0.05 by 0.05.
  EXPECT_GT(filled, 1000);
}

// An incomplete formula is an error, but an interval outside the view is not: that call returns 0.
// After both calls the layer must still be white, looked at on every seventh row and column.
TEST_F(GraphShadeTest, BadTextAndIntervalOutsideTheView) {
  EXPECT_NE(DrawShadeForProgram(*window, "x^", "x+2", "", "", kGraphGreen), 0u);
  EXPECT_EQ(DrawShadeForProgram(*window, "x^2", "x+2", "100", "200", kGraphGreen), 0u);
  const uint8_t* layer = window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer7);
  for (int column = 0; column < GraphLayerWidth(); column += 7)
    for (int row = 0; row < GraphLayerHeight(); row += 7) ASSERT_EQ(ReadLayerPixel(column, row, layer), kGraphWhite);
}

// A shade function stored in the sheet has to fill its region with each drawing of the sheet,
// without the Draw Shade command.
TEST_F(GraphShadeTest, StoredShadeFunctionDrawsItsCurvesAndFillOnEveryRedraw) {
  Store(1, "{x^2,x+2}|-1<x<2", kGraphGreen, true, kGraphFunctionListInX);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_TRUE(window->BitmapWindow()->IsShown(GraphBitmapWindow::kShown7));
  const GraphPlotEngine& engine = *window->Engine();
  int32_t column = 0, top = 0, bottom = 0;
  // At x = 0.5 the fill runs from below y = 2.5 to above y = 0.25.
  ASSERT_EQ(engine.WorldToPixelX(&column, qvtest::Num("0.5")), 0u);
  // 2.3 and 0.5 lie a few pixels inside the curves at 2.5 and 0.25, so rounding at the curves does
  // not matter.
  ASSERT_EQ(engine.WorldToPixelY(&top, qvtest::Num("2.3")), 0u);
  ASSERT_EQ(engine.WorldToPixelY(&bottom, qvtest::Num("0.5")), 0u);
  const int offset = window->IsFullHeight() ? 0 : HalfLayoutRowOffset();
  for (int row : {top, bottom}) EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer7, column, row + offset), kGraphGreen);
  // Outside the interval nothing is filled, and the curves are drawn.
  int32_t outside = 0;
  ASSERT_EQ(engine.WorldToPixelX(&outside, qvtest::Num("-1.5")), 0u);
  for (int row = 0; row < GraphLayerHeight(); ++row)
    ASSERT_EQ(Pixel(GraphBitmapWindow::kLayer7, outside, row), kGraphWhite) << row;
  // The curves may be on either of the two layers, so their ink is added up.
  EXPECT_GT(Ink(GraphBitmapWindow::kLayer0) + Ink(GraphBitmapWindow::kLayer1), 0);
  // A ReDraw fills it again.
  window->BitmapWindow()->ClearLayer(GraphBitmapWindow::kLayer7);
  // The layer was wiped just before, so green here can come only from the new drawing.
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer7, column, top + offset), kGraphGreen);
}

// The strip is 25 columns wide and lies at the left edge, or at the right edge with the second
// flag. The shade between -1 and 1 has no x limits and would otherwise cover the whole width, so
// the first and last inked columns show the strip's bounds.
TEST_F(GraphShadeTest, AStripFillsOnlyTheStripsColumns) {
  GraphPlotEngine* engine = window->Engine();
  const int32_t left = engine->Area().left, right = engine->Area().right;
  for (uint16_t flags : {uint16_t{kDrawStrip}, uint16_t{kDrawStrip | kDrawStripRight}}) {
    window->BitmapWindow()->ClearLayer(GraphBitmapWindow::kLayer7);
    engine->SetDrawingFlags(flags);
    ASSERT_EQ(DrawShadeForProgram(*window, "-1", "1", "", "", kGraphGreen), 0u);
    // The flags stay on the engine until they are set again, so they are put back before anything
    // else is drawn.
    engine->SetDrawingFlags(0);
    int32_t first = -1, last = -1;
    for (int32_t column = 0; column < GraphLayerWidth(); ++column) {
      bool inked = false;
      for (int32_t row = 0; row < GraphLayerHeight() && !inked; ++row)
        inked = Pixel(GraphBitmapWindow::kLayer7, column, row) != kGraphWhite;
      if (!inked) continue;
      if (first < 0) first = column;
      last = column;
    }
    const bool atRight = (flags & kDrawStripRight) != 0;
    EXPECT_EQ(first, atRight ? right - 24 : left) << flags;
    EXPECT_EQ(last, atRight ? right : left + 24) << flags;
  }
}

// The pattern follows the sum of column and row in the layer, so the row offset of the half layout
// has to be added before the parity is taken. The nine by nine pixels around the origin lie well
// inside the region and have 40 or 41 odd ones.
TEST_F(GraphShadeTest, CheckerboardFillSetsOnlyOddPixels) {
  const std::string low = Tokens("-1"), high = Tokens("1");
  ASSERT_EQ(FillShadeColumns(*window->Engine(), low, high, nullptr, nullptr, kGraphRed, false, kShadeFillCheckerboard),
            0u);
  int32_t column = 0, row = 0;
  ASSERT_EQ(window->Engine()->WorldToPixelX(&column, qvtest::Num("0")), 0u);
  ASSERT_EQ(window->Engine()->WorldToPixelY(&row, qvtest::Num("0")), 0u);
  const int layerRow = row + (window->IsFullHeight() ? 0 : HalfLayoutRowOffset());
  int set = 0;
  for (int r = layerRow - 4; r <= layerRow + 4; ++r)
    for (int c = column - 4; c <= column + 4; ++c) {
      const bool odd = ((c + r) & 1) != 0;
      EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer7, c, r) == kGraphRed, odd) << c << "," << r;
      set += odd;
    }
  EXPECT_GT(set, 30);
}

// A shade needs two curves between its braces. This text has one, and the drawing of the sheet
// ends with code 2.
TEST_F(GraphShadeTest, MalformedStoredShadeTextIsASyntaxError) {
  Store(1, "{x^2}|-1<x<2", kGraphGreen, true, kGraphFunctionListInX);
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 2u);
}

// The pop-up's answers in turn (texts and 1002, or a cancel at the end) and
// what the command stored.
struct ShadeAnswers {
  // Lower curve, upper curve, x minimum and x maximum for one opening of the pop-up, in the order
  // of the dialog's texts.
  std::vector<std::array<std::string, 4>> entries;
  size_t next = 0;
  // Number and text of each function the command stored, in order.
  std::vector<std::pair<int32_t, std::string>> stored;
};
// The services are plain functions without a context of their own, so they reach the running
// test's answers through this pointer. It is set from Install until TearDown.
ShadeAnswers* g_answers = nullptr;

// Hands out one entry for each opening. When the entries are used up it answers 1003, a cancel,
// which also stops a command that keeps reopening the pop-up.
uint32_t AnswerShadeDialog(std::string texts[4], int8_t*, uint16_t* colour) {
  if (g_answers->next >= g_answers->entries.size()) return 1003;
  const auto& entry = g_answers->entries[g_answers->next++];
  for (int i = 0; i < 4; ++i) texts[i] = entry[i];
  *colour = kGraphGreen;
  return 1002;
}

// Notes the number and text and reports success with 0, without adding the function to the
// fixture's own sheet.
int32_t KeepStored(int32_t number, uint16_t, const char* text, const char*, uint16_t, uint8_t) {
  g_answers->stored.emplace_back(number, text);
  return 0;
}

// Runs the whole command with a scripted pop-up and a recorded store, while functions are still
// looked up in the fixture's sheet.
class ShadeCommandTest : public GraphRedrawTest {
 protected:
  // The services point at the answers rather than copying them, so a test may fill in its entries
  // before or after this call.
  void Install() {
    g_answers = &answers;
    GraphAppServices services;
    services.findGraphFunctionByNumber = FindStored;
    services.runDrawShadeDialog = AnswerShadeDialog;
    services.storeGraphFunction = KeepStored;
    SetGraphAppServices(services);
  }
  void TearDown() override {
    g_answers = nullptr;
    GraphRedrawTest::TearDown();
  }
  ShadeAnswers answers;
};

// The first entry has no lower curve and the second an incomplete upper one, so the pop-up comes
// back twice and the third entry is taken. Number 1 is in use, which makes 2 the first free
// number, and the command ends by drawing the sheet.
TEST_F(ShadeCommandTest, BadTextsReopenThePopUpAndStoreNothing) {
  answers.entries = {{"", "x+2", "", ""}, {"x^2", "x^", "", ""}, {"x^2", "x+2", "-1", "2"}};
  Install();
  Store(1, "x", kGraphBlue, true);
  EXPECT_EQ(RunDrawShadeCommand(*window), 0u);
  EXPECT_EQ(answers.next, 3u);
  ASSERT_EQ(answers.stored.size(), 1u);
  EXPECT_EQ(answers.stored[0].first, 2);
  EXPECT_EQ(answers.stored[0].second, "{x^2,x+2}|-1<x<2");
  EXPECT_EQ(window->LastDrawCommand(), kCmdDrawSheet);
}

// With no entries the first opening is a cancel, and the command returns a code other than 0. Then
// numbers 1 to 100 are taken, and valid texts still give 149 because no number is free. Neither
// run may store anything.
TEST_F(ShadeCommandTest, CancelAndAFullSheetDrawNothing) {
  Install();
  EXPECT_NE(RunDrawShadeCommand(*window), 0u);
  for (int32_t n = 1; n <= 100; ++n) Store(n, "x", kGraphBlue, false);
  answers.entries = {{"x^2", "x+2", "", ""}};
  EXPECT_EQ(RunDrawShadeCommand(*window), 149u);
  EXPECT_TRUE(answers.stored.empty());
}

}  // namespace
