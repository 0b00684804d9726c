// The graph window's pointer zoom (Zoom Box and the two-finger zoom), the
// pan's leaving of the running function, the cursor tap of Trace, the hover
// target cursor, its small services (drag threshold, trace cursor hit,
// gesture latch, value fields) and the messages and commands other windows
// send it.
#include <cstring>
#include <string>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/l16_screen.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/graph_gesture_buffers.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "system/setup_flags.h"

namespace {

using namespace graphtest;

class GraphPointerTest : public GraphRedrawTest {
 protected:
  // A pointer message at (x, y) of the window's client area.
  void Pointer(uint16_t type, int x, int y) {
    PegMessage m(type, window);
    m.SetPoint(static_cast<int16_t>(window->client.left + x), static_cast<int16_t>(window->client.top + y));
    window->HandleMessage(m);
  }
  void Signal(uint16_t id, uint8_t signal, PegThing* source = nullptr, uint32_t word = 0) {
    PegMessage m(PegSignalType(id, signal), window, source);
    m.iData = id;
    m.SetWord(0, word);
    window->HandleMessage(m);
  }
  // A two-finger gesture message with the touch points (screen) and distance.
  void Gesture(uint16_t type, int left, int top, int right, int bottom, uint16_t distance) {
    PegMessage m(type, window);
    m.SetRect(PegRect::Make(left, top, right, bottom));
    m.iData = distance;
    window->HandleMessage(m);
  }
  void Box(int x1, int y1, int x2, int y2) {
    Command(3035);
    Pointer(kMsgPointerDown, x1, y1);
    Pointer(kMsgPointerMove, (x1 + x2) / 2, (y1 + y2) / 2);
    Pointer(kMsgPointerUp, x2, y2);
  }
  static std::string Text(const PegPrompt* p) { return p != nullptr && p->DataGet() != nullptr ? p->DataGet() : ""; }
  // A press, moves along the line to the end and the release there.
  void Drag(int x1, int y1, int x2, int y2, int moves) {
    Pointer(kMsgPointerDown, x1, y1);
    for (int i = 1; i <= moves; ++i) Pointer(kMsgPointerMove, x1 + (x2 - x1) * i / moves, y1 + (y2 - y1) * i / moves);
    Pointer(kMsgPointerUp, x2, y2);
  }
  // The screen's pixels of a square (screen coordinates), row by row.
  static std::vector<uint16_t> Square(int cx, int cy, int reach) {
    std::vector<uint16_t> out;
    PegScreen* screen = PegGetScreen();
    for (int y = cy - reach; y <= cy + reach; ++y)
      for (int x = cx - reach; x <= cx + reach; ++x)
        out.push_back(screen->GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    return out;
  }
};

TEST_F(GraphPointerTest, ZoomBoxWaitsForTheFirstCornerAndZoomsOnRelease) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  Command(3035);
  EXPECT_EQ(window->StateCode(), 3);
  EXPECT_EQ(Text(window->ValueField(3)), "Box");
  Pointer(kMsgPointerDown, 56, 40);
  EXPECT_EQ(window->StateCode(), 4);
  Pointer(kMsgPointerMove, 150, 90);
  // The preview leaves the layers alone.
  EXPECT_EQ(Ink(3), 0);
  Pointer(kMsgPointerUp, 256, 140);
  const ViewText forward = View();
  EXPECT_NE(forward.xmin, "-7.7E+0");
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(window->ValueField(3), nullptr);
  // The same box dragged the other way gives the same view.
  Command(3045);
  Box(256, 140, 56, 40);
  const ViewText backward = View();
  EXPECT_EQ(backward.xmin, forward.xmin);
  EXPECT_EQ(backward.xmax, forward.xmax);
  EXPECT_EQ(backward.ymin, forward.ymin);
  EXPECT_EQ(backward.ymax, forward.ymax);
  // Zoom Previous goes back to the Initial view the box replaced.
  Command(3044);
  EXPECT_EQ(View().xmin, "-7.7E+0");
}

TEST_F(GraphPointerTest, AZoomBoxReleasedOutsideTheGraphDoesNotZoom) {
  Command(3035);
  Pointer(kMsgPointerDown, 56, 40);
  Pointer(kMsgPointerUp, 0, 40);  // on the left edge, outside the counted area
  EXPECT_EQ(View().xmin, "-7.7E+0");
  EXPECT_EQ(window->StateCode(), 4);
  EXPECT_FALSE(window->IsDragBeyondThreshold());
}

TEST_F(GraphPointerTest, ADragCountsFrom10Pixels) {
  struct Case {
    int dx, dy;
    bool beyond;
  } cases[] = {{9, 9, false}, {-9, -9, false}, {10, 0, true}, {0, -10, true}, {-10, 3, true}};
  for (const Case& c : cases) {
    Command(3035);
    Pointer(kMsgPointerDown, 100, 60);
    Pointer(kMsgPointerMove, 100 + c.dx, 60 + c.dy);
    EXPECT_EQ(window->IsDragBeyondThreshold(), c.beyond) << c.dx << "," << c.dy;
    PegMessage esc(kMsgKey, window);
    esc.iData = kKeyEsc;
    window->HandleMessage(esc);
  }
}

TEST_F(GraphPointerTest, ThePenHitsTheTraceCursorWithin10Columns) {
  const PlotArea& area = window->Engine()->Area();
  window->SetStateCode(1);
  EXPECT_FALSE(window->HitsTraceCursorColumn(PegPoint{100, 50}, 96, 50));  // not in Trace
  window->SetStateCode(5);
  struct Case {
    int cursor, x;
    bool hit;
    int offset;
  } cases[] = {{100, 96, true, 0}, {100, 106, true, 10}, {100, 86, true, -10}, {100, 107, false, 11},
               {100, 85, false, -11}, {area.left, area.left + 10, true, 10}};  // the column clamped
  for (const Case& c : cases) {
    EXPECT_EQ(window->HitsTraceCursorColumn(PegPoint{static_cast<int16_t>(c.cursor), 50}, c.x, 50), c.hit)
        << c.cursor << " " << c.x;
    EXPECT_EQ(window->TracePointerOffset(), c.offset);
  }
  window->SetStateCode(1);
}

TEST_F(GraphPointerTest, TheGestureLatchHoldsForFivePollsAfterALargeMove) {
  const PegRect& plot = window->Gestures()->PlotArea();
  PegMessage start(12, window);
  start.SetRect(PegRect::Make(plot.left + 10, plot.top + 10, plot.left + 110, plot.top + 60));
  start.iData = 100;
  window->BeginGestureZoom(start);
  EXPECT_EQ(window->StateCode(), 39);
  GraphGestureBuffers* g = window->Gestures();
  g->Begin(start.Rect(), 120);  // 20 pixels: below the measure of 35
  EXPECT_EQ(window->PollGestureLatch(), 0u);
  g->Begin(start.Rect(), 160);  // 40 pixels: the latch set
  EXPECT_EQ(window->PollGestureLatch(), 1u);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(window->PollGestureLatch(), 1u) << i;
  EXPECT_EQ(window->PollGestureLatch(), 0u);
  EXPECT_EQ(window->PollGestureLatch(), 0u);
  window->SetStateCode(1);
}

TEST_F(GraphPointerTest, SpreadingTwoFingersZoomsInAboutTheirCentre) {
  const PegRect& plot = window->Gestures()->PlotArea();
  // Fingers about the origin of the Initial view (154 and 92 dots from the
  // plot area's left and bottom edges).
  const PlotArea& area = window->Engine()->Area();
  const int cx = plot.left + area.left + 154, cy = plot.top + area.bottom - 92;
  // 618 pixels apart is not a gesture.
  Gesture(12, cx - 50, cy, cx + 50, cy, 618);
  EXPECT_EQ(window->StateCode(), 1);
  // 617 is: the fingers lifted at once change nothing.
  Gesture(12, cx - 50, cy, cx + 50, cy, 617);
  EXPECT_EQ(window->StateCode(), 39);
  Gesture(13, cx - 50, cy, cx + 50, cy, 617);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(View().xmin, "-7.7E+0");
  Gesture(12, cx - 50, cy, cx + 50, cy, 100);
  EXPECT_EQ(window->StateCode(), 39);
  Gesture(75, cx - 100, cy, cx + 100, cy, 200);  // twice the distance
  Gesture(13, cx - 100, cy, cx + 100, cy, 200);
  EXPECT_EQ(window->StateCode(), 1);
  const ViewText v = View();
  EXPECT_EQ(v.xmin, "-3.85E+0");
  EXPECT_EQ(v.xmax, "3.85E+0");
  EXPECT_EQ(v.ymin, "-2.3E+0");
  EXPECT_EQ(v.ymax, "2.3E+0");
  // Fingers that end where they started change nothing.
  Gesture(12, cx - 50, cy, cx + 50, cy, 100);
  Gesture(13, cx - 50, cy, cx + 50, cy, 100);
  EXPECT_EQ(View().xmin, "-3.85E+0");
  EXPECT_EQ(window->StateCode(), 1);
}

TEST_F(GraphPointerTest, TheFingersScaleTheShownPixelsAtOnceAndTheLiftRePlots) {
  auto* screen = dynamic_cast<L16Screen*>(PegGetScreen());
  ASSERT_NE(screen, nullptr);
  const int pitch = screen->Width();
  const PegRect& plot = window->Gestures()->PlotArea();
  const PlotArea& area = window->Engine()->Area();
  const int cx = plot.left + area.left + 154, cy = plot.top + area.bottom - 92;
  const std::vector<uint16_t> before(screen->FrameBuffer(), screen->FrameBuffer() + pitch * screen->Height());
  auto at = [&](const uint16_t* frame, int x, int y) { return frame[y * pitch + x]; };
  // Spread in steps of 25 pixels (no jump that holds the preview back) to
  // twice the distance: the factor changes past 80 pixels.
  Gesture(12, cx - 50, cy, cx + 50, cy, 100);
  for (int d : {125, 150, 175, 200}) Gesture(75, cx - d / 2, cy, cx + d / 2, cy, static_cast<uint16_t>(d));
  ASSERT_EQ(window->Gestures()->Scale(), 2.0f);
  EXPECT_EQ(View().xmin, "-7.7E+0");  // not re-plotted yet
  // The preview: each pixel about the centre shows the one half as far from
  // it before.
  const uint16_t* now = screen->FrameBuffer();
  int changed = 0;
  for (int ky = -40; ky <= 40; ++ky)
    for (int kx = -40; kx <= 40; ++kx) {
      const int floorX = kx >= 0 ? kx / 2 : -((-kx + 1) / 2), floorY = ky >= 0 ? ky / 2 : -((-ky + 1) / 2);
      ASSERT_EQ(at(now, cx + kx, cy + ky), at(before.data(), cx + floorX, cy + floorY)) << kx << " " << ky;
      changed += at(now, cx + kx, cy + ky) != at(before.data(), cx + kx, cy + ky);
    }
  EXPECT_GT(changed, 0);
  Gesture(13, cx - 100, cy, cx + 100, cy, 200);
  EXPECT_EQ(View().xmin, "-3.85E+0");
  EXPECT_EQ(window->StateCode(), 1);
}

TEST_F(GraphPointerTest, AValueFieldPressedPutsItsTextInTheTextLine) {
  window->ShowWideValueText("x=1.5");
  PegPrompt* field = window->ValueField(3);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->parent, window->BitmapWindow());
  Signal(2500, kSignalClicked, field);
  EXPECT_STREQ(window->TextLine()->DataGet(), "x=1.5");
  Signal(2501, kSignalClicked, field);
  EXPECT_STREQ(window->TextLine()->DataGet(), "Areax=1.5");
  // Only a value field is read.
  window->ClearTextLine();
  Signal(2500, kSignalClicked, window->TextLine());
  const char* text = window->TextLine()->DataGet();
  EXPECT_TRUE(text == nullptr || text[0] == 0);
  // The title boxes and fields go when the function is left.
  window->ShowTitleText("Root", kGraphRed);
  EXPECT_EQ(window->TitleBox(0)->GetColor(0), kGraphRed);
  window->CancelFunctionMode(false, true, false, false);
  EXPECT_EQ(window->ValueField(3), nullptr);
  EXPECT_EQ(window->TitleBox(0), nullptr);
}

