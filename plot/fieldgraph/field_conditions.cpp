// The graph object's operations on its initial conditions. Each one first
// gives the conditions the kind of the current list, so that the
// conditions of another kind are discarded.
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/framework/tz_world_window.h"

int32_t VFieldGraph::ConditionCount() {
  SyncConditionKind();
  return conditions.Count();
}

IC* VFieldGraph::ConditionAt(int32_t index) {
  SyncConditionKind();
  return conditions.At(index);
}

// Picks two different components for the axes when the list plots one against itself. With three
// entries, x = y = 1 gives axes 1 and 2, while x = y = 2 has no next entry and gives 1 and 2 as
// well. A single entry leaves both at 0.
void VFieldGraph::UpdateConditionAxes() {
  const int32_t x = currentList->XComponent();
  int32_t y = currentList->YComponent();
  int32_t xi = x;
  if (x == y) {
    if (y < currentList->Count() - 1) {
      y = y + 1;
    } else if (x > 0) {
      xi = x - 1;
    }
  }
  conditions.SetAxes(xi, y);
}

void VFieldGraph::AddIC(const OBCD& x, const OBCD& y, bool draw) {
  SyncConditionKind();
  const int32_t index = conditions.Count();
  // Count() + 1 values, because components run from 0 to Count() inclusive, as in
  // AppendUndefinedCondition.
  conditions.Put(index, x, y, ObcdZero(), currentList->Count() + 1);
  FinishAddedCondition(index, draw);
}

void VFieldGraph::AddConditionObject(IC* ic, bool draw) {
  if (ic == nullptr) return;
  SyncConditionKind();
  const int32_t index = conditions.Count();
  // The object's own axes are overwritten, so that its start is read on the same components as the
  // other conditions of the set.
  ic->xIndex = static_cast<int8_t>(conditions.xIndex);
  ic->yIndex = static_cast<int8_t>(conditions.yIndex);
  conditions.SetAt(index, ic);
  FinishAddedCondition(index, draw);
}

// Shared end of both ways to add: the condition must already be stored at index. It becomes active
// (state 1), and its curve is computed at once only if draw is set and there is a view.
void VFieldGraph::FinishAddedCondition(int32_t index, bool draw) {
  IC* ic = conditions.At(index);
  if (ic == nullptr) return;
  ic->state = 1;
  // The range follows the axis that carries the independent variable, so it has to be taken from
  // the window's y limits when that axis is vertical.
  if (IndependentOnY())
    ic->SetRange(yRange.low, yRange.high);
  else
    ic->SetRange(xRange.low, xRange.high);
  MarkAllDirty();
  if (draw && view != nullptr) {
    if (PegScreen* screen = PegGetScreen(); screen != nullptr && view->canvas != nullptr)
      screen->Invalidate(view->canvas->client);
    ComputeICCurve(view, conditions, index);
  }
}

// Returns the condition's state, or -1 with out untouched when there is no condition at index.
int32_t VFieldGraph::GetConditionValue(int32_t index, int32_t component, OBCD& out) {
  IC* ic = ConditionAt(index);
  if (ic == nullptr) return -1;
  ic->GetValue(component, out);
  return ic->GetState();
}

// Does not sync the kind itself; callers must have done so, or the new condition would be added to
// a set of the wrong kind. Each component starts undefined, so a caller that sets one value leaves
// the rest visibly unset.
bool VFieldGraph::AppendUndefinedCondition() {
  const int32_t index = conditions.Count();
  conditions.SetAt(index, new IC(conditions.xIndex, conditions.yIndex));
  IC* fresh = conditions.At(index);
  if (fresh == nullptr) return false;
  OBCD undefined{};
  BcdSetUndefined(&undefined);
  for (int32_t c = 0; c <= currentList->Count(); ++c) fresh->SetValue(c, undefined);
  return true;
}

int32_t VFieldGraph::SetConditionValue(int32_t index, int32_t component, const OBCD& v) {
  SyncConditionKind();
  // An index equal to the count appends: with two conditions, index 2 creates the third. The sync
  // above has to come first because it can change the count.
  const bool appended = index == conditions.Count() && AppendUndefinedCondition();
  IC* ic = conditions.At(index);
  if (ic == nullptr) return -1;
  OBCD old;
  ic->GetValue(component, old);
  // Writing the same value to an active condition keeps its computed curve. A fresh or inactive
  // one goes on even if the values are equal.
  if (ObcdEqual(old, v) && ic->IsActive() && !appended) return ic->GetState();
  // The old curve belongs to the old value, so it is dropped before the new value is stored.
  ic->ClearCurve();
  ic->SetValue(component, v);
  MarkAllDirty();
  return appended ? 1 : ic->GetState();
}

// Returns -1 for no condition and 0 for an inactive one; x and y are filled in the inactive case
// too.
int32_t VFieldGraph::GetICStart(int32_t index, OBCD& x, OBCD& y) {
  SyncConditionKind();
  IC* ic = conditions.At(index);
  if (ic == nullptr) return -1;
  ic->GetStart(x, y);
  return ic->IsActive() ? ic->GetState() : 0;
}

// Follows the same rules as SetConditionValue, but both coordinates must be equal for the early
// return: a change in x alone still clears the curve.
int32_t VFieldGraph::SetConditionStart(int32_t index, const OBCD& x, const OBCD& y) {
  SyncConditionKind();
  const bool appended = index == conditions.Count() && AppendUndefinedCondition();
  IC* ic = conditions.At(index);
  if (ic == nullptr) return -1;
  OBCD ox, oy;
  ic->GetStart(ox, oy);
  if (ObcdEqual(ox, x) && ObcdEqual(oy, y) && ic->IsActive() && !appended) return ic->GetState();
  ic->ClearCurve();
  ic->SetStart(x, y);
  MarkAllDirty();
  return appended ? 1 : ic->GetState();
}

