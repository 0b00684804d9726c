/*
 * Checks two real lists, copies them into vectors sorted by x and refines one parameter set in
 * three stages: an estimate by linear least squares, a Newton search and a damped Gauss-Newton
 * pass. Each later stage starts from the parameters the one before it left, so their order is
 * fixed. Parameters travel as (c, a, b) in the first two stages and as (a, b, c) in the last one
 * and in the record. Failed arithmetic is carried along as error values, so finiteness is tested
 * at chosen points rather than after each operation. The record is written only once all three
 * stages have succeeded.
 */
#include "statistics/regression/logistic_regression.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/regression/damped_gauss_newton.h"
#include "statistics/regression/small_systems.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr int kRounds = 10;

using Values = std::vector<OBCD>;

// Parameters in the Newton order (c, a, b).
struct Theta {
  // The field order matters: Trial fills this type by position, and delta, G and H use the same
  // positions, 0 for c, 1 for a and 2 for b.
  OBCD c, a, b;
};

// E_i = e^(-b x_i) and g_i = 1 / (1 + a E_i).
void Curve(const Values& x, const Theta& t, Values* e, Values* g) {
  const size_t n = x.size();
  e->resize(n);
  g->resize(n);
  for (size_t i = 0; i < n; ++i) {
    (*e)[i] = StatExpOf(StatNegated(StatProduct(t.b, x[i])));
    (*g)[i] = StatQuotient(StatDigit(1), StatSum(StatDigit(1), StatProduct(t.a, (*e)[i])));
  }
}

// S = sum (c g_i - y_i)^2.
OBCD ResidualSum(const Values& x, const Values& y, const Theta& t) {
  Values e, g;
  Curve(x, t, &e, &g);
  OBCD s = StatDigit(0);
  for (size_t i = 0; i < x.size(); ++i) StatAddTo(&s, StatSquareOf(StatDifference(StatProduct(t.c, g[i]), y[i])));
  return s;
}

