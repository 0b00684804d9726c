// The graph window's zoom and pan: the keys, the zoom factors, the Zoom
// menu commands, Zoom Box, panning and the Zoom Auto measuring pass.
#include <memory>
#include <string>
#include <vector>

#include "plot/graphwindow/tests/graph_redraw_fixture.h"

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, TheZoomAutoPassMeasuresWithoutDrawing) {
  Store(1, "x^2", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->BitmapWindow()->ClearAllLayers();
  ASSERT_EQ(window->Engine()->MeasureGraphs(), 0u);
  EXPECT_EQ(Ink(0), 0);
  OBCD low{}, high{};
  ASSERT_TRUE(window->Engine()->TrackedY(&low, &high));
  EXPECT_EQ(T(high), "5.929E+1");
  ASSERT_TRUE(window->Engine()->TrackedX(&low, &high));
  EXPECT_EQ(T(low), "-7.7E+0");
}

TEST_F(GraphRedrawTest, ZoomKeysPostTheirCommandsOnlyInState0) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  PegMessage plus(kMsgKey, window);
  plus.iData = 43;
  window->SetStateCode(1);
  window->HandleMessage(plus);
  run->Flush();
  EXPECT_EQ(View().xmax, "7.7E+0");
  window->SetStateCode(0);
  window->HandleMessage(plus);
  run->Flush();
  EXPECT_EQ(View().xmax, "3.85E+0");
}

TEST_F(GraphRedrawTest, TheXKeyStepsTheAxesDisplay) {
  shell::SetSetupFlag(15, 0);
  shell::SetSetupFlag(16, 0);
  window->SetStateCode(0);
  PegMessage x(kMsgKey, window);
  x.iData = 120;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    window->HandleMessage(x);
    seen.push_back(shell::GetSetupFlag(16));
    if (i == 0) {
      EXPECT_EQ(shell::GetSetupFlag(15), 2);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 2}));
  EXPECT_EQ(shell::GetSetupFlag(15), 0);
}

TEST_F(GraphRedrawTest, ZoomInAndOutHandTheFactorsOver) {
  // Zoom In with -2 as Zoom Out with 2: the ranges double; Zoom In with 2
  // halves them.
  const OBCD minus2 = qvtest::Num("-2");
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x24", minus2.b), 0u);
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x25", minus2.b), 0u);
  Command(3037);
  EXPECT_EQ(View().xmax, "1.54E+1");
  EXPECT_EQ(View().ymax, "9.2E+0");
  Command(3044);  // Previous
  EXPECT_EQ(View().xmax, "7.7E+0");
  const OBCD two = qvtest::Num("2");
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x24", two.b), 0u);
  Command(3037);
  EXPECT_EQ(View().xmax, "3.85E+0");
  EXPECT_EQ(View().ymax, "9.2E+0");  // the y factor still -2
}

TEST_F(GraphRedrawTest, ZoomPreviousTwiceComesBack) {
  Command(3037);
  Command(3044);
  EXPECT_EQ(View().xmax, "7.7E+0");
  Command(3044);
  EXPECT_EQ(View().xmax, "3.85E+0");
}

TEST_F(GraphRedrawTest, ZoomMenuCommands) {
  // Auto on y = 3: the height kept, centred on 3.
  Store(1, "3", kGraphBlue, true);
  Command(kCmdDrawSheet);
  Command(3039);
  EXPECT_EQ(View().ymin, "-1.6E+0");
  EXPECT_EQ(View().ymax, "7.6E+0");
  EXPECT_EQ(View().xmax, "7.7E+0");
  // Integer: dot 1 around the integer centre, scales 10.
  Command(3043);
  EXPECT_EQ(View().xmin, "-1.54E+2");
  EXPECT_EQ(View().xdot, "1E+0");
  EXPECT_EQ(View().xscl, "1E+1");
  EXPECT_EQ(View().ymin, "-8.9E+1");  // centre 3
  // Round: a dot of 0.0234 becomes 0.023.
  Command(3045);
  Set(kXdot, "0.0234");
  Command(3042);
  EXPECT_EQ(View().xdot, "2.3E-2");
  EXPECT_EQ(View().xmax, "3.542E+0");
  // Square: the x dot follows the y dot.
  Command(3045);
  Set(kYdot, "0.1");
  Command(3041);
  EXPECT_EQ(View().xmax, "1.54E+1");
  EXPECT_EQ(View().xdot, "1E-1");
  // A Quick preset.
  Command(3051);
  EXPECT_EQ(View().xmax, "9.99999999999999E+0");  // the recentred Standard
}

TEST_F(GraphRedrawTest, AZoomBoxDraggedEitherWayGivesOneView) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->ZoomToBox(56, 40, 256, 140), 0u);
  const ViewText first = View();
  Command(3045);
  ASSERT_EQ(engine->ZoomToBox(256, 140, 56, 40), 0u);
  EXPECT_EQ(View().xmin, first.xmin);
  EXPECT_EQ(View().ymax, first.ymax);
  // Columns 56 and 256: x from -5 to 5 (recentred on the new dot).
  EXPECT_EQ(first.xmin.substr(0, 4), "-5.0");
  EXPECT_EQ(first.xmax.substr(0, 3), "5.0");
  // An empty box does nothing.
  ASSERT_EQ(engine->ZoomToBox(56, 40, 56, 140), 0u);
  EXPECT_EQ(View().xmin, first.xmin);
}

TEST_F(GraphRedrawTest, PanningMovesTheViewByPixels) {
  Command(kCmdReDraw);
  ASSERT_EQ(window->Engine()->PanByPixels(-12, 12, true), 0u);
  EXPECT_EQ(View().xmin, "-8.3E+0");
  EXPECT_EQ(View().ymax, "5.2E+0");
}

TEST_F(GraphRedrawTest, ZoomMenuClicksReachTheZoomCommands) {
  Command(kCmdReDraw);
  PegMessage click(PegSignalType(3037, kSignalClicked), window);
  click.iData = 3037;
  window->HandleMessage(click);
  EXPECT_EQ(View().xmax, "3.85E+0");
}

uint32_t FactorsThreeAndFour(const char*, const char*, OBCD* x, const char*, OBCD* y, uint32_t, uint32_t, uint16_t) {
  *x = qvtest::Num("3");
  *y = qvtest::Num("4");
  return kButtonOk;
}

TEST_F(GraphRedrawTest, ZoomFactorStoresTheFactorsZoomInUses) {
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindStored;
  services.inputNumbers = FactorsThreeAndFour;
  SetGraphAppServices(services);
  PegMessage factor(PegSignalType(3036, kSignalClicked), window);
  factor.iData = 3036;
  window->HandleMessage(factor);
  Command(3037);
  EXPECT_EQ(View().xmax.substr(0, 6), "2.5666");  // 7.7 / 3
  EXPECT_EQ(View().ymax, "1.15E+0");             // 4.6 / 4
}

}  // namespace
