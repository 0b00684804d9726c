// The graph window's operations for its interaction modes: condition start
// points, snapping onto the field's cells and the solution curves, stepping
// on them, the square zoom and the window following its parent's size.
#include "plot/fieldgraph/field_graph_window.h"

#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"

namespace {

// Euclidean distance in world units, not pixels: from (0, 0) to (3, 4) it is 5 at any zoom.
OBCD WorldDistance(const OBCDPoint& a, const OBCDPoint& b) {
  return ObcdSqrt(ObcdPlus(ObcdSquare(ObcdMinus(a.x, b.x)), ObcdSquare(ObcdMinus(a.y, b.y))));
}

}  // namespace

OBCDPoint VFieldGraphWindow::ICStart(int32_t index) {
  // Zeros first, so that a window without a graph still returns a defined point.
  OBCD x = ObcdZero(), y = ObcdZero();
  if (VFieldGraph* g = FieldGraph()) g->GetICStart(index, x, y);
  return OBCDPoint(x, y);
}

void VFieldGraphWindow::MoveICTo(int32_t index, const OBCDPoint& p) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr) return;
  g->SetConditionStart(index, p.x, p.y);
  // Sent once the graph holds the new start, even when p equals the old one.
  PostToParent(kMsgFieldGraphChanged);
}

// world goes in as the pointer's position and comes back as the snapped one; the pixel is then
// computed from it, so the two agree. Without a graph or world window all three arguments stay as
// they were.
void VFieldGraphWindow::SnapToField(QVPoint& pixel, OBCDPoint& world, OBCDPoint& value) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || worldWindow == nullptr) return;
  world = worldWindow->ScreenToWorld(pixel);
  g->SnapToFieldGrid(world, value);
  pixel = worldWindow->WorldToScreen(world);
}

void VFieldGraphWindow::StepOnField(QVPoint& pixel, int32_t dx, int32_t dy) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || worldWindow == nullptr) return;
  OBCDPoint world = worldWindow->ScreenToWorld(pixel);
  // The step is taken in world units, so it covers dx whole columns at any zoom: with columns 0.5
  // wide, dx = 2 adds 1 to x. A positive dy adds to y, which is up on the screen.
  world.x = ObcdPlus(world.x, ObcdTimesInt(g->FieldColumnWidth(), dx));
  world.y = ObcdPlus(world.y, ObcdTimesInt(g->FieldRowHeight(), dy));
  // Only needed to call the snap; the field value is dropped here.
  OBCDPoint value;
  g->SnapToFieldGrid(world, value);
  pixel = worldWindow->WorldToScreen(world);
}

bool VFieldGraphWindow::SnapToCurves(QVPoint& pixel, OBCDPoint& world, int32_t& curve, int32_t& point) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || worldWindow == nullptr) return false;
  const OBCDPoint at = worldWindow->ScreenToWorld(pixel);
  // Each search overwrites the point it is given, so each gets its own copy, and at stays the
  // pointer's place for comparing the distances.
  OBCDPoint a = at, b = at;
  int32_t curveA = -1, pointA = -1, curveB = -1, pointB = -1;
  const bool foundA = g->NearestCurvePoint(a, curveA, pointA, false, true);
  const bool foundB = g->NearestGraphObject(b, curveB, pointB);
  bool takeB = foundB;
  // Strictly nearer, so a tie stays with the solution curve: at 0.5 and 0.5 a is taken, at 0.5 and
  // 0.4 b. When only one search succeeds, that one is taken without comparing.
  if (foundA && foundB) takeB = ObcdLess(WorldDistance(at, b), WorldDistance(at, a));
  if (!foundA && !foundB) return false;
  world = takeB ? b : a;
  curve = takeB ? curveB : curveA;
  point = takeB ? pointB : pointA;
  pixel = worldWindow->WorldToScreen(world);
  return true;
}

void VFieldGraphWindow::StepOnCurves(int32_t& curve, int32_t& point, int32_t dCurve, int32_t dPoint) {
  VFieldGraph* g = FieldGraph();
  OBCDPoint from;
  // Fetching the current point is also the check that curve and point exist; otherwise both stay
  // unchanged.
  if (g == nullptr || !g->GetCurvePoint(from, curve, point)) return;
  if (dCurve != 0) {
    const int32_t count = g->ConditionCount();
    int32_t next = curve;
    // The next curve in that direction that has points; none: stay.
    for (int32_t tries = 0; tries < count; ++tries) {
      // Wraps at both ends: with 3 conditions, curve 2 and dCurve 1 the tries are 0, 1 and then 2
      // itself, so the search ends after one round.
      next += dCurve;
      if (next < 0) next = count - 1;
      if (next >= count) next = 0;
      // A fresh copy for every try, so each curve is searched from the current point and not from
      // where an earlier search left its argument.
      OBCDPoint target = from;
      int32_t c = next, p = 0;
      if (g->NearestCurvePoint(target, c, p, true, true)) {
        curve = c;
        point = p;
        return;
      }
    }
    return;
  }
  const int32_t n = g->CurvePointCount(curve);
  int32_t p = point + dPoint;
  // The upper limit comes first and the lower one last, so the result is never negative: with 10
  // points, 8 + 2 gives 9; with none, -1 becomes 0.
  if (p > n - 1) p = n - 1;
  if (p < 0) p = 0;
  point = p;
}