TEST_F(GraphPointerTest, TheInequalityAndOrItemsSetTheSetupByte) {
  Signal(3191, 11);
  EXPECT_EQ(shell::GetSetupFlag(33), 1);
  Signal(3190, 11);
  EXPECT_EQ(shell::GetSetupFlag(33), 0);
}

TEST_F(GraphPointerTest, OtherWindowsDrawAnExpressionAndLeaveTheFunction) {
  char* text = new char[8];
  std::strcpy(text, "x/2");
  PegMessage draw(PegSignalType(3090, kSignalClicked), window);
  draw.iData = 3090;
  draw.SetPointer(text);  // freed by the window
  window->HandleMessage(draw);
  ASSERT_EQ(window->Engine()->GraphCount(), 1);
  EXPECT_EQ(window->Engine()->CurveColour(), kGraphRed);  // the colour stepped
  EXPECT_EQ(window->LastDrawCommand(), 0);
  // 3187, the notification 3881 and the window commands leave the function.
  window->SetStateCode(5);
  Signal(3187, kSignalClicked);
  EXPECT_EQ(window->StateCode(), 1);
  window->SetStateCode(5);
  PegMessage leave(3881, window);
  window->HandleMessage(leave);
  EXPECT_EQ(window->StateCode(), 1);
  window->SetStateCode(5);
  Signal(3102, kSignalClicked);  // no table window registered: nothing opens
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
}

