/*
 * Turns presses, moves and releases of the pen into new geometry objects, with inverted pixels as
 * feedback in between. A press sets the stage of the gesture and starts a band, moves update the
 * band and the snap highlight, and a release either keeps the place for the next tap or asks the
 * host to make the object. Feedback is erased by drawing the same shape again, so whatever
 * DrawShape reads (the stage, the stored places, current) must not change between a show and its
 * hide. The three-tap tools run the two-tap gesture first and then add a stage.
 */
#include "apps/geometry/view/geometry_modes.h"

#include <cmath>
#include <cstdint>

#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "system/busy_state.h"

namespace geomapp {
namespace {

// The feedback circle about the centre through the other place, with the
// centre's mark.
void DrawCircleAbout(TZWindowWithPMode* window, const QVPoint& centre, const QVPoint& through) {
  if (window == nullptr) return;
  window->DrawCircleMark(centre, FeedbackCircleRadius(centre, through), false);
  window->DrawCrossMark(centre);
}

}  // namespace

// The base class moves the band first, so the snap target and the status are looked up at the new
// place and not at the last one.
void SnappablePointMode::OnPointerMove(TZEvent* event) {
  TZWRubberBandMode::OnPointerMove(event);
  if (dragging != 0) Snap(current);
  ShowStatus();
}

// Callers set their phase or counter before this call, because Snap can redraw the feedback and
// DrawShape chooses the shape by that stage. The base press is called by its qualified name, so an
// OnPointerDown override that calls BeginBand is not entered again.
void SnappablePointMode::BeginBand(TZEvent* event) {
  TZWRubberBandMode::OnPointerDown(event);
  ClearSnap();
  Snap(current);
  ShowStatus();
}

void SnappablePointMode::Snap(const QVPoint& at) {
  if (host != nullptr && Snaps() && host->UpdateSnapTarget(at)) RedrawUnderFeedback();
}

void SnappablePointMode::ClearSnap() {
  if (host != nullptr && host->ClearSnapHighlight()) RedrawUnderFeedback();
}

// Uses host without a test: Snap and ClearSnap, which call it, have already found it non-null.
void SnappablePointMode::RedrawUnderFeedback() {
  // The feedback is inverted pixels: off the screen while it is drawn anew.
  const bool shown = dragging != 0 || kept != 0;
  if (shown) HideFeedback();
  host->RedrawDrawing();
  if (shown) ShowFeedback();
}

void SnappablePointMode::KeepShown() {
  ShowFeedback();
  kept = 1;
}

void SnappablePointMode::HideKept() {
  if (kept == 0) return;
  HideFeedback();
  kept = 0;
}

// The order matters: feedback is hidden while the stage still describes the shape on the screen,
// and ResetGesture comes last. With dragging and kept already 0, the redraw that ClearSnap may
// cause does not bring the feedback back.
void SnappablePointMode::DropGesture() {
  if (dragging != 0) {
    HideFeedback();
    dragging = 0;
  }
  HideKept();
  ClearSnap();
  if (host != nullptr) host->ClearPointerStatus();
  ResetGesture();
}

void SnappablePointMode::ShowStatus() {
  if (dragging != 0 && host != nullptr) host->ShowPointerStatus(current);
}

void CreatePointMode::OnPointerDown(TZEvent* event) {
  if (dragging != 0) return;
  if (host != nullptr) host->PrepareDocumentEdit();
  BeginBand(event);
}

// A true result also means that host is non-null, which the point and polygon modes rely on when
// they call it after the release. With no host the band still ends, but the caller makes nothing.
bool SnappablePointMode::ReleaseBand(TZEvent* event) {
  if (dragging == 0) return false;
  TZWRubberBandMode::OnPointerUp(event);
  if (host == nullptr) return false;
  ClearSnap();
  host->ClearPointerStatus();
  return true;
}

void CreatePointMode::OnPointerUp(TZEvent* event) {
  if (!ReleaseBand(event)) return;
  shell::BusyBegin();
  host->CreatePointAt(event->point);
}

void CreatePointMode::DrawShape() {
  if (TZWindowWithPMode* window = GetWindow()) window->DrawCrossMark(current);
}

void DoubleSnappablePointMode::OnPointerDown(TZEvent* event) {
  if (dragging != 0) return;
  if (phase == -1) {
    phase = 0;
  } else if (phase == 0) {
    // The first point's mark goes before the second band starts.
    HideKept();
    // The phase changes only after HideKept, since DrawShape draws the mark in phase 0 and the
    // second stage's shape in phase 1. Changed earlier, the hide would invert the wrong pixels and
    // leave the mark behind.
    phase = 1;
  } else {
    phase = 0;
  }
  BeginBand(event);
}

void DoubleSnappablePointMode::OnPointerUp(TZEvent* event) {
  if (!ReleaseBand(event)) return;
  if (phase == 0) {
    // The first point is taken; its mark stays until the second tap.
    firstPoint = current;
    KeepShown();
  } else if (phase == 1) {
    // Complete decides whether the gesture is over. On false the phase stays 1 and the second
    // stage's shape remains on the screen, which is how ThirdPointMode waits for its third tap.
    if (Complete(firstPoint, event->point)) phase = -1;
    else KeepShown();
  }
}

bool DoubleSnappablePointMode::Complete(const QVPoint&, const QVPoint&) { return true; }

void CreateLineMode::OnPointerDown(TZEvent* event) {
  // Runs at the first and at the second press, but not at a press that arrives while a band is
  // active, which the base class ignores.
  if (dragging == 0 && host != nullptr) host->PrepareDocumentEdit();
  DoubleSnappablePointMode::OnPointerDown(event);
}

bool CreateLineMode::Complete(const QVPoint& first, const QVPoint& second) {
  shell::BusyBegin();
  if (host != nullptr) host->CreateTwoPointObject(first, second, typeCode);
  return true;
}

void DoubleSnappablePointMode::DrawShape() {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr) return;
  if (phase == 0) window->DrawCrossMark(current);
  else if (phase == 1) DrawSecondStage();
}

