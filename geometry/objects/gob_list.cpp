/*
 * Keeps geometry objects in an ordered run of counted handles and runs the engine's passes over
 * them. The walks are layered: the raw walk reads elements by index, Next drops removed objects
 * from it, and NextActive drops placed ones as well. Two pieces of state follow the edits:
 * inOrder_ lets sorted lists search by halving, and members_ answers Contains on long lists until
 * an element leaves. Removal goes in stages: flags on the objects, then the removed state set by
 * MarkDoomedRemoved, which ToggleUndo can reverse, and at last PurgeRemoved, which detaches the
 * objects and releases their handles.
 */
#include "geometry/objects/gob_list.h"

#include <unordered_map>
#include <vector>

#include "geometry/math/obcd_rect.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "system/busy_state.h"

gob_list::gob_list() = default;

gob_list::~gob_list() { Clear(); }

gobject* gob_list::RawAt(size_t i) const {
  return i < elements_.size() ? static_cast<gobject*>(elements_[i]->Get()) : nullptr;
}

// The position is the caller's choice, so the list loses its sorted standing even if the object
// happens to fit. Only Clear, or a CopyInto from a list in order, restores it.
void gob_list::InsertAt(size_t index, gobject* object) {
  if (object == nullptr) return;
  inOrder_ = false;
  InsertInOrder(index, object);
}

// Leaves inOrder_ as it is, so a wrong index here would silently break the searches by halving.
// The index may run from 0 to the size, the latter meaning the end.
void gob_list::InsertInOrder(size_t index, gobject* object) {
  if (object == nullptr) return;
  // A member set that exists already is extended, so it stays valid while objects only come in.
  if (members_ != nullptr) members_->insert(object);
  auto handle = std::make_unique<QVLinkableRef>(object);
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(handle));
}

void gob_list::Append(gobject* object) { InsertAt(elements_.size(), object); }

void gob_list::PrependObject(gobject* object) { InsertAt(0, object); }

gobject* gob_list::FirstRaw(gob_iterator& it) const {
  it.next = 0;
  return NextRaw(it);
}

gobject* gob_list::NextRaw(gob_iterator& it) const {
  // Null marks the end of a walk, which is why the insert methods turn null objects away. The
  // position is a plain index: taking out the element just delivered moves its successor into the
  // visited place, and the walk skips it.
  if (it.next >= elements_.size()) return nullptr;
  return RawAt(it.next++);
}

gobject* gob_list::First(gob_iterator& it) const {
  it.next = 0;
  return Next(it);
}

gobject* gob_list::Next(gob_iterator& it) const {
  for (gobject* o = NextRaw(it); o != nullptr; o = NextRaw(it))
    if (!o->IsRemoved()) return o;
  return nullptr;
}

gobject* gob_list::FirstActive(gob_iterator& it) const {
  it.next = 0;
  return NextActive(it);
}

gobject* gob_list::NextActive(gob_iterator& it) const {
  for (gobject* o = Next(it); o != nullptr; o = Next(it))
    if (!o->IsPlaced()) return o;
  return nullptr;
}

uint32_t gob_list::Count() const {
  uint32_t n = 0;
  for (const auto& e : elements_)
    if (!static_cast<gobject*>(e->Get())->IsRemoved()) ++n;
  return n;
}

bool gob_list::Contains(const gobject* object) const {
  // A short list is searched; a long one answers from its members, so that
  // a transformation asking for each of thousands of sources costs what it
  // makes.
  constexpr size_t kKeptMembersFrom = 32;
  // Null is always searched for directly, since the member set leaves null out. Removed objects
  // count as contained in both branches.
  if (object == nullptr || elements_.size() < kKeptMembersFrom) {
    for (const auto& e : elements_)
      if (e->Get() == object) return true;
    return false;
  }
  if (members_ == nullptr) {
    members_ = std::make_unique<std::unordered_set<const gobject*>>();
    members_->reserve(elements_.size());
    for (const auto& e : elements_)
      if (e->Get() != nullptr) members_->insert(static_cast<const gobject*>(e->Get()));
  }
  return members_->count(object) != 0;
}

