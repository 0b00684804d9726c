// The overlays over the graph bitmap window: the cross cursor and its
// blinking, the slots that show and remove overlays, the blink colours of a
// selected graph, the result marks drawn into layer 4 and the box plot.
#include <memory>
#include <vector>

#include "numbers/obcd_text.h"
#include "storage/objects/qv_string.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "plot/graphwindow/point/stat_graph_data.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "system/setup_flags.h"

namespace {

using namespace graphtest;

class GraphOverlayTest : public GraphRedrawTest {
 protected:
  void TearDown() override {
    ResetStatGraphDataServices();
    platform::SetBreakPoll(nullptr);
    GraphRedrawTest::TearDown();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) run->queue().TickTimers();
    run->Flush();
  }
  // A point state at x on graph 0 (y = x^3 - 3x drawn).
  void TracePoint(const char* x) {
    Store(1, "x^3-3x", kGraphBlue, true);
    Command(kCmdDrawSheet);
    ASSERT_EQ(window->Engine()->StartPointAt(0, qvtest::Num(x)), 0u);
  }
  GraphCursor* Cursor() const { return static_cast<GraphCursor*>(window->Overlay(GraphWindow::kOverlayCursor)); }
  // The screen pixel at the cursor's centre.
  uint16_t CursorCentre() { return run->Pixel(Cursor()->outer.left + 9, Cursor()->outer.top + 9); }
};

TEST_F(GraphOverlayTest, TheTraceCursorIsCentredOnThePointAndBlinksWhileItsParentIsShown) {
  TracePoint("1");
  const GraphPointState* point = window->Engine()->Point();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->column, 176);
  EXPECT_EQ(point->row, 132);
  GraphCursor* cursor = Cursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Colour(), kGraphMagenta);  // the trace's cursor
  const PegRect& b = window->BitmapWindow()->outer;
  EXPECT_EQ(cursor->outer.left, b.left + 176 - 9);
  EXPECT_EQ(cursor->outer.top, b.top + 132 - 9 + 1);
  EXPECT_EQ(cursor->outer.right - cursor->outer.left, 18);
  EXPECT_EQ(CursorCentre(), kGraphMagenta);  // pattern A: the centre mark
  // Nine ticks: pattern A again, then pattern B (no centre mark).
  Ticks(9);
  EXPECT_FALSE(cursor->Phase());
  Ticks(9);
  EXPECT_TRUE(cursor->Phase());
  EXPECT_EQ(CursorCentre(), kGraphWhite);
  Ticks(8);
  EXPECT_TRUE(cursor->Phase());
  // Hidden parent: no blinking.
  window->BitmapWindow()->RemoveStatus(kStatusVisible);
  Ticks(18);
  EXPECT_TRUE(cursor->Phase());
  window->BitmapWindow()->AddStatus(kStatusVisible);
  Ticks(1);
  EXPECT_FALSE(cursor->Phase());
}

TEST_F(GraphOverlayTest, ANoBlinkCursorNeverChanges) {
  auto* still = new GraphCursor(30, 300, true, kGraphBlue);
  window->BitmapWindow()->AddChild(still, false);
  const size_t timers = run->queue().TimerCount();
  EXPECT_FALSE(still->Blinks());
  Ticks(40);
  EXPECT_TRUE(still->Phase());
  auto* blinking = new GraphCursor(60, 300, false, kGraphBlue);
  window->BitmapWindow()->AddChild(blinking, false);
  EXPECT_EQ(run->queue().TimerCount(), timers + 1);
  window->BitmapWindow()->Destroy(blinking);
  EXPECT_EQ(run->queue().TimerCount(), timers);
}

TEST_F(GraphOverlayTest, AHiddenPointParksTheCursorAndRemovingEmptySlotsDoesNothing) {
  TracePoint("7");  // y = 322: above the view
  EXPECT_NE(window->Engine()->Point()->outsideCode, 0);
  EXPECT_EQ(Cursor()->outer.left, 0);
  EXPECT_EQ(Cursor()->outer.top, 0);
  GraphPlotEngine* engine = window->Engine();
  engine->RemoveCursor(true);
  EXPECT_EQ(Cursor(), nullptr);
  // Every slot empty now: each removal leaves the window as it was.
  const PegThing* first = window->BitmapWindow()->first_child;
  engine->RemoveCursor(true);
  engine->RemoveAuxiliaryLines();
  engine->RemovePanCursor();
  engine->RemoveAreaBitmap();
  engine->RemoveLeadingCursor();
  engine->RemoveBlink();
  engine->RemoveCoordinateLabel();
  EXPECT_EQ(window->BitmapWindow()->first_child, first);
  for (int slot = 0; slot < GraphWindow::kOverlaySlotCount; ++slot) EXPECT_EQ(window->Overlay(slot), nullptr);
}

