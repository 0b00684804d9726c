// The special shapes' templates, their placement in the world and the
// figures they make in a drawing.
#include "apps/geometry/view/geometry_special_shapes.h"

#include "apps/geometry/document/geometry_document.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"

namespace geomapp {
namespace {

// Template coordinates are kept in hundred-thousandths (the equilateral
// triangle's apex height is the decimal 8.66025).
constexpr int32_t kTemplateScale = 100000;
// This is the edge of the template box in whole units. PlaceTemplate divides the target's size by
// it, so a template coordinate of 10 lands exactly on the far edge.
constexpr int32_t kTemplateSize = 10;
constexpr int32_t T(int32_t whole) { return whole * kTemplateScale; }

// Generate tests for no angle and for a right angle; the remaining kind, parallel sides, becomes a
// held angle of zero.
constexpr uint32_t kNoAngle = 0;
constexpr uint32_t kRightAngle = 1;
constexpr uint32_t kParallel = 2;

// vertex count, template, keeps aspect, axis-parallel, equal sides and their count, angle sides, angle kind
constexpr PolygonTemplate kKite = {4, {{T(5), T(10)}, {T(10), T(7)}, {T(5), 0}, {0, T(7)}}, false, false,
                                   {{0, 3}, {1, 2}}, 2, {-1, -1}, kNoAngle};
// Side i runs from vertex i to vertex i + 1, the last one back to vertex 0. The pairs 0-1, 1-2 and
// 2-3 chain all four sides to one length, so a mark for 3-0 would add nothing.
constexpr PolygonTemplate kRhombus = {4, {{0, T(5)}, {T(5), T(10)}, {T(10), T(5)}, {T(5), 0}}, false, false,
                                      {{0, 1}, {1, 2}, {2, 3}}, 3, {-1, -1}, kNoAngle};
// Side 1 is the top, from (2, 10) to (7, 10), and side 3 the base, from (10, 0) to (0, 0). Holding
// these two parallel is the only relation.
constexpr PolygonTemplate kTrapezium = {4, {{0, 0}, {T(2), T(10)}, {T(7), T(10)}, {T(10), 0}}, false, false,
                                        {}, 0, {1, 3}, kParallel};
// Opposite sides of equal length are enough to keep the kind, so no angle is held.
constexpr PolygonTemplate kParallelogram = {4, {{0, 0}, {T(2), T(10)}, {T(10), T(10)}, {T(8), 0}}, false, false,
                                            {{0, 2}, {1, 3}}, 2, {-1, -1}, kNoAngle};
// Equal opposite sides make a parallelogram, and one right angle, between sides 0 and 3 at vertex
// 0, makes it a rectangle.
constexpr PolygonTemplate kRectangle = {4, {{0, 0}, {0, T(10)}, {T(10), T(10)}, {T(10), 0}}, false, true,
                                        {{0, 2}, {1, 3}}, 2, {0, 3}, kRightAngle};
// The chain of three pairs makes a rhombus; the right angle between sides 0 and 1, at vertex 1,
// makes it a square.
constexpr PolygonTemplate kSquare = {4, {{0, 0}, {0, T(10)}, {T(10), T(10)}, {T(10), 0}}, true, true,
                                     {{0, 1}, {1, 2}, {2, 3}}, 3, {0, 1}, kRightAngle};
// Sides 0 and 1 meet at the apex (5, 10); the base is left free.
constexpr PolygonTemplate kIsosceles = {3, {{0, 0}, {T(5), T(10)}, {T(10), 0}}, false, false,
                                        {{0, 1}}, 1, {-1, -1}, kNoAngle};
constexpr PolygonTemplate kScalene = {3, {{0, 0}, {T(7), T(10)}, {T(10), 0}}, false, false, {}, 0, {-1, -1}, kNoAngle};
// The apex height is 10 × √3 / 2 to five decimals. It only gives equal sides when both axes have
// the same scale, hence the kept aspect ratio. Two pairs tie all three sides.
constexpr PolygonTemplate kEquilateral = {3, {{0, 0}, {T(5), 866025}, {T(10), 0}}, true, false,
                                          {{0, 1}, {1, 2}}, 2, {-1, -1}, kNoAngle};

// The commands of the Special Polygon tools.
constexpr uint16_t kShapeKiteCommand = 2106;
constexpr uint16_t kShapeParallelogramCommand = 2107;
constexpr uint16_t kShapeRectangleCommand = 2108;
constexpr uint16_t kShapeRhombusCommand = 2109;
constexpr uint16_t kShapeSquareCommand = 2110;
constexpr uint16_t kShapeTrapezoidCommand = 2111;
constexpr uint16_t kShapeRegularPolygonCommand = 2119;
constexpr uint16_t kShapeEquilateralCommand = 2130;
constexpr uint16_t kShapeIsoscelesCommand = 2131;
constexpr uint16_t kShapeTriangleCommand = 2132;
constexpr int32_t kShapeFewestSides = 3;
// MakeSpecialShape treats the two bounds differently: a count below the fewest is refused, one
// above the most is lowered to it.
constexpr int32_t kShapeMostSides = 20;

OBCD Half(const OBCD& v) { return ObcdDivideByInt(v, 2); }

// Dividing an integer in decimal arithmetic gives the template value without a binary fraction:
// 866025 becomes 8.66025.
OBCD TemplateNumber(int32_t hundredThousandths) { return ObcdDivideByInt(ObcdFromInt(hundredThousandths), kTemplateScale); }

// The equal lengths of two sides, unless the engine holds that mark already.
void AddEqualSides(GeometryDocument& d, gsegment* a, gsegment* b) {
  if (d.engine.FindCongruenceMark(a, b) != nullptr) return;
  d.engine.AddCongruenceMark(a, b);
}

}  // namespace

// With origin (2, 1) and scale (0.5, 0.3), the template point (10, 7) goes to (2 + 5, 1 + 2.1) =
// (7, 3.1).
OBCDPoint TemplatePlacement::Place(const OBCDPoint& at) const {
  return {ObcdPlus(origin.x, ObcdMultiply(at.x, scale.x)), ObcdPlus(origin.y, ObcdMultiply(at.y, scale.y))};
}

// For a world 8 wide and 4 high with the aspect ratio kept, d is 2, x runs from 2 to 6, the origin
// is (2, 0) and both scales are 0.4. Without it the scales are 0.8 and 0.4.
TemplatePlacement PlaceTemplate(const OBCDRect& world, bool keepsAspectRatio) {
  OBCDPoint p(world.xmin, world.ymin);
  OBCDPoint q(world.xmax, world.ymax);
  if (keepsAspectRatio) {
    const OBCD w = ObcdMinus(q.x, p.x);
    const OBCD h = ObcdMinus(q.y, p.y);
    // The longer axis loses half the difference at each end, which keeps the square centred. Equal
    // sides take the other branch with d = 0 and stay as they are.
    if (ObcdLess(w, h) != 0) {
      const OBCD d = Half(ObcdMinus(h, w));
      p.y = ObcdPlus(p.y, d);
      q.y = ObcdMinus(q.y, d);
    } else {
      const OBCD d = Half(ObcdMinus(w, h));
      p.x = ObcdPlus(p.x, d);
      q.x = ObcdMinus(q.x, d);
    }
  }
  TemplatePlacement placement;
  placement.origin = p;
  placement.scale = OBCDPoint(ObcdDivideByInt(ObcdMinus(q.x, p.x), kTemplateSize),
                              ObcdDivideByInt(ObcdMinus(q.y, p.y), kTemplateSize));
  return placement;
}

// ---- polygons -------------------------------------------------------------------------------

PolygonGenerator::PolygonGenerator(const PolygonTemplate& shape) : shape_(shape) {}

// The caller provides room for vertexCount points.
void PolygonGenerator::UnitVertices(OBCDPoint* out) const {
  for (uint32_t i = 0; i < shape_.vertexCount; ++i)
    out[i] = OBCDPoint(TemplateNumber(shape_.vertices[i][0]), TemplateNumber(shape_.vertices[i][1]));
}

// The order matters: positions are settled first, then points are made, then the segments that
// join them, then the relations that refer to the segments.
void PolygonGenerator::Generate(GeometryDocument& d, const OBCDRect& world) {
  const uint32_t n = shape_.vertexCount;
  // Four is the most vertices a PolygonTemplate can hold.
  OBCDPoint at[4];
  UnitVertices(at);
  const TemplatePlacement placement = PlaceTemplate(world, KeepsAspectRatio());
  // The target's width: the square's side when the aspect ratio is kept.
  const OBCD width = ObcdMultiply(placement.scale.x, ObcdFromInt(kTemplateSize));
  // Snapping needs a grid step strictly under a quarter of the width: at width 4 a step of 0.5
  // snaps and a step of 1 does not. On a coarser grid, vertices could land on the same grid
  // position and the figure would collapse.
  const bool snaps = d.gridOn != 0 && ObcdLess(d.gridStep, ObcdDivideByInt(width, 4)) != 0;
  const OBCD tolerance = ObcdDivideByInt(width, 100);
  for (uint32_t i = 0; i < n; ++i) {
    at[i] = placement.Place(at[i]);
    if (snaps) at[i] = d.SnapPosition(at[i], tolerance);
  }
  // Snapping moves each corner by itself, so they may no longer line up. Vertices 0 and 2 are kept
  // as opposite corners: from (1, 1) and (4, 3), vertex 1 becomes (1, 3) and vertex 3 becomes (4,
  // 1).
  if (shape_.axisParallel) {
    // An exact axis-parallel rectangle, whatever the grid did.
    at[1] = OBCDPoint(at[0].x, at[2].y);
    at[3] = OBCDPoint(at[2].x, at[0].y);
  }
  // A generator can run more than once, so the lists are emptied first; the objects of the earlier
  // figure are not touched.
  vertices.clear();
  sides.clear();
  for (uint32_t i = 0; i < n; ++i) vertices.push_back(d.CreateNamedPoint(at[i], true));
  for (uint32_t i = 0; i < n; ++i) {
    // The modulo closes the figure: with n = 4, side 3 joins vertex 3 to vertex 0. The side
    // numbers in the templates rely on this order.
    gsegment* side = d.MakeSegment(vertices[i], vertices[(i + 1) % n]);
    d.engine.AddObject(side);
    sides.push_back(side);
  }
  // Entries past equalSideCount are zeros from the initialiser; reading them would pair side 0
  // with itself.
  for (uint32_t k = 0; k < shape_.equalSideCount; ++k)
    AddEqualSides(d, sides[static_cast<size_t>(shape_.equalSides[k][0])],
                  sides[static_cast<size_t>(shape_.equalSides[k][1])]);
  // Templates without an angle hold -1 as side numbers, which must not reach the casts below,
  // where they would become huge indexes.
  if (shape_.angleKind != kNoAngle) {
    const OBCD angle = shape_.angleKind == kRightAngle ? GeometryHalfPi() : ObcdZero();
    d.engine.AddObject(new gangle(sides[static_cast<size_t>(shape_.angleSides[0])],
                                  sides[static_cast<size_t>(shape_.angleSides[1])], angle));
  }
}

// The base class keeps a reference to the template, not a copy. The constants above have static
// storage and so outlive the generator; a temporary would not.
KiteGenerator::KiteGenerator() : PolygonGenerator(kKite) {}
RhombusGenerator::RhombusGenerator() : PolygonGenerator(kRhombus) {}
TrapeziumGenerator::TrapeziumGenerator() : PolygonGenerator(kTrapezium) {}
ParallellogramGenerator::ParallellogramGenerator() : PolygonGenerator(kParallelogram) {}
RectangleGenerator::RectangleGenerator() : PolygonGenerator(kRectangle) {}
SquareGenerator::SquareGenerator() : PolygonGenerator(kSquare) {}
IsoscelesGenerator::IsoscelesGenerator() : PolygonGenerator(kIsosceles) {}
ScaleneTriangleGenerator::ScaleneTriangleGenerator() : PolygonGenerator(kScalene) {}
EquilateralGenerator::EquilateralGenerator() : PolygonGenerator(kEquilateral) {}

// ---- the regular n-gon ----------------------------------------------------------------------

void RegularNGonGenerator::Generate(GeometryDocument& d, const OBCDRect& world) {
  // vertexCount is a public field and may be set to anything, so it is tested here too.
  if (vertexCount < static_cast<uint32_t>(kShapeFewestSides)) return;
  // Stretching does not distort the polygon, since only the centre and the first vertex are placed
  // by the template. In a rectangle from (0, 0) to (20, 10) they are (10, 5) and (10, 9), a radius
  // of 4.
  const TemplatePlacement placement = PlaceTemplate(world, false);
  const OBCDPoint centreAt = placement.Place(OBCDPoint(ObcdFromInt(5), ObcdFromInt(5)));
  const OBCDPoint firstAt = placement.Place(OBCDPoint(ObcdFromInt(5), ObcdFromInt(9)));
  gpoint* centre = d.CreateNamedPoint(centreAt, false);
  // Clearing the bit hides the centre but leaves it in place for the circle and the n-gon that are
  // built on it.
  centre->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  gpoint* first = d.CreateNamedPoint(firstAt, true);
  gcircle* rim = d.MakeCircle(centre, first);
  rim->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  d.engine.AddObject(rim);
  auto* ngon = new gngon(centre, first, vertexCount);
  d.ApplyCurrentStyle(ngon);
  d.engine.AddObject(ngon);
  // The first vertex takes index 0, so the loop below starts at 1.
  d.engine.AddObject(new gngon_point(first, ngon, 0));
  d.engine.AddObject(new gngon_center(centre, ngon));
  // Each further vertex where the n-gon puts it: the first turned about
  // the centre by one more step of 2π/n.
  gpoint* previous = first;
  // For n = 5 this makes vertices 1 to 4 and the four sides leading to them; the fifth side is
  // added after the loop.
  for (uint32_t i = 1; i < vertexCount; ++i) {
    gpoint* vertex = d.CreateNamedPoint(ngon->VertexPosition(i), true);
    gsegment* side = d.MakeSegment(previous, vertex);
    d.engine.AddObject(side);
    d.engine.AddObject(new gngon_point(vertex, ngon, i));
    previous = vertex;
  }
  // After the loop previous is the last vertex, so this side closes the polygon.
  d.engine.AddObject(d.MakeSegment(previous, first));
}

std::unique_ptr<SpecialShape> MakeSpecialShape(uint16_t command, int32_t vertexCount) {
  switch (command) {
    case kShapeKiteCommand: return std::make_unique<KiteGenerator>();
    case kShapeParallelogramCommand: return std::make_unique<ParallellogramGenerator>();
    case kShapeRectangleCommand: return std::make_unique<RectangleGenerator>();
    case kShapeRhombusCommand: return std::make_unique<RhombusGenerator>();
    case kShapeSquareCommand: return std::make_unique<SquareGenerator>();
    case kShapeTrapezoidCommand: return std::make_unique<TrapeziumGenerator>();
    case kShapeEquilateralCommand: return std::make_unique<EquilateralGenerator>();
    case kShapeIsoscelesCommand: return std::make_unique<IsoscelesGenerator>();
    case kShapeTriangleCommand: return std::make_unique<ScaleneTriangleGenerator>();
    case kShapeRegularPolygonCommand:
      // Refusing small counts first also keeps a negative count from turning into a large unsigned
      // one. A count of 2 gives null, 25 gives 20 sides.
      if (vertexCount < kShapeFewestSides) return nullptr;
      return std::make_unique<RegularNGonGenerator>(
          static_cast<uint32_t>(vertexCount > kShapeMostSides ? kShapeMostSides : vertexCount));
    default: return nullptr;
  }
}

}  // namespace geomapp
