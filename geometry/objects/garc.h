// garc: a circle drawn only from its start point (the circle's through
// point) counter-clockwise to the direction of its end point. A half circle
// keeps its centre at the midpoint of start and end through a midpoint tie
// and owns a few hidden helpers (a point on the arc, a segment and a zero
// distance) that hold that shape. The arc is sampled by repeated rotation
// to draw, fill and measure it.
#pragma once

#include "geometry/objects/gcircle.h"

class gsegment;

class garc : public gcircle {
 public:
  garc() = default;
  garc(gpoint* start, gpoint* endPoint, gpoint* centrePoint, uint32_t semicircle, uint32_t variant);
  ~garc() override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;

  uint32_t GetTypeCode() const override { return 1; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  bool IsDefined() const override;
  void InheritDoomed() override;
  void OrphanParts() override;
  void RescueParts() override;
  void Detach() override;
  void AddLateRelations(constraint_engine* engine) override;
  void KeepParts() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  bool IsSameAs(gobject* other) override;
  void Draw(TZWorldWindow* view) override;
  void DrawFill(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  void PassMarkToParts() override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  bool IsDefiningPoint(gobject* point) override;
  void ClearCloneCache() override;
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) override;
  OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) override;
  virtual gobject* CreateLike3(gpoint* start, gpoint* endPoint, gpoint* centrePoint);

  // α ≤ β, the directions of start and end from the centre (α below 0 when
  // the arc crosses the positive x axis).
  void GetAngles(OBCD* alpha, OBCD* beta) const;
  OBCD SweepAngle() const;
  OBCD Length() const;
  // The area between the arc and its chord.
  OBCD SegmentArea() const;
  OBCD CircleParameter(const OBCD& t) const;
  OBCD ArcParameter(OBCD u) const;
  // The number of sample points (below 2 when the span is not a number).
  int32_t SegmentCount(const TZWorldWindow* view) const { return SegmentCountFor(view != nullptr); }
  // The same by whether a view draws the arc (the constructions ask for the
  // drawn count without holding a view).
  int32_t SegmentCountFor(bool withView) const;
  // n points from start to end (reverse: from end to start); 0 when n < 2.
  int32_t SamplePoints(OBCDPoint* out, int32_t n, bool reverse) const;
  gsegment* GetChord();

  gpoint* StartPoint() const { return ThroughPoint(); }
  gpoint* EndPoint() const;

  QVLinkableRef end;
  QVLinkableRef endIncidence;
  QVLinkableRef chord;
  uint32_t semicircle = 0;
  uint32_t variant = 0;
  QVLinkableRef midpointTie;
  QVLinkableRef hiddenEnd;
  QVLinkableRef endDistance;
  QVLinkableRef hiddenSegment;
  bool endFree = true;

 private:
  // The centre, start and end points when all three exist.
  bool HasPoints() const;
  // The centre point's position, and the buffer of centre, n samples, centre.
  OBCDPoint CentrePosition() const;
};
