// The graph window and its bitmap window: layers, composition, scrolling,
// layout and the state code.
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/variants/graph_window_variants.h"

#include <cstring>

#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/l16_screen.h"
#include "guikit/screen/peg_bitmap.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "storage/objects/qv_string.h"
#include "testing/golden_png.h"
#include "testing/kit_fixture.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {

class GraphWindowTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
  }
  void TearDown() override {
    run.reset();
    GraphFixture::TearDown();
  }
  // A graph window shown in the frame's lower half, as Main opens it.
  GraphWindow* Open(const PegRect& rect = QVMainFrame::LowerHalf()) {
    auto* window = new GraphWindow(rect, frame, 0);
    frame->ShowPrimaryWindow(window, true);
    PegMessage show(kMsgShow, window);
    window->HandleMessage(show);
    return window;
  }
  static void Fill(PegBitmap* b, uint16_t colour) {
    for (size_t i = 0; i < size_t{b->width} * b->height; ++i) b->Pixels16()[i] = colour;
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
};

TEST_F(GraphWindowTest, LayersHaveTheScreensSize) {
  GraphWindow* window = Open();
  ASSERT_TRUE(window->IsComplete());
  const PegBitmap* layer = window->BitmapWindow()->LayerBitmap(GraphBitmapWindow::kLayer0);
  EXPECT_EQ(layer->width, 311);
  EXPECT_EQ(layer->height, 401);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  GraphBitmapWindow landscape(PegRect::Make(0, 0, 527, 150), 1);
  EXPECT_EQ(landscape.LayerBitmap(GraphBitmapWindow::kLayer7)->width, 519);
  EXPECT_EQ(landscape.LayerBitmap(GraphBitmapWindow::kLayer7)->height, 193);
  GraphBitmapWindow reduced(PegRect::Make(0, 0, 527, 150), 0);
  EXPECT_NE(reduced.LayerBitmap(GraphBitmapWindow::kLayer0), nullptr);
  EXPECT_EQ(reduced.LayerBitmap(GraphBitmapWindow::kLayer1), nullptr);
}

// A screen that can make only so many bitmaps.
class ScarceScreen : public L16Screen {
 public:
  ScarceScreen(int allowed) : L16Screen(PegRect::Make(0, 0, 319, 527)), allowed_(allowed) {}
  PegBitmap* CreateBitmap(uint16_t width, uint16_t height) override {
    if (allowed_ <= 0) return nullptr;
    --allowed_;
    return L16Screen::CreateBitmap(width, height);
  }

 private:
  int allowed_;
};

TEST_F(GraphWindowTest, AWindowWithoutAllItsLayersIsIncomplete) {
  PegScreen* screen = PegGetScreen();
  for (int allowed : {0, 3, 10, 16}) {
    ScarceScreen scarce(allowed);
    PegSetScreen(&scarce);
    {
      GraphBitmapWindow layers(PegRect::Make(0, 0, 319, 200), 1);
      EXPECT_FALSE(layers.HasLayers()) << allowed;  // nothing half made is kept
      EXPECT_EQ(layers.LayerBitmap(GraphBitmapWindow::kLayer7), nullptr);
    }
    PegSetScreen(screen);
  }
  ScarceScreen enough(17);  // 14 layers and 3 strips
  PegSetScreen(&enough);
  {
    GraphBitmapWindow layers(PegRect::Make(0, 0, 319, 200), 1);
    EXPECT_TRUE(layers.HasLayers());
    EXPECT_NE(layers.PointPool(), nullptr);
  }
  PegSetScreen(screen);
}

TEST_F(GraphWindowTest, LayoutFullHeightAndTextLine) {
  GraphWindow* window = Open();
  EXPECT_FALSE(window->IsFullHeight());
  EXPECT_EQ(window->StateCode(), 1);
  // The text line is the bottom 24 rows; the bitmap window ends 23 rows
  // above the client bottom.
  EXPECT_EQ(window->TextLine()->outer.bottom, window->outer.bottom);
  EXPECT_EQ(window->TextLine()->outer.Height(), 24);
  EXPECT_EQ(window->BitmapWindow()->outer.bottom, window->client.bottom - 23);
  for (int height : {279, 278}) {
    window->Resize(PegRect::Make(0, 100, 319, 100 + height - 1));
    EXPECT_EQ(window->IsFullHeight(), height == 279) << height;
  }
  // Landscape: from 175 rows.
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  for (int height : {175, 174}) {
    window->Resize(PegRect::Make(0, 100, 527, 100 + height - 1));
    EXPECT_EQ(window->IsFullHeight(), height == 175) << height;
  }
  // Never while no graph window has been shown since a construction.
  GraphWindow::SetFirstLayoutPending(true);
  window->Resize(PegRect::Make(0, 0, 319, 400));
  EXPECT_FALSE(window->IsFullHeight());
}