// The curve satisfies y' = b y (1 - y/c), so integrating from the first point gives y - y0 = b P +
// (b/c) Q, which is linear in b and b/c. A least-squares solution of that yields b and a first c;
// a and the final c follow from two fits with one unknown each. x must be ascending and not empty,
// since n - 1 sizes the vectors.
uint16_t Initial(const Values& x, const Values& y, Theta* theta, OBCD* s) {
  const size_t n = x.size();
  // Running integrals P of y and Q of -y² by the trapezoid rule, D = y - y0.
  Values p(n - 1), q(n - 1), d(n - 1);
  OBCD pr = StatDigit(0), qr = StatDigit(0), half = StatDecimal("0.5"), minusHalf = StatDecimal("-0.5");
  for (size_t i = 0; i + 1 < n; ++i) {
    OBCD h = StatDifference(x[i + 1], x[i]);
    // For x = 0, 2 and y = 1, 3 this adds (3 + 1) · 0.5 · 2 = 4 to P, and the next statement adds
    // (9 + 1) · (-0.5) · 2 = -10 to Q. Equal neighbouring x values add nothing.
    StatAddTo(&pr, StatProduct(StatSum(y[i + 1], y[i]), StatProduct(half, h)));
    StatAddTo(&qr, StatProduct(StatSum(StatSquareOf(y[i + 1]), StatSquareOf(y[i])), StatProduct(minusHalf, h)));
    p[i] = pr;
    q[i] = qr;
    d[i] = StatDifference(y[i + 1], y[0]);
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  OBCD a[4] = {StatDigit(0), StatDigit(0), StatDigit(0), StatDigit(0)}, b[2] = {StatDigit(0), StatDigit(0)};
  for (size_t i = 0; i + 1 < n; ++i) {
    StatAddTo(&a[0], StatSquareOf(p[i]));
    StatAddTo(&a[1], StatProduct(p[i], q[i]));
    StatAddTo(&a[3], StatSquareOf(q[i]));
    StatAddTo(&b[0], StatProduct(p[i], d[i]));
    StatAddTo(&b[1], StatProduct(q[i], d[i]));
  }
  // The normal matrix is symmetric, so the mixed sum is built once and mirrored before the solver
  // reads the matrix.
  a[2] = a[1];
  for (const OBCD& v : a)
    if (StatIsError(v)) return BcdErrorCode(&v);
  for (const OBCD& v : b)
    if (StatIsError(v)) return BcdErrorCode(&v);
  OBCD pq[2];
  if (uint16_t code = StatSolveSmallSystem(2, a, b, pq)) return code;
  theta->b = pq[0];
  // The second unknown is b/c, so dividing b by it gives c. This value serves only to estimate a.
  OBCD c1 = StatQuotient(pq[0], pq[1]);
  Values e(n);
  OBCD num = StatDigit(0), den = StatDigit(0);
  for (size_t i = 0; i < n; ++i) {
    e[i] = StatExpOf(StatNegated(StatProduct(pq[0], x[i])));
    OBCD ye = StatProduct(y[i], e[i]);
    // The model rearranges to c - y = a (y E), a line through the origin with slope a, hence a =
    // sum (c - y) y E / sum (y E)².
    StatAddTo(&num, StatProduct(StatDifference(c1, y[i]), ye));
    StatAddTo(&den, StatSquareOf(ye));
  }
  theta->a = StatQuotient(num, den);
  OBCD yg = StatDigit(0), gg = StatDigit(0);
  for (size_t i = 0; i < n; ++i) {
    OBCD g = StatQuotient(StatDigit(1), StatSum(StatDigit(1), StatProduct(theta->a, e[i])));
    // With a and b fixed the model is c times g, so the best c is sum y g / sum g²; it replaces
    // c1.
    StatAddTo(&yg, StatProduct(y[i], g));
    StatAddTo(&gg, StatSquareOf(g));
  }
  theta->c = StatQuotient(yg, gg);
  *s = ResidualSum(x, y, *theta);
  // The quotients above are not tested one by one; this check keeps Newton from starting on a
  // non-finite parameter or sum.
  for (const OBCD* v : std::initializer_list<const OBCD*>{&theta->a, &theta->b, &theta->c, s})
    if (!StatIsFinite(*v)) return kStatCalculation;
  return kStatOk;
}

// The gradient G and exact Hessian H (row by row) of S at theta, order (c, a, b).
void Derivatives(const Values& x, const Values& y, const Theta& t, OBCD g3[3], OBCD h[9]) {
  Values e, g;
  Curve(x, t, &e, &g);
  const OBCD zero = StatDigit(0), one = StatDigit(1), two = StatDigit(2);
  OBCD sg = zero, sa = zero, sb = zero, hcc = zero, hca = zero, hcb = zero, haa = zero, hab = zero, hbb = zero;
  const OBCD ac = StatProduct(t.a, t.c);
  for (size_t i = 0; i < x.size(); ++i) {
    OBCD fit = StatProduct(t.c, g[i]);
    // r is y minus the fit, the opposite sign to LogisticResiduals; the factors applied after the
    // loop rely on this.
    OBCD r = StatDifference(y[i], fit);
    OBCD eg2 = StatProduct(e[i], StatSquareOf(g[i]));
    OBCD xeg2 = StatProduct(x[i], eg2);
    // The derivative of c r by c is r - c g = y - 2 c g, the factor both mixed terms with c share.
    OBCD y2 = StatDifference(y[i], StatProduct(two, fit));
    // The derivative of E g² by b is x E g² (2aEg - 1), which brings k into the terms for (a, b)
    // and (b, b).
    OBCD k = StatDifference(StatProduct(StatProduct(two, t.a), StatProduct(e[i], g[i])), one);  // 2aEg - 1
    StatAddTo(&sg, StatProduct(r, g[i]));
    StatAddTo(&sa, StatProduct(r, eg2));
    StatAddTo(&sb, StatProduct(r, xeg2));
    StatAddTo(&hcc, StatSquareOf(g[i]));
    StatAddTo(&hca, StatProduct(y2, eg2));
    StatAddTo(&hcb, StatProduct(y2, xeg2));
    OBCD e2g3 = StatProduct(StatSquareOf(e[i]), StatProduct(StatSquareOf(g[i]), g[i]));
    StatAddTo(&haa, StatProduct(e2g3, StatDifference(fit, StatProduct(two, r))));
    StatAddTo(&hab, StatProduct(xeg2, StatDifference(StatProduct(r, k), StatProduct(ac, eg2))));
    StatAddTo(&hbb, StatProduct(StatProduct(x[i], xeg2), StatDifference(StatProduct(ac, eg2), StatProduct(r, k))));
  }
  const OBCD minusTwo = StatNegated(two), twoC = StatProduct(two, t.c);
  // Factors common to all points stay out of the loop: dS/dc = -2 sum r g, dS/da = 2c sum r E g²,
  // dS/db = -2ac sum r x E g².
  g3[0] = StatProduct(minusTwo, sg);
  g3[1] = StatProduct(twoC, sa);
  g3[2] = StatProduct(StatProduct(minusTwo, ac), sb);
  h[0] = StatProduct(two, hcc);
  h[1] = h[3] = StatProduct(two, hca);
  h[2] = h[6] = StatProduct(StatProduct(minusTwo, t.a), hcb);
  h[4] = StatProduct(twoC, haa);
  h[5] = h[7] = StatProduct(twoC, hab);
  h[8] = StatProduct(StatProduct(two, ac), hbb);
}

Theta Trial(const Theta& t, const OBCD delta[3], const OBCD& step) {
  return {StatSum(StatProduct(delta[0], step), t.c), StatSum(StatProduct(delta[1], step), t.a),
          StatSum(StatProduct(delta[2], step), t.b)};
}

// Six tries at step·0.1, step·0.01, ...: the first trial whose sum is not
// above s. False when none is.
bool StepSearch(const Values& x, const Values& y, const Theta& t, const OBCD delta[3], OBCD* step, Theta* accepted,
                OBCD* sum, const OBCD& s) {
  // The step shrinks before each trial, so a caller passing 10 gets trials at 1, 0.1 and so on
  // down to 0.00001. On success step holds the multiplier used, which Newton needs for its
  // convergence test.
  const OBCD tenth = StatDecimal("0.1");
  for (int k = 0; k < 6; ++k) {
    *step = StatProduct(*step, tenth);
    Theta trial = Trial(t, delta, *step);
    OBCD trialSum = ResidualSum(x, y, trial);
    // 1 stands for equal and 2 for lower; a result of another kind, such as 240 for values without
    // an order, turns the trial down.
    uint16_t order = StatCompare(trialSum, s);
    if (order == 1 || order == 2) {
      *accepted = trial;
      *sum = trialSum;
      return true;
    }
  }
  return false;
}

uint16_t Newton(const Values& x, const Values& y, Theta* theta, OBCD* s) {
  // About 7.07E-6, compared with the relative change of a and b.
  OBCD tolerance = StatSqrtOf(StatDecimal("5E-11"));
  for (int round = 1; round <= kRounds; ++round) {
    OBCD g[3], h[9], delta[3];
    Derivatives(x, y, *theta, g, h);
    if (uint16_t code = StatSolveSmallSystem(3, h, g, delta)) return code;
    // The solver returns H⁻¹G and the Newton step is its negative. A singular Hessian has already
    // ended the fit with the solver's code, without reaching the descent below.
    for (OBCD& v : delta) v = StatNegated(v);
    OBCD step = StatDigit(10), sum{};
    Theta next{};
    bool found = StepSearch(x, y, *theta, delta, &step, &next, &sum, *s);
    if (!found) {
      // Steepest descent, its first step 10 (G'G)/(G'HG).
      OBCD gg = StatDigit(0), ghg = StatDigit(0);
      for (int r = 0; r < 3; ++r) {
        StatAddTo(&gg, StatProduct(g[r], g[r]));
        OBCD hg = StatDigit(0);
        for (int c = 0; c < 3; ++c) StatAddTo(&hg, StatProduct(h[r * 3 + c], g[c]));
        StatAddTo(&ghg, StatProduct(g[r], hg));
      }
      for (int k = 0; k < 3; ++k) delta[k] = StatNegated(g[k]);
      // G'G / (G'HG) is the stationary point of the quadratic model along -G; the factor 10
      // cancels the first 0.1 in StepSearch. A non-finite step skips the search.
      step = StatProduct(StatDigit(10), StatQuotient(gg, ghg));
      found = StatIsFinite(step) && StepSearch(x, y, *theta, delta, &step, &next, &sum, *s);
    }
    // No step lowers the sum: the parameters of this round stand.
    if (!found) return kStatOk;
    // Both ratios divide by the old parameters, so they must be taken before theta is replaced. c
    // has no part in the test.
    OBCD ra = StatAbsOf(StatQuotient(StatProduct(step, delta[1]), theta->a));
    OBCD rb = StatAbsOf(StatQuotient(StatProduct(step, delta[2]), theta->b));
    *theta = next;
    *s = sum;
    OBCD change = StatGreater(rb, ra) ? rb : ra;
    if (!StatGreater(change, tolerance) && StatIsFinite(change)) return kStatOk;
    if (round == kRounds) return StatPollBreak();
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatOk;
}

// Holds borrowed pointers: the vectors and this object must outlive the solver call that receives
// it as context.
struct Data {
  const Values* x;
  const Values* y;
};

// r_i = c/(1 + a e^(-b x_i)) - y_i and its derivatives in (a, b, c).
bool LogisticResiduals(const void* context, const OBCD* theta, OBCD* r, OBCD* jacobian) {
  const auto* data = static_cast<const Data*>(context);
  const OBCD one = StatDigit(1);
  for (size_t i = 0; i < data->x->size(); ++i) {
    const OBCD& xi = (*data->x)[i];
    OBCD e = StatExpOf(StatNegated(StatProduct(theta[1], xi)));
    OBCD g = StatQuotient(one, StatSum(one, StatProduct(theta[0], e)));
    r[i] = StatDifference(StatProduct(theta[2], g), (*data->y)[i]);
    if (!StatIsFinite(r[i])) return false;
    if (jacobian != nullptr) {
      OBCD ceg2 = StatProduct(StatProduct(theta[2], e), StatSquareOf(g));
      // Each point fills one row of three: -c E g² for a, a x c E g² for b and g for c. The
      // columns must match the order of theta here, not that of Theta.
      jacobian[i * 3] = StatNegated(ceg2);
      jacobian[i * 3 + 1] = StatProduct(StatProduct(theta[0], xi), ceg2);
      jacobian[i * 3 + 2] = g;
      for (int j = 0; j < 3; ++j)
        if (!StatIsFinite(jacobian[i * 3 + j])) return false;
    }
  }
  return true;
}

}  // namespace

uint16_t StatLogisticRegression(StatListRef x, StatListRef y, StatLinearFitRecord* record) {
  BusyBegin();
  uint16_t n = 0, ny = 0;
  if (uint16_t code = StatCheckList(x, &n, false)) return code;
  if (uint16_t code = StatCheckList(y, &ny, false)) return code;
  if (n == 0 || n > kMaxElements) return kStatInvalidDimension;
  // The point count is judged before the lengths are compared, so two x values against five y
  // values give a calculation error, not a dimension error.
  if (n < 3) return kStatCalculation;
  if (ny != n) return kStatInvalidDimension;
  OBCD *xs = nullptr, *ys = nullptr;
  if (uint16_t code = StatPackedReals(x, n, &xs)) return code;
  if (uint16_t code = StatPackedReals(y, n, &ys)) return code;
  // Changes of x counted in the given order.
  int changes = 1;
  // The count starts at one: x = 1, 1, 2 reaches 2 and is refused, while 1, 2, 2, 3 reaches 3 and
  // passes.
  for (uint16_t i = 0; i + 1 < n; ++i) {
    uint16_t order = StatCompare(xs[i], xs[i + 1]);
    if (order == 240) return kStatCalculation;
    if (order != 1) ++changes;
  }
  if (changes < 3) return kStatCalculation;
  // Sorted by x (in memory; the lists stay as they are).
  std::vector<uint16_t> index(n);
  std::iota(index.begin(), index.end(), uint16_t{0});
  // Initial integrates over neighbouring x values and measures y from the first point, so it needs
  // ascending x. Sorting an index keeps each y with its x, and points with equal x keep their list
  // order.
  std::stable_sort(index.begin(), index.end(), [&](uint16_t l, uint16_t r) { return StatLess(xs[l], xs[r]); });
  Values xv(n), yv(n);
  for (uint16_t i = 0; i < n; ++i) {
    xv[i] = xs[index[i]];
    yv[i] = ys[index[i]];
  }
  if (uint16_t stop = StatPollBreak()) return stop;
  Theta theta{};
  OBCD s{};
  if (uint16_t code = Initial(xv, yv, &theta, &s)) return code;
  if (uint16_t code = Newton(xv, yv, &theta, &s)) return code;
  // The rounds above may end short of the optimum: damped Gauss-Newton
  // steps from there until the residual sum no longer falls.
  const Data data{&xv, &yv};
  StatResidualModel model;
  model.parameters = 3;
  model.count = xv.size();
  model.evaluate = LogisticResiduals;
  model.context = &data;
  // Reordered from (c, a, b) to the (a, b, c) that LogisticResiduals reads; the results are copied
  // back in the same order.
  OBCD params[3] = {theta.a, theta.b, theta.c};
  if (uint16_t code = StatDampedGaussNewton(model, params, &s)) return code;
  theta.a = params[0];
  theta.b = params[1];
  theta.c = params[2];
  OBCD* v = record->values;
  v[0] = theta.a;
  v[1] = theta.b;
  v[2] = theta.c;
  v[3] = StatDigit(0);
  v[4] = s;
  // Covers slots 0 to 3; the sum in slot 4 stays as the fit left it. Codes other than overflow, 44
  // and calculation are reported as a calculation error.
  for (int i = 0; i < 4; ++i) {
    BcdNormalize(&v[i]);
    if (uint16_t failed = StatClassifyResult(&v[i]))
      return failed == kStatOverflow || failed == 44 || failed == kStatCalculation ? failed
                                                                                   : uint16_t{kStatCalculation};
  }
  return kStatOk;
}
