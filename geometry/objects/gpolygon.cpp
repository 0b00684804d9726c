// The polygon: its sides, area and perimeter, the outline it is filled and
// tested by, the removal cascade, copies, the stream form, and the two ways
// of building one from the user's selection.
#include "geometry/objects/gpolygon.h"

#include <new>
#include <vector>

#include "geometry/constraints/construction.h"
#include "geometry/math/distances.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// The first document version whose polygons store their arcs.
constexpr uint16_t kArcsVersion = 3;
// The least bytes one object reference takes in the stream.
constexpr uint32_t kReferenceBytes = 1;

std::vector<gobject*> Items(const gob_list& list) {
  std::vector<gobject*> out;
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it)) out.push_back(o);
  return out;
}

bool Marked(const gobject* o) { return o->IsMarked(); }

void WriteList(QVWriteFile& file, const gob_list& list) {
  const std::vector<gobject*> items = Items(list);
  file.WriteU32(static_cast<uint32_t>(items.size()));
  for (gobject* o : items) file.WriteObject(o);
}

// A count beyond what the bytes left can hold is a format error.
void ReadList(QVReadFile& file, gob_list& list) {
  const uint32_t n = file.ReadU32();
  if (!file.IsOk()) return;
  if (!file.LengthFits(n * kReferenceBytes)) {
    file.SetFormatError();
    return;
  }
  for (uint32_t i = 0; i < n && file.IsOk(); ++i) {
    auto* o = ReadKeptObject<gobject>(file);
    if (o != nullptr) list.Append(o);
  }
}

gpoint* ArcStart(const garc* a) { return a->StartPoint(); }
gpoint* ArcEnd(const garc* a) { return a->EndPoint(); }

// The two end points of a side (a segment, vector or arc).
void SideEnds(gobject* side, gobject** p, gobject** q) {
  if (side->GetTypeCode() == gtype::kArc) {
    *p = ArcStart(static_cast<garc*>(side));
    *q = ArcEnd(static_cast<garc*>(side));
  } else {
    *p = static_cast<gsegment*>(side)->StartPoint();
    *q = static_cast<gsegment*>(side)->EndPoint();
  }
}

gobject* SharedEnd(gobject* s, gobject* t) {
  gobject *p, *q, *u, *v;
  SideEnds(s, &p, &q);
  SideEnds(t, &u, &v);
  if (p != nullptr && (p == u || p == v)) return p;
  if (q != nullptr && (q == u || q == v)) return q;
  return nullptr;
}

}  // namespace

gobject* gpolygon::Vertex(size_t i) const {
  const size_t n = vertices.Count();
  return n == 0 ? nullptr : Items(vertices)[i % n];
}

garc* gpolygon::FindArcSide(gobject* v, gobject* w) const {
  const bool both = vertices.Count() > 2;
  gob_iterator it;
  for (gobject* o = arcs.First(it); o != nullptr; o = arcs.Next(it)) {
    auto* a = static_cast<garc*>(o);
    if (ArcStart(a) == v && ArcEnd(a) == w) return a;
    if (both && ArcStart(a) == w && ArcEnd(a) == v) return a;
  }
  return nullptr;
}

void gpolygon::UpdateArcsOnly() {
  const std::vector<gobject*> v = Items(vertices);
  arcsOnly = (v.size() == 2 && arcs.Count() == 2 && FindArcSide(v[1], v[0]) == nullptr) ? 1 : 0;
}

// ---- measures -------------------------------------------------------------------------

OBCD gpolygon::Area() const {
  const std::vector<gobject*> v = Items(vertices);
  for (gobject* p : v)
    if (!p->IsShown() || !p->IsDefined()) return ObcdZero();
  OBCD sum = ObcdZero();
  if (arcsOnly) {
    gob_iterator it;
    for (gobject* o = arcs.First(it); o != nullptr; o = arcs.Next(it)) {
      const OBCD s = static_cast<garc*>(o)->SegmentArea();
      sum = ObcdIsZero(sum) ? ObcdPlus(sum, s) : ObcdMinus(sum, s);
    }
    return ObcdAbs(sum);
  }
  for (size_t i = 0; i < v.size(); ++i) {
    const OBCDPoint a = v[i]->GetPoint();
    const OBCDPoint b = v[(i + 1) % v.size()]->GetPoint();
    sum = ObcdPlus(sum, ObcdMultiply(ObcdDivideByInt(ObcdPlus(a.y, b.y), 2), ObcdMinus(b.x, a.x)));
    if (garc* arc = FindArcSide(v[i], v[(i + 1) % v.size()])) {
      const OBCD s = arc->SegmentArea();
      sum = ArcStart(arc) == v[i] ? ObcdMinus(sum, s) : ObcdPlus(sum, s);
    }
  }
  return ObcdAbs(sum);
}

