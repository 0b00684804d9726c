/*
 * Keeps a figure's objects in one list and those the user added in another, and recomputes the
 * figure after a change. Adding, moving or removing objects sets dirty, and the next Solve pins
 * points tentatively, plans anew and runs the plan. Planning places objects one at a time: each
 * relation placed lowers the rank of its unplaced ends and tries to schedule them, and tentative
 * pins are lifted when the queue runs dry. Removal dooms objects, spreads the doom through the
 * list and marks the doomed as removed; the next checkpoint purges them, so until then Undo can
 * work on the list.
 */
#include "geometry/constraints/constraint_engine.h"

#include <cassert>
#include <vector>

#include "geometry/constraints/construction.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"

NameGenerator* EngineNameGenerator(constraint_engine* engine) {
  return engine != nullptr ? engine->GetNameGenerator() : nullptr;
}

namespace {

// Objects placed between two polls of Break while planning.
constexpr uint32_t kPlanBreakPollStride = 256;

bool IsPointObject(const gobject* o) { return o->GetTypeCode() == gtype::kPoint; }

// Strictly below the tolerance on either side of zero; a value equal to the tolerance counts as
// non-zero and may be divided by.
bool NearlyZero(const OBCD& x) { return ObcdLess(ObcdAbs(x), GeometryTolerance()); }

// Both codes share the numbering of congruence groups: Register renumbers when such a mark is
// added, and CascadeRemoval reports when one is doomed.
bool IsCongruenceMark(const gobject* o) {
  return o->GetTypeCode() == gtype::kCongruence3 || o->GetTypeCode() == gtype::kCongruence4;
}

template <typename F>
void ForEachVisibleObject(const gob_list& list, F f) {
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it)) f(o);
}

// Detaches what the user list holds and the figure's list does not (a
// damaged figure's user list may name other objects): an image pair among
// them would hold itself through its relation lists.
void DetachUserOnly(gob_list& user, const gob_list& objects) {
  for (size_t i = 0; i < user.RawCount(); ++i)
    if (!objects.Contains(user.RawAt(i))) user.RawAt(i)->Detach();
}

}  // namespace

// The plan starts as an empty list rather than null, because Solve runs it without a check.
constraint_engine::constraint_engine() : plan(new construction_list()) {}

// Objects and their relations refer to each other, so everything is detached first and only then
// are the lists emptied. The engine owns its plan and its listener and deletes both here.
constraint_engine::~constraint_engine() {
  DetachUserOnly(userObjects, objects);
  objects.DetachEvery();
  workList.Clear();
  checkpointObjects.Clear();
  userObjects.Clear();
  objects.Clear();
  delete plan;
  delete listener;
}

// The engine takes ownership of the handler and deletes the one it replaces. Setting the same
// handler again has to return early, or the engine would delete it and then keep the dead pointer.
// Null removes the listener.
void constraint_engine::SetListener(transform_event_handler* handler) {
  if (handler == listener) return;
  delete listener;
  listener = handler;
}

void constraint_engine::TellListener(const OBCDTransform& t) {
  if (listener != nullptr) listener->OnTransform(t);
}

// ---- recomputation ----------------------------------------------------------------

uint32_t constraint_engine::Solve() {
  // A plan that fails for another reason than Break clears dirty too, so the next call returns the
  // same non-zero result without planning until some edit sets dirty again.
  if (dirty) {
    PinPoints();
    Replan();
    // A planning stopped by Break plans again at the next solve.
    dirty = planBroken;
  }
  // After a failed planning the plan still held is the former one, which may not fit the changed
  // figure; it is therefore not run.
  if (lastResult == 0) plan->Run();
  return lastResult;
}

// The new plan is built beside the old one, which is replaced only on success. On failure the
// half-filled list is dropped and the result is remembered for Solve.
uint32_t constraint_engine::Replan() {
  auto* fresh = new construction_list();
  const uint32_t result = BuildPlan(true, fresh);
  if (result != 0) {
    delete fresh;
  } else {
    delete plan;
    plan = fresh;
    // TakeIntoPlan puts constructions into the list without binding them; those that
    // ScheduleIfReady and TryUnpin bound were only trials and are gone. Binding here is what gives
    // the planned ones their defining objects.
    plan->SetAllOutputDegrees();
    plan->BindAll();
  }
  lastResult = result;
  return result;
}

