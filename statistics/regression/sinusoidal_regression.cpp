#include "statistics/regression/sinusoidal_regression.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "numbers/complex_pair.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/decimal_names.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/complex_operations.h"
#include "statistics/regression/damped_gauss_newton.h"
#include "statistics/regression/small_systems.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint16_t kRadians = 1;
constexpr int kBrentLimit = 100;
constexpr int kUpwardLimit = 500;
constexpr uint16_t kNoOrder = 240;

using Values = std::vector<OBCD>;

bool IsZero(OBCD x) { return BcdTestZero(&x) == 1; }
bool Positive(const OBCD& x) { return StatGreater(x, StatDigit(0)); }
bool Negative(const OBCD& x) { return StatLess(x, StatDigit(0)); }

// x sorted ascending with y, and the spacing h (0 when not equal).
struct SineData {
  Values x, y;
  OBCD h;
};

// h = x1 - x0 when every later step is within h·5E-13 of it, else 0.
OBCD EqualSpacing(const Values& x) {
  OBCD h = StatDifference(x[1], x[0]);
  OBCD limit = StatProduct(h, StatDecimal("5E-13"));
  for (size_t i = 2; i < x.size(); ++i)
    if (StatGreater(StatAbsOf(StatDifference(StatDifference(x[i], x[i - 1]), h)), limit)) return StatDigit(0);
  return h;
}

// cos(b x_i) and sin(b x_i): by rotation through b·h when equally spaced.
void SinCos(const SineData& data, const OBCD& b, Values* c, Values* s) {
  const size_t n = data.x.size();
  c->assign(n, StatDigit(0));
  s->assign(n, StatDigit(0));
  auto cosOf = [](OBCD v) { BcdCos(&v, kRadians); return v; };
  auto sinOf = [](OBCD v) { BcdSin(&v, kRadians); return v; };
  if (!IsZero(data.h)) {
    OBCD step = StatProduct(b, data.h), rc = cosOf(step), rs = sinOf(step);
    OBCD angle = StatProduct(b, data.x[0]);
    OBCD vc = cosOf(angle), vs = sinOf(angle);
    for (size_t i = 0; i < n; ++i) {
      (*c)[i] = vc;
      (*s)[i] = vs;
      OBCD nc = StatDifference(StatProduct(rc, vc), StatProduct(rs, vs));
      OBCD ns = StatSum(StatProduct(rs, vc), StatProduct(rc, vs));
      vc = nc;
      vs = ns;
    }
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    OBCD angle = StatProduct(b, data.x[i]);
    (*c)[i] = cosOf(angle);
    (*s)[i] = sinOf(angle);
  }
}

// The linear fit at b: (d, A, B) into coefficients, and D(b).
uint16_t FitAt(const SineData& data, const OBCD& b, OBCD* dValue, OBCD coefficients[3], OBCD* rss = nullptr) {
  Values c, s;
  SinCos(data, b, &c, &s);
  const size_t n = data.x.size();
  const OBCD zero = StatDigit(0);
  OBCD sc = zero, ss = zero, scc = zero, scs = zero, sss = zero, r0 = zero, r1 = zero, r2 = zero;
  for (size_t i = 0; i < n; ++i) {
    StatAddTo(&sc, c[i]);
    StatAddTo(&ss, s[i]);
    StatAddTo(&scc, StatSquareOf(c[i]));
    StatAddTo(&scs, StatProduct(c[i], s[i]));
    StatAddTo(&sss, StatSquareOf(s[i]));
    StatAddTo(&r0, data.y[i]);
    StatAddTo(&r1, StatProduct(data.y[i], c[i]));
    StatAddTo(&r2, StatProduct(data.y[i], s[i]));
  }
  if (uint16_t stop = StatPollBreak()) return stop;
  // Sums that are rounding noise beside their neighbours are zero.
  const OBCD tiny = StatDecimal("1E-14");
  auto small = [&](const OBCD& v, const OBCD& ref) { return StatLess(StatAbsOf(v), StatProduct(StatAbsOf(ref), tiny)); };
  if (small(sc, scc)) sc = zero;
  if (small(ss, sss)) ss = zero;
  if (small(scs, scc)) scs = zero;
  if (small(r0, r2)) r0 = zero;
  if (small(r1, r2)) r1 = zero;
  const OBCD m[9] = {StatDecimal(std::to_string(n)), sc, ss, sc, scc, scs, ss, scs, sss};
  const OBCD r[3] = {r0, r1, r2};
  for (const OBCD& v : m)
    if (StatIsError(v)) return kStatCalculation;
  for (const OBCD& v : r)
    if (StatIsError(v)) return kStatCalculation;
  if (uint16_t code = StatSolveSmallSystem(3, m, r, coefficients)) return code;
  const OBCD &d = coefficients[0], &a = coefficients[1], &bb = coefficients[2];
  OBCD sum = zero, squares = zero;
  for (size_t i = 0; i < n; ++i) {
    OBCD res = StatDifference(StatDifference(StatDifference(data.y[i], d), StatProduct(a, c[i])),
                              StatProduct(bb, s[i]));
    OBCD slope = StatDifference(StatProduct(a, s[i]), StatProduct(bb, c[i]));
    StatAddTo(&sum, StatProduct(StatProduct(data.x[i], res), slope));
    StatAddTo(&squares, StatSquareOf(res));
  }
  if (rss != nullptr) *rss = squares;
  if (!StatIsFinite(sum)) return kStatCalculation;
  *dValue = sum;
  return kStatOk;
}

