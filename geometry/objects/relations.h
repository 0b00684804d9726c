// The relation classes: each states one fact that ties one or two objects
// (a point on a line, a circle's radius, the angle of two lines …). Type
// code, constraint type, degrees and own fields are the class's; the ones
// without own fields share plain_relation. The image and transformation
// relations come with the transformations.
#pragma once

#include <cstdint>

#include "geometry/objects/edge.h"
#include "geometry/objects/geometry_record.h"
#include "geometry/objects/type_codes.h"

// A relation of fixed type code, constraint type and degrees without own
// fields; Rebuild false keeps it out of MarkForRebuild.
template <typename Self, uint32_t Code, uint32_t CEType, uint32_t Deg, bool Rebuild = true>
class plain_relation : public edge {
 public:
  plain_relation() = default;
  static constexpr uint32_t kCEType = CEType;
  plain_relation(gobject* first, gobject* second) : edge(first, second) { SetDegrees(Deg); }
  uint32_t GetTypeCode() const override { return Code; }
  uint32_t GetCEType() const override { return CEType; }
  edge* CreateLike(gobject* first, gobject* second) override { return new Self(first, second); }

 protected:
  bool RebuildsWithParts() const override { return Rebuild; }
};

class gincidence : public plain_relation<gincidence, gtype::kIncidence, 21, 1> {
 public:
  using plain_relation::plain_relation;
};
class gtangency : public plain_relation<gtangency, gtype::kTangency, 21, 1> {
 public:
  using plain_relation::plain_relation;
};
class gconcentric : public plain_relation<gconcentric, gtype::kConcentric, 18, 2, false> {
 public:
  using plain_relation::plain_relation;
};
class gellipse_center : public plain_relation<gellipse_center, gtype::kEllipseCenter, 19, 2, false> {
 public:
  using plain_relation::plain_relation;
};
class gellipse_axis_point : public plain_relation<gellipse_axis_point, gtype::kEllipseAxisPoint, 20, 1, false> {
 public:
  using plain_relation::plain_relation;
};
class gdependency : public plain_relation<gdependency, gtype::kDependency, 24, 2> {
 public:
  using plain_relation::plain_relation;
};
class gopposite : public plain_relation<gopposite, gtype::kOpposite, 32, 0> {
 public:
  using plain_relation::plain_relation;
};
class gngon_center : public plain_relation<gngon_center, gtype::kNgonCenter, 33, 2, false> {
 public:
  using plain_relation::plain_relation;
};
class gparabola_directrix : public plain_relation<gparabola_directrix, gtype::kParabolaDirectrix, 36, 1, false> {
 public:
  using plain_relation::plain_relation;
};
class gellipse_tangency : public plain_relation<gellipse_tangency, gtype::kEllipseTangency, 37, 1> {
 public:
  using plain_relation::plain_relation;
};

// The distance of two objects; two lines (constraint type 9) take 2 degrees.
class gdistance : public edge {
 public:
  gdistance() = default;
  gdistance(gobject* first, gobject* second, OBCD d);
  uint32_t GetTypeCode() const override { return gtype::kDistance; }
  uint32_t GetCEType() const override { return 21; }
  bool HasValue() const override { return true; }
  bool IsDefined() const override;
  void SetValue(OBCD v) override;
  edge* CreateLike(gobject* first, gobject* second) override { return new gdistance(first, second, distance); }
  bool IsValueOnly() const override { return true; }
  OBCD GetValue() const override { return distance; }
  // The present distance of a and b by their sub-type codes (0 for pairs
  // other than point-point, point-line and line-line).
  OBCD MeasureDistance() const;
  // The distance is not nearly zero and neither end is a congruence mark.
  bool IsEffective() const;

  OBCD distance{};

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

// The angle of two lines, with the orientation bits the angle constructions
// read (bit 0: add π; bit 1: reverse the sense).
class gangle : public edge {
 public:
  gangle() = default;
  static constexpr uint32_t kCEType = 22;
  gangle(gobject* first, gobject* second, OBCD theta);
  uint32_t GetTypeCode() const override { return gtype::kAngle; }
  uint32_t GetCEType() const override { return kCEType; }
  bool HasValue() const override { return true; }
  bool IsDefined() const override;
  void SetValue(OBCD v) override;
  edge* CreateLike(gobject* first, gobject* second) override { return new gangle(first, second, angle); }
  OBCD GetValue() const override { return angle; }
  void ComputeOrientation();