TEST_F(GraphWindowTest, ATurnRebuildsTheLayersAndPostsOneReDraw) {
  GraphWindow* window = Open();
  run->Flush();
  const size_t queued = run->queue().Count();
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  window->Resize(PegRect::Make(0, 170, 527, 319));
  EXPECT_EQ(run->queue().Count(), queued + 1);  // the one ReDraw (3014)
  const PegBitmap* layer = window->BitmapWindow()->LayerBitmap(GraphBitmapWindow::kLayer0);
  EXPECT_EQ(layer->width, 519);
  EXPECT_EQ(layer->height, 193);
  // A second layout of the same screen neither rebuilds nor posts.
  window->Resize(PegRect::Make(0, 170, 527, 319));
  EXPECT_EQ(run->queue().Count(), queued + 1);
}

TEST_F(GraphWindowTest, ActivationAfterAMemoryChangeClearsTheDrawing) {
  GraphWindow* window = Open();
  window->OnActivate();
  run->Flush();
  const size_t queued = run->queue().Count();
  const uint8_t value[12] = {};
  ASSERT_EQ(McsStoreItem("main", "a", 1, 12, value), 0);  // main memory changed
  window->OnActivate();
  EXPECT_EQ(run->queue().Count(), queued + 1);  // Cls (3013)
  run->Flush();
  const size_t after = run->queue().Count();
  ASSERT_EQ(McsStoreItem("main", "b", 1, 12, value), 0);
  window->SetDefinitionsChanged(true);  // the other window reported it
  window->OnActivate();
  EXPECT_EQ(run->queue().Count(), after);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_NE(window->StatusBar(), nullptr);
}

TEST_F(GraphWindowTest, VariantsAndSketchesLeftOnResize) {
  StatGraphWindow stat(QVMainFrame::LowerHalf(), frame);
  EXPECT_EQ(stat.StateCode(), 0);
  EXPECT_EQ(stat.WindowKind(), 3002u);
  EXPECT_TRUE(stat.IsDrawOnlyView());
  SequenceGraphWindow sequence(QVMainFrame::LowerHalf(), frame);
  EXPECT_EQ(sequence.WindowKind(), 3000u);
  EXPECT_EQ(sequence.StateCode(), 1);
  GraphWindow* window = Open();
  window->SetStateCode(10);  // Sketch Line after its first point
  window->Resize(window->outer);
  EXPECT_EQ(window->StateCode(), 1);
  window->SetStateCode(5);  // Trace survives
  window->Resize(window->outer);
  EXPECT_EQ(window->StateCode(), 5);
}

TEST_F(GraphWindowTest, ClearingScrollingAndDrawTargets) {
  GraphWindow* window = Open();
  GraphBitmapWindow* b = window->BitmapWindow();
  PegBitmap* layer0 = b->LayerBitmap(GraphBitmapWindow::kLayer0);
  Fill(layer0, 0x0000);
  GraphWindow::SetFirstLayoutPending(true);
  b->ClearAllLayers();
  EXPECT_EQ(layer0->Pixels16()[0], 0x0000);  // nothing before the first layout
  GraphWindow::SetFirstLayoutPending(false);
  b->ScrollLayers(608);
  EXPECT_EQ(ReadLayerPixel(25, 10, layer0->data), 0xFFFF);
  EXPECT_EQ(ReadLayerPixel(26, 10, layer0->data), 0x0000);
  Fill(layer0, 0x0000);
  b->ScrollLayers(609);
  EXPECT_EQ(ReadLayerPixel(286, 10, layer0->data), 0x0000);
  EXPECT_EQ(ReadLayerPixel(287, 10, layer0->data), 0xFFFF);
  b->ClearAllLayers();
  EXPECT_EQ(ReadLayerPixel(0, 0, layer0->data), 0xFFFF);
  EXPECT_EQ(b->TargetBitmap(3), b->LayerBitmap(GraphBitmapWindow::kLayer3));
  EXPECT_EQ(b->TargetBitmap(9), layer0);
}

