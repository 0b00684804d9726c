// `qvprobe geom` figure lines for the round and closed figures: circles on a
// centre and a point or by value, arcs, polygons from points or sides, a
// circle's stated radius, the objects' measures and the figure's totals.
#include <string>

#include "geometry/objects/garc.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {
namespace {

// The label goes on before the object joins the figure, as later script lines find an object only
// by its name. The line returned is read from the object after AddObject, so it shows the object
// as it stands inside the figure.
template <typename Made>
std::string AddNamed(Made* made, const std::string& label, State& s) {
  made->SetName(QVString(label.c_str()));
  s.figure->AddObject(made);
  return FigureObjectLine(made);
}

// The lookups are not checked one by one: a label that is not found, or is not a point, gives null
// and leaves an error in the reader. The single check before the constructor therefore keeps null
// points out of gcircle. Arc and Ngon rely on the same rule.
std::string CircleOnPoints(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* o = FigureFindPoint(r, s);
  gpoint* p = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  return AddNamed(new gcircle(o, p), label, s);
}

std::string BasicCircle(Reader& r, State& s) {
  const std::string label = r.Word();
  const OBCDCircle c = r.Circle();
  if (!r.Error().empty()) return "";
  return AddNamed(new gbasic_circle(c), label, s);
}

std::string Arc(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* start = FigureFindPoint(r, s);
  gpoint* end = FigureFindPoint(r, s);
  gpoint* centre = FigureFindPoint(r, s);
  // The last word is optional, so Remaining is asked first and Word is not called on a line that
  // has nothing left.
  const bool half = r.Remaining() != 0 && r.Word() == "half";
  if (!r.Error().empty()) return "";
  return AddNamed(new garc(start, end, centre, half ? 1 : 0, 0), label, s);
}

// The listed objects as the marked selection, unmarked again afterwards.
template <gpolygon* (*From)(const gob_list&)>
std::string PolygonFrom(Reader& r, State& s) {
  const std::string label = r.Word();
  gob_list selection;
  while (r.Remaining() != 0) {
    // A label that is not found adds nothing to the selection, but its error stays in the reader
    // and ends the op after the loop, before any mark is set.
    gobject* o = FigureFindLabel(r, s);
    if (o != nullptr) selection.Append(o);
  }
  if (!r.Error().empty()) return "";
  // Every arc of the figure is offered too; only the listed ones are marked.
  gob_list offered;
  // The listed objects come first in the offered list and the figure's other arcs follow. Contains
  // keeps an arc that was listed by name from being offered twice.
  selection.CopyInto(offered);
  gob_iterator it;
  for (gobject* o = s.figure->objects.First(it); o != nullptr; o = s.figure->objects.Next(it))
    if (o->GetTypeCode() == gtype::kArc && !offered.Contains(o)) offered.Append(o);
  // Only the selection is marked, not the whole offered list, so From can tell the listed objects
  // from the arcs added above. The marks must be set before the call.
  selection.SetMarkedAll(true);
  gpolygon* polygon = From(offered);
  // The marks come off before the result is tested, so the objects are left unmarked whether or
  // not a polygon was made.
  selection.SetMarkedAll(false);
  // Objects that form no polygon are a normal answer here, not a script error, and nothing is
  // added to the figure.
  if (polygon == nullptr) return "polygon=none";
  return AddNamed(polygon, label, s);
}

// The n-gon on its centre and first vertex, tied to the centre, and its
// first vertex and its other vertices (points LABEL1 …) tied to it by
// their indexes.
std::string Ngon(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* c = FigureFindPoint(r, s);
  gpoint* v = FigureFindPoint(r, s);
  const int32_t n = r.Integer();
  if (!r.Error().empty()) return "";
  // The range is checked while the count is still signed. After the cast to uint32_t, -1 would be
  // 4294967295 sides.
  if (n < 3 || n > 1000) {
    r.Fail("the side count must lie between 3 and 1000");
    return "";
  }
  auto* ngon = new gngon(c, v, static_cast<uint32_t>(n));
  // The n-gon joins the figure before the relations that refer to it. Its line comes first in the
  // output, and each new vertex adds a line below it.
  std::string out = AddNamed(ngon, label, s);
  s.figure->AddObject(new gngon_center(c, ngon));
  // Vertex 0 is the point the user gave, so it gets a relation but no new point.
  s.figure->AddObject(new gngon_point(v, ngon, 0));
  // The loop starts at 1 because index 0 is taken. With label P and n = 5 it makes P1 to P4, each
  // placed by VertexPosition and then tied to the n-gon by the same index.
  for (int32_t k = 1; k < n; ++k) {
    auto* p = new gpoint(ngon->VertexPosition(static_cast<uint32_t>(k)));
    out += "\n" + AddNamed(p, label + std::to_string(k), s);
    s.figure->AddObject(new gngon_point(p, ngon, static_cast<uint32_t>(k)));
  }
  return out;
}

std::string SetRadius(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  const OBCD radius = r.Number();
  if (!r.Error().empty()) return "";
  const uint32_t code = o->GetTypeCode();
  // An arc counts as a circle here, since it has a radius too. The error check above has already
  // dealt with a label that was not found, so o is not null when its code is read.
  if (code != gtype::kCircle && code != gtype::kBasicCircle && code != gtype::kArc) {
    r.Fail("not a circle");
    return "";
  }
  // The radius is set through the figure and not on the object itself, and the line returned then
  // shows the radius the object really has.
  s.figure->SetCircleRadius(o, radius);
  return FigureObjectLine(o);
}

// Gives false, with *out untouched, when the measure does not fit the object's type. Each hit uses
// the comma operator: the text is stored first, then true is returned.
bool Measure(gobject* o, const std::string& kind, std::string* out) {
  const uint32_t code = o->GetTypeCode();
  if (code == gtype::kSegment && kind == "length") {
    const auto* s = static_cast<gsegment*>(o);
    return *out = Text(OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint())), true;
  }
  if (code == gtype::kCircle || code == gtype::kBasicCircle || code == gtype::kArc) {
    auto* c = static_cast<gbasic_circle*>(o);
    if (kind == "area") return *out = Text(c->Area()), true;
    if (kind == "circumference") return *out = Text(c->Circumference()), true;
  }
  // An arc has been through the circle block already, which answers area and circumference. What
  // gets here is a measure that only an arc has, or one that fits no arc at all.
  if (code == gtype::kArc) {
    auto* a = static_cast<garc*>(o);
    if (kind == "length") return *out = Text(a->Length()), true;
    if (kind == "sweep") return *out = Text(a->SweepAngle()), true;
    if (kind == "segmentarea") return *out = Text(a->SegmentArea()), true;
  }
  // The cast is dynamic because several classes with different type codes derive from gellipse,
  // and one test covers them all.
  if (auto* e = dynamic_cast<gellipse*>(o)) {
    if (kind == "area") return *out = Text(e->Area()), true;
    if (kind == "perimeter") return *out = Text(e->Perimeter()), true;
  }
  if (code == gtype::kPolygon) {
    auto* p = static_cast<gpolygon*>(o);
    if (kind == "area") return *out = Text(p->Area()), true;
    if (kind == "perimeter") return *out = Text(p->Perimeter()), true;
  }
  return false;
}