void CreateLineMode::DrawSecondStage() {
  if (TZWindowWithPMode* window = GetWindow()) window->DrawLine(QVSegment(firstPoint.Packed(), current.Packed()), false);
}

void CreateCircleMode::OnPointerDown(TZEvent* event) {
  if (dragging == 0 && host != nullptr) host->PrepareDocumentEdit();
  DoubleSnappablePointMode::OnPointerDown(event);
}

bool CreateCircleMode::Complete(const QVPoint& centre, const QVPoint& rim) {
  shell::BusyBegin();
  if (host != nullptr) host->CreateCircleFromPoints(centre, rim);
  return true;
}

void CreateCircleMode::DrawSecondStage() { DrawCircleAbout(GetWindow(), firstPoint, current); }

void ThirdPointMode::OnPointerDown(TZEvent* event) {
  if (thirdStage == 0) {
    if (dragging == 0 && host != nullptr) host->PrepareDocumentEdit();
    DoubleSnappablePointMode::OnPointerDown(event);
    return;
  }
  // The third tap: the phase stays, the band starts at the pen.
  if (dragging != 0) return;
  // Erases the shape kept since the second release before the new press moves current, because the
  // hide has to draw it with the old place.
  HideKept();
  TZWRubberBandMode::OnPointerDown(event);
}

void ThirdPointMode::OnPointerUp(TZEvent* event) {
  if (thirdStage == 0) {
    DoubleSnappablePointMode::OnPointerUp(event);
    return;
  }
  if (dragging == 0) return;
  // ReleaseBand is not needed here: the second release has cleared the snap highlight, and Snaps
  // is false during this tap, so none has appeared since.
  TZWRubberBandMode::OnPointerUp(event);
  if (host != nullptr) host->ClearPointerStatus();
  Complete(firstPoint, event->point);
  phase = -1;
}

// Runs twice in a gesture. The second release stores its place and returns false, so the phase
// stays 1; the third release finds thirdStage set, puts it back to 0 for the next gesture and
// makes the object.
bool ThirdPointMode::Complete(const QVPoint& first, const QVPoint& third) {
  if (thirdStage == 0) {
    secondPoint = third;
    thirdStage = 1;
    return false;
  }
  shell::BusyBegin();
  thirdStage = 0;
  CreateFromPoints(first, secondPoint, third);
  return true;
}

// Once the second tap is released thirdStage is 1, so the feedback kept until the third press is
// already the third tap's shape, drawn with current still at the second place.
void ThirdPointMode::DrawSecondStage() {
  if (thirdStage == 0) DrawSecondTap();
  else DrawThirdTap();
}

void CreateArcMode::CreateFromPoints(const QVPoint& centre, const QVPoint& start, const QVPoint& end) {
  if (host != nullptr) host->CreateArcFromPoints(centre, start, end);
}

