// The numeric searches of G-Solve, shared by the function-graph window and
// Picture Plot's graph window: the next root of a function (a scan one step
// at a time for a change of sign or a value within a band around 0, then a
// damped Newton iteration from three starts in the bracket, with the snap
// of the result to 0, to 6 or 11 digits or to an integer where the
// function is exactly 0 there) and the next maximum or minimum (a scan by
// half steps for three samples around a turn, 32 refinements of the
// bracket, then the snap to 0, 6 or 11 digits where the slope is exactly
// 0, else the refined point unless its slope shows a jump or a pole).
//
// Each search starts at the search position and looks for a point beyond
// the last result in its direction, up to the edge of its span; the last
// result is undefined before the first point. On success the point becomes
// the last result and the search answers 0; 21 when the scan passes the
// edge; the function's evaluation error ends a search with its code. The
// counters that bound the iterations (100 Newton steps a start, 9 halving
// episodes, 50 pulled-back stalls of 30 tries, 32 refinements) decide
// which point is found first and are kept exactly. The two windows' rules
// differ in a few steps, named in GSolveRules.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// What a search works on.
class GSolveFunction {
 public:
  virtual ~GSolveFunction() = default;
  // 0 with the value at x (undefined where the function has none), or the
  // evaluation's code.
  virtual uint32_t Value(const OBCD& x, OBCD* y) const = 0;
  // 0 with the slope at x (undefined where it cannot be formed), or the code.
  virtual uint32_t Slope(const OBCD& x, OBCD* slope) const = 0;
};

// Where a search runs. The root scan steps by step (the x dot, or the t or
// θ step of the function-graph window's graphs in t or θ, which may be
// negative: the tests of lying beyond a value are then mirrored); the
// extremum scan by half of it. Every sample start + k × step is flushed to
// 0 when its exponent is more than 8 below flushReference's.
struct GSolveSpan {
  OBCD step{};
  OBCD flushReference{};
  // The scan's edge for the right key (609) and for the left key (608).
  OBCD rightEdge{};
  OBCD leftEdge{};
  // A value strictly inside (-band, band) at a sample makes a bracket of a
  // touching root.
  OBCD band{};
  // Newton's small-x threshold: a point nearer 0 is tested at exactly 0.
  OBCD nearZero{};
  // A bound on the samples of one scan, so that a span whose step no
  // longer moves x ends the search instead of running on.
  int32_t sampleLimit = 100000;
};

// The steps in which the function-graph window's searches and Picture
// Plot's differ: each caller fills in its own.
struct GSolveRules {
  // An exact zero at the first sample counts only beyond a last result
  // (without one the bracket that follows finds it).
  bool firstZeroNeedsLastResult;
  // A leftward search leaves the search position at the sample where it
  // stopped; otherwise at its first sample.
  bool leftwardKeepsStoppingSample;
  // A Newton start that fails (no finite step, a stall that cannot be
  // pulled back) answers 21 and the next start is tried; only one that ran
  // out of its 100 steps answers 27. Otherwise every start that neither
  // converged nor snapped answers 27.
  bool failedStartIsNotFound;
  // Newton's clean-up goes straight to the integer try where the function
  // has no value at 0 or at a rounding, and returns evaluation errors;
  // otherwise it passes over them.
  bool cleanUpStopsWhereUndefined;
  // While the extremum scan's trend is up, a sample without a value keeps
  // it up; otherwise it sets the trend down.
  bool undefinedKeepsTrendUp;
  // An extremum bracket whose first midpoints have no value is dropped at
  // once; otherwise the first refinement uses them.
  bool undefinedMidpointDropsBracket;
  // A snap candidate (0, 6 or 11 digits) where the function has no value
  // drops the bracket; otherwise the next candidate is tried.
  bool undefinedCandidateDropsBracket;
};

// The function-graph window's rules and Picture Plot's.
extern const GSolveRules kFunctionGraphGSolveRules;
extern const GSolveRules kPicturePlotGSolveRules;

// The next zero of the function in the key's direction (right: 609).
uint32_t FindNextGSolveZero(const GSolveFunction& f, const GSolveSpan& span, const GSolveRules& rules, bool rightKey,
                            OBCD* searchPosition, OBCD* lastResult);
// The next maximum or minimum; slopeAtResult (when given) receives the
// slope at the point found.
uint32_t FindNextGSolveExtremum(const GSolveFunction& f, const GSolveSpan& span, const GSolveRules& rules,
                                bool maximum, bool rightKey, OBCD* searchPosition, OBCD* lastResult,
                                OBCD* slopeAtResult);
