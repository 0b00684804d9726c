// `qvprobe geom` figure lines for the conic objects: a plain conic by value,
// the ellipse on a centre and two axis points, the ellipse or hyperbola on
// two foci and a curve point, the parabola on a focus and a directrix, and
// an object's equation and bounding rectangle.
#include <string>

#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

// Takes the base class gellipse, so that one function serves each conic class made in this file.
// The name is set before the object is added, since labels are found through it.
std::string AddConic(gellipse* made, const std::string& label, State& s) {
  made->SetName(QVString(label.c_str()));
  s.figure->AddObject(made);
  return FigureObjectLine(made);
}

std::string PlainConic(Reader& r, State& s) {
  const std::string label = r.Word();
  const int32_t kind = r.Integer();
  const OBCDPoint c = r.Point(), e1 = r.Point(), e2 = r.Point();
  if (!r.Error().empty()) return "";
  // The range is tested after the whole line has been read and before the cast, so a negative kind
  // does not become a large flag.
  if (kind < 0 || kind > 4) {
    r.Fail("a conic kind is 0 to 4");
    return "";
  }
  return AddConic(new gellipse(OBCDEllipse(c, e1, e2, static_cast<uint32_t>(kind))), label, s);
}

std::string ThreePointEllipse(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* c = FigureFindPoint(r, s);
  gpoint* a1 = FigureFindPoint(r, s);
  gpoint* a2 = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  return AddConic(new gellipse3points(c, a1, a2), label, s);
}

std::string ConicByFoci(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* f1 = FigureFindPoint(r, s);
  gpoint* f2 = FigureFindPoint(r, s);
  gpoint* p = FigureFindPoint(r, s);
  const int32_t kind = r.Integer();
  if (!r.Error().empty()) return "";
  if (kind != 0 && kind != 1) {
    r.Fail("the kind is 0 (ellipse) or 1 (hyperbola)");
    return "";
  }
  // The pointers are compared, not the coordinates: the same label may not be used twice, but two
  // separate points lying in one place are accepted.
  if (f1 == f2 || f1 == p || f2 == p) {
    r.Fail("the foci and the curve point are three different points");
    return "";
  }
  return AddConic(new gcentral_conic(f1, f2, p, static_cast<uint32_t>(kind)), label, s);
}

std::string Parabola(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* focus = FigureFindPoint(r, s);
  gobject* directrix = FigureFindLabel(r, s);
  if (!r.Error().empty()) return "";
  // Only a full line will do; a segment or a ray is refused. The static_cast to gline below
  // depends on this test.
  if (directrix->GetTypeCode() != gtype::kLine) {
    r.Fail("the directrix must be a line");
    return "";
  }
  // The constructor takes the directrix before the focus, while the script line names the focus
  // first.
  return AddConic(new gcentral_conic(static_cast<gline*>(directrix), focus), label, s);
}

// Returns null only with an error in the reader, so callers just test the pointer. An unknown
// label has been reported by the lookup already, and this function adds the message for an object
// that is not a conic.
gellipse* FindConic(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  auto* e = dynamic_cast<gellipse*>(o);
  if (o != nullptr && e == nullptr) r.Fail("'" + std::string(o->GetNameString().Text()) + "' is not a conic");
  return e;
}

std::string Equation(Reader& r, State& s) {
  gellipse* e = FindConic(r, s);
  if (e == nullptr) return "";
  QVString text;
  e->conic.FormatEquation(text);
  return "text=" + Utf8(text.Text());
}

std::string Bounds(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  if (o == nullptr) return "";
  OBCDRect rect;
  // An object without bounds is a normal answer, not an error. The rectangle is printed only when
  // GetBounds reports that it has one.
  return o->GetBounds(rect, 0) ? "rect=" + Text(rect) : "rect=none";
}

const std::vector<Op> kEllipseOps = {
    {"ellipse", PlainConic}, {"ellipse3", ThreePointEllipse}, {"conicfoci", ConicByFoci},
    {"parabola", Parabola},  {"eq", Equation},                {"bounds", Bounds},
};

}  // namespace

const std::vector<Op>& EllipseOps() { return kEllipseOps; }

}  // namespace geomprobe
