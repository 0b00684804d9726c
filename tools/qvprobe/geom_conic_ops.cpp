// `qvprobe geom`: conics, the quadratic and quadric solvers, circles from
// three conditions and the window tests. A conic value is written
// `KIND CX CY E1X E1Y E2X E2Y` and printed `kind=K centre=X,Y end1=X,Y
// end2=X,Y` (`kind=4` alone for no conic); an equation is its six numbers
// A B C D E F of A·x² + B·y² + 2C·x·y + 2D·x + 2E·y + F = 0.
#include "geometry/math/circles_from_conditions.h"
#include "geometry/math/conic_computations.h"
#include "geometry/math/quadric_solver.h"
#include "geometry/math/window_tests.h"
#include "storage/objects/qv_string.h"
#include "numbers/obcd_values.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

// Reads the kind and three points even when the kind is bad, so the rest of the line is still
// consumed in order. A negative kind becomes 4, no conic, before the cast, since -1 would turn
// into 4294967295; the error stays in the reader either way.
OBCDEllipse ConicValue(Reader& r) {
  const int32_t kind = r.Integer();
  if (kind < 0 || kind > 4) r.Fail("a conic kind is 0 to 4");
  const OBCDPoint c = r.Point(), e1 = r.Point(), e2 = r.Point();
  return {c, e1, e2, static_cast<uint32_t>(kind < 0 ? 4 : kind)};
}

// C, D and E are half the usual coefficients, because the equation doubles them. The circle of
// radius 2 about (3, 0) is x² + y² - 6x + 5 = 0, so it is written 1 1 0 -3 0 5.
OBCDMatrix3 Equation(Reader& r) {
  OBCD n[6];
  for (OBCD& x : n) x = r.Number();
  return {n[0], n[1], n[2], n[3], n[4], n[5]};
}

// The flag decides the form: without a conic the three points are left out, as they would describe
// nothing.
std::string ConicLine(const OBCDEllipse& e) {
  if (e.flag == kConicNone) return "kind=4";
  return "kind=" + std::to_string(e.flag) + " centre=" + Text(e.centre) + " end1=" + Text(e.end1) +
         " end2=" + Text(e.end2);
}

// Takes the six values from the upper half of the symmetric matrix in the order A B C D E F, the
// order Equation reads. A printed result can thus be typed back as an equation.
std::string Coefficients(const OBCDMatrix3& q) {
  return "coefficients=" + Text(q.m[0][0]) + "," + Text(q.m[1][1]) + "," + Text(q.m[0][1]) + "," + Text(q.m[0][2]) +
         "," + Text(q.m[1][2]) + "," + Text(q.m[2][2]);
}

std::string CircleResult(const OBCDCircle& c, int32_t failed) {
  return "circle=" + Text(c) + " failed=" + std::to_string(failed);
}

// A circle condition C R K and a line condition A B C D K S.
struct CircleCondition {
  OBCDPoint c;
  OBCD r;
  int32_t k;
};
// The integer may be read inside the braces because a braced list is evaluated from left to right.
// As plain function arguments the reads could happen in another order and mix up the words.
CircleCondition ReadCircle(Reader& r) {
  const OBCDPoint c = r.Point();
  const OBCD radius = r.Number();
  return {c, radius, r.Integer()};
}
struct LineCondition {
  OBCDLine line;
  OBCD d;
  int32_t k, s;
};
// The four parts are taken from the line as the equation, D, K and S. The last read sits in the
// braces, where the order is fixed.
LineCondition ReadLine(Reader& r) {
  const OBCDLine l = r.Line();
  const OBCD d = r.Number();
  const int32_t k = r.Integer();
  return {l, d, k, r.Integer()};
}

// Prints only the points that the count vouches for, so an output point the solver did not fill is
// not shown. A count of 0 or less gives empty text.
std::string PointsFound(int32_t count, const OBCDPoint& x1, const OBCDPoint& x2) {
  std::string text;
  if (count >= 1) text += " x1=" + Text(x1);
  if (count == 2) text += " x2=" + Text(x2);
  return text;
}

