// The circles of a figure: gbasic_circle, held only by its value (centre and
// radius, a geometry record of kind 5), and gcircle, defined by its centre
// point and a point on it, which it keeps tied to itself through a
// concentric and an incidence relation. The radius-fixed display bit is
// cleared by both constructors; the engine's SetCircleRadius sets it.
#pragma once

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gbasic_geomobj.h"

class edge;
class gpoint;

class gbasic_circle : public gcirc {
 public:
  gbasic_circle();
  explicit gbasic_circle(const OBCDCircle& circle);

  uint32_t GetTypeCode() const override { return 4; }
  uint32_t GetCEType() const override { return 10; }
  uint32_t GetCurveClass() const override { return 10; }
  gobject* CloneInto(gob_list& target) override;
  bool GetConstruction(construction** out, bool make) override;
  OBCD GetRadius() const override { return geometry.c; }
  OBCDCircle GetCircle() const override { return {geometry.a, geometry.b, geometry.c}; }
  void ApplyTransformTo(gobject* target, const OBCDTransform& t, bool inverse, int32_t mode) override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;
  bool GetBounds(OBCDRect& out, int32_t arg) override;
  void Draw(TZWorldWindow* view) override;
  void DrawFill(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) override;
  OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) override;
  gcirc* Duplicate() override;

  OBCDPoint GetCentre() const { return GetCircle().centre; }
  // π·r² and 2π·r with the fifteen-digit constants.
  OBCD Area() const;
  OBCD Circumference() const;

 protected:
  // The pen width of the style (1 for 0), plus 2 while marked, on the view.
  void SetPenWidth(TZWorldWindow* view) const;
};

// The colour an image of the point takes for one of its colours: the colour
// itself, or its marked successor when the point is marked.
uint16_t ImageColour(const gobject* point, uint16_t colour);

class gcircle : public gbasic_circle {
 public:
  gcircle() = default;
  gcircle(gpoint* centrePoint, gpoint* throughPoint);
  ~gcircle() override;

  uint32_t GetTypeCode() const override { return 5; }
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void InheritDoomed() override;
  void OrphanParts() override;
  void RescueParts() override;
  void Detach() override;
  void KeepParts() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  void PassMarkToParts() override;
  bool IsDefiningPoint(gobject* point) override;
  void ClearCloneCache() override;
  // A new circle of this class on the two points.
  virtual gobject* CreateLike(gpoint* centrePoint, gpoint* throughPoint);

  void SetPointRelation(edge* relation);
  gpoint* CentrePoint() const;
  gpoint* ThroughPoint() const;

  QVLinkableRef centre;
  QVLinkableRef through;
  QVLinkableRef concentricRelation;
  QVLinkableRef incidenceRelation;

 protected:
  // The four references of the stream form after the base and the record.
  void ReadReferences(QVReadFile& file);
  void WriteReferences(QVWriteFile& file);
};