void CreateArcMode::DrawSecondTap() { DrawCircleAbout(GetWindow(), firstPoint, current); }

void CreateArcMode::DrawThirdTap() {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr) return;
  // The radius stays fixed by the second place; the pen moves only the second of the two lines.
  window->DrawCircleMark(firstPoint, FeedbackCircleRadius(firstPoint, secondPoint), false);
  window->DrawLine(QVSegment(firstPoint.Packed(), secondPoint.Packed()), false);
  window->DrawLine(QVSegment(firstPoint.Packed(), current.Packed()), false);
}

void CreateCentralConicMode::CreateFromPoints(const QVPoint& first, const QVPoint& second, const QVPoint& third) {
  if (host != nullptr) host->CreateCentralConicFromPoints(first, second, third, kind);
}

void CreateCentralConicMode::DrawSecondTap() {
  if (TZWindowWithPMode* window = GetWindow()) window->DrawLine(QVSegment(firstPoint.Packed(), current.Packed()), false);
}

void CreateCentralConicMode::DrawThirdTap() {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr) return;
  window->DrawLine(QVSegment(firstPoint.Packed(), secondPoint.Packed()), false);
  // For kind 2 the third place gets only a mark; for the other kinds it is joined to both earlier
  // places, giving a triangle.
  if (kind == 2) {
    window->DrawCrossMark(current);
    return;
  }
  window->DrawLine(QVSegment(firstPoint.Packed(), current.Packed()), false);
  window->DrawLine(QVSegment(secondPoint.Packed(), current.Packed()), false);
}

void CreateEllipseMode::OnPointerDown(TZEvent* event) {
  if (thirdStage == 0) {
    ThirdPointMode::OnPointerDown(event);
    return;
  }
  if (dragging != 0) return;
  HideKept();
  dragging = 1;
  // The base press is not used for this tap, so that the band starts at the place moved onto the
  // second axis and not at the pen itself.
  anchor = current = Constrained(event->point);
  ShowFeedback();
}

void CreateEllipseMode::OnPointerMove(TZEvent* event) {
  if (thirdStage == 0) {
    ThirdPointMode::OnPointerMove(event);
    return;
  }
  if (dragging == 0) return;
  const QVPoint next = Constrained(event->point);
  // Pen moves along the first axis can leave the constrained place on the same pixel; returning
  // here saves a hide and a show that would change nothing.
  if (next.x == current.x && next.y == current.y) return;
  HideFeedback();
  current = next;
  ShowFeedback();
}

void CreateEllipseMode::OnPointerUp(TZEvent* event) {
  if (thirdStage == 0) {
    ThirdPointMode::OnPointerUp(event);
    return;
  }
  if (dragging == 0) return;
  HideFeedback();
  dragging = 0;
  current = Constrained(event->point);
  if (host != nullptr) host->ClearPointerStatus();
  // The constrained place is passed on, not the pen's, so the object matches the feedback.
  // thirdStage is 1 here, so this call makes the ellipse.
  ThirdPointMode::Complete(firstPoint, current);
  phase = -1;
}

bool CreateEllipseMode::Complete(const QVPoint& centre, const QVPoint& place) {
  // Only the second tap sets the axis, and it must do so before the base call below, which sets
  // thirdStage. Example in world units: centre (1, 1) and vertex (4, 5) give dx 3, dy 4 and length
  // 5, so across is (-0.8, 0.6). A zero length would be a division by zero, so across becomes zero
  // instead.
  if (thirdStage == 0 && host != nullptr) {
    // The second axis: the first turned by a quarter turn, made a unit.
    centreWorld = host->WorldPoint(centre);
    const OBCDPoint vertex = host->WorldPoint(place);
    const OBCD dx = ObcdMinus(vertex.x, centreWorld.x), dy = ObcdMinus(vertex.y, centreWorld.y);
    const OBCD length = ObcdSqrt(ObcdPlus(ObcdMultiply(dx, dx), ObcdMultiply(dy, dy)));
    across = ObcdIsZero(length) ? OBCDPoint(ObcdZero(), ObcdZero())
                                : OBCDPoint(ObcdDivide(ObcdNegate(dy), length), ObcdDivide(dx, length));
  }
  return ThirdPointMode::Complete(centre, place);
}