TEST_F(GraphOverlayTest, AuxiliaryLinesRunFromThePointToTheAxes) {
  TracePoint("1");
  GraphPlotEngine* engine = window->Engine();
  const PegRect& b = window->BitmapWindow()->outer;
  int32_t from = 0, to = 0, at = 0;
  ASSERT_TRUE(engine->HorizontalAuxiliarySpan(&from, &to, &at));
  EXPECT_EQ(from, b.left + 156);  // the y axis
  EXPECT_EQ(to, b.left + 176);
  EXPECT_EQ(at, b.top + 132 + 1);
  ASSERT_TRUE(engine->VerticalAuxiliarySpan(&from, &to, &at));
  EXPECT_EQ(from, b.top + 92 + 1);  // the x axis
  EXPECT_EQ(to, b.top + 132 + 1);
  EXPECT_EQ(at, b.left + 176);
  engine->PlaceAuxiliaryLines();
  EXPECT_NE(window->Overlay(GraphWindow::kOverlayLineH), nullptr);
  EXPECT_NE(window->Overlay(GraphWindow::kOverlayLineV), nullptr);
  EXPECT_EQ(window->BitmapWindow()->LastChild(), window->Overlay(GraphWindow::kOverlayCursor));
  engine->RemoveAuxiliaryLines();
  EXPECT_EQ(window->Overlay(GraphWindow::kOverlayLineH), nullptr);
}

TEST_F(GraphOverlayTest, ASelectedGraphBlinksInTheComplementOfItsColour) {
  struct Case {
    uint16_t colour, blink;
  } cases[] = {{kGraphBlue, kGraphYellow}, {0xF986, 0x0679}, {kGraphYellow, 0x001F}, {kGraphBlack, kGraphYellow}};
  for (const Case& c : cases) EXPECT_EQ(BlinkColourOf(c.colour), c.blink) << c.colour;
  Store(1, "x", kGraphRed, true);
  Command(kCmdDrawSheet);
  GraphPlotEngine* engine = window->Engine();
  engine->ShowBlink(0, 1);
  GraphBitmapWindow* bitmap = window->BitmapWindow();
  EXPECT_TRUE(bitmap->IsShown(GraphBitmapWindow::kShownBlink));
  // y = x redrawn into layer 5 through (166, 190); the blink layer copies
  // it, then is white again.
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer5, 166, 190), 0x0679);
  Ticks(9);
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayerBlink, 166, 190), 0x0679);
  Ticks(9);
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayerBlink, 166, 190), kGraphWhite);
  Ticks(9);
  engine->RemoveBlink();
  EXPECT_FALSE(bitmap->IsShown(GraphBitmapWindow::kShownBlink));
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayerBlink, 166, 190), kGraphWhite);
}

TEST_F(GraphOverlayTest, TheMarkColourStepsBlueRedGreenMagentaBlack) {
  GraphPlotEngine* engine = window->Engine();
  for (uint16_t next : {kGraphRed, kGraphGreen, kGraphMagenta, kGraphBlack, kGraphBlue}) {
    engine->NextMarkColor();
    EXPECT_EQ(engine->MarkColour(), next);
  }
}

TEST_F(GraphOverlayTest, TheAreaSymbolShowsTheAreaWhenTappedAndThePanHandlePassesAPressOn) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  engine->SetAreaValue(qvtest::Num("2.5"));
  engine->PlaceAreaSymbol();
  PegThing* symbol = window->Overlay(GraphWindow::kOverlayArea);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->outer.right - symbol->outer.left, 23);
  EXPECT_EQ(symbol->outer.bottom - symbol->outer.top, 17);
  PegMessage up(kMsgPointerUp, symbol);
  symbol->HandleMessage(up);
  QVString text;
  window->TextLine()->GetText(text);
  EXPECT_EQ(std::string(text.Text()), "Area=2.5");
  engine->RemoveAreaBitmap();
  EXPECT_EQ(window->Overlay(GraphWindow::kOverlayArea), nullptr);
  engine->PlacePanCursor(PegPoint{100, 300});
  PegThing* handle = window->Overlay(GraphWindow::kOverlayPan);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->outer.left, 86);
  EXPECT_EQ(handle->outer.top, 286);
  EXPECT_EQ(handle->outer.right - handle->outer.left, 27);
}

