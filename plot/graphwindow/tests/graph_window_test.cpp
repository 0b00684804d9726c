// The graph window and its bitmap window: layers, composition, scrolling,
// layout and the state code.
#include "plot/graphwindow/graph_window.h"

#include <cstring>

#include "framework/qv_main_frame.h"
#include "framework/qv_resizable_line_edit.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_bitmap.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_layer_pixels.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "testing/kit_fixture.h"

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
  // Never while no graph window has been shown since a construction.
  GraphWindow::SetFirstLayoutPending(true);
  window->Resize(PegRect::Make(0, 0, 319, 400));
  EXPECT_FALSE(window->IsFullHeight());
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

TEST_F(GraphWindowTest, CompositionOrderAndTransparency) {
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

}  // namespace