// The tentative pins are only a first guess for the planner, which may lift them again in
// TryUnpin. Points with a real pin are passed over, since they need no second one.
void constraint_engine::PinPoints() {
  ForEachVisibleObject(objects, [](gobject* o) {
    if (IsPointObject(o) && (o->optionFlags & goption::kTentativeAtPlanning) && !(o->optionFlags & goption::kPinned))
      o->optionFlags |= goption::kPinnedTentatively;
  });
}

void constraint_engine::UnpinNonPoints() {
  ForEachVisibleObject(objects, [](gobject* o) {
    if (!IsPointObject(o)) o->optionFlags &= static_cast<uint16_t>(~goption::kPinnedTentatively);
  });
  dirty = 1;
}

// At the end of the list the object is among the last that planning tries to unpin at a given
// score, so it tends to stay where it was put while others give way.
void constraint_engine::MoveToEnd(gobject* object) {
  if (object == nullptr) return;
  UnpinNonPoints();
  // This reference spans the gap between Remove and Append, when the object list itself no longer
  // holds the object.
  QVLinkableRef hold(object);
  objects.Remove(object);
  objects.Append(object);
  // Pinned only after UnpinNonPoints, which would otherwise take the pin straight away again from
  // a non-point.
  if (!(object->optionFlags & goption::kPinned)) object->optionFlags |= goption::kPinnedTentatively;
  dirty = 1;
  object->Reserved30(this);
}

// Gives the same pins as calling MoveToEnd for each object in turn, with one pass over the figure.
// Null entries are skipped, and a list with nothing else changes nothing, not even dirty.
void constraint_engine::MoveAllToEnd(const std::vector<gobject*>& moved) {
  const gobject* lastMoved = nullptr;
  for (gobject* o : moved)
    if (o != nullptr) lastMoved = o;
  if (lastMoved == nullptr) return;
  // The non-points lose their tentative pins once for all the objects; as
  // each move takes them away again, of the moved non-points only the last
  // one keeps its pin.
  UnpinNonPoints();
  objects.MoveAllToEnd(moved);
  for (gobject* o : moved) {
    if (o == nullptr) continue;
    // For a circle c and a point P, the order c, P leaves only P with a pin, since P is the last
    // moved; the order P, c leaves both with one.
    if (!(o->optionFlags & goption::kPinned) && (IsPointObject(o) || o == lastMoved))
      o->optionFlags |= goption::kPinnedTentatively;
    o->Reserved30(this);
  }
  dirty = 1;
}

// ---- adding -------------------------------------------------------------------------

void constraint_engine::RescaleByFirstSizeFixer(const OBCD& wanted, const OBCD& measure) {
  // Only the first size fixer may scale the whole figure, as a later scaling would spoil the size
  // already fixed. With wanted 10 and measure 4 the factor is 2.5, and everything grows by it.
  if (sizeFixers == 0) {
    uint32_t pinned = 0;
    gobject* pinnedPoint = nullptr;
    ForEachVisibleObject(objects, [&](gobject* o) {
      if (IsPointObject(o) && (o->optionFlags & goption::kPinned)) {
        ++pinned;
        pinnedPoint = o;
      }
    });
    // One pinned point can serve as the centre of the scaling and stay put; with two, at least one
    // would move. A measure near zero cannot be divided by, and a wanted size near zero would
    // collapse the figure.
    if (pinned < 2 && !NearlyZero(wanted) && !NearlyZero(measure)) {
      const OBCD factor = ObcdDivide(wanted, measure);
      // Two acceptable sizes can still give a vanishing factor, when the measure is very much
      // larger than the wanted size.
      if (!NearlyZero(factor)) {
        viewTransform = pinnedPoint == nullptr ? OBCDTransform::UniformScaling(factor)
                                               : OBCDTransform::DilationAbout(factor, pinnedPoint->GetPoint());
        viewTransformChanged = 1;
        objects.ApplyTransformAll(viewTransform);
        TellListener(viewTransform);
      }
    }
  }
  // Counted even when no scaling took place, so that the next size fixer is no longer taken for
  // the first.
  ++sizeFixers;
}