TEST_F(GraphOverlayTest, BoundLinesAreDashedAndTheMarkerIsSolid) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  engine->DrawColumnMarker(100);
  const int L3 = GraphBitmapWindow::kLayer3;
  for (int c : {99, 100, 101}) EXPECT_EQ(Pixel(L3, c, 50), 0xFD40);
  EXPECT_EQ(Pixel(L3, 102, 50), kGraphWhite);
  engine->DrawBoundLines(qvtest::Num("1"));  // column 176, the layer cleared first
  EXPECT_EQ(Pixel(L3, 100, 50), kGraphWhite);
  for (int r : {0, 3, 9, 12}) EXPECT_EQ(Pixel(L3, 176, r), 0x0660) << r;
  for (int r : {4, 8, 13}) EXPECT_EQ(Pixel(L3, 176, r), kGraphWhite) << r;
  engine->SetBoundMarking(true, qvtest::Num("-1"));  // column 136: solid along 135
  engine->DrawBoundLines(qvtest::Num("1"));
  for (int r : {4, 8, 13}) EXPECT_EQ(Pixel(L3, 135, r), 0x0660) << r;
}

// ---- result marks ----

GraphPointState MarkAt(GraphPlotEngine& engine, const char* x, const char* y) {
  GraphPointState p;
  p.command = 3060;
  p.x = qvtest::Num(x);
  p.y = qvtest::Num(y);
  p.outsideCode = static_cast<int32_t>(engine.WorldToPixelX(&p.column, p.x) | engine.WorldToPixelY(&p.row, p.y));
  return p;
}

TEST_F(GraphOverlayTest, NoMarksLeaveTheMarkLayersUntouched) {
  Command(kCmdReDraw);
  GraphBitmapWindow* bitmap = window->BitmapWindow();
  WriteLayerPixel(5, 5, bitmap->LayerBytes(GraphBitmapWindow::kLayer4), kGraphRed);
  window->DrawResultMarks();
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer4, 5, 5), kGraphRed);
  EXPECT_FALSE(bitmap->IsShown(GraphBitmapWindow::kShownE));
}

TEST_F(GraphOverlayTest, MarksAreDrawnWithGuideDotsOnMultiplesOfThree) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  GraphPointState inside = MarkAt(*engine, "1", "-2");   // column 176, layer row 240
  GraphPointState outside = MarkAt(*engine, "1", "-2");
  ASSERT_EQ(engine->AddResultMark(inside), 0);
  // A mark that left the view (the view moved after it was kept) is skipped.
  outside.x = qvtest::Num("100");
  outside.outsideCode = 0;
  ASSERT_EQ(engine->AddResultMark(outside), 0);
  window->DrawResultMarks();
  EXPECT_TRUE(window->BitmapWindow()->IsShown(GraphBitmapWindow::kShownE));
  const int L4 = GraphBitmapWindow::kLayer4;
  EXPECT_EQ(Pixel(L4, 176, 240), 0xF986);      // the solid marker
  EXPECT_EQ(Pixel(L4, 172, 236), kGraphWhite);  // its rounded corner
  // Guides: on the row from the y axis (156), on the column from the x axis (200).
  EXPECT_EQ(Pixel(L4, 159, 240), kGraphBlack);
  EXPECT_EQ(Pixel(L4, 160, 240), kGraphWhite);
  EXPECT_EQ(Pixel(L4, 161, 240), kGraphWhite);
  EXPECT_EQ(Pixel(L4, 176, 201), kGraphBlack);
  EXPECT_EQ(Pixel(L4, 176, 202), kGraphWhite);
  int32_t ink = 0;
  for (int c = 0; c < 172; ++c) ink += Pixel(L4, c, 240) == kGraphBlack;
  EXPECT_EQ(ink, 6);  // 156 to 171: every third column, the marker covering the rest
  // The label "(1,-2)" right of the mark, away from the y axis.
  int32_t label = 0;
  for (int r = 225; r < 256; ++r)
    for (int c = 181; c < 240; ++c) label += Pixel(L4, c, r) == kGraphBlack;
  EXPECT_GT(label, 10);
  int32_t leftOfAxis = 0;
  for (int r = 225; r < 256; ++r)
    for (int c = 100; c < 150; ++c) leftOfAxis += Pixel(L4, c, r) == kGraphBlack;
  EXPECT_EQ(leftOfAxis, 0);
  // Setup byte 16 = 0: no guides.
  shell::SetSetupFlag(16, 0);
  window->DrawResultMarks();
  EXPECT_EQ(Pixel(L4, 159, 240), kGraphWhite);
  EXPECT_EQ(Pixel(L4, 176, 201), kGraphWhite);
  EXPECT_EQ(Pixel(L4, 176, 240), 0xF986);
}

