// `qvprobe geom`: vectors, lines, points, circle intersections, distances and
// the equation texts. Arguments follow the computations' own order with the
// outputs left out; an optional reference point defaults to the origin and a
// fallback normal to (1, 0).
#include "geometry/math/distances.h"
#include "geometry/math/equation_text.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "numbers/obcd_values.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

std::string PointLine(const OBCDPoint& p) { return "point=" + Text(p); }
std::string LineLine(const OBCDLine& l) { return "line=" + Text(l); }
std::string ValueLine(const OBCD& x) { return "value=" + Text(x); }
std::string ResultLine(long r) { return "result=" + std::to_string(r); }
std::string TextLine(const QVString& t) { return "text=" + Utf8(t.Text()); }

// An optional point at the end of the line: the origin, or (1, 0) for a
// fallback normal, when it is not given.
OBCDPoint OptionalPoint(Reader& r, bool unitX) {
  // Decides by the number of words left, so it has to come after all required arguments are read.
  // A single leftover word is not enough for a point: the default is used and the word stays
  // unread.
  if (r.Remaining() >= 2) return r.Point();
  return unitX ? OBCDPoint(GeometryOne(), GeometryZero()) : OBCDPoint();
}

// In each handler at most one argument is read inside the computation's call and the others are
// read in statements before it, because C++ does not fix the evaluation order of call arguments.
// Results come back through the leading pointer or as the return value.
const std::vector<Op> kOps = {
    {"normalize",
     [](Reader& r, State&) {
       OBCDPoint p = r.Point();
       p.Normalize();
       return PointLine(p);
     }},
    {"unitnormal", [](Reader& r, State&) { return PointLine(r.Point().UnitNormal()); }},
    {"angle",
     [](Reader& r, State&) {
       const OBCDPoint p = r.Point();
       return ValueLine(OBCDPoint::Angle(p.x, p.y));
     }},
    {"anglebetween",
     [](Reader& r, State&) {
       const OBCDPoint d1 = r.Point();
       return ValueLine(OBCDPoint::AngleBetween(d1, r.Point()));
     }},
    {"linenormalize",
     [](Reader& r, State&) {
       OBCDLine l = r.Line();
       l.Normalize();
       return LineLine(l);
     }},
    {"linethrough",
     [](Reader& r, State&) {
       const OBCDPoint p = r.Point(), q = r.Point();
       OBCDLine l;
       // Four numbers use the fallback normal (1, 0); with six, the last two replace it. For 0 0 3
       // 4 the points are (0, 0) and (3, 4).
       LineThroughPoints(&l, p, q, OptionalPoint(r, true));
       return LineLine(l);
     }},
    {"foot",
     [](Reader& r, State&) {
       // Five numbers: the point's two, then the line's three coefficients. "reflectpoint" takes
       // the same arguments.
       const OBCDPoint p = r.Point();
       OBCDPoint f;
       FootOfPerpendicular(&f, p, r.Line());
       return PointLine(f);
     }},
    {"reflectpoint",
     [](Reader& r, State&) {
       const OBCDPoint p = r.Point();
       OBCDPoint f;
       ReflectPointInLine(&f, p, r.Line());
       return PointLine(f);
     }},
    {"parallelline",
     [](Reader& r, State&) {
       const OBCDLine l = r.Line();
       OBCDLine out;
       ParallelLine(&out, l, r.Number());
       return LineLine(out);
     }},
    {"lineatangle",
     [](Reader& r, State&) {
       const OBCDLine l = r.Line();
       // The angle stands between the line and the point, so it needs a statement of its own
       // before the call reads the point.
       const OBCD angle = r.Number();
       OBCDLine out;
       LineAtAngle(&out, l, angle, r.Point());
       return LineLine(out);
     }},
    {"perpendicularbisector",
     [](Reader& r, State&) {
       const OBCDPoint p = r.Point(), q = r.Point();
       OBCDLine l;
       PerpendicularBisector(&l, p, q, OptionalPoint(r, true));
       return LineLine(l);
     }},
    {"bisectordirection",
     [](Reader& r, State&) {
       const OBCDPoint u = r.Point(), v = r.Point();
       OBCDPoint d;
       // Set to zero beforehand so that the printed flag is defined even if the computation does
       // not write it. The status and parallel values below are prepared the same way.
       int32_t opposite = 0;
       BisectorDirection(&d, u, v, &opposite);
       return PointLine(d) + " opposite=" + std::to_string(opposite);
     }},
    {"anglebisector",
     [](Reader& r, State&) {
       // Takes eight words: three coefficients and a sign for each line. The figure operation of
       // the same name passes a line on to this one when exactly eight words remain and finds it
       // by its name in ValueOps, so neither the count nor the name can change here alone.
       const OBCDLine l1 = r.Line();
       const int32_t s1 = r.Integer();
       const OBCDLine l2 = r.Line();
       const int32_t s2 = r.Integer();
       OBCDLine out;
       int32_t opposite = 0;
       AngleBisector(&out, l1, s1, l2, s2, &opposite);
       return LineLine(out) + " opposite=" + std::to_string(opposite);
     }},
    {"commontangent",
     [](Reader& r, State&) {
       const OBCDPoint p1 = r.Point();
       const OBCD d1 = r.Number();
       const OBCDPoint p2 = r.Point();
       const OBCD d2 = r.Number();
       const int32_t choice = r.Integer();
       // Seven words are required: two points, two distances and the choice. The fallback line is
       // read only when three more remain, so a full line has ten; with one or two extra words the
       // default line is used and they stay unread.
       const OBCDLine fallback = r.Remaining() >= 3 ? r.Line() : OBCDLine();
       OBCDLine out;
       int32_t status = 0;
       CommonTangentLine(&out, p1, d1, p2, d2, choice, &status, fallback);
       return LineLine(out) + " status=" + std::to_string(status);
     }},
    {"intersectlines",
     [](Reader& r, State&) {
       const OBCDLine l1 = r.Line(), l2 = r.Line();
       OBCDPoint x;
       int32_t parallel = 0;
       // Six coefficients are required; a seventh and eighth number give the reference point,
       // which is otherwise the origin.
       IntersectLines(&x, l1, l2, &parallel, OptionalPoint(r, false));
       return PointLine(x) + " parallel=" + std::to_string(parallel);
     }},
    {"intersectcircleline",
     [](Reader& r, State&) {
       // Seven words: the centre's two numbers, the radius, the line's three coefficients and the
       // choice.
       const OBCDPoint c = r.Point();
       const OBCD radius = r.Number();
       const OBCDLine l = r.Line();
       const int32_t choice = r.Integer();
       OBCDPoint x;
       int32_t status = 0;
       IntersectCircleLine(&x, c, radius, l, choice, &status);
       return PointLine(x) + " status=" + std::to_string(status);
     }},
    {"intersectcircles",
     [](Reader& r, State&) {
       const OBCDPoint c1 = r.Point();
       const OBCD r1 = r.Number();
       const OBCDPoint c2 = r.Point();
       const OBCD r2 = r.Number();
       const int32_t choice = r.Integer();
       OBCDPoint x;
       int32_t status = 0;
       // The choice is the last required word, so the optional reference point can only be the
       // eighth and ninth.
       IntersectCircles(&x, c1, r1, c2, r2, choice, &status, OptionalPoint(r, false));
       return PointLine(x) + " status=" + std::to_string(status);
     }},
    {"sideofline",
     [](Reader& r, State&) {
       const OBCDPoint p = r.Point(), q = r.Point();
       return ResultLine(SideOfLine(p, q, r.Point()));
     }},
    {"distancetosegment",
     [](Reader& r, State&) {
       // The point comes first and the two ends of the segment follow, six numbers in all.
       const OBCDPoint p = r.Point(), a = r.Point();
       return ValueLine(DistanceToSegment(p, a, r.Point()));
     }},
    {"segmentsintersect",
     [](Reader& r, State&) {
       // Eight numbers: both ends of the first segment, then both ends of the second.
       const OBCDPoint p1 = r.Point(), p2 = r.Point(), q1 = r.Point();
       return ResultLine(SegmentsIntersect(p1, p2, q1, r.Point()));
     }},
    {"circlecirclegap",
     [](Reader& r, State&) {
       const OBCDCircle c1 = r.Circle();
       return ValueLine(CircleCircleGap(c1, r.Circle()));
     }},
    {"linecirclegap",
     [](Reader& r, State&) {
       const OBCDLine l = r.Line();
       return ValueLine(LineCircleGap(l, r.Circle()));
     }},
    {"isbetween",
     [](Reader& r, State&) {
       const OBCDPoint a = r.Point(), b = r.Point();
       // The bool is turned into 1 or 0 to print in the same form as the integer results.
       return ResultLine(IsBetween(a, b, r.Point()) ? 1 : 0);
     }},
    {"formatpoint", [](Reader& r, State&) { return TextLine(r.Point().Format()); }},
    {"formatline",
     [](Reader& r, State&) {
       const OBCDLine l = r.Line();
       return TextLine(l.Format(r.Integer()));
     }},
    {"formatcircle", [](Reader& r, State&) { return TextLine(r.Circle().FormatEquation()); }},
    // Pairs of a coefficient and a variable text ("." for none) sharing one
    // first-term flag.
    {"appendequationterm",
     [](Reader& r, State&) {
       QVString text;
       bool first = true;
       // No words at all or an odd number of them is an error, but the loop still runs over the
       // complete pairs. Its own test for two remaining words keeps a lone last word from being
       // read as half a pair.
       if (r.Remaining() == 0 || r.Remaining() % 2 != 0) r.Fail("takes pairs of a coefficient and a variable");
       while (r.Remaining() >= 2) {
         const OBCD coefficient = r.Number();
         // Kept in a variable because the call below is given a pointer into its characters. For
         // "2 x -3 ." the first pass adds 2 with x, and the second adds -3 with an empty variable
         // text.
         const std::string variable = r.Word();
         AppendEquationTerm(coefficient, variable == "." ? "" : variable.c_str(), first, text);
       }
       return TextLine(text);
     }},
};

}  // namespace

// The "anglebisector" operation on figures also searches this table while a line is being run, so
// it serves more than the lookup of a line's first word.
const std::vector<Op>& ValueOps() { return kOps; }

}  // namespace geomprobe