// A clear leaves a layer as it is only while nothing could have written
// into it since it was made: every layer reached through the bitmap
// window's accessors, also through a pointer taken before an earlier clear,
// is white after the next one, and so is the point pool.
TEST_F(GraphWindowTest, AClearWhitensEveryLayerHandedOutSinceItWasMade) {
  GraphBitmapWindow b(PegRect::Make(0, 0, 319, 300), 1);
  PegBitmap* target = b.TargetBitmap(3);                               // layer 3
  PegBitmap* byIndex = b.LayerBitmap(GraphBitmapWindow::kWork2);       // a work layer
  uint8_t* bytes = b.LayerBytes(GraphBitmapWindow::kLayerBlink);       // the blink layer
  b.ClearAllLayers();
  Fill(target, 0x1234);
  Fill(byIndex, 0x0000);
  bytes[6] = 0x12;
  b.PointPool()[3] = 7;
  b.ClearAllLayers();
  for (int layer = 0; layer < GraphBitmapWindow::kLayerCount; ++layer) {
    const PegBitmap* l = b.LayerBitmap(layer);
    ASSERT_NE(l, nullptr) << layer;
    const size_t pixels = size_t{l->width} * l->height;
    for (size_t i : {size_t{0}, size_t{3}, pixels / 2, pixels - 1}) EXPECT_EQ(l->Pixels16()[i], 0xFFFF) << layer;
  }
  EXPECT_EQ(b.PointPool()[3], 0);
}

TEST_F(GraphWindowTest, CompositionOrderAndTransparency) {
  shell::SetSetupFlag(16, 0);  // no axes drawn at the first show
  GraphWindow* window = Open();
  GraphBitmapWindow* b = window->BitmapWindow();
  // The half-height window shows the layers' rows from 108 on: layer row
  // 200 is screen row top + 1 - 108 + 200.
  const int x = b->outer.left + 50, y = b->outer.top + 1 - 108 + 200;
  WriteLayerPixel(50, 200, b->LayerBytes(GraphBitmapWindow::kLayer1), kGraphRed);
  WriteLayerPixel(50, 200, b->LayerBytes(GraphBitmapWindow::kLayer3), kGraphBlue);
  b->SetShown(GraphBitmapWindow::kShown1, true);
  run->DrawAll();
  EXPECT_EQ(run->Pixel(x, y), kGraphBlue);  // layer 3 lies above layer 1
  WriteLayerPixel(50, 200, b->LayerBytes(GraphBitmapWindow::kLayer3), kGraphWhite);
  run->DrawAll();
  EXPECT_EQ(run->Pixel(x, y), kGraphRed);  // white is empty above the lowest copy
  // Alone, layer 0 is copied opaque: its white hides what was there.
  b->SetShown(GraphBitmapWindow::kShown1, false);
  run->DrawAll();
  EXPECT_EQ(run->Pixel(x, y), kGraphWhite);
  // A smaller picture is centred on a white underlay.
  PegBitmap* picture = PegGetScreen()->CreateBitmap(11, 1);
  Fill(picture, kGraphGreen);
  b->SetPicture(picture);
  run->DrawAll();
  const int px = b->outer.left + 1 + (311 - 11) / 2, py = b->outer.top + 1 - 108 + 200;
  EXPECT_EQ(run->Pixel(px, py), kGraphGreen);
  EXPECT_EQ(run->Pixel(px - 1, py), kGraphWhite);
}