TEST_F(GraphOverlayTest, AMarkWithItsOwnLabelDrawsItInTheMarkColour) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  engine->NextMarkColor();  // red from the next mark on
  ASSERT_EQ(engine->AddResultMark(MarkAt(*engine, "1", "-2")), 0);  // column 176, layer row 240
  EXPECT_EQ(engine->ResultMarkAt(0)->colour, kGraphRed);
  EXPECT_FALSE(engine->SetResultMarkLabel(1, "P"));
  ASSERT_TRUE(engine->SetResultMarkLabel(0, "P"));
  window->DrawResultMarks();
  const int L4 = GraphBitmapWindow::kLayer4;
  auto count = [&](uint16_t colour) {
    int32_t n = 0;
    for (int r = 225; r < 256; ++r)
      for (int c = 181; c < 240; ++c) n += Pixel(L4, c, r) == colour;
    return n;
  };
  EXPECT_GT(count(kGraphRed), 3);    // "P" right of the mark
  EXPECT_EQ(count(kGraphBlack), 0);  // and not the coordinates
  // Moved out of the view, the mark's label is not drawn.
  window->BitmapWindow()->ClearLayer(GraphBitmapWindow::kLayer4);
  Set(kXmin, "5");
  Set(kXmax, "20");
  Command(kCmdReDraw);
  window->BitmapWindow()->ClearLayer(GraphBitmapWindow::kLayer4);
  window->DrawResultMarkLabel(0, true);
  int32_t ink = 0;
  for (int r = 0; r < 300; ++r)
    for (int c = 0; c < 310; ++c) ink += Pixel(L4, c, r) == kGraphRed;
  EXPECT_EQ(ink, 0);
}

TEST_F(GraphOverlayTest, AColumnOfNumberLabelsIsCheckedForRoomAndTheRowsInside) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  const PlotArea& area = engine->Area();
  using Label = GraphPlotEngine::ValueLabel;
  struct Case {
    std::vector<Label> labels;
    uint32_t apart;
    int32_t first, last;
  } cases[] = {
      // Spaced 30 rows apart, all inside.
      {{{qvtest::Num("1"), area.top + 20}, {qvtest::Num("2"), area.top + 50}, {qvtest::Num("3"), area.top + 80}}, 1, 0, 2},
      // Two rows apart: crowded.
      {{{qvtest::Num("1"), area.top + 20}, {qvtest::Num("2"), area.top + 22}}, 0, 0, 1},
      // "0" between two close labels is left out, so they stay apart.
      {{{qvtest::Num("1"), area.top + 20}, {qvtest::Num("0"), area.top + 30}, {qvtest::Num("2"), area.top + 45}}, 1, 0, 2},
      // The first below the bottom row, the last above the top row.
      {{{qvtest::Num("1"), area.bottom + 40}, {qvtest::Num("2"), area.top + 60}, {qvtest::Num("3"), area.top - 40}}, 1, 1, 1},
      {{}, 1, -1, -1},
  };
  for (const Case& c : cases) {
    GraphPlotEngine::ValueLabelCheck result;
    engine->CheckValueLabelColumn(&result, c.labels.data(), static_cast<int32_t>(c.labels.size()));
    EXPECT_EQ(result.apart, c.apart) << c.labels.size();
    EXPECT_EQ(result.first, c.first) << c.labels.size();
    EXPECT_EQ(result.last, c.last) << c.labels.size();
  }
}

