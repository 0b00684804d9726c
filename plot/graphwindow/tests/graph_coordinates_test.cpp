// The plot area, the conversions between world values and pixels with their
// outside codes, layer pixels and colours.
#include <vector>

#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/tests/graph_fixture.h"

namespace {

class GraphCoordinatesTest : public GraphFixture {
 protected:
  // An engine on the stored View Window, loaded for the layout.
  std::unique_ptr<GraphPlotEngine> Engine(bool full = false) {
    // The engine gets no window, so these tests reach only its arithmetic. The EXPECT on the load
    // does not stop the helper: after a failed load the caller still gets an engine, and its own
    // checks fail too.
    auto engine = std::make_unique<GraphPlotEngine>(nullptr);
    engine->SetAxisFlags(BuildAxisFlagsWord());
    EXPECT_EQ(engine->LoadViewWindow(engine->ViewWindow(), full), 0u);
    engine->SetPlotArea(full);
    return engine;
  }
};

TEST_F(GraphCoordinatesTest, PlotAreaInBothOrientations) {
  // The cases are filled by position, so the order of the fields matters. Within one orientation
  // only bottom depends on full.
  struct Case {
    int w, h;
    bool full;
    int16_t left, right, top, bottom;
  } cases[] = {
      {320, 528, false, 2, 310, 0, 184},
      {320, 528, true, 2, 310, 0, 400},
      {528, 320, false, 2, 518, 0, 80},
      {528, 320, true, 2, 518, 0, 192},
  };
  for (const Case& c : cases) {
    // The screen size is set through the returned references before the engine is built, because
    // the plot area is derived from it.
    platform::LcdWidth() = c.w;
    platform::LcdHeight() = c.h;
    GraphPlotEngine engine(nullptr);
    engine.SetPlotArea(c.full);
    const PlotArea& a = engine.Area();
    EXPECT_EQ(a.left, c.left);
    EXPECT_EQ(a.right, c.right);
    EXPECT_EQ(a.top, c.top);
    EXPECT_EQ(a.bottom, c.bottom);
    // The edges are inclusive pixels, so width counts steps and not columns: 2 to 310 is 308 steps
    // over 309 columns, and 308 dots of 0.05 make the 15.4 between -7.7 and 7.7.
    EXPECT_EQ(a.width, c.right - c.left);
    EXPECT_EQ(a.height, c.bottom - c.top);
  }
}

TEST_F(GraphCoordinatesTest, WorldToPixelCodesAndMargins) {
  auto engine = Engine();  // x -7.7..7.7, y -4.6..4.6, dots 0.05
  int32_t p = -1;
  // The pixel is written even when the code says outside: (7.75 + 7.7) / 0.05 = 309, plus left 2
  // gives 311, one past right.
  EXPECT_EQ(engine->WorldToPixelX(&p, qvtest::Num("7.75")), kOutsideRight);
  EXPECT_EQ(p, 311);
  EXPECT_EQ(engine->WorldToPixelXWithMargin(&p, qvtest::Num("7.75")), 0u);
  EXPECT_EQ(engine->WorldToPixelXWithMargin(&p, qvtest::Num("12.7")), 0u);  // right + 100
  EXPECT_EQ(p, 410);
  // One dot past 12.7 gives column 411, the first beyond the margin of 100 pixels.
  EXPECT_EQ(engine->WorldToPixelXWithMargin(&p, qvtest::Num("12.75")), kOutsideRight);
  EXPECT_EQ(engine->WorldToPixelX(&p, qvtest::Num("-7.75")), kOutsideLeft);
  EXPECT_EQ(engine->WorldToPixelY(&p, qvtest::Num("0")), 0u);
  EXPECT_EQ(p, 92);
  EXPECT_EQ(engine->WorldToPixelY(&p, qvtest::Num("-4.65")), kOutsideBelow);
  // (4.6 - 9.65) / 0.05 = -101, one row beyond the margin above the top row 0.
  EXPECT_EQ(engine->WorldToPixelYWithMargin(&p, qvtest::Num("9.65")), kOutsideAbove);
  // Beyond 32 bits: the side's code, the row untouched; not a number: 4096.
  p = 7;
  EXPECT_EQ(engine->WorldToPixelY(&p, qvtest::Num("1E+20")), kOutsideAbove);
  EXPECT_EQ(engine->WorldToPixelY(&p, qvtest::Num("-1E+20")), kOutsideBelow);
  EXPECT_EQ(engine->WorldToPixelX(&p, qvtest::Num("1E+20")), kOutsideRight);
  EXPECT_EQ(engine->WorldToPixelY(&p, qvtest::Num("undef")), kOutsideYNotFinite);
  EXPECT_EQ(engine->WorldToPixelX(&p, qvtest::Num("undef")), kOutsideXNotFinite);
  EXPECT_EQ(p, 7);
  EXPECT_TRUE(IsSameOutsideCode(256, 256));
  EXPECT_FALSE(IsSameOutsideCode(256, 512));
  // Equal codes are not enough: a code that combines two sides does not count as the same, even
  // against itself.
  EXPECT_FALSE(IsSameOutsideCode(256 | 1024, 256 | 1024));
}

TEST_F(GraphCoordinatesTest, PixelToWorldSnapsResidueAtTheAxis) {
  auto engine = Engine();
  OBCD v;
  // Column 2 is the area's left edge, so the result is xmin itself; this lets the lines below feed
  // in a residue through xmin alone.
  engine->PixelToWorldX(&v, 2);
  EXPECT_EQ(T(v), "-7.7E+0");
  engine->PixelToWorldY(&v, 0);
  EXPECT_EQ(T(v), "4.6E+0");
  // A residue more than 8 exponents below the dot is 0; 1E-10 stays.
  engine->ViewWindow().xmin = qvtest::Num("9E-11");
  // The dot 5E-2 has exponent -2. 9E-11 lies 9 exponents below it and becomes 0, while 1E-10 lies
  // exactly 8 below and is kept.
  engine->PixelToWorldX(&v, 2);
  EXPECT_EQ(T(v), "0E+0");
  engine->ViewWindow().xmin = qvtest::Num("1E-10");
  engine->PixelToWorldX(&v, 2);
  EXPECT_EQ(T(v), "1E-10");
}

TEST_F(GraphCoordinatesTest, LogarithmicXAxisWorksInLogForm) {
  GraphPlotEngine engine(nullptr);
  engine.SetPlotArea(false);
  engine.SetAxisFlags(kAxisXLog);
  engine.ViewWindow().xmin = qvtest::Num("0");
  // xmin and xdot hold logarithms here: 0 stands for x = 1, and 308 dots span two decades. For 10
  // the logarithm 1 divided by 2/308 gives 154 columns from the left edge.
  engine.ViewWindow().xdot = ObcdDivideByInt(qvtest::Num("2"), 308);
  int32_t column = 0;
  EXPECT_EQ(engine.WorldToPixelX(&column, qvtest::Num("10")), 0u);
  EXPECT_EQ(column, 2 + 154);
  OBCD v;
  engine.PixelToWorldX(&v, 2);
  EXPECT_EQ(T(v), "1E+0");
}

TEST_F(GraphCoordinatesTest, LayerPixelsOutsideTheBufferAreWhite) {
  EXPECT_EQ(GraphLayerWidth(), 311);
  EXPECT_EQ(GraphLayerHeight(), 401);
  // Two bytes a pixel, for columns 0 to 310 and rows 0 to 400. The 0xFF fill makes a stray write
  // of 0 inside the buffer show up in the comparison below.
  std::vector<uint8_t> layer(311 * 401 * 2, 0xFF);
  WriteLayerPixel(5, 400, layer.data(), 0x1234);
  EXPECT_EQ(ReadLayerPixel(5, 400, layer.data()), 0x1234);
  EXPECT_EQ(layer[(311 * 400 + 5) * 2], 0x34);  // low byte first
  const std::vector<uint8_t> before = layer;
  for (int row : {-1, 401}) {
    WriteLayerPixel(0, row, layer.data(), 0);
    EXPECT_EQ(ReadLayerPixel(0, row, layer.data()), 0xFFFF);
  }
  EXPECT_EQ(layer, before);
}

TEST_F(GraphCoordinatesTest, ColoursAndIndices) {
  EXPECT_EQ(GetGraphCursorColor(), kGraphGreen);  // setup byte 52 = 2
  shell::SetSetupFlag(52, 4);
  EXPECT_EQ(GetGraphCursorColor(), kGraphRed);
  shell::SetSetupFlag(52, 9);
  EXPECT_EQ(GetGraphCursorColor(), kGraphGreen);
  SetGraphCursorOverrideColor(kGraphCyan);
  // The override wins over setup byte 52, which still holds 9 here and by itself gives green.
  EXPECT_EQ(GetGraphCursorColor(), kGraphCyan);
  SetGraphCursorOverrideColor(-1);
  const uint16_t colours[] = {kGraphBlack, kGraphBlue, kGraphRed, kGraphMagenta, kGraphGreen, kGraphCyan, kGraphYellow};
  // The order of the array is the index order, 1 for black to 7 for yellow; 0 is left for white.
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(ColorToColorIndex(colours[i]), i + 1);
  EXPECT_EQ(ColorToColorIndex(kGraphWhite), 0u);
  // No graph window is shown.
  OBCD x = qvtest::Num("0"), y = qvtest::Num("0");
  // -1 keeps "no window" apart from index 0, which is a real answer for white.
  EXPECT_EQ(ColorIndexAtScreenPoint(100, 100), -1);
  EXPECT_EQ(ColorIndexAtWorldPoint(x, y), -1);
  EXPECT_EQ(HalfLayoutRowOffset(), 108);
}

TEST_F(GraphCoordinatesTest, GuardsAndParameterOperations) {
  EXPECT_EQ(CheckViewValueExponent(qvtest::Num("9.9E997")), 0u);
  // The limit is on the exponent, not on the size of the mantissa: 997 passes with 9.9, 998 is
  // refused with 1.
  EXPECT_EQ(CheckViewValueExponent(qvtest::Num("1E998")), 84u);
  OBCD v = qvtest::Num("true");
  BooleanToNumber(v);
  EXPECT_EQ(T(v), "1E+0");
  v = qvtest::Num("5");
  // Code 16 is accepted by replacing the 5 with undefined and answering 0; code 2 is passed back
  // as an error, answer 1.
  EXPECT_EQ(AcceptUndefinedResult(16, v), 0u);
  EXPECT_EQ(T(v), "undef");
  EXPECT_EQ(AcceptUndefinedResult(2, v), 1u);
  auto engine = Engine();  // t 0..360 step 3
  // The index is rounded to the nearest step, not cut off: 4.4 / 3 = 1.47 gives 1 and 4.6 / 3 =
  // 1.53 gives 2.
  EXPECT_EQ(engine->StepIndexOfT(qvtest::Num("4.4")), 1);
  EXPECT_EQ(engine->StepIndexOfT(qvtest::Num("4.6")), 2);
  OBCD t = qvtest::Num("400"), low, high;
  engine->ClampToTRange(&t, &low, &high);
  EXPECT_EQ(T(t), "3.6E+2");
  // 5 would fit the x range up to 7.7 but exceeds ymax 4.6, so the code shows which axis was
  // tested.
  EXPECT_EQ(engine->IsValueOutsideView(qvtest::Num("5")), 12288u);  // no point: tested on y
  EXPECT_EQ(engine->IsValueOutsideView(qvtest::Num("4")), 0u);
  OBCD x, y;
  PolarToRectangular(&x, &y, qvtest::Num("2"), qvtest::Num("90"));
  // The angle is taken in degrees, and the cosine of 90 must come out as exactly 0, with no
  // residue.
  EXPECT_EQ(T(x), "0E+0");
  EXPECT_EQ(T(y), "2E+0");
  EXPECT_TRUE(IsXRangeWithinOneDecade());  // -7.7 and 7.7
  EXPECT_TRUE(AreScaleMarksSparse());
  SetViewWindowXLog(1);
  Set(kXmin, "2");
  Set(kXmax, "10");
  EXPECT_TRUE(IsXRangeWithinOneDecade());
  Set(kXmax, "20");
  // 2 to 20, a ratio of exactly 10, is already too wide, while 2 to 10 above still counts as
  // within one decade.
  EXPECT_FALSE(IsXRangeWithinOneDecade());
}

}  // namespace