TEST_F(GraphWindowTest, EveryLayerInItsPlaceOfTheOrder) {
  GraphWindow* window = Open();
  GraphBitmapWindow* b = window->BitmapWindow();
  for (int shown = 0; shown < GraphBitmapWindow::kShownCount; ++shown)
    b->SetShown(static_cast<GraphBitmapWindow::Shown>(shown), true);
  PegBitmap* picture = PegGetScreen()->CreateBitmap(311, 401);
  Fill(picture, 0x1111);
  b->SetPicture(picture);
  // From the top of the composition down: each layer holds its own colour at
  // one pixel; taking the top one away shows the next.
  const int order[] = {GraphBitmapWindow::kLayerBlink, GraphBitmapWindow::kLayer3, GraphBitmapWindow::kLayerE,
                       GraphBitmapWindow::kLayer4,     GraphBitmapWindow::kLayer6, GraphBitmapWindow::kLayer0,
                       GraphBitmapWindow::kLayer2,     GraphBitmapWindow::kLayer7, GraphBitmapWindow::kLayer1};
  for (int i = 0; i < 9; ++i) WriteLayerPixel(50, 200, b->LayerBytes(order[i]), static_cast<uint16_t>(0x2000 + i));
  const int x = b->outer.left + 50, y = b->outer.top + 1 - 108 + 200;
  for (int i = 0; i < 9; ++i) {
    run->DrawAll();
    EXPECT_EQ(run->Pixel(x, y), 0x2000 + i) << "layer " << order[i];
    WriteLayerPixel(50, 200, b->LayerBytes(order[i]), kGraphWhite);
  }
  run->DrawAll();
  EXPECT_EQ(run->Pixel(x, y), 0x1111);  // the picture under everything
  // Work layers and layer 5 are never composed.
  WriteLayerPixel(50, 200, b->LayerBytes(GraphBitmapWindow::kLayer5), 0x0F0F);
  WriteLayerPixel(50, 200, b->LayerBytes(GraphBitmapWindow::kWork1), 0x0F0F);
  run->DrawAll();
  EXPECT_EQ(run->Pixel(x, y), 0x1111);
}

TEST_F(GraphWindowTest, APressInThePlainViewIsRememberedAsTheDragStart) {
  GraphWindow* window = Open();
  PegMessage press(kMsgPointerDown, window);
  press.SetPoint(PegPackPoint(100, 300));
  window->HandleMessage(press);
  PegPoint expected;
  window->ClientPointFromMessage(expected, press);
  EXPECT_EQ(window->PointerStart().x, expected.x);
  EXPECT_EQ(window->PointerStart().y, expected.y);
  EXPECT_EQ(window->PointerCurrent().y, expected.y);
  // Only the nine hooks of the table have their own handling.
  EXPECT_NE(window->HookFor(1, kMsgPointerDown), window->HookFor(1, kMsgPointerMove));
  EXPECT_EQ(window->HookFor(1, kMsgPointerMove), window->HookFor(5, kMsgPointerDown));
}

TEST_F(GraphWindowTest, CursorKeysInThePlainViewArriveInStateZero) {
  struct Probe : GraphWindow {
    using GraphWindow::GraphWindow;
    int32_t HandleMessage(const PegMessage& message) override {
      if (message.type == kMsgKey) seen = StateCode();
      return GraphWindow::HandleMessage(message);
    }
    int32_t seen = -1;
  };
  auto* window = new Probe(QVMainFrame::LowerHalf(), frame, 0);
  frame->ShowPrimaryWindow(window, true);
  PegMessage key(kMsgKey, window->BitmapWindow());
  key.iData = 609;
  window->BitmapWindow()->HandleMessage(key);
  EXPECT_EQ(window->seen, 0);
  EXPECT_EQ(window->StateCode(), 1);
  key.iData = 50;
  window->BitmapWindow()->HandleMessage(key);
  EXPECT_EQ(window->seen, 1);
}

TEST_F(GraphWindowTest, GControllerArrowsFollowTheSettingAndSendCursorKeys) {
  struct Probe : GraphWindow {
    using GraphWindow::GraphWindow;
    int32_t HandleMessage(const PegMessage& message) override {
      if (message.type == kMsgKey) {
        key = message.iData;
        seen = StateCode();
      }
      return GraphWindow::HandleMessage(message);
    }
    int32_t seen = -1;
    uint16_t key = 0;
  };
  shell::SetSetupFlag(23, 1);
  auto* window = new Probe(QVMainFrame::LowerHalf(), frame, 0);
  frame->ShowPrimaryWindow(window, true);
  GraphBitmapWindow* b = window->BitmapWindow();
  PegThing* right = b->Arrow(609);
  ASSERT_NE(right, nullptr);
  b->UpdateScrollArrows();
  EXPECT_EQ(b->Arrow(609), right);  // made once
  EXPECT_EQ(right->outer.Width(), 18 + 2);
  EXPECT_EQ(b->Arrow(606)->outer.Height(), 18 + 2);
  EXPECT_EQ(right->outer.right, b->outer.right);  // grown by one, moved one left
  // A click on an arrow arrives as the cursor key, in state 0 for the while.
  PegMessage gain(kMsgGainFocus, window);
  window->HandleMessage(gain);
  PegMessage click(PegSignalType(609, kSignalClicked), b, right);
  b->HandleMessage(click);
  EXPECT_EQ(window->key, 609);
  EXPECT_EQ(window->seen, 0);
  EXPECT_EQ(window->StateCode(), 1);
  shell::SetSetupFlag(23, 0);
  b->UpdateScrollArrows();
  EXPECT_EQ(b->Arrow(609), nullptr);
}

