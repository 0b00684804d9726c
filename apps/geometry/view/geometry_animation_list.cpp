/*
 * Plays a drawing's animations by moving their positions a step at a time, and records traced
 * objects into point plots on the way. Rewind and StartRecording set the step sizes and clear the
 * stop request, after which Step can be called until it returns false. Removal marks entries so
 * that undo can bring them back, and Purge makes it final. The stop flag lets edits end a run at
 * its next Step, and the changed flag reports them through HasChanged.
 */
#include "apps/geometry/view/geometry_animation_list.h"

#include <algorithm>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpointplot.h"
#include "geometry/objects/object_read_keeper.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomapp {
namespace {

// Null for a trace without a plot or with an object of another type, so callers must test it.
gpointplot* PlotOf(const GeometryAnimationTrace& trace) { return dynamic_cast<gpointplot*>(HeldObject(trace.plot)); }

bool IsGone(const gobject* o) { return o == nullptr || o->IsRemoved() || o->IsDoomed(); }

}  // namespace

// The count starts at 0, so setting the default also raises stop; a Step before any Rewind returns
// false.
GeometryAnimationList::GeometryAnimationList(int32_t mode) : playMode(mode) { SetStepCount(kDefaultStepCount); }

// Built anew at each call. An index into the result counts live animations and is not a place in
// the raw list.
std::vector<ganimation*> GeometryAnimationList::Animations() const {
  std::vector<ganimation*> out;
  gob_iterator it;
  // A removed animation stays in the list (for undo) until a purge.
  for (gobject* o = animations.First(it); o != nullptr; o = animations.Next(it))
    if (auto* a = dynamic_cast<ganimation*>(o); a != nullptr && !IsGone(a)) out.push_back(a);
  return out;
}

void GeometryAnimationList::AddAnimation(ganimation* animation) {
  if (animation == nullptr) return;
  animations.Append(animation);
  // Joins the new animation to the others at their common mean, so the others may move too. Its
  // step size comes from SetStepCount, which Rewind calls.
  SyncStepFromValues();
  changed = 1;
}

void GeometryAnimationList::AddTrace(gobject* object, constraint_engine* engine) {
  if (object == nullptr || engine == nullptr) return;
  GeometryAnimationTrace trace;
  auto* plot = new gpointplot(stepCount + 1);
  trace.object.Assign(object);
  trace.plot.Assign(plot);
  trace.state = GeometryAnimationTrace::kNew;
  engine->AddObject(plot);
  traces_.push_back(std::move(trace));
  changed = 1;
  stop = 1;
}

// n positions have n − 1 intervals: from 0 to 10 with n = 21, the step is 10 / 20 = 0.5. A count
// of 1 gets step 0 instead of a division by zero. Steps are worked out even when n is unchanged,
// which Rewind relies on.
void GeometryAnimationList::SetStepCount(int32_t n) {
  const int32_t intervals = n - 1;
  for (ganimation* a : Animations())
    a->step = intervals != 0 ? ObcdDivideByInt(ObcdMinus(a->end, a->start), intervals) : ObcdZero();
  if (n != stepCount) {
    stepCount = n;
    stop = 1;
  }
}

void GeometryAnimationList::Rewind() {
  SetStepCount(stepCount);
  for (ganimation* a : Animations()) a->position = a->start;
  stepIndex = 0;
  direction = 1;
  // Cleared last, so a stop request from before the rewind does not end the new run.
  stop = 0;
}

void GeometryAnimationList::ClampIndex() {
  if (stepIndex < 0) stepIndex = 0;
  if (stepIndex >= stepCount) stepIndex = stepCount - 1;
}

void GeometryAnimationList::GoToStep(int32_t k) {
  stepIndex = k;
  const int32_t intervals = stepCount - 1;
  if (intervals == 0) return;
  // Forwards, k = 5 of 21 positions gives 5 / 20 = 0.25. Backwards, Step leaves the index at 1 on
  // the end value, so k = 1 gives (21 − 1) / 20 = 1.
  const OBCD fraction = ObcdDivideByInt(ObcdFromInt(direction == -1 ? stepCount - k : k), intervals);
  PlaceAll(fraction);
}

void GeometryAnimationList::PlaceAll(const OBCD& fraction) {
  for (ganimation* a : Animations()) a->SetPositionFromFraction(fraction);
}

// Animations at fractions 0.2 and 0.6 both go to 0.4; with 21 positions the index is the floor of
// 0.4 × 20 + 0.5, which is 8. The direction turns forwards because this index counts from the
// start. Without animations the index stays as it was.
void GeometryAnimationList::SyncStepFromValues() {
  direction = 1;
  const std::vector<ganimation*> all = Animations();
  if (all.empty()) return;
  OBCD sum = ObcdZero();
  for (ganimation* a : all) sum = ObcdPlus(sum, a->FractionOfPosition());
  const OBCD mean = ObcdDivideByInt(sum, static_cast<int32_t>(all.size()));
  PlaceAll(mean);
  // The nearest integer of mean × (count − 1), within 0 .. count.
  const OBCD at = ObcdFloorValue(ObcdPlus(ObcdTimesInt(mean, stepCount - 1), ObcdDivideByInt(ObcdFromInt(1), 2)));
  stepIndex = std::clamp(ObcdToIntClamped(at), 0, std::max(stepCount, 0));
}