void gob_list::RemoveObject(gobject* object, bool keepHandle) {
  // Only the first element that holds the object goes. Erasing invalidates the iterator, so the
  // method returns straight after.
  for (auto it = elements_.begin(); it != elements_.end(); ++it) {
    if ((*it)->Get() != object) continue;
    // The set is dropped whole because the list may hold the object twice: erasing it from the set
    // would then deny a member that is still there.
    ForgetMembers();
    // The handle is moved out before the erase and dies on return, so the object is released only
    // when the list has closed up.
    std::unique_ptr<QVLinkableRef> handle = std::move(*it);
    elements_.erase(it);
    // Keeping the handle leaves the object's count as it was.
    if (keepHandle) handle->Init(nullptr);
    return;
  }
}

void gob_list::Remove(gobject* object) { RemoveObject(object, false); }

void gob_list::MoveAllToEnd(const std::vector<gobject*>& order) {
  // The last naming of each object, and the element each one leaves.
  std::unordered_map<const gobject*, size_t> last;
  last.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] != nullptr) last[order[i]] = i;
  if (last.empty()) return;
  ForgetMembers();
  // Indexed like order: taken[i] receives the handle of the object whose last naming is at i.
  std::vector<Elements::Handle> taken(order.size());
  size_t kept = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    const auto at = last.find(static_cast<const gobject*>(elements_[i]->Get()));
    // The first element of a named object leaves, as Remove takes it.
    if (at != last.end() && taken[at->second] == nullptr) {
      taken[at->second] = std::move(elements_[i]);
      continue;
    }
    if (kept != i) elements_[kept] = std::move(elements_[i]);
    ++kept;
  }
  // The elements past kept have all been moved from, so this cuts off empty handles and releases
  // no object.
  elements_.resize(kept);
  inOrder_ = false;
  // For the list A, B, C and the order B, D, B, the walk above leaves A, C and puts B's handle in
  // taken[2]. Here the first B is skipped, D is appended as new and B follows, which gives A, C,
  // D, B.
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == nullptr || last[order[i]] != i) continue;
    if (taken[i] != nullptr) elements_.push_back(std::move(taken[i]));
    else InsertAt(elements_.size(), order[i]);
  }
}

// Only the first element holding old changes, and the replacement takes over its position. As its
// type may differ, the list no longer counts as sorted. A null replacement removes the element
// instead.
void gob_list::Replace(gobject* old, gobject* replacement) {
  for (auto& e : elements_) {
    if (e->Get() != old) continue;
    if (replacement == nullptr) {
      RemoveObject(old, false);
    } else {
      inOrder_ = false;
      ForgetMembers();
      e->Assign(replacement);
    }
    return;
  }
}

bool gob_list::PopFirst(QVLinkableRef& out) {
  if (elements_.empty()) return false;
  ForgetMembers();
  std::unique_ptr<QVLinkableRef> handle = std::move(elements_.front());
  elements_.erase(elements_.begin());
  // out takes its reference while handle still has one, so the object's count cannot reach zero in
  // between.
  out.Assign(handle->Get());
  return true;
}

void gob_list::Clear() {
  // Released from a moved-out vector, so that a destructor that reaches this
  // list sees it empty.
  ForgetMembers();
  Elements released = std::move(elements_);
  elements_.clear();
  // An empty list is in order again, so a sorted list that had lost its order gets the search by
  // halving back.
  inOrder_ = true;
  released.clear();
}

void gob_list::CopyInto(gob_list& dst) const {
  // Copying a list onto itself would move its own elements out before they are read.
  if (&dst == this) return;
  // dst's handles are used again (a copy over a list of its size allocates
  // nothing); what dst held is released once the copy is whole, so that a
  // destructor that reaches dst sees the copy, never a list in between.
  std::vector<QVLinkableRef> previous;
  previous.reserve(dst.elements_.size());
  for (const auto& e : dst.elements_) previous.emplace_back(e->Get());
  dst.ForgetMembers();
  Elements handles = std::move(dst.elements_);
  dst.elements_.clear();
  size_t reused = 0;
  for (const auto& e : elements_) {
    if (e->Get() == nullptr) continue;
    // With three source objects and five old handles, three handles are used again and two are
    // released below. Reassigning one destroys nothing, because previous still holds the old
    // objects.
    std::unique_ptr<QVLinkableRef> handle =
        reused < handles.size() ? std::move(handles[reused++]) : std::make_unique<QVLinkableRef>();
    handle->Assign(e->Get());
    dst.elements_.push_back(std::move(handle));
  }
  dst.inOrder_ = inOrder_;
  handles.clear();
  previous.clear();
}

