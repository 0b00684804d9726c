// gpoint: the point of a figure, the object every other figure is built on.
// Its value is a geometry record of kind 7 holding (x, y, 0); it is drawn as
// a dot with an optional name label. A new point is pinned tentatively (it
// counts 2 in its rank until the planner frees it) and shows its label in
// style 1.
#pragma once

#include "geometry/objects/gbasic_geomobj.h"

class edge;

class gpoint : public gcirc {
 public:
  gpoint();
  explicit gpoint(const OBCDPoint& position);

  uint32_t GetTypeCode() const override { return 7; }
  uint32_t GetCEType() const override { return 12; }
  uint32_t GetCurveClass() const override { return 10; }
  uint32_t GetSubTypeCode() const override { return geometry.kind; }
  gobject* CloneInto(gob_list& target) override;
  // A new point at the image of this one.
  gobject* CreateImage(gtransform* transformation) override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;
  bool GetConstruction(construction** out, bool make) override;
  OBCD GetRadius() const override;
  OBCDPoint GetPoint() const override { return geometry.GetPosition(); }
  bool GetBounds(OBCDRect& out, int32_t arg) override;
  void Draw(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD, int32_t, int32_t) override;
  gcirc* Duplicate() override;

  void MoveTo(const OBCD& x, const OBCD& y);
  void MoveBy(const OBCD& dx, const OBCD& dy);
  OBCDPoint Position() const { return GetPoint(); }
  edge* FindAnimation() const;
  bool IsIncidentTo(const gobject* object) const;
  // The side between this point and b: the arc or line-like object both lie
  // on, through a midpoint tie when one joins them; null when none.
  gobject* FindJoiningObject(gpoint* b);
};

// The construction choice of points and circles by rank and by the curve
// classes of the active relations; rank 0 and a pinned rank 2 keep the
// object where it is.
bool ChooseCircleConstruction(gobject* object, construction** out, bool make);
