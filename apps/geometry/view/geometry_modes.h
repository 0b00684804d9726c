// The interaction modes of a Geometry drawing window that create objects
// from pointer taps. They work on the drawing window (a GeomWindow) and call
// up to the module window through GeometryModeHost, which the window
// implements.
//
// DoubleSnappablePointMode: the two-tap gesture: the first press and
// release takes the first point, the second completes. CreateLineMode: a
// line (6), segment (10), ray (11) or vector (13) between the two places;
// CreateCircleMode: the circle about the first place through the second.
// While the pen is down the mode shows what the tap would make by inverting
// pixels: a mark at the pen for the first point, then the line or circle.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/canvas/tz_window_modes.h"
#include "geometry/math/obcd_point.h"

class gobject;
class gpoint;
class gsegment;

namespace geomapp {

// What the modes ask of the module window.
class GeometryModeHost {
 public:
  virtual ~GeometryModeHost() = default;
  // Called before a gesture that will change the drawing.
  virtual void PrepareDocumentEdit() = 0;
  // The object of the type between two window points, made through the
  // drawing; for two taps on one place it can be a point (null when none).
  virtual gobject* CreateTwoPointObject(const QVPoint& first, const QVPoint& second, uint32_t typeCode) = 0;
  // Where a point of the drawing shows, in the drawing window's client area.
  virtual QVPoint WindowPointOf(const gpoint* point) const = 0;
  virtual void CreateCircleFromPoints(const QVPoint& centre, const QVPoint& rim) = 0;
  virtual void CreatePointAt(const QVPoint& at) = 0;
  virtual void CreateArcFromPoints(const QVPoint& centre, const QVPoint& start, const QVPoint& end) = 0;
  virtual void CreateEllipseFromPoints(const QVPoint& centre, const QVPoint& vertex, const QVPoint& third) = 0;
  // A point of the drawing window's client area in the world, and back.
  virtual OBCDPoint WorldPoint(const QVPoint& p) const = 0;
  virtual QVPoint WindowPointAt(const OBCDPoint& p) const = 0;
  virtual void CreateCentralConicFromPoints(const QVPoint& first, const QVPoint& second, const QVPoint& third,
                                            uint32_t kind) = 0;
  virtual void ClearPointerStatus() = 0;
  // The status line while the pen is down at the place: what a tap there
  // would snap to.
  virtual void ShowPointerStatus(const QVPoint& at) = 0;
  // The objects a tap at the place would snap to become the highlighted
  // ones, and no highlight: each true when the highlight changed (the
  // drawing is then to be drawn anew, RedrawDrawing).
  virtual bool UpdateSnapTarget(const QVPoint&) { return false; }
  virtual bool ClearSnapHighlight() { return false; }
  virtual void RedrawDrawing() {}
};

// What the creation modes share: the module window they call, and the pen
// leaving or entering the drawing drops the gesture (nothing is made).
class SnappablePointMode : public TZWRubberBandMode {
 public:
  SnappablePointMode(TZWindowWithPMode* window, GeometryModeHost* host) : TZWRubberBandMode(window), host(host) {}
  void OnPointerEnter(TZEvent* event) override { OnPointerLeave(event); }
  // The pen leaving drops the gesture.
  void OnPointerLeave(TZEvent*) override { DropGesture(); }
  // The band follows the pen, the objects it would snap to are
  // highlighted and the status line names them.
  void OnPointerMove(TZEvent* event) override;
  void ShowStatus();
  // The band ends at the release, the snap target follows and the status
  // is cleared; false when no band was active (or there is no window to
  // call).
  bool ReleaseBand(TZEvent* event);
  // The highlight on what the place would snap to (ClearSnap: none); the
  // feedback on the screen is hidden while the drawing is drawn anew.
  void Snap(const QVPoint& at);
  void ClearSnap();
  // Whether the pen snaps now (the third tap of the three-tap tools does
  // not).
  virtual bool Snaps() const { return true; }
  // The band started at the pen with the snap target and the status.
  void BeginBand(TZEvent* event);
  void RedrawUnderFeedback();
  // The feedback kept on the screen between two taps (the first point's
  // mark): shown now, and hidden again.
  void KeepShown();
  void HideKept();
  // Every feedback hidden, the highlight gone and the gesture back at its
  // start: the pen leaving, another mode, a focus loss.
  void DropGesture();
  virtual void ResetGesture() {}

  GeometryModeHost* host;
  // The feedback stays on the screen while the pen is up.
  uint8_t kept = 0;
};

// CreatePointMode: one tap makes a point where the pen is lifted (or takes
// the point already there); a mark follows the pen while it is down.
class CreatePointMode : public SnappablePointMode {
 public:
  using SnappablePointMode::SnappablePointMode;
  TZWMode* Clone() override { return new CreatePointMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void DrawShape() override;
};

class DoubleSnappablePointMode : public SnappablePointMode {
 public:
  using SnappablePointMode::SnappablePointMode;
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void ResetGesture() override { phase = -1; }
  // Keys typed during a gesture are swallowed.
  int32_t OnKey(TZEvent*) override { return phase >= 0 ? 1 : 0; }
  int32_t OnChar(TZEvent*) override { return phase >= 0 ? 1 : 0; }
  // The second release: true ends the gesture.
  virtual bool Complete(const QVPoint& first, const QVPoint& second);
  // Shown and hidden alike (the pixels are inverted): the first point's
  // mark, then the second stage's shape.
  void DrawShape() override;
  virtual void DrawSecondStage() {}

