// `qvprobe geom`: the current rectangle and its tests, and named transforms:
// `transform NAME BUILDER ARGS` keeps a transform under NAME, `apply*`
// maps values through one.
#include "numbers/obcd_values.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

std::string RectLine(const OBCDRect& rect) { return "rect=" + Text(rect); }
std::string ResultLine(bool r) { return std::string("result=") + (r ? "1" : "0"); }

// The current rectangle; a rectangle test before any `rect` line fails.
const OBCDRect& Current(Reader& r, const State& s) {
  // The rectangle is returned even after the failure, so a handler can finish its expression; the
  // recorded error tells that the result does not count.
  if (!s.hasRect) r.Fail("no rectangle yet (a rect line sets one)");
  return s.rect;
}

// A transform kept under a name.
const OBCDTransform& Named(Reader& r, const State& s, const std::string& name) {
  static const OBCDTransform identity;
  const auto it = s.transforms.find(name);
  if (it != s.transforms.end()) return it->second;
  r.Fail("no transform named '" + name + "'");
  return identity;
}

// A builder reads its own arguments and reports trouble only through the Reader, so its result
// counts only once the "transform" operation has tested the error.
struct Builder {
  const char* name;
  OBCDTransform (*build)(Reader& r, State& s);
};

const Builder kBuilders[] = {
    {"identity", [](Reader&, State&) { return OBCDTransform(); }},
    {"sixpoints",
     [](Reader& r, State&) {
       // Declarations separated by commas are initialized from left to right, so the twelve
       // numbers are taken in the order written. Reading the points inside the call would leave
       // their order to the compiler.
       const OBCDPoint r0 = r.Point(), r1 = r.Point(), t = r.Point();
       const OBCDPoint i0 = r.Point(), i1 = r.Point(), it = r.Point();
       return OBCDTransform(r0, r1, t, i0, i1, it);
     }},
    {"rotationcossin",
     [](Reader& r, State&) {
       // The first argument is read in a statement of its own because C++ does not fix the order
       // in which call arguments are evaluated. One read can stay inside the call, and it takes
       // the last word. The other builders follow the same pattern.
       const OBCD c = r.Number();
       return OBCDTransform::RotationCosSin(c, r.Number());
     }},
    {"rotation", [](Reader& r, State&) { return OBCDTransform::Rotation(r.Number()); }},
    {"rotationbetween",
     [](Reader& r, State&) {
       const OBCDPoint p = r.Point();
       return OBCDTransform::RotationBetween(p, r.Point());
     }},
    {"scaling",
     [](Reader& r, State&) {
       const OBCD sx = r.Number();
       return OBCDTransform::Scaling(sx, r.Number());
     }},
    {"uniformscaling", [](Reader& r, State&) { return OBCDTransform::UniformScaling(r.Number()); }},
    {"translation", [](Reader& r, State&) { return OBCDTransform::Translation(r.Point()); }},
    {"reflectioninyaxis", [](Reader&, State&) { return OBCDTransform::ReflectionInYAxis(); }},
    {"reflectioninxaxis", [](Reader&, State&) { return OBCDTransform::ReflectionInXAxis(); }},
    {"fromaffine",
     [](Reader& r, State&) {
       const OBCDPoint r0 = r.Point(), r1 = r.Point();
       return OBCDTransform::FromAffine(r0, r1, r.Point());
     }},
    {"rotationabout",
     [](Reader& r, State&) {
       const OBCD angle = r.Number();
       return OBCDTransform::RotationAbout(angle, r.Point());
     }},
    {"dilationabout",
     [](Reader& r, State&) {
       const OBCD factor = r.Number();
       return OBCDTransform::DilationAbout(factor, r.Point());
     }},
    {"linetoyaxis", [](Reader& r, State&) { return OBCDTransform::LineToYAxis(r.Line()); }},
    {"reflectioninline", [](Reader& r, State&) { return OBCDTransform::ReflectionInLine(r.Line()); }},
    {"boxtobox",
     [](Reader& r, State&) {
       const OBCDPoint a = r.Point(), b = r.Point(), c = r.Point();
       return OBCDTransform::BoxToBox(a, b, c, r.Point());
     }},
    {"linetoline",
     [](Reader& r, State&) {
       const OBCDLine l1 = r.Line();
       return OBCDTransform::LineToLine(l1, r.Line());
     }},
    {"compose",
     [](Reader& r, State& s) {
       // Both names must already be kept. An unknown one gives the identity and an error, and the
       // "transform" operation then discards the product.
       const OBCDTransform a = Named(r, s, r.Word());
       return OBCDTransform::Compose(a, Named(r, s, r.Word()));
     }},
    {"inverse", [](Reader& r, State& s) { return Named(r, s, r.Word()).Inverse(); }},
};