// The rescaling comes before the object enters the list, so it acts on the figure as it was. The
// implicit relations come after, when the object is already part of the figure.
void constraint_engine::Register(gobject* object) {
  if (object == nullptr) return;
  object->SetChangeState(gengine::kAdded);
  const uint32_t code = object->GetTypeCode();
  if (code == gtype::kDistance) {
    auto* d = static_cast<gdistance*>(object);
    // A distance that is not effective neither scales the figure nor counts as a size fixer, in
    // agreement with IsSizeFixer.
    if (d->IsEffective()) RescaleByFirstSizeFixer(d->distance, d->MeasureDistance());
  } else if (code == gtype::kVectorDifference) {
    auto* v = static_cast<gvector_difference*>(object);
    // The wanted size is the vector's length, taken as its distance from the origin: (3, 4) gives
    // 5. If an end is missing the measure is zero, which keeps the figure from being scaled.
    const OBCD wanted = OBCDPoint::Distance({GeometryZero(), GeometryZero()}, v->vector);
    const OBCD measure = v->a != nullptr && v->b != nullptr ? OBCDPoint::Distance(v->a->GetPoint(), v->b->GetPoint())
                                                              : GeometryZero();
    RescaleByFirstSizeFixer(wanted, measure);
  }
  if (code == gtype::kTransform || code == gtype::kVectorDifference) ++sizeFixers;
  objects.PrependObject(object);
  object->AddImplicitRelations(this);
  dirty = 1;
  if (IsCongruenceMark(object)) RenumberCongruenceGroups();
}

void constraint_engine::SetCircleRadius(gobject* circle, const OBCD& r) {
  // Null, or an object whose basic geometry is of another class, leaves the figure unchanged.
  auto* basic = circle != nullptr ? dynamic_cast<gbasic_geomobj*>(circle->AsBasicGeometry()) : nullptr;
  if (basic == nullptr) return;
  RescaleByFirstSizeFixer(r, basic->GetRadius());
  // Assigned even after a rescaling, which brings the radius to r only within rounding; where no
  // rescaling was possible, this alone sets the size.
  basic->AssignRadius(r);
  basic->displayFlags |= gdisplay::kRadiusFixed;
  dirty = 1;
}

// Two relations are the same when their type agrees and they join the same ends in either order,
// so one from A to B matches one from B to A. The relation itself is skipped, so it may already be
// in the list.
gobject* constraint_engine::FindSameRelation(gobject* relation) const {
  if (relation == nullptr || !relation->IsEdge()) return nullptr;
  const auto* r = static_cast<const edge*>(relation);
  gob_iterator it;
  for (gobject* o = objects.First(it); o != nullptr; o = objects.Next(it)) {
    if (o == relation || !o->IsEdge() || o->GetCEType() != relation->GetCEType()) continue;
    const auto* e = static_cast<const edge*>(o);
    if ((e->a == r->a && e->b == r->b) || (e->a == r->b && e->b == r->a)) return o;
  }
  return nullptr;
}

void constraint_engine::AddObject(gobject* object) {
  if (object == nullptr) return;
  // A relation that repeats an existing one enters neither list.
  if (object->IsEdge() && FindSameRelation(object) != nullptr) return;
  Register(object);
  // Only objects added through here join the user list; what Register is given directly belongs to
  // the figure alone.
  userObjects.Append(object);
}

void constraint_engine::CreateTransformedCopyOf(gobject* object, gtransform* t, gobject* stop, uint16_t a,
                                                uint16_t b, uint16_t c) {
  if (object != nullptr) object->CreateTransformedCopy(this, t, stop, a, b, c);
}

// ---- removing -----------------------------------------------------------------------

