// `qvprobe geom` figure lines for the straight objects: free lines,
// segments, vectors and rays between two points, points on an object and
// at the intersection of two, and the construction an object would get.
#include <string>

#include "geometry/constraints/construction.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

std::string LineFree(Reader& r, State& s) {
  const std::string label = r.Word();
  const OBCDLine value = r.Line();
  if (!r.Error().empty()) return "";
  auto* line = new gline(value);
  line->SetName(QVString(label.c_str()));
  s.figure->AddObject(line);
  return FigureObjectLine(line);
}

template <typename Kind>
std::string LineBetween(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* p = FigureFindPoint(r, s);
  gpoint* q = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  // As the class's CreateLike makes it (vectors and rays show their label).
  gsegment* made = Kind().CreateLike(p, q);
  made->SetName(QVString(label.c_str()));
  s.figure->AddObject(made);
  return FigureObjectLine(made);
}

// A point at X Y joined by an incidence to each object; a conic or a graph
// holds it by an on-curve relation instead, as a point on a line and a
// curve expects.
std::string PointOnObjects(Reader& r, State& s, int count) {
  const std::string label = r.Word();
  gobject* objects[2] = {nullptr, nullptr};
  for (int i = 0; i < count; ++i) objects[i] = FigureFindLabel(r, s);
  const OBCDPoint at = r.Point();
  if (!r.Error().empty()) return "";
  if (count == 2 && objects[0] == objects[1]) {
    r.Fail("the two objects are the same");
    return "";
  }
  auto* point = new gpoint(at);
  point->SetName(QVString(label.c_str()));
  s.figure->AddObject(point);
  for (int i = 0; i < count; ++i) {
    if (dynamic_cast<gellipse*>(objects[i]) != nullptr || dynamic_cast<ggraph*>(objects[i]) != nullptr) s.figure->AddObject(new gon_curve(point, objects[i], 72));
    else s.figure->AddObject(new gincidence(point, objects[i]));
  }
  return FigureObjectLine(point);
}

std::string Choice(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  return o == nullptr ? "" : ChosenConstructionName(o);
}

const std::vector<Op> kLineOps = {
    {"line", LineFree},
    {"segment", LineBetween<gsegment>},
    {"vector", LineBetween<gvector>},
    {"ray", LineBetween<gsemi_infinite_line>},
    {"pointon", [](Reader& r, State& s) { return PointOnObjects(r, s, 1); }},
    {"intersection", [](Reader& r, State& s) { return PointOnObjects(r, s, 2); }},
    {"choice", Choice},
};

}  // namespace

const std::vector<Op>& LineOps() { return kLineOps; }

}  // namespace geomprobe