// An op here reads its words, calls one routine and prints the result. Bad input is recorded in
// the reader, and most of these ops do not test for it themselves. A lambda with several returns
// must give the same type in each, hence the explicit std::string around literals.
const std::vector<Op> kOps = {
    {"conic", [](Reader& r, State&) { return ConicLine(OBCDEllipse(Equation(r))); }},
    {"conicmatrix",
     [](Reader& r, State&) {
       OBCDMatrix3 q;
       ConicValue(r).GetConicMatrix(&q);
       return Coefficients(q);
     }},
    {"dual",
     [](Reader& r, State&) {
       OBCDMatrix3 dual;
       if (!Equation(r).DualConic(&dual)) return std::string("ok=0");
       return "ok=1 " + Coefficients(dual);
     }},
    {"conictransform",
     [](Reader& r, State& s) {
       const std::string name = r.Word();
       OBCDEllipse e = ConicValue(r);
       // The whole line is read before the name is looked up, so an unknown transform leaves no
       // words behind.
       const auto it = s.transforms.find(name);
       if (it == s.transforms.end()) {
         r.Fail("no transform named '" + name + "'");
         return std::string();
       }
       e.ApplyTransform(it->second);
       return ConicLine(e);
     }},
    {"semiaxes",
     [](Reader& r, State&) {
       const OBCDEllipse e = ConicValue(r);
       OBCD alpha, beta;
       e.GetSemiAxes(alpha, beta);
       // The minor semi-axis comes from a call of its own and not from alpha or beta, so the line
       // shows both ways of getting the axes side by side.
       return "alpha=" + Text(alpha) + " beta=" + Text(beta) + " minor=" + Text(e.GetMinorSemiAxis());
     }},
    {"foci",
     [](Reader& r, State&) {
       OBCDPoint f1, f2;
       ConicValue(r).GetFoci(f1, f2);
       return "f1=" + Text(f1) + " f2=" + Text(f2);
     }},
    {"focusdirectrix",
     [](Reader& r, State&) {
       OBCDPoint focus;
       OBCDLine directrix;
       ConicValue(r).GetFocusAndDirectrix(focus, directrix);
       return "focus=" + Text(focus) + " directrix=" + Text(directrix);
     }},
    {"parameter",
     [](Reader& r, State&) {
       // The conic is read into a local first, because its words stand before the point's on the
       // line. The same split is used below wherever an op needs a second value after the conic.
       const OBCDEllipse e = ConicValue(r);
       OBCD t;
       e.ParameterOf(&t, r.Point());
       return "value=" + Text(t);
     }},
    {"pointat",
     [](Reader& r, State&) {
       const OBCDEllipse e = ConicValue(r);
       OBCDPoint p;
       e.PointAt(&p, r.Number());
       return "point=" + Text(p);
     }},
    {"project",
     [](Reader& r, State&) {
       const OBCDEllipse e = ConicValue(r);
       OBCDPoint p;
       e.ProjectPoint(&p, r.Point());
       return "point=" + Text(p);
     }},
    {"istangent",
     [](Reader& r, State&) {
       const OBCDEllipse e = ConicValue(r);
       return std::string("result=") + (e.IsTangentLine(r.Line()) ? "1" : "0");
     }},
    {"formatconic",
     [](Reader& r, State&) {
       QVString text;
       ConicValue(r).FormatEquation(text);
       return "text=" + Utf8(text.Text());
     }},
    {"quadratic",
     [](Reader& r, State&) {
       const OBCD a = r.Number(), b = r.Number(), c = r.Number();
       // Both roots start at zero and are printed only as far as the count reaches. The degenerate
       // value is printed in every case.
       OBCD r1{}, r2{};
       int32_t degenerate = 0;
       const int32_t count = SolveQuadraticTolerant(a, b, c, &r1, &r2, &degenerate);
       std::string text = "count=" + std::to_string(count);
       if (count >= 1) text += " r1=" + Text(r1);
       if (count == 2) text += " r2=" + Text(r2);
       return text + " degenerate=" + std::to_string(degenerate);
     }},
    {"lineconic",
     [](Reader& r, State&) {
       const OBCDMatrix3 q = Equation(r);
       const OBCDLine l = r.Line();
       OBCDPoint x1, x2;
       int32_t status = 0;
       const int32_t count = IntersectLineConic(q, l, &x1, &x2, &status);
       // The points mean something only when the status is 0, so for any other status the line
       // ends after the two numbers.
       return "count=" + std::to_string(count) + " status=" + std::to_string(status) +
              (status == 0 ? PointsFound(count, x1, x2) : std::string());
     }},
    {"tangentsthrough",
     [](Reader& r, State&) {
       const OBCDMatrix3 q = Equation(r);
       const OBCDPoint p = r.Point();
       OBCDMatrix3 dual;
       // The tangent search works on the dual conic. When there is none, the line says dual=0 in
       // place of a status, so this case can be told from a search that found no tangent.
       if (!q.DualConic(&dual)) return std::string("count=0 dual=0");
       OBCDLine l1, l2;
       int32_t status = 0;
       // The point is passed in homogeneous form with a third coordinate of 1: (2, 0) becomes (2,
       // 0, 1).
       const int32_t count = TangentLinesThroughPoint(dual, {p.x, p.y, ObcdFromInt(1)}, &l1, &l2, &status);
       std::string text = "count=" + std::to_string(count) + " status=" + std::to_string(status);
       if (status == 0 && count >= 1) text += " line1=" + Text(l1);
       if (status == 0 && count == 2) text += " line2=" + Text(l2);
       return text;
     }},
    {"circlefromthreecircles",
     [](Reader& r, State&) {
       // The three conditions are read in separate initialisers, which run in the order written.
       // Folding the ReadCircle calls into the solver call would leave their order open.
       const CircleCondition a = ReadCircle(r), b = ReadCircle(r), c = ReadCircle(r);
       const int32_t choice = r.Integer();
       OBCDCircle out;
       int32_t failed = 0;
       // Each condition goes in as its centre, radius and K, in the order of the line. K and the
       // choice are passed on unchecked, and the solver reports through failed.
       CircleFromThreeCircles(&out, a.c, a.r, a.k, b.c, b.r, b.k, c.c, c.r, c.k, choice, &failed);
       return CircleResult(out, failed);
     }},
    {"circlefromtwocirclesandline",
     [](Reader& r, State&) {
       const CircleCondition a = ReadCircle(r), b = ReadCircle(r);
       const LineCondition l = ReadLine(r);
       const int32_t choice = r.Integer();
       OBCDCircle out;
       int32_t failed = 0;
       // The argument order follows the line: both circles, then the line condition, then the
       // choice. Most arguments here share a few types, so the compiler would not notice two of
       // them swapped.
       CircleFromTwoCirclesAndLine(&out, a.c, a.r, a.k, b.c, b.r, b.k, l.line, l.d, l.k, l.s, choice, &failed);
       return CircleResult(out, failed);
     }},
    {"circlefromcircleandtwolines",
     [](Reader& r, State&) {
       const CircleCondition a = ReadCircle(r);
       const LineCondition l1 = ReadLine(r), l2 = ReadLine(r);
       const int32_t choice = r.Integer();
       OBCDCircle out;
       int32_t failed = 0;
       CircleFromCircleAndTwoLines(&out, a.c, a.r, a.k, l1.line, l1.d, l1.k, l1.s, l2.line, l2.d, l2.k, l2.s, choice,
                                   &failed);
       return CircleResult(out, failed);
     }},
    {"circlefromthreelines",
     [](Reader& r, State&) {
       const LineCondition l1 = ReadLine(r), l2 = ReadLine(r), l3 = ReadLine(r);
       OBCDCircle out;
       int32_t failed = 0;
       // Unlike the other three circle ops this one takes no choice, so the script line ends with
       // the third line condition.
       CircleFromThreeLines(&out, l1.line, l1.d, l1.k, l1.s, l2.line, l2.d, l2.k, l2.s, l3.line, l3.d, l3.k, l3.s,
                            &failed);
       return CircleResult(out, failed);
     }},
    {"clipline",
     [](Reader& r, State& s) {
       const OBCDLine l = r.Line();
       const int32_t clip = r.Integer();
       if (!s.hasRect) r.Fail("no rectangle yet (a rect line sets one)");
       OBCDPoint p, q;
       // ClipLine takes the line's three coefficients, not the OBCDLine itself. Any clip number
       // other than 0 counts as true, and p and q are printed only when ClipLine says that the
       // line is visible.
       if (!s.rect.ClipLine(l.a, l.b, l.c, &p, &q, clip != 0)) return std::string("visible=0");
       return "visible=1 p=" + Text(p) + " q=" + Text(q);
     }},
    {"crossedbyconic",
     [](Reader& r, State& s) {
       const OBCDEllipse e = ConicValue(r);
       if (!s.hasRect) r.Fail("no rectangle yet (a rect line sets one)");
       return std::string("result=") + (s.rect.IsCrossedByConic(e) ? "1" : "0");
     }},
    {"segmentconic",
     [](Reader& r, State&) {
       const OBCDPoint a = r.Point(), b = r.Point();
       const OBCDMatrix3 q = Equation(r);
       OBCDPoint x1, x2;
       // This routine has no status, so the count alone decides which points are printed.
       const int32_t count = SegmentConicIntersections(a, b, q, &x1, &x2);
       return "count=" + std::to_string(count) + PointsFound(count, x1, x2);
     }},
    {"paralleldistance",
     [](Reader& r, State&) {
       // The first line is read in its own statement, since the two arguments of the call below
       // could otherwise be read in either order.
       const OBCDLine l1 = r.Line();
       return "value=" + Text(OBCDLine::ParallelDistance(l1, r.Line()));
     }},
    {"aroundpoint",
     [](Reader& r, State&) {
       // The two centre numbers are taken first, which leaves the third number of the line for the
       // call below.
       const OBCD cx = r.Number(), cy = r.Number();
       return "rect=" + Text(OBCDRect::AroundPoint(cx, cy, r.Number()));
     }},
    {"centralconic",
     [](Reader& r, State&) {
       const OBCDPoint f1 = r.Point(), f2 = r.Point();
       const OBCD b = r.Number();
       const int32_t hyperbola = r.Integer();
       OBCDEllipse e;
       // Any number other than 0 asks for a hyperbola and is brought down to 1, so the routine
       // sees only 0 or 1. The op conicthroughpoint does the same.
       CentralConicRecord(&e, f1, f2, b, hyperbola != 0 ? 1 : 0);
       return ConicLine(e);
     }},
    {"conicthroughpoint",
     [](Reader& r, State&) {
       const OBCDPoint f1 = r.Point(), f2 = r.Point(), p = r.Point();
       const int32_t hyperbola = r.Integer();
       OBCDEllipse e;
       CentralConicFromFociAndPoint(&e, f1, f2, p, hyperbola != 0 ? 1 : 0);
       return ConicLine(e);
     }},
    {"parabolarecord",
     [](Reader& r, State&) {
       // The focus is read before the call, because the directrix, which follows it on the line,
       // is read among the arguments.
       const OBCDPoint f = r.Point();
       OBCDEllipse e;
       ParabolaRecord(&e, f, r.Line());
       return ConicLine(e);
     }},
};

}  // namespace

const std::vector<Op>& ConicOps() { return kOps; }

}  // namespace geomprobe
