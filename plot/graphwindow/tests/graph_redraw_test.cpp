// Drawing the graph window: the table from the current sheet's selected
// functions, the background alone for an empty table, a failed plot, and a
// curve leaving through the top edge.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_layer_pixels.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

struct StoredFunction {
  std::string tokens;
  GraphFunctionInfo info;
};
std::map<int32_t, StoredFunction> g_functions;

bool FindStored(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  auto it = g_functions.find(number);
  if (it == g_functions.end()) return false;
  if (text != nullptr) *text = it->second.tokens;
  if (second != nullptr) second->clear();
  if (info != nullptr) *info = it->second.info;
  return true;
}

class GraphRedrawTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    ASSERT_TRUE(shell::StartAlgebraKernel());
    g_functions.clear();
    GraphAppServices services;
    services.findGraphFunctionByNumber = FindStored;
    SetGraphAppServices(services);
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    window = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
    frame->ShowPrimaryWindow(window, true);
    PegMessage show(kMsgShow, window);
    window->HandleMessage(show);
  }
  void TearDown() override {
    run.reset();
    g_functions.clear();
    GraphFixture::TearDown();
  }
  static void Store(int32_t number, const char* text, uint16_t colour, bool selected) {
    std::vector<uint8_t> tokens(4096, 0);
    uint32_t length = 0, position = 0;
    ASSERT_EQ(TokeniseText(text, tokens.data(), &length, &position), 0) << text;
    StoredFunction f;
    f.tokens.assign(reinterpret_cast<const char*>(tokens.data()));
    f.info.typeCode = 3123;
    f.info.selected = selected ? 1 : 0;
    f.info.colour = colour;
    g_functions[number] = f;
  }
  void Command(uint16_t command) {
    PegMessage m(kMsgCommand, window);
    m.iData = command;
    window->HandleMessage(m);
  }
  uint16_t Pixel(int layer, int column, int row) const {
    return ReadLayerPixel(column, row, window->BitmapWindow()->LayerBytes(layer));
  }
  int32_t Ink(int layer) const {
    int32_t n = 0;
    for (int row = 0; row < GraphLayerHeight(); ++row)
      for (int column = 0; column < GraphLayerWidth(); ++column) n += Pixel(layer, column, row) != kGraphWhite;
    return n;
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  GraphWindow* window = nullptr;
};

TEST_F(GraphRedrawTest, DrawFillsTheTableFromTheSelectedFunctionsOfTheSheet) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "2", kGraphRed, false);
  Store(3, "-x", kGraphGreen, true);
  Store(21, "1", kGraphBlack, true);  // the second sheet
  Command(kCmdDrawSheet);
  const GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->GraphCount(), 2);
  EXPECT_EQ(engine->Graph(0)->number, 1);
  EXPECT_EQ(engine->Graph(0)->typeFlags, 0x108u);
  EXPECT_EQ(engine->Graph(1)->number, 3);
  EXPECT_EQ(window->LastDrawCommand(), kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 0u);
  // y = x through the origin at (156, 200), y = -x through (166, 210).
  EXPECT_EQ(Pixel(0, 156, 200) == kGraphBlue || Pixel(0, 156, 200) == kGraphGreen, true);
  EXPECT_EQ(Pixel(0, 166, 190), kGraphBlue);
  EXPECT_EQ(Pixel(0, 166, 210), kGraphGreen);
  EXPECT_EQ(Pixel(0, 166, 200), kGraphWhite);
  EXPECT_TRUE(AnySheetGraphSelected());
}

TEST_F(GraphRedrawTest, AnEmptyTableDrawsTheBackgroundOnly) {
  Command(kCmdReDraw);
  EXPECT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(Ink(0), 0);
  // The axes cross at (156, 200); scale marks stand on them every 20 pixels.
  EXPECT_EQ(Pixel(2, 2, 200), kGraphBlack);
  EXPECT_EQ(Pixel(2, 156, 0), kGraphBlack);
  EXPECT_EQ(Pixel(2, 176, 197), kGraphBlack);
  EXPECT_EQ(Pixel(2, 176, 196), kGraphWhite);
  EXPECT_EQ(Pixel(2, 159, 180), kGraphBlack);
  EXPECT_EQ(Pixel(2, 160, 180), kGraphWhite);
  EXPECT_FALSE(AnySheetGraphSelected());
}

TEST_F(GraphRedrawTest, NoAxesWhenTheFormatHidesThem) {
  shell::SetSetupFlag(16, 0);
  Command(kCmdReDraw);
  EXPECT_EQ(Ink(2), 0);
}

TEST_F(GraphRedrawTest, AFailedPlotEmptiesTheTable) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "{1,2}+{1,2,3}", kGraphRed, true);
  Command(kCmdDrawSheet);
  EXPECT_NE(window->LastDrawCode(), 0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
}

TEST_F(GraphRedrawTest, ACurveLeavingThroughTheTopEndsInARunToTheTopRow) {
  // 3x^2 is 9.72 at x = 1.8 (column 192, row 6) and above 10 from the next column.
  Store(1, "3x^2", kGraphBlue, true);
  Command(kCmdDrawSheet);
  for (int row = 0; row <= 6; ++row) EXPECT_EQ(Pixel(0, 192, row), kGraphBlue) << row;
  for (int row = 0; row <= 400; ++row) EXPECT_EQ(Pixel(0, 193, row), kGraphWhite) << row;
}

TEST_F(GraphRedrawTest, NoLineAcrossThePolesOfTan) {
  shell::SetSetupFlag(2, 1);  // radian
  Store(1, "tan(x)", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  for (int column = 185; column <= 190; ++column)
    for (int row = 100; row <= 300; ++row) EXPECT_NE(Pixel(0, column, row), kGraphBlue) << column << " " << row;
  // x = 1.45, the last sample inside, runs up to the top row.
  for (int row = 0; row <= 35; ++row) EXPECT_EQ(Pixel(0, 185, row), kGraphBlue) << row;
  // A stepped graph is not joined across its jumps either.
  Store(1, "int(x)", kGraphBlue, true);
  Command(kCmdDrawSheet);
  EXPECT_EQ(Pixel(0, 176, 180), kGraphBlue);  // x = 1
  EXPECT_EQ(Pixel(0, 175, 190), kGraphWhite);  // between the steps at x = 0.95 and 1
}

TEST_F(GraphRedrawTest, RepeatedRedrawsKeepTheGraphs) {
  // Each plot parses its functions again; the algebra heap must not fill.
  Store(1, "sin(x)", kGraphBlue, true);
  Store(2, "x^3-3x", kGraphRed, true);
  Command(kCmdDrawSheet);
  for (int i = 0; i < 60; ++i) {
    Command(kCmdReDraw);
    ASSERT_EQ(window->LastDrawCode(), 0u) << i;
  }
  EXPECT_EQ(window->Engine()->GraphCount(), 2);
}

}  // namespace
