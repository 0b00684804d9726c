// Walkers move a window of three parameter values t0 < t1 < t2 along an
// interval with an adaptive step: after each move the kind classifies the
// window as too coarse (the step halves, down to minStep), too fine (it
// doubles, up to maxStep) or right. FunctionWalker keeps the function's
// values beside the points; the bracket finders classify by the middle
// value's deviation from the chord. A walk ends when t0 passes hi − 1e-10,
// on Break, when a step makes no progress (t + h = t in fifteen digits, an
// undefined step) or after 100,000 steps.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_range.h"
#include "plot/framework/functions/tz_function.h"

// Window modes.
enum : int32_t {
  kWalkSlide = 1,      // the next Advance slides the window by one step
  kWalkLayAfresh = 2,  // the next Advance lays a new window out from t2
};

class VariableStepWalker {
 public:
  // Enters the shell's busy state so that Break is seen. With shared ends
  // the first window is laid out by the first Step; without, one Advance
  // runs at once: the points become 0, lo, lo + step.
  VariableStepWalker(OBCD lo, OBCD hi, OBCD step, bool sharedEnds);
  VariableStepWalker(const VariableStepWalker&) = delete;
  VariableStepWalker& operator=(const VariableStepWalker&) = delete;

  // −1 too coarse, 1 too fine, 0 right.
  virtual int32_t Classify() = 0;
  virtual void CopyPoint(int32_t from, int32_t to);
  virtual void SetPoint(int32_t index, OBCD t);
  virtual void SaveState();
  virtual void RestoreState();
  virtual ~VariableStepWalker() = default;

  void Advance();
  void ShrinkStep();
  void GrowStep();
  bool IsFinished();
  // One move with step adaptation; true while the walk goes on.
  bool Step();

  // The most steps of one walk.
  static constexpr int32_t kMaxSteps = 100000;

  OBCD step;
  OBCD savedStep{};
  OBCDRange range;
  int32_t mode = kWalkSlide;
  int32_t savedMode = kWalkSlide;
  OBCD minStep;
  OBCD maxStep;
  bool sharedEnds;
  OBCD savedPoints[3]{};
  OBCD points[3]{};

 private:
  int32_t steps_ = 0;
  bool stalled_ = false;
};

class FunctionWalker : public VariableStepWalker {
 public:
  FunctionWalker(TZFunction* f, OBCD lo, OBCD hi, OBCD step, bool sharedEnds);
  int32_t Classify() override { return 0; }
  void CopyPoint(int32_t from, int32_t to) override;
  void SetPoint(int32_t index, OBCD t) override;
  void SaveState() override;
  void RestoreState() override;

  TZFunction* function;
  OBCD values[3]{};
  OBCD savedValues[3]{};
};

// Scans for sign changes: shared window ends.
class RootBracketFinder : public FunctionWalker {
 public:
  RootBracketFinder(TZFunction* f, OBCD lo, OBCD hi, OBCD step, OBCD lowRatio, OBCD highRatio, OBCD xTolerance);
  // |y1 − (y0 + y2) / 2| / |y1| against the two ratios.
  int32_t Classify() override;
  // In the current window: 2 and a bracket of a sign change (or of a dip
  // or hump that reaches zero), else 1.
  int32_t FindBracketInWindow(OBCDRange& out);

  OBCD xTolerance;
  OBCD lowRatio;
  OBCD highRatio;
};

// Scans for local extrema (sense +1 maxima, −1 minima): a sliding window.
class MinBracketFinder : public FunctionWalker {
 public:
  MinBracketFinder(TZFunction* f, OBCD lo, OBCD hi, int32_t sense, OBCD step, OBCD lowRatio, OBCD highRatio,
                   OBCD xTolerance);
  int32_t Classify() override;
  // 2 when the middle value is strictly the best of the window, else 1. A
  // window out of order (the walk's first may be) is none, and the value
  // at lo is computed rather than the walk's uncomputed 0.
  int32_t HasExtremumInWindow() const;

  OBCD xTolerance;
  OBCD lowRatio;
  OBCD highRatio;
  int32_t sense;
};

// The chord-deviation class shared by the bracket finders.
int32_t ClassifyByChordRatio(const OBCD values[3], const OBCD& lowRatio, const OBCD& highRatio);