bool VFieldGraphWindow::CurvePoint(QVPoint& pixel, OBCDPoint& world, int32_t curve, int32_t point) {
  VFieldGraph* g = FieldGraph();
  // The curve is asked last, once the graph and world window are known to exist; the pixel changes
  // only on success.
  if (g == nullptr || worldWindow == nullptr || !g->GetCurvePoint(world, curve, point)) return false;
  pixel = worldWindow->WorldToScreen(world);
  return true;
}

void VFieldGraphWindow::ZoomSquare() {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || worldWindow == nullptr) return;
  BcdEngineModeScope builtin;
  // Before the ranges change, or the view to go back to would already be the squared one.
  RememberPreviousView();
  // With 20 pixels per x unit and 40 per y unit the ratio is 0.5: an x range 10 wide becomes 5
  // wide, and over the same pixels that gives 40 per unit, like y. The y range is untouched.
  const OBCD ratio = ObcdDivide(worldWindow->xPixelsPerUnit, worldWindow->yPixelsPerUnit);
  OBCDRange x;
  g->xRange.ScaleAboutCentre(&x, ratio);
  BcdNormalize(&x.low);
  BcdNormalize(&x.high);
  g->xRange = x;
  g->UpdateScale();
  RefreshAfterViewChange();
}

namespace {

// Compares bytes, not values, so it holds for exact copies; two encodings of one number count as
// different. It suits shownX and shownY, which are copied straight from the graph's ranges.
bool SameRange(const OBCDRange& a, const OBCDRange& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void VFieldGraphWindow::SetUpViewFromGraph() {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || worldWindow == nullptr) return;
  // A copy, because ApplyRequestedView overwrites the graph's ranges, saved scales and origin;
  // from the copy the same request can be applied again to another rectangle.
  RequestedView request;
  request.fromScales = FieldScaleUsable(g->savedViewScale[0]) && FieldScaleUsable(g->savedViewScale[1]);
  request.scales[0] = g->savedViewScale[0];
  request.scales[1] = g->savedViewScale[1];
  request.origin = g->savedViewOrigin;
  request.x = g->xRange;
  request.y = g->yRange;
  requestedView = request;
  ApplyRequestedView();
}

namespace {

// The kept view's ranges widened about their centre to the window's
// aspect, its pixels' shape (the ratio of its scales) kept: the whole kept
// view stays in sight.
void WidenToAspect(OBCDRange& x, OBCDRange& y, const OBCD scales[2], int32_t width, int32_t height) {
  const OBCD keptWidth = ObcdMultiply(x.Width(), scales[0]);
  const OBCD keptHeight = ObcdMultiply(y.Width(), scales[1]);
  const OBCD kept = ObcdDivide(keptHeight, keptWidth);
  const OBCD shown = ObcdDivide(ObcdFromInt(height), ObcdFromInt(width));
  // Only one range changes, and by a factor above 1, so nothing is cut off. Ranges 10 by 10 at 16
  // pixels per unit have the aspect 1; a window 200 by 100 has 0.5, so x grows by 2 to 20 wide,
  // and both axes show 10 pixels per unit.
  if (ObcdLess(kept, shown) != 0)
    y.ScaleAboutCentre(&y, ObcdDivide(shown, kept));
  else if (ObcdLess(shown, kept) != 0)
    x.ScaleAboutCentre(&x, ObcdDivide(kept, shown));
}

}  // namespace

bool VFieldGraphWindow::KeptOnOtherScreen(const RequestedView& request) const {
  // A screen turn changes the graph's width (a split or full window of one
  // screen keeps it): the kept view is as many pixels wide as it was shown.
  const OBCD keptWidth = ObcdMultiply(request.x.Width(), request.scales[0]);
  // Up to two pixels of difference still count as the same width. A range 20 wide at 16 pixels per
  // unit was 320 pixels: a client of 318 gives 2 and false, one of 240 gives 80 and true. The
  // height plays no part.
  const OBCD off = ObcdAbs(ObcdMinus(keptWidth, ObcdFromInt(client.right - client.left)));
  return ObcdLess(ObcdFromInt(2), off) != 0;
}

void VFieldGraphWindow::ApplyRequestedView() {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || worldWindow == nullptr || !requestedView) return;
  // A reference, so the shown ranges written at the end land in requestedView itself.
  RequestedView& request = *requestedView;
  TZWorldWindow& view = *worldWindow;
  // Cleared first: only the first branch below sets a kept view again.
  g->keptView.reset();
  if (request.fromScales && request.x.IsFinite() && request.y.IsFinite() && KeptOnOtherScreen(request)) {
    VFieldGraph::KeptView kept;
    kept.scales[0] = request.scales[0];
    kept.scales[1] = request.scales[1];
    kept.origin = request.origin;
    kept.x = request.x;
    kept.y = request.y;
    OBCDRange x = request.x, y = request.y;
    WidenToAspect(x, y, request.scales, client.right - client.left, client.bottom - client.top);
    g->xRange = x;
    g->UpdateScale();
    g->yRange = y;
    g->UpdateScale();
    g->ApplyRangesToWindow(view);
    // Read back from the graph after the window has been given the ranges, so they record what the
    // graph then holds.
    kept.shownX = g->xRange;
    kept.shownY = g->yRange;
    g->keptView = kept;
  } else if (request.fromScales) {
    // Scales and origin go in before the conversion, since the world rectangle is worked out from
    // them; the graph's ranges then follow that rectangle.
    view.xPixelsPerUnit = request.scales[0];
    view.yPixelsPerUnit = request.scales[1];
    view.origin = request.origin;
    view.worldRect = view.ScreenRectToWorld(QVRect(client.left, client.top, client.right, client.bottom));
    g->xRange = view.worldRect.GetXRange();
    g->UpdateScale();
    g->yRange = view.worldRect.GetYRange();
    g->UpdateScale();
  } else {
    g->xRange = request.x;
    g->UpdateScale();
    g->yRange = request.y;
    g->UpdateScale();
    g->ApplyRangesToWindow(view);
  }
  // The graph now saves the mapping in use, which may differ from the one requested; the request
  // keeps its own scales and origin.
  g->savedViewScale[0] = view.xPixelsPerUnit;
  g->savedViewScale[1] = view.yPixelsPerUnit;
  g->savedViewOrigin = view.origin;
  // Taken last, when the ranges are settled: OnParentResize compares them to tell whether the view
  // has changed since.
  request.shownX = g->xRange;
  request.shownY = g->yRange;
}