TEST_F(GraphPointerTest, TheFadeLevelIsStoredWhenTheParentIsResized) {
  Signal(2100, 9, nullptr, 40);  // the fade slider moved to 40 %
  PegMessage resized(kMsgParentResized, window);
  window->HandleMessage(resized);
  EXPECT_EQ(window->ParentResized(), 1);
  EXPECT_EQ(ReadFadeLevelSetting(), 40u);
  Signal(2100, 9, nullptr, 55);
  Signal(777, kSignalClicked);
  EXPECT_EQ(ReadFadeLevelSetting(), 55u);
}

TEST_F(GraphPointerTest, ThePictureGoesWithItsNotification) {
  PegScreen* screen = PegGetScreen();
  ASSERT_NE(screen, nullptr);
  window->BitmapWindow()->SetPicture(screen->CreateBitmap(10, 10));
  const uint8_t bytes[4] = {1, 2, 3, 4};
  ASSERT_EQ(McsStoreItem("system", "PICT_FIL", 5, 4, bytes), 0);
  Command(1955);
  EXPECT_EQ(window->BitmapWindow()->Picture(), nullptr);
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  EXPECT_NE(McsFindItem("system", "PICT_FIL", &type, &record, &data, &size), 0);
}

TEST_F(GraphPointerTest, ClearAllPostedByAnotherApplicationDropsTableGraphs) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->SetLastDrawCommand(3110);  // as if drawn from a table
  PostClearAllToGraphWindow();
  run->Flush();
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  EXPECT_EQ(GetTableWindowPlotStyle(), 0);  // no table window open
}