  QVPoint firstPoint;
  // -1 idle, 0 the first point taken, 1 the second pressed.
  int32_t phase = -1;
};

class CreateLineMode : public DoubleSnappablePointMode {
 public:
  CreateLineMode(TZWindowWithPMode* window, GeometryModeHost* host, uint32_t typeCode)
      : DoubleSnappablePointMode(window, host), typeCode(typeCode) {}
  TZWMode* Clone() override { return new CreateLineMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  bool Complete(const QVPoint& first, const QVPoint& second) override;

  void DrawSecondStage() override;

  uint32_t typeCode;
};

class CreateCircleMode : public DoubleSnappablePointMode {
 public:
  using DoubleSnappablePointMode::DoubleSnappablePointMode;
  TZWMode* Clone() override { return new CreateCircleMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  bool Complete(const QVPoint& centre, const QVPoint& rim) override;
  void DrawSecondStage() override;
};

// The three-tap gesture: the first two taps as the two-tap one, then a
// third tap with the pen down and moved freely; its release makes the
// object of the three places.
class ThirdPointMode : public DoubleSnappablePointMode {
 public:
  using DoubleSnappablePointMode::DoubleSnappablePointMode;
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void ResetGesture() override {
    DoubleSnappablePointMode::ResetGesture();
    thirdStage = 0;
  }
  bool Snaps() const override { return thirdStage == 0; }
  // The second release keeps the place and waits; the third makes.
  bool Complete(const QVPoint& first, const QVPoint& third) override;
  void DrawSecondStage() override;
  virtual void CreateFromPoints(const QVPoint& first, const QVPoint& second, const QVPoint& third) = 0;
  // The feedback with the second tap pressed, then with the third.
  virtual void DrawSecondTap() = 0;
  virtual void DrawThirdTap() = 0;

  uint8_t thirdStage = 0;
  QVPoint secondPoint;
};

// CreateArcMode: the centre, the start and then the end of an arc; the
// third tap's feedback is the circle through the start with the lines to
// the start and to the pen.
class CreateArcMode : public ThirdPointMode {
 public:
  using ThirdPointMode::ThirdPointMode;
  TZWMode* Clone() override { return new CreateArcMode(*this); }
  void CreateFromPoints(const QVPoint& centre, const QVPoint& start, const QVPoint& end) override;
  void DrawSecondTap() override;
  void DrawThirdTap() override;
};

// CreateCentralConicMode: the centre (a focus for kind 0, the ellipse by
// its foci), the vertex and then a point of a conic of the kind (0 ellipse,
// 1 hyperbola, 2 parabola: the directrix through the first two places and
// the focus at the third).
class CreateCentralConicMode : public ThirdPointMode {
 public:
  CreateCentralConicMode(TZWindowWithPMode* window, GeometryModeHost* host, uint32_t kind)
      : ThirdPointMode(window, host), kind(kind) {}
  TZWMode* Clone() override { return new CreateCentralConicMode(*this); }
  void CreateFromPoints(const QVPoint& first, const QVPoint& second, const QVPoint& third) override;
  void DrawSecondTap() override;
  void DrawThirdTap() override;

  uint32_t kind;
};

// CreateEllipseMode: the centre, the end of one axis and then the length
// of the other: the third place is held on the line through the centre at
// right angles to the first axis.
class CreateEllipseMode : public ThirdPointMode {
 public:
  using ThirdPointMode::ThirdPointMode;
  TZWMode* Clone() override { return new CreateEllipseMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  bool Complete(const QVPoint& centre, const QVPoint& place) override;
  void CreateFromPoints(const QVPoint& centre, const QVPoint& vertex, const QVPoint& third) override;
  void DrawSecondTap() override;
  void DrawThirdTap() override;
  // The place moved onto the second axis (unchanged when the first axis
  // has no length).
  QVPoint Constrained(const QVPoint& place) const;

  OBCDPoint centreWorld;
  // The unit vector of the second axis; zero when the first has no length.
  OBCDPoint across;
};

// CreatePolygonMode: a closed chain of segments, one a tap after the first;
// each side starts where the last one's end landed, and a side that ends
// on the first vertex closes the chain (the next tap starts a new one).
class CreatePolygonMode : public SnappablePointMode {
 public:
  using SnappablePointMode::SnappablePointMode;
  TZWMode* Clone() override { return new CreatePolygonMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void ResetGesture() override {
    counter = -1;
    sides.clear();
  }
  int32_t OnKey(TZEvent*) override { return counter >= 0 ? 1 : 0; }
  int32_t OnChar(TZEvent*) override { return counter >= 0 ? 1 : 0; }
  void DrawShape() override;

  // -1 idle, 0 the first tap pressed, then one more each tap.
  int32_t counter = -1;
  QVPoint previousVertex;
  gpoint* firstVertex = nullptr;
  // The chain's sides so far; the drawing owns them.
  std::vector<gsegment*> sides;
};

// The feedback circle's radius in pixels: the whole part of the distance,
// 2 when the two points are less than 2 pixels apart so that the circle
// stays visible.
int32_t FeedbackCircleRadius(const QVPoint& centre, const QVPoint& rim);

}  // namespace geomapp