// Positions are built up by repeated addition, not worked out from stepIndex, so SetStepCount must
// have set the steps beforehand.
void GeometryAnimationList::AdvanceValues() {
  for (ganimation* a : Animations())
    a->position = ObcdPlus(a->position, direction == -1 ? ObcdNegate(a->step) : a->step);
}

void GeometryAnimationList::SetRecordingBytes(uint8_t on) {
  for (const GeometryAnimationTrace& trace : traces_)
    if (gpointplot* plot = PlotOf(trace)) plot->recording = on;
}

bool GeometryAnimationList::Step() {
  // The stop request is used up here: this call ends the run before anything moves.
  if (stop != 0) {
    stop = 0;
    return false;
  }
  AdvanceValues();
  if (recording != 0) SampleTraces();
  // Tested after sampling, so the step that ends the recording still adds its point.
  if (stopRecordingAtNextStep != 0) {
    recording = 0;
    SetRecordingBytes(0);
    stopRecordingAtNextStep = 0;
  }
  ++stepIndex;
  // With 21 positions the 20th step reaches the end value and the 21st goes one beyond, which the
  // two repeating modes take back below.
  if (stepIndex < stepCount) return true;
  switch (playMode) {
    case kRepeat:
      Rewind();
      stopRecordingAtNextStep = 1;
      return true;
    case kBackAndForth:
      // After a forward run the nested Step returns to the end value and leaves stepIndex at 1.
      // With 21 positions, index 21 on the way back falls on the start value, so turning there
      // needs no extra step.
      direction = -direction;
      stepIndex = 0;
      stopRecordingAtNextStep = 1;
      // Back to the last position before the first step backwards.
      if (direction == -1) Step();
      return true;
    default:
      return false;
  }
}

// Both the trace's state and its object are asked, since the object can be removed while its trace
// is not marked.
bool GeometryAnimationList::IsLiveTrace(const GeometryAnimationTrace& trace) const {
  if (trace.state == GeometryAnimationTrace::kRemoved) return false;
  const gobject* o = HeldObject(trace.object);
  return o != nullptr && !o->IsRemoved();
}

uint32_t GeometryAnimationList::LiveTraceCount() const {
  return static_cast<uint32_t>(std::count_if(traces_.begin(), traces_.end(),
                                             [this](const GeometryAnimationTrace& t) { return IsLiveTrace(t); }));
}

// Comparing counts catches removals and returns made outside this class. The changed flag is read
// but not reset here, so the answer stays true while it is set.
bool GeometryAnimationList::HasChanged() {
  const auto animationCount = static_cast<uint32_t>(Animations().size());
  const uint32_t liveCount = LiveTraceCount();
  if (animationCount != animationCountSeen || liveCount != liveTraceCountSeen) {
    animationCountSeen = animationCount;
    liveTraceCountSeen = liveCount;
    return true;
  }
  return changed != 0;
}

// index counts live animations, so after removing 0 the next one becomes 0. The doomed mark hides
// the animation from that count at once, while the list holds it until Purge.
void GeometryAnimationList::RemoveAnimation(size_t index, constraint_engine& engine) {
  const std::vector<ganimation*> all = Animations();
  if (index >= all.size()) return;
  engine.RemoveQuick(all[index]);
  all[index]->engineFlags |= gengine::kDoomed;
  stop = 1;
  changed = 1;
}

void GeometryAnimationList::RemoveAllAnimations(constraint_engine& engine) {
  // A removed animation leaves the list's count: each goes by its place
  // among those left, so that none is skipped.
  for (size_t n = Animations().size(); n > 0; --n) RemoveAnimation(0, engine);
  stop = 1;
  changed = 1;
}

// index is the place in traces_, removed traces included. Nothing is erased here, so places stay
// fixed and RemoveAllTraces can count upwards.
void GeometryAnimationList::RemoveTrace(size_t index, constraint_engine& engine) {
  if (index >= traces_.size()) return;
  GeometryAnimationTrace& trace = traces_[index];
  if (gpointplot* plot = PlotOf(trace)) engine.RemoveQuick(plot);
  trace.state = GeometryAnimationTrace::kRemoved;
  changed = 1;
}

void GeometryAnimationList::RemoveAllTraces(constraint_engine& engine) {
  for (size_t i = 0; i < traces_.size(); ++i) RemoveTrace(i, engine);
  stop = 1;
}

void GeometryAnimationList::PrepareTrace(GeometryAnimationTrace& trace, constraint_engine* engine) {
  // A recording in a repeating mode samples on each step of its first run and once more on the
  // step that switches it off: 20 positions give 21 points.
  const int32_t capacity = stepCount + 1;
  gpointplot* plot = PlotOf(trace);
  if (plot == nullptr || plot->IsRemoved()) {
    plot = new gpointplot(capacity);
    trace.plot.Assign(plot);
    if (engine != nullptr) engine->AddObject(plot);
  }
  // The plot may date from a smaller step count and hold the points of an earlier recording.
  plot->EnsureCapacity(capacity);
  plot->Clear();
  if (const gobject* o = HeldObject(trace.object)) {
    plot->attrA = o->attrA;
    plot->displayFlags = static_cast<uint16_t>((plot->displayFlags & ~gdisplay::kPenMask) |
                                               (o->displayFlags & gdisplay::kPenMask));
    plot->attrC = o->attrC;
  }
}

