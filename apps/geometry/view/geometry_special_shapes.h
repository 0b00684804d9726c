// The special shapes: ready-made figures drawn into a world rectangle out
// of named points and segments, with the relations that keep each its
// kind when a vertex is dragged later. A polygon generator places its
// template (vertices in a box from (0, 0) to (10, 10), in the order the
// sides run) onto the rectangle, stretched, or into the centred square for
// the square and the equilateral triangle; the regular n-gon is a gngon on
// a hidden centre with its vertices tied to it by their indexes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_rect.h"
#include "numbers/engine/bcd_records.h"

class gpoint;
class gsegment;

namespace geomapp {

class GeometryDocument;

class SpecialShape {
 public:
  virtual ~SpecialShape() = default;
  // The figure drawn into the world rectangle (x min, x max, y max, y min):
  // its objects in the document's engine, not yet solved.
  virtual void Generate(GeometryDocument& document, const OBCDRect& world) = 0;
  virtual bool KeepsAspectRatio() const { return false; }
};

// The map from the template box onto the world: world = origin + template
// × scale, component by component (scale: a tenth of the target's size).
struct TemplatePlacement {
  OBCDPoint origin;
  OBCDPoint scale;
  OBCDPoint Place(const OBCDPoint& at) const;
};

// The target of a world rectangle: stretched over it, or (keeping the
// aspect ratio) the square of its shorter side centred in it.
TemplatePlacement PlaceTemplate(const OBCDRect& world, bool keepsAspectRatio);

// How a polygon generator's figure is described: its template vertices in
// hundred-thousandths of the template unit, whether it keeps the aspect
// ratio, whether vertices 1 and 3 are re-placed to make an exact
// axis-parallel rectangle, the pairs of sides made equal in length, and
// the pair of sides held at an angle (none: -1).
struct PolygonTemplate {
  uint32_t vertexCount;
  int32_t vertices[4][2];
  bool keepsAspectRatio;
  bool axisParallel;
  int32_t equalSides[3][2];
  uint32_t equalSideCount;
  int32_t angleSides[2];
  // The held angle: 0 none, 1 a right angle, 2 parallel sides.
  uint32_t angleKind;
};

class PolygonGenerator : public SpecialShape {
 public:
  explicit PolygonGenerator(const PolygonTemplate& shape);
  void Generate(GeometryDocument& document, const OBCDRect& world) override;
  bool KeepsAspectRatio() const override { return shape_.keepsAspectRatio; }
  // The template vertices, vertexCount of them.
  virtual void UnitVertices(OBCDPoint* out) const;
  uint32_t VertexCount() const { return shape_.vertexCount; }

  // The last figure's points and sides (not owned: the engine's).
  std::vector<gpoint*> vertices;
  std::vector<gsegment*> sides;

 private:
  const PolygonTemplate& shape_;
};

class KiteGenerator : public PolygonGenerator {
 public:
  KiteGenerator();
};
class RhombusGenerator : public PolygonGenerator {
 public:
  RhombusGenerator();
};
class TrapeziumGenerator : public PolygonGenerator {
 public:
  TrapeziumGenerator();
};
class ParallellogramGenerator : public PolygonGenerator {
 public:
  ParallellogramGenerator();
};
class RectangleGenerator : public PolygonGenerator {
 public:
  RectangleGenerator();
};
class SquareGenerator : public PolygonGenerator {
 public:
  SquareGenerator();
};
class IsoscelesGenerator : public PolygonGenerator {
 public:
  IsoscelesGenerator();
};
class ScaleneTriangleGenerator : public PolygonGenerator {
 public:
  ScaleneTriangleGenerator();
};
class EquilateralGenerator : public PolygonGenerator {
 public:
  EquilateralGenerator();
};

// The regular n-gon: its centre (5, 5) and first vertex (5, 9) of the
// stretched template, so that the circumradius is 0.4 of the rectangle's
// height; fewer than 3 vertices make nothing.
class RegularNGonGenerator : public SpecialShape {
 public:
  explicit RegularNGonGenerator(uint32_t vertexCount) : vertexCount(vertexCount) {}
  void Generate(GeometryDocument& document, const OBCDRect& world) override;

  uint32_t vertexCount;
};

// The generator of a Special Polygon command (2106 to 2111, 2130 to 2132;
// 2119 the regular n-gon of the count, at most 20), or null.
std::unique_ptr<SpecialShape> MakeSpecialShape(uint16_t command, int32_t vertexCount);

}  // namespace geomapp