TEST_F(GraphOverlayTest, ALabelNearTheRightEdgeGoesLeftAndTiesGoToTheLowerPlace) {
  Command(kCmdReDraw);
  int32_t dx = 0, dy = 0;
  window->PlaceResultLabel(qvtest::Num("7.5"), qvtest::Num("1"), &dx, &dy, 30, 10, true);
  EXPECT_EQ(dx, -35);
  EXPECT_EQ(dy, -5);  // the middle of the left places
  window->PlaceResultLabel(qvtest::Num("3"), qvtest::Num("1"), &dx, &dy, 30, 10, true);
  EXPECT_EQ(dx, 5);   // right of the point, the y axis being on its left
  EXPECT_EQ(dy, -5);  // nothing drawn there: the first place wins
}

// ---- box plots ----

StatGraphSummary g_summary;
bool Summary(const void*, StatGraphSummary* out) {
  *out = g_summary;
  return true;
}
int g_polls = 0, g_breakAt = 0;
uint32_t BreakOnPoll() { return ++g_polls == g_breakAt ? 1 : 0; }

class BoxPlotTest : public GraphOverlayTest {
 protected:
  void SetUp() override {
    GraphOverlayTest::SetUp();
    Command(kCmdReDraw);
    StatGraphDataServices services;
    services.summary = Summary;
    SetStatGraphDataServices(services);
    g_summary = StatGraphSummary{};
    g_summary.type = 6;
    const char* values[5] = {"-20", "-1", "0", "1", "2"};  // the minimum left of the view
    for (int i = 0; i < 5; ++i) g_summary.values[i] = qvtest::Num(values[i]);
    auto record = std::make_unique<PlotGraphRecord>();
    record->typeFlags = kGraphStatistics;
    record->colour = kGraphRed;
    record->rowBase = 52;  // centre: 52 + 108 - 2 = layer row 158
    window->Engine()->AddDrawnGraph(std::move(record));
    g_polls = g_breakAt = 0;
    platform::SetBreakPoll(BreakOnPoll);
  }
};

TEST_F(BoxPlotTest, AMinimumLeftOfTheViewWhiskersFromTheEdge) {
  ASSERT_EQ(window->Engine()->DrawBoxPlot(0), 0u);
  const int target = 0;
  EXPECT_EQ(Pixel(target, 2, 158), kGraphBlack);    // the minimum's tick at the left edge
  EXPECT_EQ(Pixel(target, 2, 154), kGraphBlack);
  EXPECT_EQ(Pixel(target, 60, 158), kGraphBlack);   // the whisker
  EXPECT_EQ(Pixel(target, 136, 153), kGraphBlack);  // the first quartile's tick (x = -1)
  EXPECT_EQ(Pixel(target, 146, 153), kGraphBlack);  // the box's top edge
  EXPECT_EQ(Pixel(target, 156, 163), kGraphBlack);  // the median
  // The checkerboard between the quartiles.
  EXPECT_EQ(Pixel(target, 138, 154), kGraphRed);
  EXPECT_EQ(Pixel(target, 139, 154), kGraphWhite);
  // Buffer entry 0: the column at the left edge, outside to the left.
  const std::vector<uint8_t>& buffer = window->Engine()->BoxPlotBuffer();
  ASSERT_EQ(buffer.size(), 60u);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(buffer[8] | buffer[9] << 8, kOutsideLeft);
}

TEST_F(BoxPlotTest, BreakStopsTheBoxPlotWithOne) {
  g_breakAt = 3;
  EXPECT_EQ(window->Engine()->DrawBoxPlot(0), 1u);
  EXPECT_EQ(Pixel(0, 156, 163), kGraphWhite);  // the median was not reached
}

TEST_F(GraphOverlayTest, WithoutStatisticsDataNoBoxIsDrawn) {
  Command(kCmdReDraw);
  auto record = std::make_unique<PlotGraphRecord>();
  record->typeFlags = kGraphStatistics;
  window->Engine()->AddDrawnGraph(std::move(record));
  EXPECT_EQ(window->Engine()->DrawBoxPlot(0), 0u);
  EXPECT_EQ(Ink(0), 0);
}

}  // namespace