void GeometryAnimationList::StartRecording(constraint_engine* engine) {
  Rewind();
  for (GeometryAnimationTrace& trace : traces_)
    if (IsLiveTrace(trace)) PrepareTrace(trace, engine);
  recording = 1;
  // Set after PrepareTrace, which may have put new plots in place that would otherwise miss the
  // mark.
  SetRecordingBytes(1);
  stopRecordingAtNextStep = 0;
}

void GeometryAnimationList::SampleTraces() {
  for (const GeometryAnimationTrace& trace : traces_) {
    if (!IsLiveTrace(trace)) continue;
    gpointplot* plot = PlotOf(trace);
    const gobject* o = HeldObject(trace.object);
    if (plot == nullptr || o == nullptr) continue;
    const OBCDPoint at = o->GetPoint();
    plot->AddPoint(at.x, at.y);
  }
}

void GeometryAnimationList::Purge() {
  traces_.erase(std::remove_if(traces_.begin(), traces_.end(),
                               [](const GeometryAnimationTrace& t) { return t.state == GeometryAnimationTrace::kRemoved; }),
                traces_.end());
  // New traces become kept, so a later SwapRemovals leaves them alone.
  for (GeometryAnimationTrace& trace : traces_) trace.state = GeometryAnimationTrace::kKept;
  bool dropped = false;
  // Runs from the back, since removing an entry shifts only those already visited.
  for (size_t i = animations.RawCount(); i-- > 0;) {
    gobject* o = animations.RawAt(i);
    if (!IsGone(o)) continue;
    animations.RemoveObject(o, false);
    dropped = true;
  }
  if (dropped) changed = 1;
}

// A second call undoes the first: an added trace goes from new to removed and back to new. Kept
// traces do not change, and the engine is not touched.
void GeometryAnimationList::SwapRemovals() {
  bool any = false;
  for (GeometryAnimationTrace& trace : traces_) {
    if (trace.state == GeometryAnimationTrace::kRemoved) {
      trace.state = GeometryAnimationTrace::kNew;
      any = true;
    } else if (trace.state == GeometryAnimationTrace::kNew) {
      trace.state = GeometryAnimationTrace::kRemoved;
      any = true;
    }
  }
  if (any) changed = 1;
}

// Lets go of the references without asking the engine to remove the objects.
void GeometryAnimationList::Forget() {
  animations.Clear();
  traces_.clear();
  changed = 1;
  stop = 1;
}

void GeometryAnimationList::Write(QVWriteFile& file) {
  file.WriteU32(static_cast<uint32_t>(stepCount));
  animations.Write(file);
  // The number precedes the records, so the traces are counted first, by the same test as the
  // writing loop.
  uint32_t kept = 0;
  for (const GeometryAnimationTrace& trace : traces_)
    if (trace.state != GeometryAnimationTrace::kRemoved) ++kept;
  file.WriteU32(kept);
  for (const GeometryAnimationTrace& trace : traces_) {
    if (trace.state == GeometryAnimationTrace::kRemoved) continue;
    file.WriteObject(HeldObject(trace.object));
    file.WriteObject(HeldObject(trace.plot));
  }
}

// Must follow the order of Write. Traces are appended to those present, so a fresh load needs the
// list emptied first, as Forget does.
void GeometryAnimationList::Read(QVReadFile& file) {
  if (!file.IsOk()) return;
  ObjectReadScope scope;
  const uint32_t stored = file.ReadU32();
  if (!file.IsOk()) return;
  // The editor's range: the count sizes every trace's point plot.
  stepCount = IsNonNegative32(stored) != 0 ? std::clamp(static_cast<int32_t>(stored), kMinStepCount, kMaxStepCount)
                                           : kMinStepCount;
  animations.Read(file, false);
  const uint32_t records = file.IsOk() ? file.ReadU32() : 0;
  // The file is tested on each round, so a record count larger than the data ends at the first
  // failed read.
  for (uint32_t i = 0; i < records && file.IsOk(); ++i) {
    GeometryAnimationTrace trace;
    gobject* object = file.ReadObjectOf<gobject>();
    KeepReadObject(object);
    trace.object.Assign(object);
    gobject* plot = file.IsOk() ? file.ReadObjectOf<gobject>() : nullptr;
    KeepReadObject(plot);
    // An object of another type leaves the trace without a plot; StartRecording makes a new one if
    // the trace is live.
    trace.plot.Assign(dynamic_cast<gpointplot*>(plot));
    traces_.push_back(std::move(trace));
  }
  changed = 1;
  // Needs both stepCount and the animations read above, as the index comes from them.
  SyncStepFromValues();
}

}  // namespace geomapp