// Compares by IsSameAs over visible objects only, whereas Contains looks for the identical object
// among all elements.
bool gob_list::ContainsSameAs(gobject* object) const {
  gob_iterator it;
  for (gobject* o = First(it); o != nullptr; o = Next(it))
    if (object->IsSameAs(o)) return true;
  return false;
}

bool gob_list::FindIncidentWithBoth(gobject* p, gobject* q) const {
  // Goes by raw index, so removed objects kept for undo are asked too.
  for (size_t i = 0; i < elements_.size(); ++i) {
    gobject* o = RawAt(i);
    if (o->HasRelationWith(p, gtype::kIncidence) && o->HasRelationWith(q, gtype::kIncidence)) return true;
  }
  return false;
}

// ---- bulk operations ----------------------------------------------------------

namespace {

template <typename F>
void ForEachVisible(const gob_list& list, F f) {
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it)) f(o);
}

// Reaches removed objects as well, which the undo, purge and checkpoint passes depend on.
template <typename F>
void ForEachRaw(const gob_list& list, F f) {
  gob_iterator it;
  for (gobject* o = list.FirstRaw(it); o != nullptr; o = list.NextRaw(it)) f(o);
}

void SetDisplayBit(gobject* o, uint16_t bit, bool on) {
  o->displayFlags = static_cast<uint16_t>(on ? (o->displayFlags | bit) : (o->displayFlags & ~bit));
}

}  // namespace

void gob_list::InheritDoomedAll() { ForEachVisible(*this, [](gobject* o) { o->InheritDoomed(); }); }
void gob_list::InheritMarkedThroughOwnerAll() {
  ForEachVisible(*this, [](gobject* o) { o->InheritMarkedThroughOwner(); });
}
void gob_list::DetachAll() { ForEachVisible(*this, [](gobject* o) { o->Detach(); }); }
void gob_list::DetachEvery() {
  // The two passes split the list between them: removed objects are detached here, the visible
  // ones by DetachAll.
  ForEachRaw(*this, [](gobject* o) {
    if (o->IsRemoved()) o->Detach();
  });
  DetachAll();
}
void gob_list::OrphanPartsAll() { ForEachVisible(*this, [](gobject* o) { o->OrphanParts(); }); }
void gob_list::RescuePartsAll() { ForEachVisible(*this, [](gobject* o) { o->RescueParts(); }); }
void gob_list::MarkForRebuildAll() { ForEachVisible(*this, [](gobject* o) { o->MarkForRebuild(); }); }
void gob_list::KeepPartsAll() { ForEachVisible(*this, [](gobject* o) { o->KeepParts(); }); }
void gob_list::PassMarkToPartsAll() { ForEachVisible(*this, [](gobject* o) { o->PassMarkToParts(); }); }
void gob_list::ClearCloneCacheAll() { ForEachVisible(*this, [](gobject* o) { o->ClearCloneCache(); }); }
void gob_list::SetMarkedAll(bool on) {
  ForEachVisible(*this, [on](gobject* o) { SetDisplayBit(o, gdisplay::kMarked, on); });
}
void gob_list::SetMarkedThroughOwnerAll(bool on) {
  ForEachVisible(*this, [on](gobject* o) { SetDisplayBit(o, gdisplay::kMarkedThroughOwner, on); });
}
void gob_list::ClearCloneFields() { ForEachVisible(*this, [](gobject* o) { o->clone = nullptr; }); }
void gob_list::ClearDoom() {
  ForEachVisible(*this, [](gobject* o) {
    // The orphan bit goes too, since MarkDoomedRemoved would turn one left behind into doom.
    o->engineFlags &= static_cast<uint16_t>(~(gengine::kDoomed | gengine::kOrphan));
  });
}
uint32_t gob_list::CountDoomed() const {
  uint32_t n = 0;
  ForEachVisible(*this, [&n](gobject* o) { n += o->IsDoomed() ? 1 : 0; });
  return n;
}
void gob_list::ApplyTransformAll(const OBCDTransform& t) {
  ForEachVisible(*this, [&t](gobject* o) { o->ApplyTransform(t); });
}
void gob_list::DrawHighlightAll(TZWorldWindow* view) {
  ForEachVisible(*this, [view](gobject* o) { o->DrawHighlight(view); });
}

void gob_list::DrawAllButPoints(TZWorldWindow* view) {
  shell::BusyBegin();
  ForEachVisible(*this, [view](gobject* o) {
    if (o->GetTypeCode() != gtype::kPoint) o->Draw(view);
  });
}