TEST_F(GraphWindowTest, ColourUnderAWorldPointReadsTheFullLayers) {
  GraphWindow* window = Open();
  ASSERT_EQ(frame->ActiveWindow(), window);
  GraphPlotEngine* engine = window->Engine();
  OBCD x = qvtest::Num("1"), y = qvtest::Num("1");
  int32_t column = 0, row = 0;
  ASSERT_EQ(engine->WorldToPixelX(&column, x), 0u);
  ASSERT_EQ(engine->WorldToPixelY(&row, y), 0u);
  // A half-height row is a layer row less 108.
  WriteLayerPixel(column, row + HalfLayoutRowOffset(), window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer0),
                  kGraphMagenta);
  EXPECT_EQ(ColorIndexAtWorldPoint(x, y), 4);
  OBCD far = qvtest::Num("100");
  EXPECT_EQ(ColorIndexAtWorldPoint(far, y), -2);
  EXPECT_EQ(ColorIndexAtScreenPoint(column - 1, row + 1), 4);
}

TEST_F(GraphWindowTest, InkInARectangleAndTheCoordinateText) {
  shell::SetSetupFlag(16, 0);  // no axes drawn at the first show
  GraphWindow* window = Open();  // half height: layer rows 107 .. 291 are the plot area
  uint8_t* layer2 = window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer2);
  WriteLayerPixel(10, 150, layer2, kGraphRed);
  WriteLayerPixel(11, 151, window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer0), kGraphRed);
  WriteLayerPixel(11, 151, layer2, kGraphRed);  // counted once
  EXPECT_EQ(window->CountInkPixels(10, 20, 150, 160), 2);
  EXPECT_EQ(window->CountInkPixels(10, 20, 160, 160), 0);
  EXPECT_EQ(window->CountInkPixels(1, 20, 150, 160), -1);   // left of the plot area
  EXPECT_EQ(window->CountInkPixels(10, 20, 100, 160), -1);  // above the half-height rows
  EXPECT_TRUE(window->IsRectInPlotArea(2, 310, 107, 291));
  EXPECT_FALSE(window->IsRectInPlotArea(2, 310, 107, 292));
  QVString text;
  FormatCoordinatePair(&text, qvtest::Num("1.5"), qvtest::Num("-0.25"));
  EXPECT_STREQ(text.Text(), "(1.5,-0.25)");
}

// ---- the pixel stage ----

int CountInk(const uint8_t* layer) {
  int n = 0;
  for (int r = 0; r < 401; ++r)
    for (int c = 0; c < 311; ++c) n += ReadLayerPixel(c, r, layer) != kGraphWhite ? 1 : 0;
  return n;
}