OBCD gpolygon::Perimeter() const {
  OBCD sum = ObcdZero();
  if (arcsOnly) {
    gob_iterator it;
    for (gobject* o = arcs.First(it); o != nullptr; o = arcs.Next(it))
      sum = ObcdPlus(sum, static_cast<garc*>(o)->Length());
    return sum;
  }
  const std::vector<gobject*> v = Items(vertices);
  for (size_t i = 0; i < v.size(); ++i) {
    gobject* a = v[i];
    gobject* b = v[(i + 1) % v.size()];
    if (!a->IsDefined() || !b->IsDefined()) continue;
    if (garc* arc = FindArcSide(a, b)) sum = ObcdPlus(sum, arc->Length());
    else sum = ObcdPlus(sum, OBCDPoint::Distance(a->GetPoint(), b->GetPoint()));
  }
  return sum;
}

// ---- outline --------------------------------------------------------------------------

bool gpolygon::Walk(int32_t mode, const TZWorldWindow* view, OBCDPoint* out, int32_t capacity,
                    int32_t* written) const {
  int32_t n = 0;
  const auto put = [&](const OBCDPoint& p) {
    if (out != nullptr && n < capacity) out[n] = p;
    ++n;
  };
  const std::vector<gobject*> v = Items(vertices);
  if (arcsOnly) {
    bool first = true;
    gob_iterator it;
    for (gobject* o = arcs.First(it); o != nullptr; o = arcs.Next(it)) {
      auto* arc = static_cast<garc*>(o);
      const int32_t k = arc->SegmentCountFor(view != nullptr);
      if (k < 2) continue;
      std::vector<OBCDPoint> pts(static_cast<size_t>(k));
      arc->SamplePoints(pts.data(), k, !first);
      if (!first) {
        // Walked from its end to its start; its first point lies on the last.
        for (int32_t i = k - 1; i >= 0; --i)
          if (i != k - 1) put(pts[static_cast<size_t>(i)]);
      } else {
        for (const OBCDPoint& p : pts) put(p);
      }
      first = false;
    }
    *written = out == nullptr ? n : (n < capacity ? n : capacity);
    return n > 0;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    gobject* a = v[i];
    gobject* b = v[(i + 1) % v.size()];
    garc* arc = FindArcSide(a, b);
    if (arc == nullptr || mode == 0) {
      put(a->GetPoint());
    } else if (mode == 1) {
      put(a->GetPoint());
      OBCDPoint m;
      arc->PointAtParameter(&m, ObcdDivideByInt(GeometryOne(), 2), 0, 0);
      put(m);
    } else {
      const int32_t k = arc->SegmentCountFor(view != nullptr);
      if (k < 2) {
        put(a->GetPoint());
        continue;
      }
      std::vector<OBCDPoint> pts(static_cast<size_t>(k));
      const bool forward = ArcStart(arc) == a;
      arc->SamplePoints(pts.data(), k, false);
      // The last point is the next side's first.
      for (int32_t j = 0; j < k - 1; ++j) put(pts[static_cast<size_t>(forward ? j : k - 1 - j)]);
    }
  }
  if (!v.empty()) put(v[0]->GetPoint());
  *written = out == nullptr ? n : (n < capacity ? n : capacity);
  return n > 0;
}

int32_t gpolygon::OutlineCount(int32_t mode, const TZWorldWindow* view) const {
  int32_t n = 0;
  Walk(mode, view, nullptr, 0, &n);
  return n;
}

int32_t gpolygon::FillOutline(OBCDPoint* out, int32_t count, int32_t mode, const TZWorldWindow* view) const {
  int32_t n = 0;
  if (out == nullptr || count <= 0) return 0;
  Walk(mode, view, out, count, &n);
  return n;
}

void gpolygon::DrawFill(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  gob_iterator it;
  for (gobject* o = vertices.First(it); o != nullptr; o = vertices.Next(it))
    if (!o->IsShown()) return;
  const int32_t n = OutlineCount(2, view);
  if (n < 4) return;
  std::vector<OBCDPoint> pts(static_cast<size_t>(n));
  const int32_t written = FillOutline(pts.data(), n, 2, view);
  view->FillWorldPolygon(pts.data(), written, attrC, attrD);
}

bool gpolygon::IsSelfIntersecting() const {
  const int32_t n = OutlineCount(2, nullptr);
  if (n < 4) return false;
  std::vector<OBCDPoint> p(static_cast<size_t>(n));
  FillOutline(p.data(), n, 2, nullptr);
  const int32_t edges = n - 1;
  for (int32_t i = 0; i < edges; ++i)
    for (int32_t j = i + 2; j < edges; ++j) {
      if (i == 0 && j == edges - 1) continue;
      const int32_t r = SegmentsIntersect(p[static_cast<size_t>(i)], p[static_cast<size_t>(i + 1)],
                                          p[static_cast<size_t>(j)], p[static_cast<size_t>(j + 1)]);
      if (r == 1 || r == 2) return true;
    }
  return false;
}