// Five equal values of D in a row stall the bracket search.
struct StallGuard {
  OBCD last{};
  int repeats = 0;
  bool started = false;
  // False on a stall or a comparison error.
  bool Next(const OBCD& d) {
    if (!started) {
      started = true;
      last = d;
      repeats = 1;
      return true;
    }
    uint16_t order = StatCompare(d, last);
    if (order == kNoOrder) return false;
    if (order == 1) return ++repeats < 5;
    last = d;
    repeats = 1;
    return true;
  }
};

// r_i = a sin(b x_i + c) + d - y_i and its derivatives in (a, b, c, d).
bool SineResiduals(const void* context, const OBCD* theta, OBCD* r, OBCD* jacobian) {
  const auto* data = static_cast<const SineData*>(context);
  for (size_t i = 0; i < data->x.size(); ++i) {
    const OBCD& xi = data->x[i];
    OBCD angle = StatSum(StatProduct(theta[1], xi), theta[2]), sine = angle, cosine = angle;
    BcdSin(&sine, kRadians);
    BcdCos(&cosine, kRadians);
    r[i] = StatDifference(StatSum(StatProduct(theta[0], sine), theta[3]), data->y[i]);
    if (!StatIsFinite(r[i])) return false;
    if (jacobian != nullptr) {
      OBCD ac = StatProduct(theta[0], cosine);
      jacobian[i * 4] = sine;
      jacobian[i * 4 + 1] = StatProduct(ac, xi);
      jacobian[i * 4 + 2] = ac;
      jacobian[i * 4 + 3] = StatDigit(1);
      for (int j = 0; j < 3; ++j)
        if (!StatIsFinite(jacobian[i * 4 + j])) return false;
    }
  }
  return true;
}

// (a, b, c, d) from the linear fit at b: amplitude and phase from A, B.
void FromLinearFit(const OBCD& b, const OBCD coefficients[3], OBCD* v) {
  v[0] = StatDigit(0);
  v[1] = b;
  v[2] = StatDigit(0);
  v[3] = coefficients[0];
  if (!IsZero(coefficients[1]) || !IsZero(coefficients[2])) {
    v[0] = StatSqrtOf(StatSum(StatSquareOf(coefficients[1]), StatSquareOf(coefficients[2])));
    CBCD z{coefficients[2], coefficients[1]};
    StatComplexArgument(&z, kRadians);
    v[2] = z.re;
  }
}

// (a, b, c, d) carried on by damped Gauss-Newton steps until the residual
// sum no longer falls; a negative amplitude turned round by a half turn of
// the phase, the phase brought into (-pi, pi].
uint16_t Polish(const SineData& data, OBCD* v, OBCD* rss) {
  StatResidualModel model;
  model.parameters = 4;
  model.count = data.x.size();
  model.evaluate = SineResiduals;
  model.context = &data;
  if (uint16_t code = StatDampedGaussNewton(model, v, rss)) return code;
  OBCD pi{};
  BcdSetPi(&pi);
  if (StatLess(v[0], StatDigit(0))) {
    v[0] = StatNegated(v[0]);
    v[2] = StatSum(v[2], pi);
  }
  const OBCD twoPi = StatProduct(StatDigit(2), pi);
  if (StatGreater(StatAbsOf(v[2]), pi)) {
    OBCD turns = StatQuotient(StatSum(v[2], pi), twoPi);
    BcdIntg(&turns);
    v[2] = StatDifference(v[2], StatProduct(turns, twoPi));
    if (!StatGreater(v[2], StatNegated(pi))) v[2] = StatSum(v[2], twoPi);
  }
  return kStatOk;
}