// The determinant and the scale are printed as the transform holds them and are not worked out
// again from the matrix entries.
std::string MatrixLine(const OBCDTransform& t) {
  return "matrix=" + MatrixEntries(t) + " det=" + Text(t.determinant) + " scale=" + Text(t.lengthScale);
}

const std::vector<Op> kOps = {
    {"rect",
     [](Reader& r, State& s) {
       const OBCDPoint p = r.Point(), q = r.Point();
       // A bad number leaves the earlier rectangle in force. The return is spelled std::string()
       // because all returns of a lambda without a stated type must deduce the same one.
       if (!r.Error().empty()) return std::string();
       s.rect = OBCDRect(p, q);
       s.hasRect = true;
       return RectLine(s.rect);
     }},
    {"contains", [](Reader& r, State& s) { return ResultLine(Current(r, s).Contains(r.Point())); }},
    {"overlaps",
     [](Reader& r, State& s) {
       // The points are read ahead of the rectangle test, so a line that is too short reports its
       // arguments first, even when no rectangle is set.
       const OBCDPoint p = r.Point(), q = r.Point();
       return ResultLine(Current(r, s).Overlaps(OBCDRect(p, q)));
     }},
    {"crossedbyline", [](Reader& r, State& s) { return ResultLine(Current(r, s).IsCrossedByLine(r.Line())); }},
    {"crossedbycircle",
     [](Reader& r, State& s) { return ResultLine(Current(r, s).IsCrossedByCircle(r.Circle())); }},
    {"intersectssegment",
     [](Reader& r, State& s) {
       const OBCDPoint p = r.Point(), q = r.Point();
       return ResultLine(Current(r, s).IntersectsSegment(p, q));
     }},
    {"ensureextent",
     [](Reader& r, State& s) {
       // Current gives a const reference, so the change is made on a copy and stored only after
       // the error test. Without a rectangle nothing is stored and hasRect stays false.
       OBCDRect rect = Current(r, s);
       if (!r.Error().empty()) return std::string();
       rect.EnsureExtent();
       s.rect = rect;
       return RectLine(rect);
     }},
    {"transform",
     [](Reader& r, State& s) {
       const std::string name = r.Word(), builder = r.Word();
       for (const Builder& b : kBuilders) {
         if (builder != b.name) continue;
         // The result is complete before the name is assigned, so a transform can be redefined
         // from itself, as in `transform M inverse M`.
         const OBCDTransform t = b.build(r, s);
         // Words left over keep the transform from being stored just as an error does; whatever
         // the name held before stays.
         if (!r.Error().empty() || r.Remaining() != 0) return std::string();
         s.transforms[name] = t;
         return MatrixLine(t);
       }
       // Reached only when no builder matched, since a matching one returns from inside the loop.
       r.Fail("unknown builder '" + builder + "'");
       return std::string();
     }},
    {"apply",
     [](Reader& r, State& s) {
       // The name is read in its own statement, ahead of the point's two numbers. The reference
       // leads to a stored transform or to Named's static identity, and both outlive this handler.
       const OBCDTransform& t = Named(r, s, r.Word());
       return "point=" + Text(OBCDTransform::ApplyToPoint(t, r.Point()));
     }},
    {"applyline",
     [](Reader& r, State& s) {
       const OBCDTransform& t = Named(r, s, r.Word());
       return "line=" + Text(t.ApplyToLine(r.Line()));
     }},
    {"applycircle",
     [](Reader& r, State& s) {
       const OBCDTransform& t = Named(r, s, r.Word());
       return "circle=" + Text(OBCDTransform::ApplyToCircle(t, r.Circle()));
     }},
    {"applyrect",
     [](Reader& r, State& s) {
       const OBCDTransform& t = Named(r, s, r.Word());
       // The mapped rectangle is only printed; unlike "ensureextent", this does not replace the
       // current one.
       return RectLine(OBCDTransform::ApplyToRect(t, Current(r, s)));
     }},
};

}  // namespace

// The table is filled during program start, so this must not be called from the initializer of a
// static object in another source file, whose order relative to this one is not fixed.
const std::vector<Op>& TransformOps() { return kOps; }

}  // namespace geomprobe

std::string geomprobe::MatrixEntries(const OBCDTransform& t) {
  std::string text;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) text += geomprobe::Text(t.matrix.m[i][j]) + (i == 1 && j == 2 ? "" : ",");
  return text;
}
