// `qvprobe geom` figure lines for the ties: `midpoint LABEL A B` adds a point
// LABEL at the midpoint of A and B and the tie that keeps it there (drag it
// and an end point follows); `perpbisector LABEL A B`, `anglebisector LABEL
// L1 L2 [MULT]` and `tangent LABEL CURVE P` add the line LABEL that the tie
// makes (a bisector dragged mirrors a point or line back).
#include <string>

#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

std::string Midpoint(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* a = FigureFindPoint(r, s);
  gpoint* b = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  if (a == b) {
    r.Fail("the two points are the same");
    return "";
  }
  auto* m = new gpoint(::Midpoint(a->GetPoint(), b->GetPoint()));
  m->SetName(QVString(label.c_str()));
  s.figure->AddObject(m);
  s.figure->AddObject(new gmidpoint(a, b, m));
  return FigureObjectLine(m);
}

// Registers the tie, names the line it made and prints the line.
std::string TieLine(State& s, gtie* tie, const std::string& label) {
  s.figure->AddObject(tie);
  gobject* line = tie->Result();
  if (line == nullptr) return "";
  line->SetName(QVString(label.c_str()));
  return FigureObjectLine(line);
}

std::string PerpendicularBisector(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* a = FigureFindPoint(r, s);
  gpoint* b = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  if (a == b) {
    r.Fail("the two points are the same");
    return "";
  }
  return TieLine(s, new gperpendicular_bisector(a, b, nullptr), label);
}

gobject* FindLine(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  if (o != nullptr && dynamic_cast<gline*>(o) == nullptr) {
    r.Fail("'" + std::string(o->GetNameString().Text()) + "' is not a line");
    return nullptr;
  }
  return o;
}

std::string AngleBisector(Reader& r, State& s) {
  // Eight numbers are the value form (two lines and their signs).
  if (r.Remaining() == 8)
    for (const Op& op : ValueOps())
      if (std::string(op.name) == "anglebisector") return op.run(r, s);
  const std::string label = r.Word();
  gobject* a = FindLine(r, s);
  gobject* b = FindLine(r, s);
  const int32_t multiplier = r.Remaining() != 0 ? r.Integer() : 1;
  if (!r.Error().empty()) return "";
  if (a == b || (multiplier != 1 && multiplier != -1)) {
    r.Fail(a == b ? "the two lines are the same" : "the multiplier is 1 or -1");
    return "";
  }
  return TieLine(s, new gangle_bisector(a, b, multiplier), label);
}

std::string Tangent(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* curve = FigureFindLabel(r, s);
  gpoint* p = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  OBCDLine line;
  auto* c = dynamic_cast<gcurve*>(curve);
  if (c == nullptr || !c->GetTangentLine(&line, p->GetPoint())) {
    r.Fail("no tangent to that object at the point");
    return "";
  }
  // The tie is given its line, which joins the figure first.
  auto* tangent = new gline(line);
  s.figure->AddObject(tangent);
  return TieLine(s, new gcurve_tangent(curve, p, tangent), label);
}

const std::vector<Op> kTieOps = {
    {"midpoint", Midpoint},
    {"perpbisector", PerpendicularBisector},
    {"anglebisector", AngleBisector},
    {"tangent", Tangent},
};

}  // namespace

const std::vector<Op>& TieOps() { return kTieOps; }

}  // namespace geomprobe