TEST_F(GraphWindowTest, StylesCountDotsAndStayInThePlotArea) {
  shell::SetSetupFlag(16, 0);  // no axes drawn at the first show
  GraphWindow* window = Open();
  GraphPlotEngine* e = window->Engine();
  const uint8_t* layer0 = window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer0);
  e->PlotStyledPoint(100, 100, 6, kGraphBlack);
  e->PlotStyledPoint(100, 100, 6, kGraphBlack);  // repeated: counted once
  EXPECT_EQ(e->DotCounter(), 1);
  EXPECT_EQ(ReadLayerPixel(100, 100, layer0), kGraphBlack);
  // Long dashes: blocks at dot counts 0, 1, 9, 10, 18, 19.
  window->BitmapWindow()->ClearAllLayers();
  GraphPlotEngine dashes(window);
  std::vector<int> drawn;
  for (int i = 0; i < 20; ++i) {
    const int before = CountInk(layer0);
    dashes.PlotStyledPoint(10 + 6 * i, 50, 2, kGraphRed);
    if (CountInk(layer0) > before) drawn.push_back(i);
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 9, 10, 18, 19}));
  // Every pixel of a block is tested on its own: a 7 x 7 block one pixel
  // beyond the edge leaves nothing, one on the edge only its inner part.
  window->BitmapWindow()->ClearAllLayers();
  const PlotArea& a = e->Area();
  for (int style = 1; style <= 20; ++style) {
    e->PlotStyledPoint(a.right + 4, a.top + 50, style, kGraphBlue);
    e->PlotStyledPoint(a.left + 50, a.bottom + 4, style, kGraphBlue);
  }
  e->PlotStyledPoint(a.right + 1, a.top + 60, 6, kGraphBlue);
  e->PlotStyledPoint(a.left - 1, a.top + 60, 6, kGraphBlue);
  EXPECT_EQ(CountInk(layer0), 0);
  e->PlotStyledPoint(a.right, a.top + 70, 9, kGraphBlue);
  EXPECT_EQ(CountInk(layer0), 7 * 4);
  // Marks 0 and 7 are one pixel; mark 3 a filled 5 x 5 square.
  window->BitmapWindow()->ClearAllLayers();
  e->PlotStatMark(60, 60, 0, kGraphBlack);
  e->PlotStatMark(70, 60, 7, kGraphBlack);
  EXPECT_EQ(CountInk(layer0), 2);
  e->PlotStatMark(90, 60, 3, kGraphBlack);
  EXPECT_EQ(CountInk(layer0), 27);
}

TEST_F(GraphWindowTest, FourOverlappingShadingsMakeTheTwoByTwoPattern) {
  GraphWindow* window = Open();
  GraphPlotEngine* e = window->Engine();
  const uint8_t* layer0 = window->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer0);
  const uint16_t colours[4] = {kGraphRed, kGraphGreen, kGraphBlue, kGraphMagenta};
  for (uint16_t colour : colours)
    for (int r = 100; r < 102; ++r)
      for (int c = 100; c < 102; ++c) e->PlotStyledRunH(c, c, r, 13, colour);
  // Odd column and odd row the first shading, odd column and even row the
  // second, even column and odd row the third, even and even the fourth.
  EXPECT_EQ(ReadLayerPixel(101, 101, layer0), kGraphRed);
  EXPECT_EQ(ReadLayerPixel(101, 100, layer0), kGraphGreen);
  EXPECT_EQ(ReadLayerPixel(100, 101, layer0), kGraphBlue);
  EXPECT_EQ(ReadLayerPixel(100, 100, layer0), kGraphMagenta);
}

TEST_F(GraphWindowTest, ColourCyclesAndRounding) {
  uint16_t cycle[5];
  ColorCycleFrom(kGraphGreen, cycle);
  EXPECT_EQ(std::vector<uint16_t>(cycle, cycle + 5),
            (std::vector<uint16_t>{kGraphGreen, kGraphMagenta, kGraphBlack, kGraphBlue, kGraphRed}));
  GraphWindow* window = Open();
  EXPECT_EQ(window->Engine()->DefaultColour(6), kGraphRed);
  OBCD v = qvtest::Num("2.5");
  RoundTowards(v, true);
  EXPECT_EQ(T(v), "3E+0");
  v = qvtest::Num("-2.5");
  RoundTowards(v, false);
  EXPECT_EQ(T(v), "-2E+0");
}

TEST_F(GraphWindowTest, RegionShadingStartStates) {
  GraphWindow* window = Open();  // x -7.7 .. 7.7, dot 0.05
  GraphPlotEngine* e = window->Engine();
  struct Case {
    uint32_t flags;
    const char *lower, *upper;
    uint16_t state;
  } cases[] = {
      {0x20, "-20", "-10", 2},  {0x20, "10", "20", 2},   {0x20, "-20", "20", 64}, {0x20, "-1", "20", 1},
      {0x10, "-20", "0", 64},   {0x10, "1", "0", 1},     {0, "-20", "0", 2},      {0, "1", "0", 32},
      {0x30, "1", "1.04", 64},  // a gap narrower than one dot shades everything
      {0x30, "1.001", "1.07", 64},  // one column centre (1.025) in the gap
      {0x30, "-1", "1", 32},
  };
  for (const Case& c : cases) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->typeFlags = c.flags | kGraphRegionShading;
    record->rangeLow = qvtest::Num(c.lower);
    record->rangeHigh = qvtest::Num(c.upper);
    e->ClearDrawnGraphs();
    e->AddDrawnGraph(std::move(record));
    e->InitRegionShadingState(0);
    EXPECT_EQ(e->Graph(0)->stateBits, c.state) << c.flags << " " << c.lower << " " << c.upper;
  }
  // A far bound needs no walk across the columns.
  auto far = std::make_unique<PlotGraphRecord>();
  far->typeFlags = 0x30;
  far->rangeLow = qvtest::Num("1E+20");
  far->rangeHigh = qvtest::Num("1.00000000000001E+20");
  e->ClearDrawnGraphs();
  e->AddDrawnGraph(std::move(far));
  e->InitRegionShadingState(0);
  EXPECT_EQ(e->Graph(0)->stateBits, 64);
}