void constraint_engine::FullCascade() {
  // Rescuing may change which objects are doomed, so each pass counts afresh and lets the doom
  // settle again. Objects are marked removed only after the rescue of that pass.
  for (int pass = 0; pass < 3; ++pass) {
    uint32_t doomed = objects.CountDoomed();
    // At least twice, then again while the count changes; bounded by the
    // number of objects, as each further round dooms at least one more.
    const uint32_t bound = objects.Count() + 2;
    for (uint32_t round = 0; round < bound; ++round) {
      objects.InheritDoomedAll();
      objects.OrphanPartsAll();
      const uint32_t now = objects.CountDoomed();
      // With 5 objects doomed at the start and nothing more to doom, round 0 finds 5 and goes on,
      // round 1 finds 5 again and stops.
      if (round >= 1 && now == doomed) break;
      doomed = now;
    }
    objects.RescuePartsAll();
    objects.MarkDoomedRemoved();
  }
  dirty = 1;
}

uint32_t constraint_engine::CascadeRemoval() {
  FullCascade();
  // Goes by raw position, because the doomed objects have just been marked removed and a walk over
  // visible objects could miss them. A non-zero result tells the caller that a congruence mark
  // went too.
  for (size_t i = 0; i < objects.RawCount(); ++i) {
    gobject* o = objects.RawAt(i);
    if (IsCongruenceMark(o) && o->IsDoomed()) return 1024;
  }
  return 0;
}

// A cheaper cascade than FullCascade: a fixed four rounds of inheriting, with no orphaning or
// rescue of parts and no wait for the count to settle.
void constraint_engine::QuickCascade() {
  for (int i = 0; i < 4; ++i) objects.InheritDoomedAll();
  objects.MarkDoomedRemoved();
  dirty = 1;
}

void constraint_engine::ClearDoom() { objects.ClearDoom(); }

uint32_t constraint_engine::RemoveWithDependents(gobject* object) {
  // Doom left by an earlier removal would drag its objects along in this one. With null nothing is
  // doomed here, yet the cascade still runs and sets dirty.
  ClearDoom();
  if (object != nullptr) object->engineFlags |= gengine::kDoomed;
  return CascadeRemoval();
}

void constraint_engine::RemoveWithDependentsAndPurge(gobject* object) {
  RemoveWithDependents(object);
  objects.PurgeRemoved(nullptr);
}

void constraint_engine::RemoveQuick(gobject* object) {
  ClearDoom();
  if (object != nullptr) object->engineFlags |= gengine::kDoomed;
  QuickCascade();
}

bool constraint_engine::RemoveQuickAndPurge(gobject* object) {
  RemoveQuick(object);
  return objects.PurgeRemoved(this);
}

void constraint_engine::RemoveMarked() {
  ClearDoom();
  ForEachVisibleObject(objects, [](gobject* o) {
    if (o->IsMarked()) o->engineFlags |= gengine::kDoomed;
  });
  CascadeRemoval();
}

// ---- undo and lifetime --------------------------------------------------------------

void constraint_engine::Checkpoint() {
#ifndef NDEBUG
  // Relations hold their objects by plain pointers: a purged object must
  // take every relation attached to it along.
  for (size_t i = 0; i < objects.RawCount(); ++i) {
    gobject* o = objects.RawAt(i);
    if (!o->IsRemoved() || o->relations == nullptr) continue;
    gob_iterator it;
    assert(o->relations->First(it) == nullptr && "a purged object keeps a live relation");
  }
#endif
  // Purging comes before the snapshot, so objects removed earlier are not carried into it and Undo
  // cannot bring them back.
  objects.PurgeRemoved(this);
  // The names were released with the first list.
  userObjects.PurgeRemoved(nullptr);
  objects.Checkpoint();
  checkpointSizeFixers = sizeFixers;
  // State 0 means there is no checkpoint, 1 that the next Undo goes back to it, and 2 that the
  // next Undo goes forward again.
  undoState = 1;
  checkpointMarker = stepMarker;
  viewTransformChanged = 0;
  checkpointObjects.Clear();
  userObjects.CopyInto(checkpointObjects);
}

