// gbasic_geomobj: the base of the objects whose shape is one geometry record
// (points, lines, segments, vectors, rays, circles, arcs, annotations and
// congruence marks). It keeps the present record, the one before the last
// change and the one saved for undo, and the setters the constructions
// write through. gcirc is the base of the circle classes and the point.
#pragma once

#include <cstdint>

#include "geometry/objects/geometry_record.h"
#include "geometry/objects/gobject.h"

class gbasic_geomobj : public vertex {
 public:
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetSubTypeCode() const override { return geometry.kind; }
  void SaveState() override;
  int SwapState() override;
  OBCD GetRadius() const override { return geometry.c; }
  OBCDPoint GetPoint() const override { return geometry.GetPosition(); }
  OBCDPoint GetDirection() const override { return geometry.GetPosition(); }
  OBCDLine GetLine() const override { return geometry.AsLine(); }
  OBCDCircle GetCircle() const override { return {geometry.GetPosition(), geometry.c}; }
  void ApplyTransform(const OBCDTransform& t) override;
  void ApplyTransformTo(gobject* target, const OBCDTransform& t, bool inverse, int32_t mode) override;
  bool HasSameGeometry(gobject* other) override;
  void CopyValueFrom(gobject* other) override;
  gobject* AsBasicGeometry() override { return this; }

  virtual void SaveGeometry() { savedGeometry = geometry; }
  virtual void SwapGeometry();

  OBCDLine GetPreviousLine() const { return previous.AsLine(); }

  // The setters (each marks the object changed).
  void AssignPoint(OBCD x, OBCD y);
  void AssignFirstTwo(OBCD x, OBCD y);
  void AssignLine(OBCD la, OBCD lb, OBCD lc);
  void AssignCircle(OBCD x, OBCD y, OBCD r);
  void AssignRadius(OBCD r);
  void AssignRadiusRaw(OBCD r);
  void AssignRecord(const GeometryRecord& record);
  OBCD GetThirdNumber() const { return geometry.c; }

  GeometryRecord geometry;
  GeometryRecord previous;
  GeometryRecord savedGeometry;
};

// The circle classes and the point: Duplicate makes a copy of the object
// (each class its own).
class gcirc : public gbasic_geomobj {
 public:
  uint32_t GetSubTypeCode() const override { return (displayFlags & gdisplay::kSubType) ? 10 : 5; }
  virtual gcirc* Duplicate() { return nullptr; }
};