// The residual sum of the linear fit d + A cos(bx) + B sin(bx), given
// c = cos(bx_i) and s = sin(bx_i), its normal equations solved by Cramer's
// rule: a grid point needs the sum only roughly, far faster than the exact
// solver of the search. False when the system is singular or a value not
// finite.
bool GridResidualSum(const SineData& data, const Values& c, const Values& s, OBCD* sum) {
  const size_t n = data.x.size();
  const OBCD zero = StatDigit(0);
  OBCD m[9] = {}, r[3] = {zero, zero, zero};
  BcdFromInt32(static_cast<int32_t>(n), &m[0]);
  for (int k = 1; k < 9; ++k) m[k] = zero;
  for (size_t i = 0; i < n; ++i) {
    StatAddTo(&m[1], c[i]);
    StatAddTo(&m[2], s[i]);
    StatAddTo(&m[4], StatSquareOf(c[i]));
    StatAddTo(&m[5], StatProduct(c[i], s[i]));
    StatAddTo(&m[8], StatSquareOf(s[i]));
    StatAddTo(&r[0], data.y[i]);
    StatAddTo(&r[1], StatProduct(data.y[i], c[i]));
    StatAddTo(&r[2], StatProduct(data.y[i], s[i]));
  }
  m[3] = m[1];
  m[6] = m[2];
  m[7] = m[5];
  auto det = [](const OBCD* a) {
    OBCD t0 = StatDifference(StatProduct(a[4], a[8]), StatProduct(a[5], a[7]));
    OBCD t1 = StatDifference(StatProduct(a[3], a[8]), StatProduct(a[5], a[6]));
    OBCD t2 = StatDifference(StatProduct(a[3], a[7]), StatProduct(a[4], a[6]));
    return StatSum(StatDifference(StatProduct(a[0], t0), StatProduct(a[1], t1)), StatProduct(a[2], t2));
  };
  const OBCD whole = det(m);
  if (!StatIsFinite(whole) || IsZero(whole)) return false;
  OBCD coefficients[3];
  for (int k = 0; k < 3; ++k) {
    OBCD column[9];
    for (int j = 0; j < 9; ++j) column[j] = j % 3 == k ? r[j / 3] : m[j];
    coefficients[k] = StatQuotient(det(column), whole);
  }
  OBCD total = zero;
  for (size_t i = 0; i < n; ++i) {
    OBCD e = StatDifference(StatDifference(StatDifference(data.y[i], coefficients[0]), StatProduct(coefficients[1], c[i])),
                            StatProduct(coefficients[2], s[i]));
    StatAddTo(&total, StatSquareOf(e));
  }
  *sum = total;
  return StatIsFinite(total);
}

// A valley of the grid: a frequency whose residual sum is not above its
// neighbours', that sum and the grid's spacing there.
struct Valley {
  OBCD b;
  OBCD sum;
  OBCD width;
};

// The frequency search ends at a root of D, which may be a maximum of the
// residual sum or a minimum other than the least one. Over an unbounded
// frequency the sum has endless minima. On equally spaced x every
// frequency above pi/h repeats a lower one (mirrored), so the data tell
// frequencies apart up to there. On irregular x they tell apart higher
// ones, up to a full cycle over the smallest spacing of x, 2·pi/h_min; the
// bound is that, or 2(n - 1)·pi over the x range (a full cycle a mean
// spacing) when it is higher, and at most four times the latter (two
// close x would otherwise open frequencies of hundreds of cycles a mean
// spacing, where noisy data find a fit of no meaning). The grid runs over the linear fits' residual
// sums from the search step up to 2(n - 1)·pi over the range in steps of
// half the search step (a valley of the sum is a few search steps wide),
// or coarser for long lists so that it costs at most 100000 point
// evaluations (at least 16 points), and from there up to the bound in
// steps no finer, at most 100000 evaluations more: its valleys, the lowest
// first, at most kValleys of them (one for lists above 200, where each
// valley's floor costs a search over all the points).
constexpr size_t kValleys = 4;