// Undo is its own inverse: it exchanges the current state with the saved one, so a second call
// redoes the first. Without a checkpoint it does nothing.
void constraint_engine::Undo() {
  if (undoState == 0) return;
  if (objects.ToggleUndo()) dirty = 1;
  // Has to read undoState before it flips below: going back needs the inverse of the scaling,
  // going forward the scaling itself.
  if (viewTransformChanged && listener != nullptr)
    TellListener(undoState == 1 ? viewTransform.Inverse() : viewTransform);
  std::swap(stepMarker, checkpointMarker);
  undoState = undoState == 1 ? 2 : 1;
  std::swap(sizeFixers, checkpointSizeFixers);
  // The two lists are exchanged through a third. With A and B in the user list and A in the saved
  // one, the user list ends as A and the saved one as A and B.
  gob_list held;
  userObjects.CopyInto(held);
  userObjects.Clear();
  checkpointObjects.CopyInto(userObjects);
  checkpointObjects.Clear();
  held.CopyInto(checkpointObjects);
}

// Releases the objects in the same order as the destructor but keeps the listener. The plan also
// stays until the next Solve replaces it, which dirty brings about.
void constraint_engine::Clear() {
  DetachUserOnly(userObjects, objects);
  objects.DetachEvery();
  workList.Clear();
  checkpointObjects.Clear();
  userObjects.Clear();
  objects.Clear();
  undoState = 0;
  stepMarker = 1;
  sizeFixers = 0;
  viewTransformChanged = 0;
  dirty = 1;
}

void constraint_engine::ReleaseConstraints() {
  ClearDoom();
  objects.MarkForRebuildAll();
  objects.KeepPartsAll();
  for (int i = 0; i < 4; ++i) objects.InheritDoomedAll();
  objects.MarkDoomedRemoved();
  // Runs after the removal, so only objects that survive lose their fixed radius and pin and get
  // their late relations.
  ForEachVisibleObject(objects, [this](gobject* o) {
    o->displayFlags &= static_cast<uint16_t>(~gdisplay::kRadiusFixed);
    o->optionFlags &= static_cast<uint16_t>(~goption::kPinned);
    o->AddLateRelations(this);
  });
  RenumberCongruenceGroups();
  dirty = 1;
}

// Moves the whole figure or nothing: one object with a real pin, or one on-curve relation, blocks
// it. Tentative pins do not. The plan is left as it is, since dirty is not set.
void constraint_engine::TranslateFigure(const OBCDPoint& vector) {
  bool blocked = false;
  ForEachVisibleObject(objects, [&blocked](gobject* o) {
    if ((o->optionFlags & goption::kPinned) || o->GetTypeCode() == gtype::kOnCurve) blocked = true;
  });
  if (!blocked) objects.ApplyTransformAll(OBCDTransform::Translation(vector));
}

// Read uses this to rebuild the count of size fixers, which Write does not store. A circle counts
// only while its radius is fixed, a distance only while it is effective.
bool constraint_engine::IsSizeFixer(gobject* o) const {
  const uint32_t code = o->GetTypeCode();
  if (code == gtype::kTransform || code == gtype::kVectorDifference) return true;
  if (code == gtype::kDistance) return static_cast<gdistance*>(o)->IsEffective();
  if (code == gtype::kBasicCircle || code == gtype::kCircle) return (o->displayFlags & gdisplay::kRadiusFixed) != 0;
  return false;
}

// Read takes the two lists in this same order, so a change to one has to be made in the other.
void constraint_engine::Write(QVWriteFile& file) {
  objects.ClearCloneFields();
  userObjects.ClearCloneFields();
  objects.Write(file);
  userObjects.Write(file);
}

void constraint_engine::Read(QVReadFile& file) {
  objects.Read(file, true);
  userObjects.Read(file, false);
  dirty = 1;
  lastResult = 0;
  // The old plan was made for the objects held before reading. An empty one takes its place so
  // that plan is not null, and dirty has the next Solve build the real one.
  delete plan;
  plan = new construction_list();
  sizeFixers = 0;
  ForEachVisibleObject(objects, [this](gobject* o) {
    if (IsSizeFixer(o)) ++sizeFixers;
  });
  stepMarker = 1;
  viewTransformChanged = 1;
  nameGenerator = nullptr;
}

// ---- planning -----------------------------------------------------------------------

