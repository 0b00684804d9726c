/*
 * Carries a window of three samples along an interval and changes its step until the window suits
 * the curve. Step moves the window, asks Classify, then repeats one kind of change, halving or
 * doubling, while the verdict stays the same. The base class moves points through the virtual
 * CopyPoint and SetPoint, which FunctionWalker overrides so that values stay beside their points.
 */
#include "plot/framework/functions/curve_walkers.h"

#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/framework/plot_numbers.h"
#include "system/busy_state.h"

VariableStepWalker::VariableStepWalker(OBCD lo, OBCD hi, OBCD h, bool shared)
    : step(h), range(lo, hi), minStep(ObcdMultiply(h, PlotDecimal("0.01"))), maxStep(ObcdTimesInt(h, 5)),
      sharedEnds(shared) {
  points[0] = points[1] = ObcdZero();
  points[2] = lo;
  shell::BusyBegin();
  if (sharedEnds) {
    mode = kWalkLayAfresh;
  } else {
    mode = kWalkSlide;
    Advance();
  }
}

void VariableStepWalker::CopyPoint(int32_t from, int32_t to) { points[to] = points[from]; }
void VariableStepWalker::SetPoint(int32_t index, OBCD t) { points[index] = t; }

void VariableStepWalker::SaveState() {
  for (int i = 0; i < 3; ++i) savedPoints[i] = points[i];
  savedStep = step;
  savedMode = mode;
}

void VariableStepWalker::RestoreState() {
  for (int i = 0; i < 3; ++i) points[i] = savedPoints[i];
  step = savedStep;
  mode = savedMode;
}

// From 0, 1, 2 with step 1, laying afresh gives 2, 3, 4 and sliding gives 1, 2, 3.
void VariableStepWalker::Advance() {
  if (mode == kWalkLayAfresh) {
    CopyPoint(2, 0);
    SetPoint(1, ObcdPlus(points[0], step));
    SetPoint(2, ObcdPlus(points[1], step));
    return;
  }
  CopyPoint(1, 0);
  CopyPoint(2, 1);
  SetPoint(2, ObcdPlus(points[1], step));
  if (sharedEnds) mode = kWalkLayAfresh;
}

// The old middle serves as the right end: 0, 1, 2 becomes 0, 0.5, 1 at the cost of one new sample.
void VariableStepWalker::ShrinkStep() {
  CopyPoint(1, 2);
  step = ObcdMultiply(step, PlotHalf());
  SetPoint(1, ObcdPlus(points[0], step));
}

// Putting t0 in the middle makes the slide in Advance keep it as the left end: 0, 1, 2 becomes 0,
// 2, 4.
void VariableStepWalker::GrowStep() {
  CopyPoint(0, 1);
  step = ObcdTimesInt(step, 2);
  mode = kWalkSlide;
  Advance();
}

bool VariableStepWalker::IsFinished() {
  if (stalled_) return true;
  if (ObcdGreater(points[0], ObcdMinus(range.high, PlotTolerance()))) return true;
  return platform::PollCalculationBreak() != 0;
}

bool VariableStepWalker::Step() {
  const OBCD before[3] = {points[0], points[1], points[2]};
  Advance();
  const int32_t c0 = Classify();
  if (c0 != 0) {
    int32_t c = c0;
    bool done = false;
    do {
      if (c == c0) {
        if (c == -1) {
          // The limit is tested before the change, so the step can pass it once: from h = 1,
          // halving ends at 0.0078125 and doubling at 8.
          if (ObcdGreater(step, minStep)) {
            SaveState();
            ShrinkStep();
          } else {
            done = true;
          }
        } else if (ObcdLess(step, maxStep) && ObcdLess(points[0], ObcdMinus(range.high, ObcdTimesInt(step, 2)))) {
          SaveState();
          GrowStep();
        } else {
          done = true;
        }
      } else {
        if (c0 == 1) RestoreState();  // the last growth went too far
        done = true;
      }
      c = Classify();
    } while (c != 0 && !done);
  }
  // A window that did not move on (the step lost in the digits of t) or
  // that is no number at all would repeat for ever: the walk ends as at
  // its end.
  bool moved = false;
  for (int i = 0; i < 3; ++i)
    if (!ObcdEqual(points[i], before[i])) moved = true;
  if (++steps_ >= kMaxSteps || !moved || !PlotIsFinite(points[0])) stalled_ = true;
  return !IsFinished();
}

FunctionWalker::FunctionWalker(TZFunction* f, OBCD lo, OBCD hi, OBCD h, bool shared)
    : VariableStepWalker(lo, hi, h, shared), function(f) {
  // While the base constructor ran, its virtual calls reached the base versions and computed no
  // values. So the window's end is set back to lo and sampled here, and the first Advance starts
  // from it.
  points[2] = lo;
  values[2] = function->Evaluate(lo);
}

void FunctionWalker::CopyPoint(int32_t from, int32_t to) {
  points[to] = points[from];
  values[to] = values[from];
}

void FunctionWalker::SetPoint(int32_t index, OBCD t) {
  points[index] = t;
  values[index] = function->Evaluate(t);
}

void FunctionWalker::SaveState() {
  VariableStepWalker::SaveState();
  for (int i = 0; i < 3; ++i) savedValues[i] = values[i];
}

void FunctionWalker::RestoreState() {
  VariableStepWalker::RestoreState();
  for (int i = 0; i < 3; ++i) values[i] = savedValues[i];
}

int32_t ClassifyByChordRatio(const OBCD values[3], const OBCD& lowRatio, const OBCD& highRatio) {
  // A zero middle value makes the ratio undefined: neither test holds.
  const OBCD chord = ObcdMultiply(ObcdPlus(values[0], values[2]), PlotHalf());
  // For values 2, 3, 5 the chord is 3.5 and r is about 0.167. A ratio equal to either limit counts
  // as right.
  const OBCD r = ObcdDivide(ObcdAbs(ObcdMinus(values[1], chord)), ObcdAbs(values[1]));
  if (ObcdLess(r, lowRatio)) return 1;
  if (ObcdGreater(r, highRatio)) return -1;
  return 0;
}

RootBracketFinder::RootBracketFinder(TZFunction* f, OBCD lo, OBCD hi, OBCD h, OBCD low, OBCD high, OBCD tolerance)
    : FunctionWalker(f, lo, hi, h, true), xTolerance(tolerance), lowRatio(low), highRatio(high) {}

int32_t RootBracketFinder::Classify() { return ClassifyByChordRatio(values, lowRatio, highRatio); }

// Sliding lets a peak at a window's end become the next middle; windows 0, 1, 2 and 2, 3, 4 would
// both miss one at 2.
MinBracketFinder::MinBracketFinder(TZFunction* f, OBCD lo, OBCD hi, int32_t s, OBCD h, OBCD low, OBCD high,
                                   OBCD tolerance)
    : FunctionWalker(f, lo, hi, h, false), xTolerance(tolerance), lowRatio(low), highRatio(high), sense(s) {}

int32_t MinBracketFinder::Classify() { return ClassifyByChordRatio(values, lowRatio, highRatio); }