// The least step of which every gap between neighbouring x is a whole
// multiple (to 5E-13 of the gap), tried as the least gap divided by 1 to
// kStepDivisions; 0 when there is none.
constexpr int32_t kStepDivisions = 16;

OBCD CommonStep(const Values& x, const OBCD& least) {
  const OBCD tolerance = StatDecimal("5E-13");
  for (int32_t k = 1; k <= kStepDivisions; ++k) {
    OBCD divisor{};
    BcdFromInt32(k, &divisor);
    const OBCD step = StatQuotient(least, divisor);
    bool whole = true;
    for (size_t i = 1; whole && i < x.size(); ++i) {
      const OBCD q = StatQuotient(StatDifference(x[i], x[i - 1]), step);
      OBCD nearest = q;
      BcdRoundToInteger(&nearest);
      whole = !StatGreater(StatAbsOf(StatDifference(q, nearest)), StatProduct(tolerance, StatAbsOf(q)));
    }
    if (whole) return step;
  }
  return StatDigit(0);
}

// The valleys into *valleys; 0, or 1 on Break.
uint16_t GridValleys(const SineData& data, const OBCD& step, const OBCD& range, std::vector<Valley>* valleys) {
  const size_t n = data.x.size();
  OBCD pi{};
  BcdSetPi(&pi);
  // On equally spaced x, b and 2pi/h - b fit the same values too: the
  // scan stops at pi/h = (n - 1)·pi over the range.
  OBCD count{};
  BcdFromInt32(static_cast<int32_t>((IsZero(data.h) ? 2 : 1) * (n - 1)), &count);
  const OBCD top = StatQuotient(StatProduct(count, pi), range);
  OBCD bound = top;
  if (IsZero(data.h)) {
    OBCD least{};
    for (size_t i = 1; i < n; ++i) {
      OBCD gap = StatDifference(data.x[i], data.x[i - 1]);
      if (StatGreater(gap, StatDigit(0)) && (IsZero(least) || StatLess(gap, least))) least = gap;
    }
    if (!IsZero(least)) {
      OBCD cycle = StatQuotient(StatProduct(StatDigit(2), pi), least);
      const OBCD most = StatProduct(StatDigit(4), top);
      if (StatGreater(cycle, most)) cycle = most;
      if (StatGreater(cycle, bound)) bound = cycle;
      // x on a common step g tell frequencies apart only up to pi/g, as
      // equally spaced x do: b and 2pi/g - b fit the same values there.
      const OBCD step = CommonStep(data.x, least);
      if (!IsZero(step)) {
        const OBCD alias = StatQuotient(pi, step);
        if (StatLess(alias, bound)) bound = alias;
      }
    }
  }
  OBCD most{};
  BcdFromInt32(std::max<int32_t>(16, 100000 / static_cast<int32_t>(n)), &most);
  OBCD spacing = StatProduct(step, StatDecimal("0.5"));
  if (StatGreater(StatQuotient(top, spacing), most)) spacing = StatQuotient(top, most);
  OBCD beyond = StatQuotient(StatDifference(bound, top), most);
  if (StatLess(beyond, spacing)) beyond = spacing;
  // cos and sin of b x_i turned on from one point to the next by the angle
  // spacing·x_i (a rotation, no sine or cosine of its own), formed afresh
  // every 256 points and where the spacing changes, so that the rounding of
  // the turns stays far below what the scan must tell apart.
  std::vector<Valley> grid;
  Values c, s, turnCos, turnSin;
  SinCos(data, spacing, &turnCos, &turnSin);
  size_t index = 0;
  for (OBCD b = step; !StatGreater(b, bound); b = StatSum(b, spacing), ++index) {
    if (StatGreater(b, top) && !StatEqual(spacing, beyond)) {
      spacing = beyond;
      SinCos(data, spacing, &turnCos, &turnSin);
      index = 0;
    }
    if (index % 256 == 0) {
      SinCos(data, b, &c, &s);
    } else {
      for (size_t i = 0; i < n; ++i) {
        OBCD nc = StatDifference(StatProduct(c[i], turnCos[i]), StatProduct(s[i], turnSin[i]));
        s[i] = StatSum(StatProduct(s[i], turnCos[i]), StatProduct(c[i], turnSin[i]));
        c[i] = nc;
      }
    }
    OBCD sum{};
    // A point that cannot be fitted ends the valleys on either side of it.
    if (!GridResidualSum(data, c, s, &sum)) BcdSetPlusInfinity(&sum);
    grid.push_back({b, sum, spacing});
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  for (size_t k = 1; k + 1 < grid.size(); ++k)
    if (StatIsFinite(grid[k].sum) && !StatGreater(grid[k].sum, grid[k - 1].sum) &&
        !StatGreater(grid[k].sum, grid[k + 1].sum))
      valleys->push_back(grid[k]);
  std::stable_sort(valleys->begin(), valleys->end(),
                   [](const Valley& l, const Valley& r) { return StatLess(l.sum, r.sum); });
  const size_t kept = n > 200 ? 1 : kValleys;
  if (valleys->size() > kept) valleys->resize(kept);
  return kStatOk;
}

}  // namespace