void gob_list::DrawPoints(TZWorldWindow* view) {
  shell::BusyBegin();
  ForEachVisible(*this, [view](gobject* o) {
    if (o->GetTypeCode() == gtype::kPoint) o->Draw(view);
  });
}

void gob_list::DrawFills(TZWorldWindow* view) {
  shell::BusyBegin();
  ForEachVisible(*this, [view](gobject* o) {
    if (!o->IsShown()) return;
    const uint32_t declared = o->GetDeclaredConicKind();
    // An object declared as conic kind 1 or 2 is filled only while its current kind is 0; other
    // declared kinds are not tested.
    if ((declared == 1 || declared == 2) && o->GetConicKind() != 0) return;
    o->DrawFill(view);
  });
}

bool gob_list::GetBounds(OBCDRect& out, bool markedOnly, int32_t arg) {
  bool any = false;
  ForEachVisible(*this, [&](gobject* o) {
    if (markedOnly && !o->IsMarked()) return;
    OBCDRect r;
    if (!o->GetBounds(r, arg)) return;
    // The first rectangle is copied, not united, so whatever out held before cannot enter the
    // result. If no object answers, out stays untouched.
    if (!any) {
      out = r;
      any = true;
    } else {
      out.Union(r);
    }
  });
  return any;
}

namespace {

bool IsAreaShape(const gobject* o) {
  // The count and both sums share this test, so they cover the same objects.
  if (!o->IsShown() || !o->IsDefined()) return false;
  const uint32_t code = o->GetTypeCode();
  return code == gtype::kPolygon || code == gtype::kCircle || code == gtype::kEllipse3Points ||
         code == gtype::kCentralConic;
}

// The measures of the counted shapes: circles, polygons and the two
// defined conics.
OBCD ShapeArea(gobject* o) {
  if (o->GetTypeCode() == gtype::kCircle) return static_cast<gcircle*>(o)->Area();
  if (o->GetTypeCode() == gtype::kPolygon) return static_cast<gpolygon*>(o)->Area();
  // Both conic codes are served by this one cast; an object that is no gellipse contributes zero.
  if (auto* e = dynamic_cast<gellipse*>(o)) return e->Area();
  return ObcdZero();
}

OBCD ShapePerimeter(gobject* o) {
  if (o->GetTypeCode() == gtype::kCircle) return static_cast<gcircle*>(o)->Circumference();
  if (o->GetTypeCode() == gtype::kPolygon) return static_cast<gpolygon*>(o)->Perimeter();
  if (auto* e = dynamic_cast<gellipse*>(o)) return e->Perimeter();
  return ObcdZero();
}

}  // namespace

uint32_t gob_list::CountAreaShapes() const {
  uint32_t n = 0;
  ForEachVisible(*this, [&n](gobject* o) { n += IsAreaShape(o) ? 1 : 0; });
  return n;
}

OBCD gob_list::SumAreas() const {
  OBCD sum = ObcdZero();
  ForEachVisible(*this, [&sum](gobject* o) {
    if (IsAreaShape(o)) sum = ObcdPlus(sum, ShapeArea(o));
  });
  return sum;
}

OBCD gob_list::SumPerimeters() const {
  OBCD sum = ObcdZero();
  ForEachVisible(*this, [&sum](gobject* o) {
    if (IsAreaShape(o)) sum = ObcdPlus(sum, ShapePerimeter(o));
  });
  return sum;
}

// ---- checkpoint and undo --------------------------------------------------------

void gob_list::Checkpoint() {
  // The raw walk also sets removed objects to unchanged, which makes them visible again. Those
  // meant to go must therefore be purged before a checkpoint.
  ForEachRaw(*this, [](gobject* o) {
    o->SaveState();
    o->SetChangeState(gengine::kUnchanged);
  });
}

void gob_list::MarkDoomedRemoved() {
  ForEachVisible(*this, [](gobject* o) {
    // Orphans join the doomed here, so rescuing has to be finished by now. The objects keep their
    // elements and merely drop out of the visible walk, which lets ToggleUndo bring them back.
    if (o->engineFlags & gengine::kOrphan) o->engineFlags |= gengine::kDoomed;
    if (o->IsDoomed()) o->SetChangeState(gengine::kRemoved);
  });
}