void VFieldGraph::SetConditionActive(int32_t index, bool on) {
  IC* ic = ConditionAt(index);
  // The early return also protects the state: switching on a condition that is being picked does
  // not reset its 2 or 3 to 1.
  if (ic == nullptr || ic->IsActive() == on) return;
  ic->state = on ? 1 : 0;
  MarkAllDirty();
}

// A missing condition reports style 1, so the result alone does not show whether the index exists.
uint8_t VFieldGraph::ConditionStyle(int32_t index) {
  IC* ic = ConditionAt(index);
  return ic != nullptr ? ic->style : 1;
}

void VFieldGraph::SetConditionStyle(int32_t index, uint8_t style) {
  IC* ic = ConditionAt(index);
  if (ic == nullptr || ic->style == style) return;
  ic->style = style;
  MarkChanged();
}

bool VFieldGraph::DeleteCondition(int32_t index) {
  SyncConditionKind();
  if (!conditions.RemoveAt(index)) return false;
  MarkAllDirty();
  return true;
}

void VFieldGraph::ClearConditions() {
  SyncConditionKind();
  conditions.TruncateFrom(0);
}

bool VFieldGraph::PurgeConditions() {
  SyncConditionKind();
  return conditions.Purge();
}

// Puts conditions in states 2 and 3 back to plain active, 1; inactive ones, at 0, stay inactive.
void VFieldGraph::EndPicking() {
  SyncConditionKind();
  for (int32_t i = 0; i < conditions.Count(); ++i)
    if (IC* ic = conditions.At(i); ic != nullptr && (ic->GetState() == 2 || ic->GetState() == 3)) ic->state = 1;
}

// Returns the index of the picked condition, or -1. Inactive conditions cannot be hit.
int32_t VFieldGraph::PickStartPoint(const OBCDRect& box) {
  SyncConditionKind();
  int32_t found = -1;
  for (int32_t i = 0; i < conditions.Count(); ++i) {
    IC* ic = conditions.At(i);
    if (ic == nullptr || !ic->IsActive()) continue;
    OBCD x, y;
    // Later hits replace earlier ones: if conditions 1 and 4 both lie in the box, 4 is picked.
    // Pick is therefore called after the loop, on the winner alone.
    if (ic->HitStart(box, x, y)) found = i;
  }
  if (found >= 0) {
    OBCD x, y;
    conditions.At(found)->Pick(box, x, y, true);
  }
  return found;
}

int32_t VFieldGraph::CurvePointCount(int32_t index) {
  IC* ic = ConditionAt(index);
  if (ic == nullptr) return 0;
  // The shorter of the two lists counts, so that an index below the result is valid in both; 10 x
  // values and 9 y values give 9 points.
  return ic->curveX.count < ic->curveY.count ? ic->curveX.count : ic->curveY.count;
}

bool VFieldGraph::GetCurvePoint(OBCDPoint& out, int32_t index, int32_t point) {
  IC* ic = ConditionAt(index);
  if (ic == nullptr || point < 0 || point >= ic->curveX.count || point >= ic->curveY.count) return false;
  out = OBCDPoint(ic->curveX.data[point], ic->curveY.data[point]);
  return true;
}

// Takes target as the position to search from and overwrites it with the point found; curve is
// also an input when oneCurve is set. If nothing is found, all three keep their values.
bool VFieldGraph::NearestCurvePoint(OBCDPoint& target, int32_t& curve, int32_t& point, bool oneCurve,
                                    bool inPixels) {
  if (view == nullptr) return false;
  SyncConditionKind();
  OBCDPoint from = target;
  // In pixel mode distances are measured on the screen, so differing x and y scales do not distort
  // which point looks nearest. The result is still a world point.
  if (inPixels) {
    const QVPoint p = view->WorldToScreen(target);
    from = OBCDPoint(ObcdFromInt(p.x), ObcdFromInt(p.y));
  }
  bool found = false;
  OBCD best{};
  OBCDPoint bestPoint;
  int32_t bestCurve = -1, bestIndex = -1;
  for (int32_t c = 0; c < conditions.Count(); ++c) {
    if (oneCurve && c != curve) continue;
    IC* ic = conditions.At(c);
    if (ic == nullptr || !ic->IsActive()) continue;
    const int32_t n = ic->curveX.count < ic->curveY.count ? ic->curveX.count : ic->curveY.count;
    // Starts at 1, so a curve holding just point 0 never gives a result.
    for (int32_t i = 1; i < n; ++i) {
      const OBCDPoint p(ic->curveX.data[i], ic->curveY.data[i]);
      if (!FieldIsFinite(p.x) || !FieldIsFinite(p.y)) continue;
      OBCDPoint at = p;
      if (inPixels) {
        const QVPoint q = view->WorldToScreen(p);
        at = OBCDPoint(ObcdFromInt(q.x), ObcdFromInt(q.y));
      }
      const OBCD d = ObcdSqrt(ObcdPlus(ObcdSquare(ObcdMinus(at.x, from.x)), ObcdSquare(ObcdMinus(at.y, from.y))));
      // The strict comparison keeps the first of equally near points, that is, the lower curve
      // index and then the lower point index.
      if (!found || ObcdLess(d, best)) {
        found = true;
        best = d;
        bestPoint = p;
        bestCurve = c;
        bestIndex = i;
      }
    }
  }
  if (!found) return false;
  target = bestPoint;
  curve = bestCurve;
  point = bestIndex;
  return true;
}