// These words decide whether a value line goes to Measure or to the loose objects. A measure added
// to Measure must be listed here too, or its word is passed to the object setter. Measure itself
// does not know segments, which Value answers.
const char* const kMeasureWords[] = {"area", "circumference", "perimeter", "length", "sweep", "segmentarea",
                                     "segments"};

// `value LABEL MEASURE` of a figure object; any other `value` line is the
// loose object's value setter.
std::string Value(Reader& r, State& s) {
  const std::string label = r.Word();
  const std::string kind = r.Word();
  if (!r.Error().empty()) return "";
  bool measure = false;
  for (const char* w : kMeasureWords) measure = measure || kind == w;
  if (!measure) {
    // The two words have been taken from r already, so the other op gets a reader of its own that
    // holds just them. Its error is copied back into r, where the caller of this op looks for it.
    for (const Op& op : ObjectOps()) {
      if (std::string(op.name) != "value") continue;
      Reader inner({label, kind});
      const std::string out = op.run(inner, s);
      if (!inner.Error().empty()) r.Fail(inner.Error());
      return out;
    }
  }
  // The label was read as a plain word before it was known which kind of line this is. A one-word
  // reader lets the usual lookup run on it now.
  Reader find({label});
  gobject* o = FigureFindLabel(find, s);
  if (o == nullptr) {
    r.Fail(find.Error());
    return "";
  }
  if (kind == "segments") {
    if (o->GetTypeCode() != gtype::kArc) {
      r.Fail("not an arc");
      return "";
    }
    // The window is handed over only when a view has been set; otherwise SegmentCount gets null
    // and counts without one.
    const TZWorldWindow* view = s.view != nullptr ? ProbeWorldWindow(s) : nullptr;
    return "value=" + std::to_string(static_cast<garc*>(o)->SegmentCount(view));
  }
  std::string text;
  if (!Measure(o, kind, &text)) {
    r.Fail("no " + kind + " of '" + label + "'");
    return "";
  }
  return "value=" + text;
}

std::string Totals(Reader&, State& s) {
  return "areas=" + Text(s.figure->objects.SumAreas()) + " perimeters=" + Text(s.figure->objects.SumPerimeters());
}

// The two polygon entries share one template and differ only in the gpolygon function that builds
// the result from the marked list.
const std::vector<Op> kCircleOps = {
    {"circle", CircleOnPoints},
    {"basiccircle", BasicCircle},
    {"arc", Arc},
    {"polygon", PolygonFrom<&gpolygon::FromSelectedPoints>},
    {"polygonsides", PolygonFrom<&gpolygon::FromSelectedSides>},
    {"setradius", SetRadius},
    {"value", Value},
    {"totals", Totals},
    {"ngon", Ngon},
};

}  // namespace

const std::vector<Op>& CircleOps() { return kCircleOps; }

}  // namespace geomprobe