bool gob_list::PurgeRemoved(constraint_engine* engine) {
  // Without an engine the purge still runs, but no names are given back.
  NameGenerator* names = engine != nullptr ? EngineNameGenerator(engine) : nullptr;
  ForEachRaw(*this, [names](gobject* o) {
    if (!o->IsRemoved()) return;
    if (names != nullptr && o->name[0] != 0) names->ReleaseName(o->GetNameString());
    // Detaching comes before any handle is released, because removed objects can hold each other
    // through their relation lists and would otherwise stay alive.
    o->Detach();
    o->MarkDead();
  });
  // The kept elements close up in one pass, in their order; the handles of
  // the removed ones are released in list order once the list is whole.
  std::vector<std::unique_ptr<QVLinkableRef>> purged;
  size_t kept = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    // For A, x, B, y, C with x and y removed, B moves to position 1 and C to position 2, and the
    // list is then cut to three. A target is never ahead of i, so no element is overwritten before
    // it has been read.
    if (RawAt(i)->IsRemoved()) purged.push_back(std::move(elements_[i]));
    else if (kept++ != i) elements_[kept - 1] = std::move(elements_[i]);
  }
  elements_.resize(kept);
  if (!purged.empty()) ForgetMembers();
  for (std::unique_ptr<QVLinkableRef>& handle : purged) handle.reset();
  // Resetting the handles leaves the size of purged unchanged, so this still tells whether
  // anything was removed.
  return !purged.empty();
}

bool gob_list::ToggleUndo() {
  bool changed = false;
  ForEachRaw(*this, [&changed](gobject* o) {
    // Removed and added trade places, so an undone deletion reads as an addition and a second call
    // reverses the first. Other objects swap their current and saved state. The result is true
    // only when an object appeared or vanished, not for swapped values.
    const uint32_t state = o->ChangeState();
    if (state == gengine::kRemoved || state == gengine::kAdded) {
      o->SetChangeState(state == gengine::kRemoved ? gengine::kAdded : gengine::kRemoved);
      changed = true;
    } else {
      o->SwapState();
      o->SetChangeState(gengine::kUnchanged);
    }
  });
  return changed;
}

void gob_list::CloneMarkedInto(gob_list& dst) {
  // The caches must be cleared first: CloneInto returns a remembered copy at once, so one left
  // from an earlier run would be handed back and nothing appended to dst.
  ForEachRaw(*this, [](gobject* o) { o->ClearCloneCache(); });
  ForEachVisible(*this, [&dst](gobject* o) {
    if (o->IsMarkedOrThroughOwner()) o->CloneInto(dst);
  });
}

// ---- sorted lists ------------------------------------------------------------------

void sorted_gob_list::InsertSorted(gobject* object) {
  if (object == nullptr) return;
  // Halving needs a sorted list. One that has lost its order is scanned from the front, and the
  // object goes before the first element it precedes or equals, or to the end.
  if (!inOrder_) {
    for (size_t i = 0; i < elements_.size(); ++i) {
      if (PrecedesOrEqual(object, RawAt(i))) {
        InsertAt(i, object);
        return;
      }
    }
    InsertAt(elements_.size(), object);
    return;
  }
  // A list in order finds the first element that the new one precedes or
  // equals by halving: a relation list of a transformation with thousands
  // of images takes a new one at once.
  size_t low = 0;
  size_t high = elements_.size();
  // Inserting type 14 into 5, 14, 14, 33 tries positions 2, 1 and 0 and ends with low = 1, ahead
  // of both equal elements. If every element precedes the object, low reaches the size and it goes
  // last.
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (PrecedesOrEqual(object, RawAt(middle))) high = middle;
    else low = middle + 1;
  }
  InsertInOrder(low, object);
}

bool sorted_by_ce_type_gob_list::PrecedesOrEqual(gobject* a, gobject* b) const {
  // Equality counts as preceding, which places a new object before older ones of its type; a
  // strict comparison would put it behind them.
  return a->GetCEType() <= b->GetCEType();
}

size_t sorted_by_ce_type_gob_list::FirstOfCEType(uint32_t ceType) const {
  size_t low = 0;
  size_t high = elements_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    // The strict comparison makes the search stop at the first of several equal types: in 5, 14,
    // 14, 33 it returns 1 for type 14, and 4, the size, for type 34.
    if (RawAt(middle)->GetCEType() < ceType) low = middle + 1;
    else high = middle;
  }
  return low;
}