garc* gpolygon::GetSectorArc() const {
  if (arcs.Count() != 1 || vertices.Count() != 3) return nullptr;
  auto* a = static_cast<garc*>(Items(arcs)[0]);
  for (gobject* v : Items(vertices))
    if (v != a->CentrePoint() && v != a->StartPoint() && v != a->EndPoint()) return nullptr;
  return a;
}

bool gpolygon::HasSameParts(const gpolygon* other) const {
  if (other == nullptr || other->vertices.Count() != vertices.Count() || other->arcs.Count() != arcs.Count())
    return false;
  for (gobject* v : Items(vertices))
    if (!other->vertices.Contains(v)) return false;
  for (gobject* a : Items(arcs))
    if (!other->arcs.Contains(a)) return false;
  return true;
}

// ---- the figure ------------------------------------------------------------------------

void gpolygon::InheritDoomed() {
  const std::vector<gobject*> v = Items(vertices);
  for (gobject* p : v) {
    p->InheritDoomed();
    if (p->IsDoomed()) engineFlags |= gengine::kDoomed;
  }
  const auto doomBy = [this](gobject* side) {
    if (side != nullptr && side->IsDoomed()) engineFlags |= gengine::kDoomed;
  };
  if (v.size() != 2) {
    for (size_t i = 0; i < v.size(); ++i) {
      auto* p = static_cast<gpoint*>(v[(i + v.size() - 1) % v.size()]);
      doomBy(p->FindJoiningObject(static_cast<gpoint*>(v[i])));
    }
    return;
  }
  if (arcsOnly) {
    gob_iterator it;
    for (gobject* a = arcs.First(it); a != nullptr; a = arcs.Next(it)) {
      a->InheritDoomed();
      doomBy(a);
    }
    return;
  }
  // Two vertices: an arc side, or the segment whose two ends are exactly the
  // two vertices.
  for (int k = 0; k < 2; ++k) {
    gobject* a = v[static_cast<size_t>(k)];
    gobject* b = v[static_cast<size_t>(1 - k)];
    if (garc* arc = FindArcSide(a, b)) {
      doomBy(arc);
      continue;
    }
    if (a->relations == nullptr) continue;
    gob_iterator it;
    for (gobject* r = a->relations->First(it); r != nullptr; r = a->relations->Next(it)) {
      auto* e = static_cast<edge*>(r);
      if (r->GetTypeCode() != gtype::kIncidence || e->b == nullptr || e->b->GetTypeCode() != gtype::kSegment) continue;
      auto* s = static_cast<gsegment*>(e->b);
      if ((s->StartPoint() == a && s->EndPoint() == b) || (s->StartPoint() == b && s->EndPoint() == a)) doomBy(s);
    }
  }
}

void gpolygon::InheritMarkedThroughOwner() {
  gob_iterator it;
  for (gobject* o = vertices.First(it); o != nullptr; o = vertices.Next(it))
    if (!o->IsMarkedOrThroughOwner()) return;
  displayFlags |= gdisplay::kMarkedThroughOwner;
}

void gpolygon::RescueParts() {
  if (IsDoomed()) return;
  gob_iterator it;
  for (gobject* o = vertices.First(it); o != nullptr; o = vertices.Next(it)) {
    o->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
    o->RescueParts();
  }
}

gobject* gpolygon::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  auto* copy = new gpolygon();
  for (gobject* v : Items(vertices)) copy->vertices.Append(v->CloneInto(target));
  for (gobject* a : Items(arcs)) copy->arcs.Append(a->CloneInto(target));
  copy->CopyWordsFrom(this);
  copy->arcsOnly = arcsOnly;
  target.Append(copy);
  clone = copy;
  return copy;
}

bool gpolygon::GetConstruction(construction** out, bool make) {
  if (rank != 0) return false;
  if (make && out != nullptr) *out = new null_construction(this);
  return true;
}

bool gpolygon::GetBounds(OBCDRect& out, int32_t markedOnly) { return vertices.GetBounds(out, markedOnly != 0, 0); }

int gpolygon::Write(QVWriteFile& file) {
  gobject::Write(file);
  WriteList(file, vertices);
  WriteList(file, arcs);
  return 1;
}

int gpolygon::Read(QVReadFile& file) {
  gobject::Read(file);
  if (file.IsOk()) ReadList(file, vertices);
  if (file.IsOk() && file.DocumentVersion() >= kArcsVersion) ReadList(file, arcs);
  UpdateArcsOnly();
  return 1;
}