// A pan drag leaves the running function (its title boxes and, after a
// short drag, its point) unless the window is the statistics graph window
// or keeps the function on a view change; it pans either way.
TEST_F(GraphPointerTest, APanLeavesTheFunctionOnlyWhereTheWindowAsksForIt) {
  struct Case {
    bool statistics, leave;
    int dx;
    bool left;
    const char* xmin;
  } cases[] = {
      {false, true, 40, true, "-9.7E+0"},  {false, true, 5, true, "-7.7E+0"},
      {false, false, 40, false, "-9.7E+0"}, {false, false, 5, false, "-7.7E+0"},
      {true, true, 40, false, "-9.7E+0"},  {true, true, 5, false, "-7.7E+0"},
  };
  for (const Case& c : cases) {
    if (c.statistics && window->WindowKind() != 3002) {
      auto* stat = new StatGraphWindow(QVMainFrame::LowerHalf(), frame);
      frame->ReplaceWindow(window, stat, true);
      window = stat;
      PegMessage show(kMsgShow, stat);
      stat->HandleMessage(show);
    }
    Command(3045);  // the Initial view
    window->SetLeaveOnViewChange(c.leave);
    window->Engine()->SetPoint(std::make_unique<GraphPointState>());
    window->ShowTitleText("Y1", kGraphBlue);
    window->SetStateCode(1);
    Drag(100, 60, 100 + c.dx, 60, 6);
    const std::string label = std::to_string(c.statistics) + std::to_string(c.leave) + " " + std::to_string(c.dx);
    EXPECT_EQ(window->TitleBox(0) == nullptr, c.left) << label;
    if (c.dx < 10) {
      EXPECT_EQ(window->Engine()->Point() == nullptr, c.left) << label;
    }
    EXPECT_EQ(View().xmin, c.xmin) << label;
    EXPECT_EQ(window->StateCode(), 1) << label;
  }
}

