#include "statistics/regression/damped_gauss_newton.h"

#include <vector>

#include "statistics/core/stat_numbers.h"
#include "statistics/regression/small_systems.h"

namespace {

constexpr int kMostRounds = 200;
constexpr int kMostDampings = 16;

// The residual sum of squares at theta; false when not finite.
bool SumOfSquares(const StatResidualModel& model, const OBCD* theta, std::vector<OBCD>* r, OBCD* sum) {
  if (!model.evaluate(model.context, theta, r->data(), nullptr)) return false;
  OBCD s = StatDigit(0);
  for (const OBCD& v : *r) StatAddTo(&s, StatSquareOf(v));
  *sum = s;
  return StatIsFinite(s);
}

}  // namespace

uint16_t StatDampedGaussNewton(const StatResidualModel& model, OBCD* theta, OBCD* rss) {
  const int p = model.parameters;
  if (p < 1 || p > 4 || model.count == 0) return kStatCalculation;
  std::vector<OBCD> r(model.count), jacobian(model.count * static_cast<size_t>(p));
  OBCD s{};
  if (!SumOfSquares(model, theta, &r, &s)) return kStatCalculation;
  const OBCD zero = StatDigit(0), ten = StatDigit(10), tenth = StatDecimal("0.1");
  // A step below this part of each parameter ends the search.
  const OBCD settled = StatDecimal("1E-13"), smallest = StatDecimal("1E-12");
  OBCD lambda = StatDecimal("1E-3");
  for (int round = 0; round < kMostRounds; ++round) {
    if (uint16_t stop = StatPollBreak()) return stop;
    if (!model.evaluate(model.context, theta, r.data(), jacobian.data())) break;
    // Normal equations of the step: (J'J + lambda diag J'J) delta = -J'r.
    OBCD a[16] = {}, g[4] = {};
    for (int j = 0; j < p; ++j) {
      for (int k = 0; k <= j; ++k) {
        OBCD sum = zero;
        for (size_t i = 0; i < model.count; ++i)
          StatAddTo(&sum, StatProduct(jacobian[i * p + j], jacobian[i * p + k]));
        a[j * p + k] = a[k * p + j] = sum;
      }
      OBCD sum = zero;
      for (size_t i = 0; i < model.count; ++i) StatAddTo(&sum, StatProduct(jacobian[i * p + j], r[i]));
      g[j] = StatNegated(sum);
    }
    bool lowered = false;
    OBCD trial[4] = {}, trialSum{};
    for (int damping = 0; damping < kMostDampings && !lowered; ++damping) {
      OBCD m[16];
      for (int k = 0; k < p * p; ++k) m[k] = a[k];
      for (int j = 0; j < p; ++j) {
        OBCD d = a[j * p + j];
        if (BcdTestZero(&d) == 1) d = StatDigit(1);
        m[j * p + j] = StatSum(a[j * p + j], StatProduct(lambda, d));
      }
      OBCD delta[4] = {};
      if (StatSolveSmallSystem(p, m, g, delta) == kStatOk) {
        // A step below the parameters' last digits: they are the optimum.
        bool negligible = true;
        for (int j = 0; j < p; ++j) {
          trial[j] = StatSum(theta[j], delta[j]);
          if (StatGreater(StatAbsOf(delta[j]), StatProduct(settled, StatAbsOf(theta[j])))) negligible = false;
        }
        if (negligible) {
          *rss = s;
          return kStatOk;
        }
        // Near the optimum the sum changes below its own rounding: a step
        // that leaves it as it is still brings the parameters closer.
        lowered = SumOfSquares(model, trial, &r, &trialSum) && !StatGreater(trialSum, s);
      }
      if (!lowered) lambda = StatProduct(lambda, ten);
    }
    if (!lowered) break;  // no step lowers the sum: the optimum
    for (int j = 0; j < p; ++j) theta[j] = trial[j];
    s = trialSum;
    lambda = StatProduct(lambda, tenth);
    if (StatLess(lambda, smallest)) lambda = smallest;
  }
  *rss = s;
  return kStatOk;
}
