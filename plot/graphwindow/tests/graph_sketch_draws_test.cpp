// Sketches from world values: the equation texts in the text line, what a
// figure outside the view answers, setup byte 26 = 2 keeping the sketch,
// and the Program's Plot (the dot, xc and yc, state 36).
#include <string>

#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "testing/bcd_literals.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {

using namespace graphtest;
using qvtest::Num;

// Draws sketches from world values into the fixture's window and checks what each leaves behind:
// the text line, the state code, the engine's point and the pixels of layer 0. Setup byte 26 is
// shared by the sketch calls and has to be set before them: with 1 the equation goes to the text
// line at once, with 2 the figure is kept and its name shown instead. The Program's drawing calls
// are checked by pixel, and there a plot row becomes a layer row by adding the half layout's
// offset unless the window has its full height.
class GraphSketchTest : public GraphRedrawTest {
 protected:
  // An unset text reads as an empty string, so a test can compare with "" without meeting a null
  // pointer.
  std::string Text() {
    QVString text;
    window->TextLine()->GetText(text);
    return text.Text() != nullptr ? text.Text() : "";
  }
  uint16_t Layer0At(int column, int row) {
    return ReadLayerPixel(column, row, window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer0));
  }
};

TEST_F(GraphSketchTest, EquationTextsOfLineDistanceAndVertical) {
  shell::SetSetupFlag(26, 1);
  // The slope is (5-1)/(3-1) = 2 and the intercept 1-2*1 = -1.
  EXPECT_EQ(SketchLineAt(Num("1"), Num("1"), Num("3"), Num("5"), *window, 0, true, false, false), 0u);
  EXPECT_EQ(Text(), "y=2\xEE\x92x-1");
  // Equal x values leave no slope to divide by, so the equation takes the form x=2.
  EXPECT_EQ(SketchLineAt(Num("2"), Num("1"), Num("2"), Num("3"), *window, 0, true, false, false), 0u);
  EXPECT_EQ(Text(), "x=2");
  EXPECT_EQ(SketchDistanceAt(Num("0"), Num("0"), Num("3"), Num("4"), *window), 0u);
  EXPECT_EQ(Text(), "D=5");
  EXPECT_EQ(SketchCircleAt(Num("1"), Num("2"), Num("3"), *window, 0, true), 0u);
  EXPECT_EQ(Text(), "(x-1)^2+(y-2)^2=9");
}

TEST_F(GraphSketchTest, OutsideAndNonPositiveRadiusReportOnlyWhenAsked) {
  shell::SetSetupFlag(26, 1);
  EXPECT_EQ(SketchVerticalAt(Num("100"), *window, 0, true), kSketchOutside);
  // The last argument decides only the answer: the same figure outside the view gives 0 when no
  // report is asked for.
  EXPECT_EQ(SketchVerticalAt(Num("100"), *window, 0, false), 0u);
  EXPECT_EQ(SketchCircleAt(Num("0"), Num("0"), Num("0"), *window, 0, true), kSketchOutside);
  EXPECT_EQ(SketchCircleAt(Num("0"), Num("0"), Num("-1"), *window, 0, false), 0u);
  EXPECT_EQ(Text(), "");
  // Half-axes past 16 bits are outside, never a wrapped ellipse.
  EXPECT_EQ(SketchCircleAt(Num("0"), Num("0"), Num("1E+9"), *window, 0, true), kSketchOutside);
}

TEST_F(GraphSketchTest, KeptSketchEntersItsStateAndShowsItsName) {
  shell::SetSetupFlag(26, 2);
  // The horizontal line is complete after this call, yet its equation is held back and only its
  // name appears.
  EXPECT_EQ(SketchHorizontalAt(Num("1"), *window, 0, true), 0u);
  EXPECT_EQ(window->StateCode(), 28);
  ASSERT_NE(window->Engine()->Point(), nullptr);
  ASSERT_NE(window->ExtraField(), nullptr);
  EXPECT_STREQ(window->ExtraField()->DataGet(), "Horizontal");
  EXPECT_EQ(Text(), "");
  shell::SetSetupFlag(26, 1);
}

TEST_F(GraphSketchTest, ProgramPlotDrawsTheDotAndMakesAPoint) {
  EXPECT_EQ(ProgramPlot(Num("1"), Num("2"), kGraphBlack, *window), 0u);
  EXPECT_EQ(window->StateCode(), 36);
  const GraphPointState* point = window->Engine()->Point();
  ASSERT_NE(point, nullptr);
  const int row = point->row + (window->IsFullHeight() ? 0 : HalfLayoutRowOffset());
  EXPECT_EQ(Layer0At(point->column, row), kGraphBlack);
  // Three columns from the centre the layer is still white, which bounds the width of the dot.
  EXPECT_EQ(Layer0At(point->column + 3, row), kGraphWhite);
}

}  // namespace

namespace {

TEST_F(GraphSketchTest, PlotChangeAndPixelChangeToggle) {
  int32_t column = 0, row = 0;
  // The two status codes are joined with OR, so the result is 0 only when both conversions
  // succeed.
  ASSERT_EQ(window->Engine()->WorldToPixelX(&column, Num("1")) | window->Engine()->WorldToPixelY(&row, Num("1")), 0u);
  const int layerRow = row + (window->IsFullHeight() ? 0 : HalfLayoutRowOffset());
  ProgramPlotChange(Num("1"), Num("1"), kGraphRed, false, *window);
  EXPECT_EQ(Layer0At(column, layerRow), kGraphRed);
  ProgramPlotChange(Num("1"), Num("1"), kGraphRed, false, *window);
  EXPECT_EQ(Layer0At(column, layerRow), kGraphWhite);
  ProgramPlotChange(Num("1"), Num("1"), kGraphRed, false, *window);
  // The dot is red before this call. With false it would be cleared, as above; with true it stays
  // red.
  ProgramPlotChange(Num("1"), Num("1"), kGraphRed, true, *window);
  EXPECT_EQ(Layer0At(column, layerRow), kGraphRed);
  ProgramPlotOff(Num("1"), Num("1"), *window);
  EXPECT_EQ(Layer0At(column, layerRow), kGraphWhite);
  // PxlChg: row 1 is the first plot row.
  const int top = window->IsFullHeight() ? 0 : HalfLayoutRowOffset();
  // Column 50 lands in layer column 51, while row 1 lands in the first plot row.
  ProgramPixelChange(50, 1, kGraphBlue, false, *window);
  EXPECT_EQ(Layer0At(51, top), kGraphBlue);
  ProgramPixelChange(50, 1, kGraphBlue, false, *window);
  EXPECT_EQ(Layer0At(51, top), kGraphWhite);
  // A column far past the bitmap is passed over without an error.
  EXPECT_EQ(ProgramPixelOn(5000, 1, kGraphBlue, *window), 0u);
}

}  // namespace