void VFieldGraphWindow::OnParentResize(const PegRect& rect) {
  BcdEngineModeScope builtin;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // Worked out before any Resize, while outer is still the old rectangle.
  const bool sameSize = rect.right - rect.left == outer.right - outer.left && rect.bottom - rect.top == outer.bottom - outer.top;
  VFieldGraph* g = FieldGraph();
  // A view not yet drawn and not changed since it was set up: the same
  // view for the new rectangle, not the scales nobody has seen.
  const bool requested = requestedView && g != nullptr && SameRange(g->xRange, requestedView->shownX) &&
                         SameRange(g->yRange, requestedView->shownY);
  if (requested) {
    HideModeCursor();
    Invalidate();
    // Resize comes first, because ApplyRequestedView measures the client rectangle.
    Resize(rect);
    ApplyRequestedView();
    g->ResetCurves();
  } else if (sameSize) {
    // A move: the same world rectangle over the new pixels, the kept
    // picture still good.
    TZWindowWithPMode::Resize(rect);
    if (worldWindow != nullptr) worldWindow->UpdateMapping(0, false);
  } else {
    HideModeCursor();
    Invalidate();
    OBCDPoint topLeft;
    // Read while client and mapping still belong to the old rectangle; after Resize the corner
    // could no longer be found this way.
    if (worldWindow != nullptr) topLeft = worldWindow->ScreenToWorld(QVPoint(client.left, client.top));
    Resize(rect);
    if (worldWindow != nullptr) {
      // The scales stay; the world corner at the client's top left stays.
      worldWindow->AnchorAtPixel(topLeft, QVPoint(client.left, client.top));
      // More pixels at the same scale show more world: at 10 pixels per unit, a client going from
      // 200 to 300 wide turns an x range of 0 to 20 into 0 to 30.
      worldWindow->worldRect = worldWindow->ScreenRectToWorld(QVRect(client.left, client.top, client.right, client.bottom));
      worldWindow->worldRect.NormalizeDigits();
      if (g != nullptr) {
        g->xRange = worldWindow->worldRect.GetXRange();
        g->UpdateScale();
        g->yRange = worldWindow->worldRect.GetYRange();
        g->UpdateScale();
        g->ResetCurves();
      }
    }
  }
  if (screen != nullptr) {
    // Closes the BeginDraw above under the same test; a return added in between would leave the
    // drawing open.
    screen->Invalidate(client);
    screen->EndDraw();
  }
}