// ---- building from a selection ---------------------------------------------------------

gpolygon* gpolygon::FromSelectedPoints(const gob_list& selection) {
  std::vector<gpoint*> points;
  for (gobject* o : Items(selection)) {
    if (!Marked(o)) continue;
    if (o->GetTypeCode() != gtype::kPoint) return nullptr;
    points.push_back(static_cast<gpoint*>(o));
  }
  if (points.size() < 3) return nullptr;
  if (points.size() > 3) {
    std::vector<gpoint*> order{points[0]};
    std::vector<gpoint*> rest(points.begin() + 1, points.end());
    while (!rest.empty()) {
      size_t found = rest.size();
      for (size_t i = 0; i < rest.size() && found == rest.size(); ++i)
        if (order.back()->FindJoiningObject(rest[i]) != nullptr) found = i;
      if (found == rest.size()) return nullptr;
      order.push_back(rest[found]);
      rest.erase(rest.begin() + static_cast<long>(found));
    }
    if (order.back()->FindJoiningObject(order.front()) == nullptr) return nullptr;
    points = order;
  }
  auto* polygon = new gpolygon();
  for (gpoint* p : points) polygon->vertices.Append(p);
  for (gobject* o : Items(selection)) {
    if (o->GetTypeCode() != gtype::kArc) continue;
    auto* a = static_cast<garc*>(o);
    for (size_t i = 0; i < points.size(); ++i) {
      gpoint* v = points[i];
      gpoint* w = points[(i + 1) % points.size()];
      if ((a->StartPoint() == v && a->EndPoint() == w) || (a->StartPoint() == w && a->EndPoint() == v)) {
        polygon->arcs.Append(a);
        break;
      }
    }
  }
  polygon->UpdateArcsOnly();
  return polygon;
}

gpolygon* gpolygon::FromSelectedSides(const gob_list& selection) {
  std::vector<gobject*> sides;
  std::vector<gobject*> points;
  bool anyArc = false;
  for (gobject* o : Items(selection)) {
    if (!Marked(o)) continue;
    const uint32_t code = o->GetTypeCode();
    if (code == gtype::kArc || code == gtype::kSegment || code == gtype::kVector) {
      sides.push_back(o);
      anyArc = anyArc || code == gtype::kArc;
    } else if (code == gtype::kPoint) {
      points.push_back(o);
    } else if (code == gtype::kCongruence3 || code == gtype::kCongruence4 || code == gtype::kNgon) {
      continue;
    } else if (o->IsShown()) {
      return nullptr;
    }
  }
  size_t markedEnds = 0;
  for (gobject* s : sides) {
    gobject *p, *q;
    SideEnds(s, &p, &q);
    markedEnds += (p != nullptr && p->IsMarked()) + (q != nullptr && q->IsMarked());
  }
  if (markedEnds != 2 * points.size()) return nullptr;
  if (sides.size() < 3 && !(sides.size() == 2 && anyArc)) return nullptr;
  std::vector<gobject*> corners;
  if (sides.size() == 2) {
    gobject *p, *q, *u, *v;
    SideEnds(sides[0], &p, &q);
    SideEnds(sides[1], &u, &v);
    if (p == nullptr || q == nullptr || !((p == u && q == v) || (p == v && q == u))) return nullptr;
    corners = {p, q};
  } else {
    std::vector<gobject*> chain{sides[0]};
    std::vector<gobject*> rest(sides.begin() + 1, sides.end());
    while (!rest.empty()) {
      size_t found = rest.size();
      for (size_t i = 0; i < rest.size() && found == rest.size(); ++i)
        if (SharedEnd(chain.back(), rest[i]) != nullptr) found = i;
      if (found == rest.size()) return nullptr;
      chain.push_back(rest[found]);
      rest.erase(rest.begin() + static_cast<long>(found));
    }
    gobject* start = SharedEnd(chain.back(), chain.front());
    if (start == nullptr) return nullptr;
    corners.push_back(start);
    for (size_t i = 0; i + 1 < chain.size(); ++i) corners.push_back(SharedEnd(chain[i], chain[i + 1]));
  }
  auto* polygon = new gpolygon();
  for (gobject* c : corners) polygon->vertices.Append(c);
  for (gobject* s : sides)
    if (s->GetTypeCode() == gtype::kArc) polygon->arcs.Append(s);
  polygon->UpdateArcsOnly();
  return polygon;
}

gpolygon* gpolygon::FromSelection(const gob_list& selection) {
  gpolygon* p = FromSelectedSides(selection);
  return p != nullptr ? p : FromSelectedPoints(selection);
}