uint16_t StatSinusoidalBrent(const StatSinusoidalD& dAt, OBCD a, OBCD fa, OBCD b, OBCD fb, const OBCD& step,
                             OBCD* root) {
  const OBCD half = StatDecimal("0.5"), factor = StatDecimal("5E-7");
  OBCD c = b, fc = fb, d = StatDifference(b, a), e = d;
  auto opposite = [](const OBCD& u, const OBCD& v) {
    return (Positive(u) && Negative(v)) || (Negative(u) && Positive(v));
  };
  for (int iteration = 0; iteration < kBrentLimit; ++iteration) {
    if (!opposite(fb, fc)) {
      c = a;
      fc = fa;
      d = StatDifference(b, a);
      e = d;
    }
    if (StatLess(StatAbsOf(fc), StatAbsOf(fb))) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    OBCD ab = StatAbsOf(b), as = StatAbsOf(step);
    OBCD tol1 = StatProduct(factor, StatGreater(as, ab) ? as : ab);
    OBCD xm = StatProduct(half, StatDifference(c, b));
    uint16_t order = StatCompare(StatAbsOf(xm), tol1);
    if (order == kNoOrder) return kStatCalculation;
    if (order == 2 || IsZero(fb)) {
      *root = b;
      return kStatOk;
    }
    bool interpolated = false;
    if (!StatLess(StatAbsOf(e), tol1) && StatGreater(StatAbsOf(fa), StatAbsOf(fb))) {
      OBCD s = StatQuotient(fb, fa), p{}, q{};
      if (StatEqual(a, c)) {
        p = StatProduct(StatProduct(StatDigit(2), xm), s);
        q = StatDifference(StatDigit(1), s);
      } else {
        OBCD qq = StatQuotient(fa, fc), r = StatQuotient(fb, fc);
        p = StatProduct(s, StatDifference(StatProduct(StatProduct(StatProduct(StatDigit(2), xm), qq),
                                                      StatDifference(qq, r)),
                                          StatProduct(StatDifference(b, a), StatDifference(r, StatDigit(1)))));
        q = StatProduct(StatProduct(StatDifference(qq, StatDigit(1)), StatDifference(r, StatDigit(1))),
                        StatDifference(s, StatDigit(1)));
      }
      if (Positive(p)) q = StatNegated(q);
      p = StatAbsOf(p);
      OBCD twoP = StatProduct(StatDigit(2), p);
      OBCD bound = StatDifference(StatProduct(StatProduct(StatDigit(3), xm), q), StatAbsOf(StatProduct(tol1, q)));
      if (StatLess(twoP, bound) && StatLess(p, StatAbsOf(StatProduct(StatProduct(half, e), q)))) {
        e = d;
        d = StatQuotient(p, q);
        interpolated = true;
      }
    }
    if (!interpolated) {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (StatGreater(StatAbsOf(d), tol1))
      b = StatSum(b, d);
    else
      b = Negative(xm) ? StatDifference(b, tol1) : StatSum(b, tol1);
    if (uint16_t code = dAt(b, &fb)) return code;
    if (!StatIsFinite(fb)) return kStatCalculation;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatCalculation;
}

uint16_t StatSinusoidalRegression(StatListRef x, StatListRef y, StatLinearFitRecord* record) {
  BusyBegin();
  uint16_t n = 0, ny = 0;
  if (uint16_t code = StatCheckList(x, &n, false)) return code;
  if (uint16_t code = StatCheckList(y, &ny, false)) return code;
  if (n == 0 || n > kMaxElements) return kStatInvalidDimension;
  if (n < 4) return kStatCalculation;
  if (ny != n) return kStatInvalidDimension;
  OBCD *xs = nullptr, *ys = nullptr;
  if (uint16_t code = StatPackedReals(x, n, &xs)) return code;
  if (uint16_t code = StatPackedReals(y, n, &ys)) return code;
  // Sorted by x (in memory; the lists stay as they are).
  std::vector<uint16_t> index(n);
  std::iota(index.begin(), index.end(), uint16_t{0});
  std::stable_sort(index.begin(), index.end(), [&](uint16_t l, uint16_t r) { return StatLess(xs[l], xs[r]); });
  SineData data;
  data.x.resize(n);
  data.y.resize(n);
  for (uint16_t i = 0; i < n; ++i) {
    data.x[i] = xs[index[i]];
    data.y[i] = ys[index[i]];
  }
  int distinct = 1;
  for (uint16_t i = 1; i < n; ++i) {
    uint16_t order = StatCompare(data.x[i - 1], data.x[i]);
    if (order == kNoOrder) return kStatCalculation;
    if (order != 1) ++distinct;
  }
  if (distinct < 4) return kStatCalculation;
  if (uint16_t stop = StatPollBreak()) return stop;
  data.h = EqualSpacing(data.x);
  if (uint16_t stop = StatPollBreak()) return stop;
  // The start: sign changes of y about its mean over the range of x.
  OBCD mean = StatDigit(0);
  for (const OBCD& v : data.y) StatAddTo(&mean, v);
  mean = StatQuotient(mean, StatDecimal(std::to_string(n)));
  int changes = 0, sign = 0;
  for (const OBCD& v : data.y) {
    OBCD w = StatDifference(v, mean);
    int s = Positive(w) ? 1 : Negative(w) ? -1 : 0;
    if (s == 0) continue;
    if (sign != 0 && s != sign) ++changes;
    sign = s;
  }
  OBCD pi{};
  BcdSetPi(&pi);
  OBCD range = StatAbsOf(StatDifference(data.x[n - 1], data.x[0]));
  OBCD b0 = StatQuotient(StatProduct(StatDecimal(std::to_string(changes)), pi), range);
  OBCD db = StatQuotient(StatProduct(StatDecimal("0.25"), pi), range);
  OBCD coefficients[3];
  auto dAt = [&](const OBCD& b, OBCD* d) { return FitAt(data, b, d, coefficients); };
  OBCD b = b0;
  if (changes == 0) {
    b = StatProduct(StatDigit(4), db);
  } else {
    OBCD d0{};
    if (uint16_t code = dAt(b0, &d0)) return code;
    OBCD prev = b0, dPrev = d0, bt{}, dt{};
    StallGuard guard;
    guard.Next(d0);
    bool belowStep = false;
    if (Positive(d0)) {
      for (;;) {
        bt = StatDifference(prev, db);
        if (StatLess(bt, db)) {
          belowStep = true;
          break;
        }
        if (uint16_t code = dAt(bt, &dt)) return code;
        if (!guard.Next(dt)) return kStatCalculation;
        if (!Positive(dt)) break;
        prev = bt;
        dPrev = dt;
        if (uint16_t stop = StatPollBreak()) return stop;
      }
    } else {
      for (int steps = 0;; ++steps) {
        if (steps == kUpwardLimit) return kStatCalculation;
        bt = StatSum(prev, db);
        if (uint16_t code = dAt(bt, &dt)) return code;
        if (!guard.Next(dt)) return kStatCalculation;
        if (!Negative(dt)) break;
        prev = bt;
        dPrev = dt;
        if (uint16_t stop = StatPollBreak()) return stop;
      }
    }
    if (belowStep) {
      b = db;
    } else if (uint16_t code = StatSinusoidalBrent(dAt, prev, dPrev, bt, dt, db, &b)) {
      return code;
    }
  }
  OBCD dFinal{};
  if (uint16_t code = dAt(b, &dFinal)) return code;
  OBCD* v = record->values;
  FromLinearFit(b, coefficients, v);
  // The fit from the search's frequency, carried on to its optimum, and
  // the floor of each of the grid's lowest valleys: the least residual sum
  // is kept, the search's own fit unless a valley's is lower by more than
  // the rounding of the sums.
  OBCD rss{};
  if (uint16_t code = Polish(data, v, &rss)) return code;
  OBCD largest = StatDigit(0);
  for (const OBCD& value : data.y)
    if (StatGreater(StatAbsOf(value), largest)) largest = StatAbsOf(value);
  OBCD count{};
  BcdFromInt32(static_cast<int32_t>(n), &count);
  const OBCD noise = StatProduct(count, StatSquareOf(StatProduct(largest, StatDecimal("1E-13"))));
  std::vector<Valley> valleys;
  if (uint16_t stop = GridValleys(data, db, range, &valleys)) return stop;
  for (const Valley& valley : valleys) {
    if (uint16_t stop = StatPollBreak()) return stop;
    const OBCD& spacing = valley.width;
    // The valley the fit already lies in needs no second look.
    if (StatLess(StatAbsOf(StatDifference(valley.b, v[1])), spacing)) continue;
    // The valley's floor: the root of D between its neighbours by Brent's
    // method when D changes sign there, else the grid point itself.
    OBCD lo = StatDifference(valley.b, spacing), hi = StatSum(valley.b, spacing), dLo{}, dHi{}, floor = valley.b;
    if (dAt(lo, &dLo) == kStatOk && dAt(hi, &dHi) == kStatOk && Negative(dLo) && Positive(dHi)) {
      uint16_t code = StatSinusoidalBrent(dAt, lo, dLo, hi, dHi, db, &floor);
      if (code == kStatBreak) return code;
      if (code != kStatOk) floor = valley.b;
    }
    // Brent's method stops at 5E-7 of b: secant steps on D take the floor
    // to the last digits, where the linear fit's sum is the valley's least.
    OBCD previous = StatProduct(floor, StatDecimal("0.9999999")), dPrevious{}, dFloor{};
    if (dAt(previous, &dPrevious) != kStatOk || dAt(floor, &dFloor) != kStatOk) continue;
    for (int secant = 0; secant < 8 && !IsZero(dFloor) && !StatEqual(dFloor, dPrevious); ++secant) {
      OBCD next = StatDifference(floor, StatQuotient(StatProduct(dFloor, StatDifference(floor, previous)),
                                                     StatDifference(dFloor, dPrevious)));
      if (!StatLess(StatAbsOf(StatDifference(next, valley.b)), StatProduct(StatDigit(2), spacing))) break;
      OBCD dNext{};
      if (dAt(next, &dNext) != kStatOk) break;
      const bool settled = !StatGreater(StatAbsOf(StatDifference(next, floor)), StatProduct(StatDecimal("1E-15"), next));
      previous = floor;
      dPrevious = dFloor;
      floor = next;
      dFloor = dNext;
      if (settled) break;
    }
    // A floor lower than the fit's sum by more than the sums' rounding
    // (1E-12 of the sum, and the squares of residuals of 1E-13 of y for
    // a fit that is exact but for them) replaces it.
    OBCD floorSum{};
    if (FitAt(data, floor, &dFinal, coefficients, &floorSum) != kStatOk) continue;
    OBCD margin = StatProduct(rss, StatDecimal("1E-12"));
    if (StatLess(margin, noise)) margin = noise;
    // Of fits equally good (within the margin) the lowest frequency is
    // kept: on x that share a step a higher one is an alias of it. A fit
    // without amplitude (constant y) fits at every frequency and keeps its
    // own.
    const bool lower = StatLess(floorSum, StatDifference(rss, margin));
    const bool asGoodAndSlower =
        !IsZero(v[0]) && !StatGreater(floorSum, StatSum(rss, margin)) && StatLess(floor, v[1]);
    if (lower || asGoodAndSlower) {
      FromLinearFit(floor, coefficients, v);
      if (lower || StatLess(floorSum, rss)) rss = floorSum;
    }
  }
  uint8_t unit = GetSetupFlag(kSetupAngleUnit);
  if (unit != kRadians) {
    BcdFromRadians(&v[1], unit);
    BcdFromRadians(&v[2], unit);
  }
  for (int i = 0; i < 4; ++i) {
    BcdNormalize(&v[i]);
    if (uint16_t failed = StatClassifyResult(&v[i]))
      return failed == kStatOverflow || failed == 44 || failed == kStatCalculation ? failed
                                                                                   : uint16_t{kStatCalculation};
  }
  return kStatOk;
}