bool constraint_engine::ScheduleIfReady(gobject* o, bool forced) {
  construction* c = nullptr;
  if (!o->GetConstruction(&c, true) || c == nullptr) return false;
  c->Bind();
  // An object that already has a value waits if its construction cannot be solved at present, in
  // the hope of a better way. One without a value, or any object when forced, is queued
  // regardless.
  const bool keepOut = !forced && (o->engineFlags & gengine::kComputed) && !c->IsSolvable();
  if (!keepOut) {
    if (c->ScheduleFirst())
      workList.Prepend(o);
    else
      workList.InsertSorted(o);
    o->engineFlags |= gengine::kScheduled;
  }
  delete c;
  return !keepOut;
}

void constraint_engine::ScheduleReady(bool forced, size_t from) {
  gob_iterator it{from};
  // The scheduled flag keeps an object from being queued twice; from is a raw position in the
  // list, not a count of active objects.
  for (gobject* o = objects.NextActive(it); o != nullptr; o = objects.NextActive(it))
    if (!(o->engineFlags & gengine::kScheduled)) ScheduleIfReady(o, forced);
}

// Places an object and, depth first, its active relations; an explicit work
// stack instead of recursion.
void constraint_engine::Place(gobject* first) {
  std::vector<gobject*> stack{first};
  while (!stack.empty()) {
    gobject* o = stack.back();
    stack.pop_back();
    // An object can be pushed more than once before its turn comes, so the later entries are
    // dropped here.
    if (o->IsPlaced()) continue;
    o->engineFlags |= gengine::kPlaced;
    if (o->IsEdge()) {
      auto* e = static_cast<edge*>(o);
      // The ends of a relation are not placed here. They lose the freedom it takes and are offered
      // to the queue or to the unpinning, so they enter the plan in their own turn.
      for (gobject* end : {e->a, e->b}) {
        if (end == nullptr || end->IsPlaced()) continue;
        const uint32_t d = o->Degrees();
        // Ranks are unsigned, hence the floor: rank 3 less 1 degree is 2, while rank 1 less 2
        // degrees is 0 and not a huge number.
        end->rank = end->rank > d ? end->rank - d : 0;
        unpinCandidates.Consider(end);
        if (!(end->engineFlags & gengine::kScheduled)) ScheduleIfReady(end, false);
      }
    }
    if (o->relations == nullptr) continue;
    std::vector<gobject*> active;
    gob_iterator it;
    for (gobject* r = o->relations->FirstActive(it); r != nullptr; r = o->relations->NextActive(it))
      active.push_back(r);
    // Pushed in reverse so that the first relation is popped first and the relations are visited
    // in list order.
    for (size_t i = active.size(); i-- > 0;) stack.push_back(active[i]);
  }
}

// The construction is obtained before Place, while the object and its relations still count as
// unplaced. Prepending puts the object taken first last in the list, behind those it is computed
// from. Without making, only the placing is done.
void constraint_engine::TakeIntoPlan(gobject* o, bool making, construction_list* target) {
  if (making) {
    construction* c = nullptr;
    if (o->GetConstruction(&c, true)) target->Prepend(c);
  }
  Place(o);
}

// Lifts the pin for a trial, since the construction an object offers depends on its state, and
// puts flag and rank back if that fails. A rank of 3 is tried as 1 and returns to 3. On success
// the object stays unpinned and the caller has to place it.
bool constraint_engine::TryUnpin(gobject* o, bool forced) {
  o->rank = o->rank >= 2 ? o->rank - 2 : 0;
  o->optionFlags &= static_cast<uint16_t>(~goption::kPinnedTentatively);
  bool ok = false;
  construction* c = nullptr;
  if (o->GetConstruction(&c, true) && c != nullptr) {
    c->Bind();
    ok = forced || !(o->engineFlags & gengine::kComputed) || c->IsSolvable();
    delete c;
  }
  if (!ok) {
    o->optionFlags |= goption::kPinnedTentatively;
    o->rank += 2;
  }
  return ok;
}