// ---- the layout after a resize ----

TEST_F(GraphWindowTest, AResizeLaysTheFieldsOutInTheBitmapWindowsRows) {
  GraphWindow* window = Open();
  const PegRect anywhere = PegRect::Make(0, 0, 20, 10);
  for (int slot = 0; slot < 3; ++slot) window->ShowValueField(slot, anywhere, "v", 2590);
  window->ShowExtraFieldText("Line");
  window->Resize(window->outer);
  const PegRect& b = window->BitmapWindow()->outer;
  const int centre = (b.left + b.right) / 2;
  EXPECT_EQ(window->ValueField(0)->outer, PegRect::Make(b.left + 1, b.bottom - 16, centre, b.bottom));
  EXPECT_EQ(window->ValueField(1)->outer, PegRect::Make(centre + 14, b.bottom - 16, b.right, b.bottom));
  EXPECT_EQ(window->ValueField(2)->outer, PegRect::Make(b.left + 1, b.bottom - 33, centre, b.bottom - 17));
  EXPECT_EQ(window->ExtraField()->outer, PegRect::Make(b.left, b.bottom - 63, b.right, b.bottom - 17));
  // The prompt field spans the width; an integral's second value leaves
  // room for the area symbol.
  window->ShowWideValueText("Pan");
  auto point = std::make_unique<GraphPointState>();
  point->command = 3213;
  window->Engine()->SetPoint(std::move(point));
  window->Resize(window->outer);
  EXPECT_EQ(window->ValueField(3)->outer, PegRect::Make(b.left, b.bottom - 33, b.right, b.bottom - 17));
  EXPECT_EQ(window->ValueField(1)->outer.left, centre + 36);
}

TEST_F(GraphWindowTest, AResizePlacesAValueDisplaysCursorAgainAndRedrawsTheMarks) {
  shell::SetSetupFlag(16, 0);  // no axes
  GraphWindow* window = Open();
  GraphPlotEngine* engine = window->Engine();
  GraphBitmapWindow* b = window->BitmapWindow();
  GraphPointState mark;
  mark.x = qvtest::Num("1");
  mark.y = qvtest::Num("1");
  ASSERT_EQ(engine->WorldToPixelX(&mark.column, mark.x) | engine->WorldToPixelY(&mark.row, mark.y), 0u);
  mark.outsideCode = 0;
  ASSERT_GE(engine->AddResultMark(mark), 0);
  auto point = std::make_unique<GraphPointState>(mark);
  point->column = point->row = 0;  // stale pixel from before the resize
  point->outsideCode = 3;
  engine->SetPoint(std::move(point));
  engine->ShowGraphCursor(0);
  window->SetStateCode(36);
  b->ClearLayer(GraphBitmapWindow::kLayer4);
  b->SetShown(GraphBitmapWindow::kShownE, false);
  // Alone in the frame the window turns full height: the point's row is
  // now the full-height one.
  window->Resize(window->outer);
  ASSERT_TRUE(window->IsFullHeight());
  ASSERT_EQ(engine->WorldToPixelX(&mark.column, mark.x) | engine->WorldToPixelY(&mark.row, mark.y), 0u);
  EXPECT_EQ(mark.row, 180);
  EXPECT_EQ(engine->Point()->column, mark.column);
  EXPECT_EQ(engine->Point()->row, mark.row);
  EXPECT_EQ(engine->Point()->outsideCode, 0);
  const PegThing* cursor = window->Overlay(GraphWindow::kOverlayCursor);
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->outer.ContainsXY(static_cast<int16_t>(b->outer.left + mark.column),
                                       static_cast<int16_t>(b->outer.top + 1 + mark.row)));
  // The marks were drawn again into layer 4 and layer E is shown.
  EXPECT_TRUE(b->IsShown(GraphBitmapWindow::kShownE));
  EXPECT_GT(CountInk(b->LayerBytes(GraphBitmapWindow::kLayer4)), 0);
  EXPECT_EQ(window->StateCode(), 36);
}

