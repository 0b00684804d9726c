/*
 * Text is parsed into an expression, the expression is classified into a description record, and
 * the record is made into geometry objects. DescriptionFromText fills the record,
 * MakeObjectFromDescription builds a single object that no engine holds, and
 * AddObjectsFromDescription hands that object to the engine or builds the polygon or point plot
 * itself. Formulas pass from the record to the graph objects as printed text. Making the objects
 * does not release the record, so the caller still has to call ReleaseGraphDescription.
 */
#include "geometry/selection/graph_descriptions.h"

#include <string>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpointplot.h"
#include "numbers/obcd_values.h"

namespace geomsel {

namespace {

bool IsFinite(const OBCD& v) { return ObcdKindClass(v) == 4; }

bool AllFinite(const OBCD* values, int n) {
  for (int i = 0; i < n; ++i)
    if (!IsFinite(values[i])) return false;
  return true;
}

// Keeps a coordinate that is not finite out of a new point: (infinity, 3) is placed at (0, 3).
OBCD FiniteOrZero(const OBCD& v) { return IsFinite(v) ? v : GeometryZero(); }

// The kernel's plain text of an expression of the description, or "".
std::string TreeText(const CasAppNode* tree) {
  if (tree == nullptr) return {};
  int32_t status = 0;
  char* text = CasTreeToText(tree, CasAppHeapAlloc, 0, &status);
  // A status other than 0 gives an empty string even when text came back. The buffer is released
  // either way, and only after it is copied into out.
  std::string out = text != nullptr && status == 0 ? text : "";
  if (text != nullptr) CasAppHeapRelease(text);
  return out;
}

// A·x² + B·y² + C·xy + D·x + E·y + F = 0 as a line (no square terms), a
// circle (equal squares, no xy term) or, through the conic's principal
// form, an ellipse or another conic.
gobject* ObjectFromConic(const OBCD* v) {
  if (!AllFinite(v, 6)) return nullptr;
  const OBCD &a = v[0], &b = v[1], &c = v[2];
  OBCD d = v[3], e = v[4], f = v[5];
  if (ObcdIsNearlyZero(a) && ObcdIsNearlyZero(b) && ObcdIsNearlyZero(c)) {
    // Scales the line so that (D, E) has length 1: 3x + 4y + 10 = 0 has s = 25 and k = 1/5, which
    // gives 0.6, 0.8 and 2. When D and E are both near zero the scaling is skipped, as it would
    // divide by zero.
    const OBCD s = ObcdPlus(ObcdSquare(d), ObcdSquare(e));
    if (!ObcdIsNearlyZero(s)) {
      const OBCD k = ObcdDivide(GeometryOne(), ObcdSqrt(s));
      d = ObcdTimes(d, k);
      e = ObcdTimes(e, k);
      f = ObcdTimes(f, k);
    }
    return new gline(OBCDLine{d, e, f});
  }
  if (ObcdIsNearlyZero(c) && ObcdIsNearlyZero(ObcdMinus(a, b))) {
    // A can be near zero here while B lies just outside the tolerance, so A is tested alone before
    // the divisions by it.
    if (ObcdIsNearlyZero(a)) return nullptr;
    const OBCD two = ObcdFromInt(2);
    const OBCDPoint centre{ObcdNegate(ObcdDivide(ObcdDivide(d, a), two)), ObcdNegate(ObcdDivide(ObcdDivide(e, a), two))};
    // Completes the square: x² + y² - 4x - 6y - 3 = 0 has its centre at (2, 3) and r² = 4 + 9 + 3
    // = 16, so the radius is 4. For x² + y² + 1 = 0, r² is -1 and no object is made.
    const OBCD r2 = ObcdMinus(ObcdPlus(ObcdSquare(centre.x), ObcdSquare(centre.y)), ObcdDivide(f, a));
    if (!IsFinite(r2) || !ObcdGreater(r2, GeometryZero())) return nullptr;
    return new gbasic_circle(OBCDCircle(centre, ObcdSqrt(r2)));
  }
  const OBCD two = ObcdFromInt(2);
  const OBCDEllipse conic(a, b, ObcdDivide(c, two), ObcdDivide(d, two), ObcdDivide(e, two), f);
  if (conic.flag == kConicNone) return nullptr;
  return new gellipse(conic);
}

// A function graph kept only when its formula could be read and graphed.
gobject* KeptGraph(gobject* graph) {
  // Takes over the graph: it is either returned or deleted here, so a caller can pass a fresh
  // object straight in.
  if (graph->IsDefined()) return graph;
  delete graph;
  return nullptr;
}

}  // namespace

GraphDescription* DescriptionFromText(GraphDescription* out, const char* text, uint8_t functionForm,
                                      uint8_t noExplicitY) {
  *out = GraphDescription{};
  // The record is already reset at this point, so null, empty or unreadable text never leaves an
  // earlier description in out.
  if (text == nullptr || *text == 0) return out;
  QVExpression expression;
  if (expression.SetText(text, 0, nullptr, 0) != 0 || !expression.IsValid()) return out;
  return ClassifyAsGeometry(out, expression.GetTree(), functionForm, noExplicitY);
}

void ReleaseGraphDescription(GraphDescription* description) {
  if (description != nullptr) FreeGeometryRecord(description);
}

gobject* MakeObjectFromDescription(const GraphDescription* description) {
  if (description == nullptr) return nullptr;
  const OBCD* v = description->values;
  switch (description->kind) {
    case kGeomLine:
      if (!AllFinite(v, 3)) return nullptr;
      return new gline(OBCDLine{v[0], v[1], v[2]});
    case kGeomConic:
      return ObjectFromConic(v);
    case kGeomFunction: {
      // The graph constructors take text, so the tree is printed first. An empty result, from a
      // null tree or a failed print, makes no object.
      const std::string f = TreeText(description->trees[0]);
      return f.empty() ? nullptr : KeptGraph(new gfunction(f.c_str()));
    }
    case kGeomPolar: {
      const std::string f = TreeText(description->trees[0]);
      return f.empty() ? nullptr : KeptGraph(new gpolar_function(f.c_str(), GeometryZero(), GeometryTwoPi()));
    }
    case kGeomParametric: {
      const std::string x = TreeText(description->trees[0]), y = TreeText(description->trees[1]);
      if (x.empty() || y.empty()) return nullptr;
      return KeptGraph(new gparametric_curve(x.c_str(), y.c_str(), GeometryZero(), GeometryOne()));
    }
    case kGeomPoint: {
      if (!AllFinite(v, 2)) return nullptr;
      auto* p = new gpoint(OBCDPoint{v[0], v[1]});
      p->displayFlags = static_cast<uint16_t>((p->displayFlags & ~gdisplay::kPenMask) | (2 << gdisplay::kPenShift));
      return p;
    }
    default:
      return nullptr;
  }
}

bool PolygonDescriptionIsValid(const GraphDescription* description) {
  if (description == nullptr || description->kind != kGeomColumnPoints) return false;
  const uint32_t n = ColumnPointCount(description);
  if (n == 0) return false;
  for (uint32_t i = 0; i < n; ++i) {
    GraphDescription point;
    ColumnPoint(&point, description, i);
    if (point.kind != kGeomPoint || !AllFinite(point.values, 2)) return false;
  }
  return true;
}

bool AddObjectsFromDescription(const GraphDescription* description, constraint_engine& engine) {
  if (description == nullptr) return false;
  if (description->kind == kGeomColumnPoints) {
    // The whole list is checked before the first AddObject, so a bad point leaves the engine
    // unchanged.
    if (!PolygonDescriptionIsValid(description)) return false;
    const uint32_t n = ColumnPointCount(description);
    gpoint* first = nullptr;
    gpoint* previous = nullptr;
    for (uint32_t i = 0; i < n; ++i) {
      GraphDescription point;
      ColumnPoint(&point, description, i);
      // A point is added before any segment that refers to it. Points P, Q and R give the segments
      // PQ and QR in this loop, and RP after it closes the polygon.
      auto* p = new gpoint(OBCDPoint{FiniteOrZero(point.values[0]), FiniteOrZero(point.values[1])});
      engine.AddObject(p);
      if (previous != nullptr) engine.AddObject(new gsegment(previous, p));
      if (first == nullptr) first = p;
      previous = p;
    }
    engine.AddObject(new gsegment(previous, first));
    return true;
  }
  if (description->kind == kGeomRowPoints) {
    const uint32_t n = RowPointCount(description);
    auto* plot = new gpointplot(static_cast<int32_t>(n));
    for (uint32_t i = 0; i < n; ++i) {
      GraphDescription point;
      RowPoint(&point, description, i);
      // A bad row is kept rather than dropped, so row i stays point i: a row that is not a point
      // becomes (0, 0), and (2, infinity) becomes (2, 0).
      const bool ok = point.kind == kGeomPoint;
      plot->AddPoint(ok ? FiniteOrZero(point.values[0]) : GeometryZero(),
                     ok ? FiniteOrZero(point.values[1]) : GeometryZero());
    }
    engine.AddObject(plot);
    return true;
  }
  gobject* object = MakeObjectFromDescription(description);
  if (object == nullptr) return false;
  engine.AddObject(object);
  return true;
}

}  // namespace geomsel