gobject* constraint_engine::FindObjectToUnpin(size_t from) {
  unpinCandidates.Gather(from);
  // The candidates not yet placed, in list order, by falling score, first
  // unforced, then forced. A failed try leaves an object a candidate (its
  // flag back, its rank at most 2 more and within its limit).
  for (const bool forced : {false, true}) {
    for (int32_t s = 2; s >= 0; --s) {
      // The test is score >= s, so a candidate that failed at a higher score is not shut out of
      // the lower rounds. All unforced tries come before any forced one, which accepts a
      // construction that is not solvable at present.
      gobject* found = unpinCandidates.FirstWhere(
          s == 2, [&](gobject* o, int32_t score) { return score >= s && TryUnpin(o, forced); });
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

// Returns 0 when every object not removed has been placed, and 1 when some are left over or Break
// stopped the work. With making false nothing is added to target, so the call only tests whether a
// plan exists.
uint32_t constraint_engine::BuildPlan(bool making, construction_list* target) {
  planBroken = 0;
  // The candidates are the planning's own: released however it ends.
  struct ReleaseCandidates {
    unpin_candidates& candidates;
    ~ReleaseCandidates() { candidates.Clear(); }
  } release{unpinCandidates};
  workList.Clear();
  // The animations' points are freed once every rank is counted.
  std::vector<gobject*> animations;
  ForEachVisibleObject(objects, [&animations](gobject* o) {
    o->UpdateRank();
    if (o->GetTypeCode() == gtype::kAnimation) animations.push_back(o);
  });
  for (gobject* o : animations) {
    gobject* point = static_cast<edge*>(o)->a;
    // A point with a real pin keeps it, even under an animation.
    if (point != nullptr && (point->optionFlags & goption::kPinnedTentatively) &&
        !(point->optionFlags & goption::kPinned)) {
      point->optionFlags &= static_cast<uint16_t>(~goption::kPinnedTentatively);
      point->rank = point->rank >= 2 ? point->rank - 2 : 0;
    }
  }
  unpinCandidates.Reset(objects);
  ScheduleReady(false, 0);
  // Nothing is unplaced before activeFrom (placing never comes undone
  // while planning), so the searches for unplaced objects start there and
  // the plan costs what it places, not a walk of the figure a round.
  size_t activeFrom = 0;
  auto skipPlaced = [this, &activeFrom] {
    for (; activeFrom < objects.RawCount(); ++activeFrom) {
      const gobject* o = objects.RawAt(activeFrom);
      if (!o->IsRemoved() && !o->IsPlaced()) break;
    }
  };
  // Break is polled every so many objects placed, and every round.
  uint32_t sincePoll = 0;
  auto broken = [this, &sincePoll](bool now) {
    if (!now && ++sincePoll < kPlanBreakPollStride) return false;
    sincePoll = 0;
    if (platform::PollCalculationBreak() != 0) planBroken = 1;
    return planBroken != 0;
  };
  // Every round places at least one object, so the rounds are bounded by
  // the number of objects.
  const uint32_t bound = static_cast<uint32_t>(objects.RawCount()) + 1;
  for (uint32_t round = 0; round <= bound; ++round) {
    // Leaves planBroken set, by which Solve knows to plan again; Replan drops the unfinished list.
    if (broken(true)) return 1;
    QVLinkableRef next;
    while (workList.PopFirst(next)) {
      auto* o = static_cast<gobject*>(next.Get());
      // A queued object may have been placed since it was queued, and placing it again would put a
      // second construction into the plan.
      if (!o->IsPlaced()) TakeIntoPlan(o, making, target);
      if (broken(false)) return 1;
    }
    skipPlaced();
    // Means are tried from mildest to harshest: the queue, lifting a tentative pin, forced
    // scheduling, then an extra object. After each success the loop returns to the queue, because
    // placing one object may have made others ready.
    if (gobject* freed = FindObjectToUnpin(activeFrom)) {
      TakeIntoPlan(freed, making, target);
      continue;
    }
    ScheduleReady(true, activeFrom);
    if (workList.Count() != 0) continue;
    if (gobject* extra = NextExtraObject()) {
      TakeIntoPlan(extra, making, target);
      continue;
    }
    break;
  }
  skipPlaced();
  // The position reaches the end of the list only if no unplaced object remains, removed ones not
  // counting.
  return activeFrom == objects.RawCount() ? 0 : 1;
}
