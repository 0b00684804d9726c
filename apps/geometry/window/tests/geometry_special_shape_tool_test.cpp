// The Special Polygon tools in the Geometry window: the tool's mode takes a
// dragged rectangle (a tap: the drawing inset by 40 pixels), the square and
// the equilateral triangle stay as wide as high and centred, the other
// shapes stretch; one figure is one undo step, and the selection tool
// follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/view/geometry_special_shape_mode.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/tests/geometry_framed_window_fixture.h"
#include "framework/canvas/tz_window.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "plot/framework/geom_window.h"

namespace geomapp {
namespace {

// The pixel box of the drawing's shown points.
struct Box {
  int left = 32767, top = 32767, right = -32768, bottom = -32768;
};

class SpecialShapeTool : public geomtest::FramedGeometryWindow {
 protected:
  TZWMode* Mode() {
    GeomWindow* w = window->DrawingWindow();
    return w->pendingMode.Get() != nullptr ? w->pendingMode.Get() : w->currentMode.Get();
  }
  // The pen pressed at one point of the drawing and lifted at another
  // (points of its client area), through the window's own dispatch.
  void Drag(int x1, int y1, int x2, int y2) {
    GeomWindow* w = window->DrawingWindow();
    TZEvent down{kTZPointerDown, 0, QVPoint(static_cast<int16_t>(x1), static_cast<int16_t>(y1))};
    w->HandleEvent(&down);
    TZEvent move{kTZPointerMove, 0, QVPoint(static_cast<int16_t>(x2), static_cast<int16_t>(y2))};
    w->HandleEvent(&move);
    TZEvent up{kTZPointerUp, 0, QVPoint(static_cast<int16_t>(x2), static_cast<int16_t>(y2))};
    w->HandleEvent(&up);
  }
  Box PointBox() {
    Box b;
    gob_iterator it;
    for (gobject* o = window->Drawing()->Objects().First(it); o != nullptr; o = window->Drawing()->Objects().Next(it)) {
      if (o->GetTypeCode() != gtype::kPoint || (o->displayFlags & gdisplay::kShown) == 0) continue;
      const QVPoint p = window->WindowPointAt(o->GetPoint());
      b.left = std::min<int>(b.left, p.x), b.right = std::max<int>(b.right, p.x);
      b.top = std::min<int>(b.top, p.y), b.bottom = std::max<int>(b.bottom, p.y);
    }
    return b;
  }
  int PointCount() {
    int n = 0;
    gob_iterator it;
    for (gobject* o = window->Drawing()->Objects().First(it); o != nullptr; o = window->Drawing()->Objects().Next(it))
      n += o->GetTypeCode() == gtype::kPoint ? 1 : 0;
    return n;
  }
};

TEST_F(SpecialShapeTool, DraggedRectanglesAreFilledSquareShapesCentred) {
  struct Case {
    uint16_t command;
    int left, top, right, bottom;
  } cases[] = {
      // 100 × 40 pixels from (50, 100): the square and the equilateral
      // triangle 40 wide in the middle, the rhombus all of it.
      {2110, 80, 100, 120, 140},
      {2130, 80, 105, 120, 140},
      {2109, 50, 100, 150, 140},
  };
  for (const Case& c : cases) {
    window->Drawing()->Clear();
    Click(c.command);
    ASSERT_NE(dynamic_cast<GeometrySpecialShapeMode*>(Mode()), nullptr) << c.command;
    Drag(50, 100, 150, 140);
    const Box b = PointBox();
    EXPECT_NEAR(b.left, c.left, 1) << c.command;
    EXPECT_NEAR(b.right, c.right, 1) << c.command;
    EXPECT_NEAR(b.top, c.top, 1) << c.command;
    EXPECT_NEAR(b.bottom, c.bottom, 1) << c.command;
    // The selection tool follows.
    EXPECT_NE(dynamic_cast<SelectObjectMode*>(Mode()), nullptr) << c.command;
  }
}

TEST_F(SpecialShapeTool, ATapFillsTheDrawingInsetByFortyAndUndoTakesTheFigureBack) {
  Click(2106);
  Drag(120, 200, 122, 201);
  const PegRect& c = window->DrawingWindow()->client;
  const Box b = PointBox();
  EXPECT_NEAR(b.left, 40, 1);
  EXPECT_NEAR(b.top, 40, 1);
  EXPECT_NEAR(b.right, c.Width() - 1 - 40, 1);
  EXPECT_NEAR(b.bottom, c.Height() - 1 - 40, 1);
  EXPECT_EQ(PointCount(), 4);
  window->Undo();
  EXPECT_EQ(PointCount(), 0);

  // A pen that leaves the drawing draws nothing, and the next press starts
  // a rectangle of its own.
  Click(2110);
  GeomWindow* w = window->DrawingWindow();
  TZEvent down{kTZPointerDown, 0, QVPoint(10, 10)};
  w->HandleEvent(&down);
  Mode()->OnPointerLeave(&down);
  EXPECT_EQ(PointCount(), 0);
  Drag(50, 100, 150, 140);
  EXPECT_NEAR(PointBox().left, 80, 1);
}

}  // namespace
}  // namespace geomapp
