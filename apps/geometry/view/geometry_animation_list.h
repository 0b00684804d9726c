// GeometryAnimationList: a drawing's animations (relations of the engine
// that move a point along a curve from a start to an end value) and traces
// (point plots recording where an object went), with the player's state: the
// number of positions of a run, the play mode (once, repeat, back and forth),
// the direction and the position reached. The animate commands add to it
// and step it from their timer; the editor edits steps and removals.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gob_list.h"

class QVReadFile;
class QVWriteFile;
class constraint_engine;
class ganimation;
class gobject;
class gpointplot;

namespace geomapp {

// A traced object and the point plot that records it.
struct GeometryAnimationTrace {
  enum State : uint32_t { kKept = 0, kRemoved = 1, kNew = 2 };
  QVLinkableRef object;
  QVLinkableRef plot;
  uint32_t state = kKept;
};

class GeometryAnimationList {
 public:
  enum PlayMode : int32_t { kPlayOnce = 0, kRepeat = 1, kBackAndForth = 2 };
  // The default step count, and the range the editor allows.
  static constexpr int32_t kDefaultStepCount = 20;
  static constexpr int32_t kMinStepCount = 2;
  static constexpr int32_t kMaxStepCount = 100;

  explicit GeometryAnimationList(int32_t playMode = kPlayOnce);
  GeometryAnimationList(const GeometryAnimationList&) = delete;
  GeometryAnimationList& operator=(const GeometryAnimationList&) = delete;

  void AddAnimation(ganimation* animation);
  // A new trace (state new) whose point plot the engine gets; nothing
  // without both.
  void AddTrace(gobject* object, constraint_engine* engine);
  // Each animation's step becomes (end − start) / (n − 1); a new count
  // stops a run.
  void SetStepCount(int32_t n);
  void Rewind();
  void GoToStep(int32_t k);
  // Every animation placed at the mean of their fractions, the index there.
  void SyncStepFromValues();
  // One frame of a run: false when the run is over (or was stopped).
  bool Step();
  // Whether the animations or the live traces changed since the last ask.
  bool HasChanged();
  void PlaceAll(const OBCD& fraction);
  void RemoveAnimation(size_t index, constraint_engine& engine);
  void RemoveAllAnimations(constraint_engine& engine);
  void RemoveTrace(size_t index, constraint_engine& engine);
  void RemoveAllTraces(constraint_engine& engine);
  // Rewind, then every live trace emptied and recording.
  void StartRecording(constraint_engine* engine);
  void SampleTraces();
  // Drops the removed traces and the dead animations; new traces become kept.
  void Purge();
  // Removed traces become new and new ones removed (undo and redo).
  void SwapRemovals();
  // Forgets every animation and trace (a drawing read anew).
  void Forget();
  void Write(QVWriteFile& file);
  // A stored step count outside 2–100 is clamped into it.
  void Read(QVReadFile& file);

  // The animations, in order.
  std::vector<ganimation*> Animations() const;
  const std::vector<GeometryAnimationTrace>& Traces() const { return traces_; }
  bool IsLiveTrace(const GeometryAnimationTrace& trace) const;

  gob_list animations;
  int32_t playMode;
  int32_t direction = 1;
  int32_t stepCount = 0;
  int32_t stepIndex = 0;
  int32_t reservedValue = 10;
  uint32_t animationCountSeen = 0;
  uint32_t liveTraceCountSeen = 0;
  uint8_t recording = 0;
  uint8_t stopRecordingAtNextStep = 0;
  uint8_t changed = 0;
  uint8_t stop = 0;

 private:
  void AdvanceValues();
  void SetRecordingBytes(uint8_t on);
  void PrepareTrace(GeometryAnimationTrace& trace, constraint_engine* engine);
  uint32_t LiveTraceCount() const;
  void ClampIndex();

  std::vector<GeometryAnimationTrace> traces_;
};

}  // namespace geomapp