// ---- golden pictures of the composition ----

// Each composed layer holds one colour in its own band; the bands overlap
// like stairs, so the picture shows which lies above which.
TEST_F(GraphWindowTest, GoldenCompositionOrder) {
  shell::SetSetupFlag(16, 0);
  GraphWindow* window = Open();
  GraphBitmapWindow* b = window->BitmapWindow();
  for (int shown = 0; shown < GraphBitmapWindow::kShownCount; ++shown)
    b->SetShown(static_cast<GraphBitmapWindow::Shown>(shown), true);
  PegBitmap* picture = PegGetScreen()->CreateBitmap(311, 401);
  for (int r = 130; r <= 270; ++r)
    for (int c = 0; c < 311; ++c) picture->Pixels16()[r * 311 + c] = 0x4208;
  b->SetPicture(picture);
  // From the bottom of the composition up.
  const int order[] = {GraphBitmapWindow::kLayer1, GraphBitmapWindow::kLayer7, GraphBitmapWindow::kLayer2,
                       GraphBitmapWindow::kLayer0, GraphBitmapWindow::kLayer6, GraphBitmapWindow::kLayer4,
                       GraphBitmapWindow::kLayerE, GraphBitmapWindow::kLayer3, GraphBitmapWindow::kLayerBlink};
  const uint16_t colours[] = {0xF800, 0x07E0, 0x001F, 0xF81F, 0x07FF, 0xFFE0, 0xFC00, 0x8010, 0x0000};
  for (int i = 0; i < 9; ++i)
    for (int r = 150 + 5 * i; r <= 250 - 5 * i; ++r)
      for (int c = 10 + 30 * i; c <= 70 + 30 * i; ++c) WriteLayerPixel(c, r, b->LayerBytes(order[i]), colours[i]);
  run->DrawAll();
  const int y = b->outer.top + 1 - 108 + 200;
  for (int i = 0; i < 8; ++i)  // the overlap of two bands shows the upper one
    EXPECT_EQ(run->Pixel(b->outer.left + 40 + 30 * i + 25, y), colours[i + 1]) << i;
  EXPECT_TRUE(qvtest::MatchesGolden(*run, b->outer, "plot/graphwindow/tests/golden/composition_order.png"));
}

TEST_F(GraphWindowTest, GoldenDragMovesTheGraphsAndNotThePicture) {
  shell::SetSetupFlag(16, 0);
  GraphWindow* window = Open();
  GraphBitmapWindow* b = window->BitmapWindow();
  PegBitmap* picture = PegGetScreen()->CreateBitmap(311, 401);
  for (int r = 180; r <= 220; ++r)
    for (int c = 100; c <= 140; ++c) picture->Pixels16()[r * 311 + c] = 0x4208;
  b->SetPicture(picture);
  for (int r = 180; r <= 220; ++r)
    for (int c = 100; c <= 140; ++c)
      if ((r + c) % 4 == 0) WriteLayerPixel(c, r, b->LayerBytes(GraphBitmapWindow::kLayer0), kGraphRed);
  window->SetStateCode(2);
  window->SetPointerStart(PegPoint{50, 50});
  window->SetPointerCurrent(PegPoint{80, 60});  // the pen moved 30 right, 10 down
  run->DrawAll();
  const int x0 = b->outer.left, y0 = b->outer.top + 1 - 108;
  EXPECT_EQ(run->Pixel(x0 + 1 + 120, y0 + 200), 0x4208);  // the picture stays
  EXPECT_EQ(run->Pixel(x0 + 100 + 30, y0 + 180 + 10), kGraphRed);  // layer pixel (100, 180) moved
  EXPECT_EQ(run->Pixel(x0 + 100, y0 + 180), kGraphWhite);  // uncovered: white
  EXPECT_TRUE(qvtest::MatchesGolden(*run, b->outer, "plot/graphwindow/tests/golden/drag_offset.png"));
  window->SetStateCode(1);
  run->DrawAll();
  EXPECT_EQ(run->Pixel(x0 + 100, y0 + 180), kGraphRed);  // back in place after the drag
}

}  // namespace