  OBCD angle{};
  uint32_t orientation = 0;

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

// The orientation bits of the angle between two lines (or segments).
void AngleOrientation(gobject* first, gobject* second, uint32_t* bit0, uint32_t* bit1, bool segments);

// The direction of a line.
class gdirection : public edge {
 public:
  gdirection() = default;
  gdirection(gobject* first, gobject* second, const OBCDPoint& d);
  uint32_t GetTypeCode() const override { return gtype::kDirection; }
  uint32_t GetCEType() const override { return 23; }
  bool HasValue() const override { return true; }
  bool IsDefined() const override { return a != nullptr && a->IsDefined(); }
  OBCDPoint GetDirection() const override { return direction; }
  edge* CreateLike(gobject* first, gobject* second) override { return new gdirection(first, second, direction); }

  OBCDPoint direction;

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

// The radius of a circle.
class gradius : public edge {
 public:
  gradius() = default;
  gradius(gobject* first, gobject* second, OBCD r);
  uint32_t GetTypeCode() const override { return gtype::kRadius; }
  uint32_t GetCEType() const override { return 27; }
  bool HasValue() const override { return true; }
  bool IsDefined() const override { return a != nullptr && a->IsDefined(); }
  void SetValue(OBCD v) override { radius = v; }
  OBCD GetRadiusValue() const override { return radius; }
  edge* CreateLike(gobject* first, gobject* second) override { return new gradius(first, second, radius); }
  OBCD GetValue() const override { return radius; }

  OBCD radius{};

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

// The defining record of an object; never stored.
class gdefinition : public edge {
 public:
  gdefinition() = default;
  gdefinition(gobject* first, gobject* second, const GeometryRecord& record);
  uint32_t GetTypeCode() const override { return gtype::kDefinition; }
  uint32_t GetCEType() const override { return 28; }
  bool IsDefined() const override { return a != nullptr && a->IsDefined(); }
  edge* CreateLike(gobject* first, gobject* second) override { return new gdefinition(first, second, definition); }

  GeometryRecord definition;
};

// The vector from one point to another.
class gvector_difference : public edge {
 public:
  gvector_difference() = default;
  gvector_difference(gobject* first, gobject* second, const OBCDPoint& v);
  uint32_t GetTypeCode() const override { return gtype::kVectorDifference; }
  uint32_t GetCEType() const override { return 29; }
  OBCDPoint GetDirection() const override { return vector; }
  edge* CreateLike(gobject* first, gobject* second) override {
    return new gvector_difference(first, second, vector);
  }

  OBCDPoint vector;

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

// A point on a curve; the tag is the curve's own.
class gon_curve : public edge {
 public:
  gon_curve() = default;
  gon_curve(gobject* first, gobject* second, uint32_t t);
  uint32_t GetTypeCode() const override { return gtype::kOnCurve; }
  uint32_t GetCEType() const override { return 30; }
  bool IsDefined() const override;
  edge* CreateLike(gobject* first, gobject* second) override { return new gon_curve(first, second, tag); }

  uint32_t tag = 0;

 protected:
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

// A relation that carries an index (the n-gon vertex, the conic focus).
template <typename Self, uint32_t Code, uint32_t CEType>
class indexed_relation : public edge {
 public:
  indexed_relation() = default;
  indexed_relation(gobject* first, gobject* second, uint32_t i) : edge(first, second), index(i) { SetDegrees(2); }
  uint32_t GetTypeCode() const override { return Code; }
  uint32_t GetCEType() const override { return CEType; }
  edge* CreateLike(gobject* first, gobject* second) override { return new Self(first, second, index); }

  uint32_t index = 0;

 protected:
  bool RebuildsWithParts() const override { return false; }
  void WriteFields(QVWriteFile& file) override;
  void ReadFields(QVReadFile& file) override;
};

class gngon_point : public indexed_relation<gngon_point, gtype::kNgonPoint, 34> {
 public:
  using indexed_relation::indexed_relation;
};
class gconic_focus : public indexed_relation<gconic_focus, gtype::kConicFocus, 35> {
 public:
  using indexed_relation::indexed_relation;
};

extern template class indexed_relation<gngon_point, gtype::kNgonPoint, 34>;
extern template class indexed_relation<gconic_focus, gtype::kConicFocus, 35>;