// The cursor tap of Trace: a press whose screen column less 4 (the plot's
// column) lies within 10 columns of the cursor arms it, and the release moves the cursor by as many
// columns as the pen moved; 11 columns away, or with the tap not enabled,
// the release does nothing; a tap where it was pressed keeps the cursor.
TEST_F(GraphPointerTest, APressWithin10ColumnsOfTheTraceCursorMovesItOnRelease) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  struct Case {
    bool enabled;
    int offset, moved;  // press column less 4 against the cursor; the pen's move to the release
    int expected;       // the cursor's move
  } cases[] = {{true, 0, 20, 20},  {true, 10, 20, 20}, {true, -10, 20, 20}, {true, 11, 20, 0},
               {true, -11, 20, 0}, {true, 3, 0, 0},    {true, 0, -30, -30}, {false, 0, 20, 0}};
  for (const Case& c : cases) {
    window->SetCursorTapEnabled(c.enabled);
    Signal(3008, kSignalClicked);
    ASSERT_EQ(window->StateCode(), 5);
    const GraphPointState* p = window->Engine()->Point();
    ASSERT_NE(p, nullptr);
    const int column = p->column;
    const std::string x = T(p->x);
    // The pen's screen column less 4 is the layer's column: the client's.
    const int press = column + c.offset;
    Pointer(kMsgPointerDown, press, 60);
    EXPECT_EQ(window->CursorTapped(), c.enabled && std::abs(c.offset) <= 10) << c.offset;
    Pointer(kMsgPointerUp, press + c.moved, 60);
    EXPECT_FALSE(window->CursorTapped());
    ASSERT_EQ(window->StateCode(), 5);
    p = window->Engine()->Point();
    EXPECT_EQ(p->column, column + c.expected) << c.enabled << " " << c.offset << " " << c.moved;
    if (c.expected == 0) {
      EXPECT_EQ(T(p->x), x);
    }
    // The cursor's point follows its column.
    OBCD atColumn{};
    window->Engine()->PixelToWorldX(&atColumn, static_cast<uint16_t>(p->column));
    EXPECT_EQ(T(p->x), T(atColumn));
    PegMessage esc(kMsgKey, window);
    esc.iData = kKeyEsc;
    window->HandleMessage(esc);
  }
}

// A tap dragged beyond the plot area keeps the cursor at the View
// Window's edge.
TEST_F(GraphPointerTest, ACursorTapStopsAtTheViewWindowsEdge) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->SetCursorTapEnabled(true);
  Signal(3008, kSignalClicked);
  ASSERT_NE(window->Engine()->Point(), nullptr);
  const int column = window->Engine()->Point()->column;
  Pointer(kMsgPointerDown, column - 10, 60);  // 10 columns left: the cursor 10 right of the pen
  EXPECT_TRUE(window->CursorTapped());
  Pointer(kMsgPointerUp, window->Engine()->Area().right - 5, 60);
  EXPECT_EQ(T(window->Engine()->Point()->x), "7.7E+0");
  EXPECT_EQ(window->Engine()->Point()->column, window->Engine()->Area().right);
}

