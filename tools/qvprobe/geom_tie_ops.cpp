// `qvprobe geom` figure lines for the ties: `midpoint LABEL A B` adds a point
// LABEL at the midpoint of A and B and the tie that keeps it there (drag it
// and an end point follows).
#include <string>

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

const std::vector<Op> kTieOps = {
    {"midpoint", Midpoint},
};

}  // namespace

const std::vector<Op>& TieOps() { return kTieOps; }

}  // namespace geomprobe
