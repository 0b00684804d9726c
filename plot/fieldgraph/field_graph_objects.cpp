// The function graphs drawn over the field: a function y = f(x), a polar
// graph and a parametric curve, kept in the graph's object list. A new
// graph fills the last blank entry among the first ten or goes at the end.
#include <algorithm>
#include <cstdint>

#include "framework/canvas/tz_window.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gparametric_curve.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/framework/tz_world_window.h"

namespace {

// Emptiness is tested apart from validity, so a blank formula is refused whatever IsValid says of
// it.
bool FormulaUsable(const QVExpression& formula) { return !formula.IsEmpty() && formula.IsValid(); }

// The root is left out because the caller only compares distances, and squares keep their order.
// From (1, 2) to (4, 6) the result is 9 + 16 = 25.
OBCD SquaredDistance(const OBCDPoint& a, const OBCDPoint& b) {
  const OBCD dx = ObcdMinus(a.x, b.x), dy = ObcdMinus(a.y, b.y);
  return ObcdPlus(ObcdMultiply(dx, dx), ObcdMultiply(dy, dy));
}

}  // namespace

// The index is a raw position in the list, the same numbering that NearestGraphObject hands out.
// An entry of type 0 gives null just as an index outside the list does.
gobject* VFieldGraph::GraphObjectAt(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= graphObjects.RawCount()) return nullptr;
  gobject* o = graphObjects.RawAt(static_cast<size_t>(index));
  return GraphObjectType(o) != 0 ? o : nullptr;
}

// The type code is tested before each static_cast, so a member is read only on an object of the
// matching type. Any other type falls to the default and is not drawable.
bool VFieldGraph::IsDrawableGraphObject(const gobject* g) {
  switch (GraphObjectType(g)) {
    case kFieldObjectFunction: {
      const auto* f = static_cast<const gfunction*>(g);
      return f->graph != nullptr && FormulaUsable(f->formula);
    }
    case kFieldObjectPolar: {
      const auto* p = static_cast<const gpolar_function*>(g);
      return FieldIsFinite(p->thetaLow) && FieldIsFinite(p->thetaHigh) && p->graph != nullptr && FormulaUsable(p->formula);
    }
    case kFieldObjectParametric: {
      const auto* c = static_cast<const gparametric_curve*>(g);
      return FieldIsFinite(c->tLow) && FieldIsFinite(c->tHigh) && c->graph != nullptr && FormulaUsable(c->xFormula) &&
             FormulaUsable(c->yFormula);
    }
    default: return false;
  }
}

bool VFieldGraph::HasEmptyDefinition(const gobject* g) {
  switch (GraphObjectType(g)) {
    case kFieldObjectFunction:
    case kFieldObjectPolar: return static_cast<const gfunction*>(g)->GetExpressionText().IsEmpty();
    // A curve is blank only when both texts are empty. With one of them filled in, AddGraphObject
    // does not treat the entry as free.
    case kFieldObjectParametric: {
      const auto* c = static_cast<const gparametric_curve*>(g);
      return c->GetXText().IsEmpty() && c->GetYText().IsEmpty();
    }
    default: return true;
  }
}

bool VFieldGraph::AddGraphObject(gobject* g) {
  if (g == nullptr) return false;
  if (!IsDrawableGraphObject(g)) {
    delete g;
    return false;
  }
  gobject* blank = nullptr;
  const int32_t searched = std::min<int32_t>(static_cast<int32_t>(graphObjects.RawCount()), kFieldMaxEquations);
  // The search runs backwards from the last candidate. With 12 entries it looks at 9 down to 0,
  // and with blanks at 3 and 7 it takes 7.
  for (int32_t k = searched - 1; k >= 0; --k) {
    gobject* entry = graphObjects.RawAt(static_cast<size_t>(k));
    // An entry that is no function graph ends the search: the new one goes
    // at the end.
    if (GraphObjectType(entry) == 0) break;
    if (HasEmptyDefinition(entry)) {
      blank = entry;
      break;
    }
  }
  if (blank != nullptr) {
    // Without this flag DrawGraphObjects and NearestGraphObject would pass over the graph. An
    // appended graph keeps the flags it came with.
    g->displayFlags |= kGraphObjectDrawn;
    // The blank entry's handle now holds the graph; the blank is deleted.
    graphObjects.Replace(blank, g);
  } else {
    graphObjects.Append(g);
  }
  MarkChanged();
  return true;
}

// The drawn flag plays no part here: a graph that is switched off still counts if it could be
// drawn.
bool VFieldGraph::HasDrawableGraphObject() {
  for (size_t i = 0; i < graphObjects.RawCount(); ++i)
    if (IsDrawableGraphObject(graphObjects.RawAt(i))) return true;
  return false;
}

// p stays the query point until the loop is over, so every object is measured from the same place.
// When nothing is found, p, index and point are left as they were.
bool VFieldGraph::NearestGraphObject(OBCDPoint& p, int32_t& index, int32_t& point) {
  bool found = false;
  OBCD best{};
  OBCDPoint nearest;
  for (size_t i = 0; i < graphObjects.RawCount(); ++i) {
    gobject* o = graphObjects.RawAt(i);
    if (GraphObjectType(o) == 0 || (o->displayFlags & kGraphObjectDrawn) == 0 || !IsDrawableGraphObject(o)) continue;
    OBCD parameter{};
    OBCDPoint on;
    o->NearestPointNear(&on, p, &parameter);
    if (!FieldIsFinite(on.x) || !FieldIsFinite(on.y)) continue;
    const OBCD d = SquaredDistance(on, p);
    // The strict comparison keeps the first of equally near objects: distances 9, 4, 4 give the
    // second entry. The found test must come first, because best starts at zero and no square is
    // less than that.
    if (!found || ObcdLess(d, best) != 0) {
      found = true;
      best = d;
      nearest = on;
      index = static_cast<int32_t>(i);
    }
  }
  if (!found) return false;
  p = nearest;
  point = 0;
  return true;
}

void VFieldGraph::DrawGraphObjects(TZWorldWindow& w) {
  if (graphObjects.RawCount() == 0) return;
  // Inside a drawing bracket on the view's window, its client invalidated.
  PegScreen* screen = PegGetScreen();
  // The same condition guards EndDraw below. The two must stay alike, or the drawing bracket is
  // left open or closed once too often.
  if (screen != nullptr && w.canvas != nullptr) {
    screen->Invalidate(w.canvas->client);
    screen->BeginDraw(w.canvas);
  }
  for (size_t i = 0; i < graphObjects.RawCount(); ++i) {
    gobject* o = graphObjects.RawAt(i);
    if (GraphObjectType(o) == 0) continue;
    if (!IsDrawableGraphObject(o)) {
      // The flag stays cleared after this drawing, so a graph whose formula becomes usable again
      // remains hidden until something sets it.
      o->displayFlags &= static_cast<uint16_t>(~kGraphObjectDrawn);
      continue;
    }
    if ((o->displayFlags & kGraphObjectDrawn) != 0) o->Draw(&w);
  }
  if (screen != nullptr && w.canvas != nullptr) screen->EndDraw();
}
