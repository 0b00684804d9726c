// The solution-curve integrator: an embedded Runge-Kutta method of orders
// 5 and 4 with the Cash-Karp coefficients and adaptive steps, in 12-byte
// decimals, the right-hand sides substituted and evaluated through the
// algebra kernel at every stage. It draws each new segment of the curve
// into a world window while it integrates and keeps the drawn points.
//
// The step scale follows the window: for W pixels across, the base step is
// 1/(18 W) of the range, the largest step ten times that, the tolerance a
// tenth of a pixel's diagonal; at most 9 W steps and 3 W stored points.
// Beyond the classic quality-controlled driver it rejects trial steps
// whose slopes change sign steeply or turn by more than 45 degrees, bounds
// every retry, and enlarges the step while the curve runs outside the
// window.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "plot/fieldgraph/graph_list.h"
#include "plot/framework/graphs/obcd_array.h"
#include "geometry/math/obcd_range.h"

class TZWorldWindow;
struct OBCDPoint;

// The two arrays of a curve used as one list of points.
struct FieldCurveArrays {
  OBCDArray* x;
  OBCDArray* y;
};

// Evaluation codes that end a curve silently.
bool FieldIsSoftError(int32_t code);

// The colour of solution curves.
inline constexpr uint16_t kFieldCurveColour = 0x0000;

// The clipped segment pq in the world window's line width; whether any of
// it was visible.
bool FieldDrawSegment(TZWorldWindow& w, const OBCDPoint& p, const OBCDPoint& q, uint16_t colour);

class VFieldSolver {
 public:
  VFieldSolver() = default;
  VFieldSolver(const VFieldSolver&) = delete;
  VFieldSolver& operator=(const VFieldSolver&) = delete;

  // 0, or a hard error code.
  int32_t ComputeCurve(TZWorldWindow* world, const OBCDArray& startValues, FieldCurveArrays curve);
  // 0 at the end of the range, −1 stopped by a limit, else the last
  // AdaptiveStep's result.
  int32_t Integrate(const OBCD* start, const OBCD& x1, const OBCD& x2, const OBCD& h1, int32_t maxPoints,
                    int32_t maxSteps, FieldCurveArrays curve);
  // 0 accepted, 1 failed, −1 step too small.
  int32_t AdaptiveStep(const OBCD& htry, const OBCDArray& yscal, OBCD& hdid, OBCD& hnext);
  // 0 done, 1 rejected.
  int32_t CashKarpStep(const OBCD& h, OBCDArray& yout, OBCDArray& slope, OBCDArray& yerr);
  void Derivatives(const OBCD& at, const OBCDArray& values, OBCDArray& out);
  // 1 when the step must be rejected.
  int32_t SlopeSignCheck(const OBCDArray& largest, const OBCDArray& smallest, int32_t n) const;
  int32_t TurnCheck(const OBCDArray& previous, const OBCDArray& current, int32_t n) const;

  // The number of solution components.
  int32_t ComponentCount() const { return variables.Count(); }

  VGraphList rightSides;
  VGraphList variables;
  uint32_t originIndex = 0;
  uint32_t xComponent = 0;
  uint32_t yComponent = 1;
  uint32_t direction = 0;
  int32_t status = 0;
  OBCDRange xView;
  OBCDRange yView;
  OBCD rangeLow{};
  OBCD rangeHigh{};
  OBCD x{};
  OBCDArray y;
  OBCDArray dydx;
  OBCDArray lastSlope;
  int32_t shrinkRun = 0;
  OBCD eps{};
  OBCD hMax{};
  TZWorldWindow* world = nullptr;
  // Evaluates a lone dependent variable bound together with the
  // independent one instead of substituting it first (the same numbers).
  bool bindTogether = false;

 private:
  // Polls Break; a request is kept for the rest of the job.
  bool PollBreak();
  bool breakSeen_ = false;
  // The variables as parsed (their exact trees: the approximate form of a
  // name such as y1, a graph function, is no variable to substitute).
  std::vector<QVExpression> names_;
};