// Projects the place onto the line through centreWorld along across. The right angle is thus one
// in world coordinates, not in pixels. With centre (1, 1) and across (-0.8, 0.6), the world place
// (1, 6) gives along = 3 and lands on (-1.4, 2.8).
QVPoint CreateEllipseMode::Constrained(const QVPoint& place) const {
  if (host == nullptr || (ObcdIsZero(across.x) && ObcdIsZero(across.y))) return place;
  const OBCDPoint p = host->WorldPoint(place);
  const OBCD along = ObcdPlus(ObcdMultiply(ObcdMinus(p.x, centreWorld.x), across.x),
                              ObcdMultiply(ObcdMinus(p.y, centreWorld.y), across.y));
  return host->WindowPointAt(OBCDPoint(ObcdPlus(centreWorld.x, ObcdMultiply(along, across.x)),
                                       ObcdPlus(centreWorld.y, ObcdMultiply(along, across.y))));
}

void CreateEllipseMode::CreateFromPoints(const QVPoint& centre, const QVPoint& vertex, const QVPoint& third) {
  if (host != nullptr) host->CreateEllipseFromPoints(centre, vertex, third);
}

void CreateEllipseMode::DrawSecondTap() {
  if (TZWindowWithPMode* window = GetWindow()) window->DrawLine(QVSegment(firstPoint.Packed(), current.Packed()), false);
}

void CreateEllipseMode::DrawThirdTap() {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr) return;
  window->DrawLine(QVSegment(firstPoint.Packed(), secondPoint.Packed()), false);
  window->DrawLine(QVSegment(firstPoint.Packed(), current.Packed()), false);
}

void CreatePolygonMode::OnPointerDown(TZEvent* event) {
  if (dragging != 0) return;
  // The document is prepared once for a whole chain, at its first tap. Later taps only count up,
  // after the first mark has been hidden with counter still 0.
  if (counter == -1) {
    if (host != nullptr) host->PrepareDocumentEdit();
    counter = 0;
    firstVertex = nullptr;
    sides.clear();
  } else {
    HideKept();
    ++counter;
  }
  BeginBand(event);
}

void CreatePolygonMode::OnPointerUp(TZEvent* event) {
  if (!ReleaseBand(event)) return;
  if (counter == 0) {
    previousVertex = current;
    KeepShown();
    return;
  }
  shell::BusyBegin();
  gobject* made = host->CreateTwoPointObject(previousVertex, event->point, 10);
  // When nothing was made the chain stays open, and the next side is tried from the same
  // previousVertex.
  if (made == nullptr) return;
  if (made->GetTypeCode() == 10) {
    auto* side = static_cast<gsegment*>(made);
    sides.push_back(side);
    // Takes the place of the side's real end point, so the chain stays joined when that point is
    // not exactly under the pen.
    previousVertex = host->WindowPointOf(side->EndPoint());
    if (firstVertex == nullptr) firstVertex = side->StartPoint();
    // The chain closes when the end is the very same point object as the first vertex; equal
    // coordinates are not enough. For a triangle the taps bring counter to 0, 1, 2 and 3, and the
    // fourth release ends on firstVertex and sets it to -1.
    if (side->EndPoint() == firstVertex) {
      counter = -1;
      sides.clear();
    }
  } else if (made->GetTypeCode() == 7 && firstVertex == nullptr) {
    // Two taps on one place can give a point instead of a side; it then serves as the first
    // vertex, and previousVertex stays where it was.
    firstVertex = static_cast<gpoint*>(made);
  }
}

void CreatePolygonMode::DrawShape() {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr || counter < 0) return;
  if (counter == 0) window->DrawCrossMark(current);
  else window->DrawLine(QVSegment(previousVertex.Packed(), current.Packed()), false);
}

// Differences are cut to 16 bits, and the sum of two such squares can reach 2^31, hence the 64-bit
// arithmetic. Places 3 and 5 pixels apart in x and y give square 34 and radius 5; 1 and 1 give
// square 2 and the minimum radius 2.
int32_t FeedbackCircleRadius(const QVPoint& centre, const QVPoint& rim) {
  const int64_t dx = static_cast<int16_t>(rim.x - centre.x);
  const int64_t dy = static_cast<int16_t>(rim.y - centre.y);
  const int64_t square = dx * dx + dy * dy;
  if (square < 4) return 2;
  auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(square)));
  // The whole part exactly, whatever the rounding of the root.
  while (root * root > square) --root;
  while ((root + 1) * (root + 1) <= square) ++root;
  return static_cast<int32_t>(root);
}

}  // namespace geomapp
