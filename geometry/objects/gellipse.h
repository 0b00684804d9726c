// gellipse: the curve object that holds a conic section — an ellipse, a
// hyperbola, a parabola, or what a conic can fall into when it is mapped or
// recomputed (a pair of lines, or no curve). It is drawn by sampling its
// canonical curve through the conic's canonical map, filled, marked,
// measured and mapped here; the images of circles under maps that do not
// keep circles are plain gellipse objects. The three-point ellipse and the
// conic by foci (gconic_objects.h) derive from it.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/gobject.h"

class gellipse : public gcurve {
 public:
  gellipse();
  explicit gellipse(const OBCDEllipse& value);

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 2; }
  uint32_t GetConicKind() const override { return conic.flag; }
  uint32_t GetCEType() const override { return 11; }
  void SaveState() override;
  int SwapState() override;
  gobject* CloneInto(gob_list& target) override;
  bool GetConstruction(construction** out, bool make) override;
  void ApplyTransform(const OBCDTransform& t) override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;
  void ApplyTransformTo(gobject* target, const OBCDTransform& t, bool inverse, int32_t mode) override;
  bool GetBounds(OBCDRect& out, int32_t arg) override;
  void Draw(TZWorldWindow* view) override;
  void DrawFill(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  bool HasSameGeometry(gobject* other) override;
  void CopyValueFrom(gobject* other) override;
  bool IsSameKind(gobject* other) override;
  gobject* AsBasicGeometry() override { return this; }
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) override;
  OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) override;
  bool MoveOntoCurve(OBCDPoint* point, OBCD* parameter) override;
  bool GetTangentLine(OBCDLine* out, const OBCDPoint& at) override;
  virtual gobject* Duplicate();

  // The record, flag included; marks the object changed.
  void SetConic(const OBCDEllipse& value);
  const OBCDEllipse& Conic() const { return conic; }
  // Label mode 0 puts the label between the centre and the farther of the
  // two axis ends (the three-point ellipse), mode 1 at the centre.
  void DrawConic(TZWorldWindow* view, int32_t labelMode, uint16_t colour);
  // The distances from the centre to the images of (1, 0) and (0, 1),
  // larger first.
  void GetSemiAxes(OBCD* a, OBCD* b) const;
  // π·a·b and the closed approximation 2π·√((a² + b²)/2).
  OBCD Area() const;
  OBCD Perimeter() const;
  // The parameter interval offered for a point moving on the curve in the
  // view; kinds 3 and 4 leave lo and hi as they were.
  void GetParameterRange(const OBCDRect& view, const OBCDPoint& near, OBCD* lo, OBCD* hi) const;
  bool HasCompatibleKind(const OBCDEllipse& other) const;

  // The parameter range [s0, s1] of the quarter (cosh s, sinh s), s ≥ 0,
  // of the unit hyperbola that the map carries into the rectangle.
  static bool QuarterRange(const OBCDRect& rect, const OBCDTransform& map, OBCD* s0, OBCD* s1);
  // The same for the half (s, s²), s ≥ 0, of the unit parabola.
  static bool HalfParabolaRange(const OBCDRect& rect, const OBCDTransform& map, OBCD* s0, OBCD* s1);
  // The same from the view already taken into the canonical frame.
  static bool QuarterRangeOfBox(const OBCDRect& box, OBCD* s0, OBCD* s1);
  static bool HalfParabolaRangeOfBox(const OBCDRect& box, OBCD* s0, OBCD* s1);
  // The two halves of the quarter range: the parameters the x edges ask for
  // (acosh) and those the y edges ask for (asinh), and the cover of both.
  static bool QuarterXRange(const OBCD& xmin, const OBCD& xmax, OBCD* lo, OBCD* hi);
  static bool QuarterYRange(const OBCD& ymin, const OBCD& ymax, OBCD* lo, OBCD* hi);
  static void CoverRanges(const OBCD& x0, const OBCD& x1, const OBCD& y0, const OBCD& y1, OBCD* s0, OBCD* s1);
  // The 37 points of the ellipse drawing: M (1, 0) turned 36 times by π/18.
  const OBCDPoint* EllipsePoints() const;
  // The conic's canonical map M, kept while the value stays the same.
  const OBCDTransform& CanonicalMap() const;
  // The 37 points on the view's screen; a conversion that saturated sets
  // the view's overflow flag, as it did when they were made.
  const uint32_t* EllipsePixels(TZWorldWindow* view) const;

  OBCDEllipse conic;
  OBCDEllipse savedConic;

 private:
  // What a redraw of an unchanged conic reuses: its canonical map and the
  // ellipse drawing's points, for the value they were made from.
  mutable OBCDEllipse mappedValue_;
  mutable OBCDTransform map_;
  mutable OBCDPoint points_[37];
  mutable bool mapValid_ = false;
  mutable bool pointsValid_ = false;
  // The ellipse points on the screen of the view whose mapping they were
  // made with (shared by the fill pass and the drawing pass).
  mutable uint32_t pixels_[37] = {};
  mutable const TZWorldWindow* pixelView_ = nullptr;
  mutable OBCD pixelMapping_[4] = {};
  mutable bool pixelsOverflowed_ = false;
  mutable bool pixelsValid_ = false;

 protected:
  void SetPenWidth(TZWorldWindow* view) const;
  int32_t PenWidth() const;
  // Registers a part with the engine, or attaches it without one.
  static void RegisterPart(constraint_engine* engine, gobject* part);
  void DrawEllipse(TZWorldWindow* view, int32_t labelMode, uint16_t colour);
  void DrawHyperbola(TZWorldWindow* view, uint16_t colour);
  void DrawParabola(TZWorldWindow* view, uint16_t colour);
  void DrawLinePair(TZWorldWindow* view, uint16_t colour);
  // The conic's measures and value for another object of the family or a
  // circle; false for other objects.
  static bool ConicOfObject(gobject* other, OBCDEllipse* out);
};

// The conic construction choice of the family (conic_construction_choice.cpp).
bool ChooseConicConstruction(gellipse* conic, construction** out, bool make);