// Over a draw-only view with the status bar reading out the pointer, the
// hover target follows the pen: the pixels under it come back when it moves
// on and when the pen is lifted; a redraw drops them (they are stale).
TEST_F(GraphPointerTest, TheHoverCursorRestoresWhatWasUnderIt) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_NE(window->StatusBar(), nullptr);
  window->SetStateCode(0);
  const int ax = window->client.left + 100, ay = window->client.top + 60;
  const int bx = window->client.left + 200, by = window->client.top + 80;
  const std::vector<uint16_t> underA = Square(ax, ay, 12), underB = Square(bx, by, 12);
  // Without the pointer read-out no target is drawn.
  Pointer(kMsgPointerMove, 100, 60);
  EXPECT_FALSE(window->HoverCursorShown());
  EXPECT_EQ(Square(ax, ay, 12), underA);
  window->StatusBar()->id = 2580;
  Pointer(kMsgPointerMove, 100, 60);
  EXPECT_TRUE(window->HoverCursorShown());
  EXPECT_EQ(PegGetScreen()->GetPixelRaw(static_cast<int16_t>(ax + 11), static_cast<int16_t>(ay)), 0xF99B);
  EXPECT_EQ(PegGetScreen()->GetPixelRaw(static_cast<int16_t>(ax + 2), static_cast<int16_t>(ay)), 0xF99B);
  EXPECT_NE(Square(ax, ay, 12), underA);
  Pointer(kMsgPointerMove, 200, 80);
  EXPECT_EQ(Square(ax, ay, 12), underA);
  EXPECT_NE(Square(bx, by, 12), underB);
  Pointer(kMsgPointerUp, 200, 80);
  EXPECT_FALSE(window->HoverCursorShown());
  EXPECT_EQ(Square(bx, by, 12), underB);
  // Outside the draw-only view a shown target goes.
  Pointer(kMsgPointerMove, 100, 60);
  ASSERT_TRUE(window->HoverCursorShown());
  window->SetStateCode(1);
  Pointer(kMsgPointerMove, 200, 80);
  EXPECT_FALSE(window->HoverCursorShown());
  EXPECT_EQ(Square(ax, ay, 12), underA);
  // The layers drawn over a shown target take its saved pixels with them.
  window->SetStateCode(0);
  Pointer(kMsgPointerMove, 100, 60);
  ASSERT_TRUE(window->HoverCursorShown());
  window->BitmapWindow()->Draw();
  EXPECT_FALSE(window->HoverCursorShown());
  EXPECT_EQ(Square(ax, ay, 12), underA);
  window->StatusBar()->id = 0;
}

TEST_F(GraphPointerTest, TheTextLinesEnterBecomesAKeyToTheWindow) {
  PegMessageQueue* queue = PegGetMessageQueue();
  ASSERT_NE(queue, nullptr);
  run->Flush();
  Signal(kGraphTextLineId, 13);
  const PegMessage* posted = queue->QueueTail();
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->type, kMsgKey);
  EXPECT_EQ(posted->iData, kKeyEnter);
  EXPECT_EQ(posted->target, window);
  run->Flush();
}

}  // namespace

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, DrawsOfKindsNotBuiltLeaveTheFunctionAndDrawNothing) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  struct Case {
    uint16_t command;
    int32_t state;
  } cases[] = {{3109, 1}, {3111, 1}, {3091, 0}, {3098, 1}, {3197, 1}, {3145, 1}};
  for (const Case& c : cases) {
    window->SetStateCode(5);
    window->SetLastDrawCommand(kCmdDrawSheet);
    PegMessage m(PegSignalType(c.command, kSignalClicked), window);
    m.iData = c.command;
    window->HandleMessage(m);
    EXPECT_EQ(window->StateCode(), c.state) << c.command;
    // A draw that drew nothing forgets the last one; a dialog keeps it.
    const bool dialog = c.command == 3197 || c.command == 3145;
    EXPECT_EQ(window->LastDrawCommand(), dialog ? kCmdDrawSheet : 0) << c.command;
  }
}

}  // namespace

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, TheIntegralResultFieldsStayUnlessEveryOverlayGoes) {
  for (bool removeAll : {false, true}) {
    auto point = std::make_unique<GraphPointState>();
    point->command = 3214;
    window->Engine()->SetPoint(std::move(point));
    window->SetStateCode(7);
    window->ShowWideValueText("1.5");
    window->CancelFunctionMode(false, removeAll, false, false);
    EXPECT_EQ(window->ValueField(3) == nullptr, removeAll);
    EXPECT_EQ(window->Engine()->Point(), nullptr);
  }
  // Another command's fields go with its function.
  auto point = std::make_unique<GraphPointState>();
  point->command = 3060;
  window->Engine()->SetPoint(std::move(point));
  window->SetStateCode(7);
  window->ShowWideValueText("0");
  window->CancelFunctionMode(false, false, false, false);
  EXPECT_EQ(window->ValueField(3), nullptr);
}

}  // namespace
