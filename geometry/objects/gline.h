// The straight objects of a figure: the infinite line gline, the segment
// gsegment between two points, the vector gvector from one point to another
// and the ray gsemi_infinite_line from a point through another. All four keep
// their line a·x + b·y + c = 0 as a line record (kind 6); the three bounded
// kinds also hold their two defining points and the two incidence relations
// that tie those points to them, so that the engine recomputes the line
// whenever a point moves.
#pragma once

#include <cstdint>

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gbasic_geomobj.h"

class gincidence;
class gpoint;

class gline : public gbasic_geomobj {
 public:
  // The x axis: the line (0, 1, 0).
  gline();
  explicit gline(const OBCDLine& line);

  uint32_t GetTypeCode() const override { return 6; }
  uint32_t GetCEType() const override { return 9; }
  uint32_t GetCurveClass() const override { return 9; }
  gobject* CloneInto(gob_list& target) override;
  // A new line through the image of this one.
  gobject* CreateImage(gtransform* transformation) override;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;
  bool GetConstruction(construction** out, bool make) override;
  OBCDPoint GetDirection() const override;
  bool GetBounds(OBCDRect&, int32_t) override { return false; }
  void Draw(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  void PassMarkToParts() override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;

  // The point of the line nearest the origin (a segment's midpoint).
  virtual OBCDPoint GetFootOfOrigin() const;
  virtual gline* Duplicate() const;

  // The first point whose incidence relation ties it to this line and that
  // is incident to the object as well; null when none.
  gpoint* FindCommonPoint(gobject* object) const;

 protected:
  // The words, name, target and clone field of a fresh copy.
  gobject* FinishClone(gline* copy, gob_list& target);
  // The pen width w of the style (1 for 0), plus 2 while marked, set on the
  // view; the style width before the bonus.
  int32_t SetPenWidth(TZWorldWindow* view) const;
  // Draws the name at the anchor, above left when the direction's two
  // components have a positive product, else above right.
  void DrawNameLabel(TZWorldWindow* view, const OBCDPoint& anchor, const OBCDPoint& direction) const;
};

class gsegment : public gline {
 public:
  gsegment();
  gsegment(gpoint* p, gpoint* q);

  uint32_t GetTypeCode() const override { return 10; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  bool IsDefined() const override;
  void InheritDoomed() override;
  void OrphanParts() override;
  void RescueParts() override;
  void Detach() override;
  void KeepParts() override;
  gobject* CloneInto(gob_list& target) override;
  void AddImplicitRelations(constraint_engine* engine) override;
  bool IsSameAs(gobject* other) override;
  OBCDPoint GetDirection() const override;
  bool GetBounds(OBCDRect& out, int32_t arg) override;
  void Draw(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  void PassMarkToParts() override;
  void DrawMarked(TZWorldWindow* view, bool highlight) override;
  void DrawPlain(TZWorldWindow* view) override { Draw(view); }
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  bool IsDefiningPoint(gobject* point) override;
  void ClearCloneCache() override;
  OBCDPoint PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) override;
  OBCDPoint NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) override;
  void SaveGeometry() override;
  void SwapGeometry() override;
  OBCDPoint GetFootOfOrigin() const override;
  // A new object of this class between the two points.
  virtual gsegment* CreateLike(gpoint* p, gpoint* q) const;
  void CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                             uint16_t c) override;

  // P of this segment when it is P or Q of the other, else Q when it is;
  // null when they share no end.
  gpoint* CommonEndpoint(const gsegment* other) const;
  gpoint* StartPoint() const;
  gpoint* EndPoint() const;
  gincidence* StartIncidence() const;
  gincidence* EndIncidence() const;

  uint32_t congruenceGroup = 0;
  uint32_t savedCongruenceGroup = 0;
  QVLinkableRef startPoint;
  QVLinkableRef endPoint;
  QVLinkableRef startIncidence;
  QVLinkableRef endIncidence;

 protected:
  // The two end points defined, whatever the line's own bit says.
  bool EndsDefined() const;
};

class gvector : public gsegment {
 public:
  gvector() = default;
  gvector(gpoint* p, gpoint* q);

  uint32_t GetTypeCode() const override { return 13; }
  gobject* AsBasicGeometry() override { return nullptr; }
  bool IsSameAs(gobject* other) override;
  void Draw(TZWorldWindow* view) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  gsegment* CreateLike(gpoint* p, gpoint* q) const override;
};

class gsemi_infinite_line : public gvector {
 public:
  gsemi_infinite_line() = default;
  gsemi_infinite_line(gpoint* p, gpoint* q);

  uint32_t GetTypeCode() const override { return 11; }
  gobject* AsBasicGeometry() override { return this; }
  bool GetBounds(OBCDRect&, int32_t) override { return false; }
  void Draw(TZWorldWindow* view) override;
  bool IntersectsRect(const OBCDRect& rect, int32_t arg) override;
  bool OverlapsRect(const OBCDRect& rect) override;
  QVString GetName() const override;
  QVString GetSnapLabel() const override;
  gsegment* CreateLike(gpoint* p, gpoint* q) const override;
};

// The arrow factor of a vector of pen width w (before the marked bonus):
// 1 for 1, 1.5 for 3, 2 for 5, w itself for any other width.
OBCD VectorArrowFactor(int32_t width);
