// The graph window's background: scale marks, the band, an axis outside
// the area, scale numbers, the axis names, the grid and logarithmic marks.
#include <memory>
#include <string>
#include <vector>

#include "numbers/obcd_values.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, ScaleMarksGiveWayToABandOrToNothing) {
  // xscl 0: neither marks nor band along the x axis.
  Set(kXscl, "0");
  Command(kCmdReDraw);
  for (int row = 196; row <= 199; ++row) EXPECT_EQ(Pixel(2, 176, row), kGraphWhite) << row;
  EXPECT_EQ(Pixel(2, 176, 200), kGraphBlack);
  // xscl = xdot: the 4-row band from the axis up, edge to edge.
  Set(kXscl, "0.05");
  Command(kCmdReDraw);
  for (int row = 197; row <= 200; ++row) {
    EXPECT_EQ(Pixel(2, 2, row), kGraphBlack) << row;
    EXPECT_EQ(Pixel(2, 177, row), kGraphBlack) << row;
  }
  EXPECT_EQ(Pixel(2, 177, 196), kGraphWhite);
}

TEST_F(GraphRedrawTest, AnAxisAboveTheAreaHasShortMarksAtTheTopAndNoNumbers) {
  shell::SetSetupFlag(16, 2);
  // -19.6 +- 10 in the full-height mapping: y = 0 lies above.
  Set(kYmin, "-24.2");
  Set(kYmax, "-15");
  Command(kCmdReDraw);
  // No axis line; the marks are rows 0 to 2 at the top edge.
  EXPECT_EQ(Pixel(2, 100, 0), kGraphWhite);
  for (int row = 0; row <= 2; ++row) EXPECT_EQ(Pixel(2, 176, row), kGraphBlack) << row;
  EXPECT_EQ(Pixel(2, 176, 3), kGraphWhite);
  // Nothing under the marks where the x numbers would be.
  for (int row = 3; row <= 20; ++row)
    for (int column = 170; column <= 182; ++column) EXPECT_EQ(Pixel(2, column, row), kGraphWhite) << column << " " << row;
}

TEST_F(GraphRedrawTest, ScaleNumbersThatCrowdShowOnlyTheOuterTwo) {
  shell::SetSetupFlag(16, 2);
  auto numberInk = [&](int from, int to) {
    int n = 0;
    for (int row = 203; row <= 215; ++row)
      for (int column = from; column <= to; ++column) n += column != 156 && Pixel(2, column, row) == kGraphBlack;
    return n;
  };
  Command(kCmdReDraw);
  EXPECT_GT(numberInk(170, 182), 0);  // "1" under x = 1
  EXPECT_EQ(numberInk(150, 162), 0);  // "0" never
  // Marks 0.1 apart (2 pixels): the numbers cannot fit, the first and last
  // that fit stay.
  Set(kXscl, "0.1");
  Command(kCmdReDraw);
  EXPECT_GT(numberInk(2, 30), 0);
  EXPECT_GT(numberInk(282, 310), 0);
  EXPECT_EQ(numberInk(40, 270), 0);
}

TEST_F(GraphRedrawTest, TheAxisNamesAndTheOriginGlyph) {
  shell::SetSetupFlag(17, 1);
  Command(kCmdReDraw);
  // O: its top-left corner 12 columns left of and 5 rows below the origin.
  EXPECT_EQ(Pixel(2, 144 + 2, 205), kGraphBlack);
  EXPECT_EQ(Pixel(2, 144 + 3, 206), 0xE71C);  // the shadow
  EXPECT_EQ(Pixel(2, 144, 205), kGraphWhite);
  // x: right - 7, 9 rows above the axis; y: axis + 5 at the top of the
  // half-height view (top + 3 + 108).
  EXPECT_EQ(Pixel(2, 303, 191), kGraphBlack);
  EXPECT_EQ(Pixel(2, 161, 111), kGraphBlack);
}

// A dot plotted over an axis name: showing the plotted point's coordinates
// draws the names again, with the Label setting on only.
TEST_F(GraphRedrawTest, ThePlotCoordinatesDrawTheAxisNamesAgain) {
  for (uint8_t label : {1, 0}) {
    shell::SetSetupFlag(17, label);
    Command(kCmdReDraw);
    WriteLayerPixel(303, 191, window->BitmapWindow()->LayerBytes(2), kGraphRed);
    EXPECT_EQ(ShowPlotCoordinates(*window, ObcdZero(), ObcdZero(), "xc=", "yc="), 0u);
    EXPECT_EQ(Pixel(2, 303, 191), label == 1 ? kGraphBlack : kGraphRed) << int(label);
    // The raised pair leaves the names as they are.
    WriteLayerPixel(303, 191, window->BitmapWindow()->LayerBytes(2), kGraphRed);
    ShowPlotCoordinatesRaised(*window, ObcdZero(), ObcdZero(), "a=", "b=");
    EXPECT_EQ(Pixel(2, 303, 191), kGraphRed) << int(label);
  }
}

TEST_F(GraphRedrawTest, GridDotsAndGridLines) {
  shell::SetSetupFlag(15, 1);
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(2, 176, 180), kGraphCyan);  // x = 1, y = 1
  EXPECT_EQ(Pixel(2, 177, 181), kGraphCyan);
  EXPECT_EQ(Pixel(2, 186, 180), kGraphWhite);
  shell::SetSetupFlag(15, 2);
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(2, 186, 180), kGraphCyan);
  EXPECT_EQ(Pixel(2, 176, 190), kGraphCyan);
  // Too many divisions (30 across): no grid.
  Set(kXscl, "0.5");
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(2, 186, 180), kGraphWhite);
}

TEST_F(GraphRedrawTest, LogarithmicMarksByDecades) {
  SetViewWindowXLog(1);
  Set(kXmin, "1");
  Set(kXmax, "1000");
  shell::SetSetupFlag(16, 2);
  Command(kCmdReDraw);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  // Columns 2 + log10(v) * 308 / 3: 1 at 2, 2 at 33, 10 at 105, 100 at 207.
  for (int column : {33, 105, 207}) EXPECT_EQ(Pixel(2, column, 197), kGraphBlack) << column;
  EXPECT_EQ(Pixel(2, 40, 197), kGraphWhite);
  // 30 decades take the scale -1: one mark a decade, 1, 11, 111, ... (10.27
  // columns a decade).
  Set(kXmax, "1E30");
  Command(kCmdReDraw);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(Pixel(2, 13, 197), kGraphBlack);  // 11
  EXPECT_EQ(Pixel(2, 23, 197), kGraphBlack);  // 111
  EXPECT_EQ(Pixel(2, 5, 197), kGraphWhite);   // no 2
}

}  // namespace
