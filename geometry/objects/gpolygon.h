// gpolygon: a closed region of a figure, its vertex points in boundary order
// joined by straight sides or by arcs of the figure. It is never stroked
// (its sides are objects of their own) but filled, and it gives the area and
// perimeter the figure measures. It is built from a selection of points or
// of sides.
#pragma once

#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"

class garc;
class gpoint;

class gpolygon : public vertex {
 public:
  gpolygon() = default;

  uint32_t GetTypeCode() const override { return 8; }
  uint32_t GetCEType() const override { return 0; }
  uint32_t GetCurveClass() const override { return 14; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  bool IsMarked() const override { return false; }
  void InheritDoomed() override;
  void InheritMarkedThroughOwner() override;
  void RescueParts() override;
  gobject* CloneInto(gob_list& target) override;
  bool GetConstruction(construction** out, bool make) override;
  bool GetBounds(OBCDRect& out, int32_t markedOnly) override;
  void DrawFill(TZWorldWindow* view) override;

  // The first arc from v to w (or, with more than two vertices, from w to v).
  garc* FindArcSide(gobject* v, gobject* w) const;
  OBCD Area() const;
  OBCD Perimeter() const;
  // Mode 0: the vertices; 1: also each arc side's middle; 2: each arc side
  // walked by its segment count. Each closes on the first vertex.
  int32_t OutlineCount(int32_t mode, const TZWorldWindow* view) const;
  // Writes at most count points; returns how many it wrote.
  int32_t FillOutline(OBCDPoint* out, int32_t count, int32_t mode, const TZWorldWindow* view) const;
  bool IsSelfIntersecting() const;
  garc* GetSectorArc() const;
  bool HasSameParts(const gpolygon* other) const;

  static gpolygon* FromSelectedPoints(const gob_list& selection);
  static gpolygon* FromSelectedSides(const gob_list& selection);
  static gpolygon* FromSelection(const gob_list& selection);

  gob_list vertices;
  gob_list arcs;
  uint32_t arcsOnly = 0;

 private:
  // The vertex i (cyclic) and the count.
  gobject* Vertex(size_t i) const;
  void UpdateArcsOnly();
  bool Walk(int32_t mode, const TZWorldWindow* view, OBCDPoint* out, int32_t capacity, int32_t* written) const;
};
