// Rational Chebyshev approximations (15-digit coefficients) in the ranges
// |x| < 0.5 (erf), < 4 and < 16 (erfc), erfc = 0 beyond; the inverse starts
// from a rational approximation and takes two Newton steps.
#include "statistics/distributions/error_function.h"

#include "statistics/core/stat_numbers.h"

namespace {

// The last entries of a, c and p are the leading coefficients, handed to RationalSteps apart from
// the rest. The denominators b, d and q have a leading coefficient of 1, which is not stored, so
// each is one entry shorter than its numerator.
struct ErfConstants {
  OBCD a[5], b[4], c[9], d[8], p[6], q[5];
  OBCD half, four, sixteen, invSqrtPi;
};

const ErfConstants& Erf() {
  // Built at the first call and shared from then on, so the decimal strings are parsed once.
  static const ErfConstants k = [] {
    ErfConstants e{};
    const char* a[] = {"3.16112374387057", "113.86415415105", "377.485237685302", "3209.37758913847",
                       "0.185777706184603"};
    const char* b[] = {"23.6012909523441", "244.024637934444", "1282.61652607737", "2844.23683343917"};
    const char* c[] = {"0.56418849698867", "8.88314979438838", "66.1191906371416", "298.6351381974",
                       "881.952221241769", "1712.04761263407", "2051.07837782607", "1230.339354798",
                       "2.15311535474404E-8"};
    const char* d[] = {"15.7449261107098", "117.693950891313", "537.18110186201", "1621.38957456669",
                       "3290.79923573346", "4362.61909014325", "3439.36767414372", "1230.33935480375"};
    const char* p[] = {"0.305326634961232", "0.360344899949804", "0.125781726111229", "0.0160837851487423",
                       "6.58749161529838E-4", "0.0163153871373021"};
    const char* q[] = {"2.56852019228982", "1.87295284992346", "0.527905102951428", "0.0605183413124413",
                       "0.00233520497626869"};
    for (int i = 0; i < 5; ++i) e.a[i] = StatDecimal(a[i]);
    for (int i = 0; i < 4; ++i) e.b[i] = StatDecimal(b[i]);
    for (int i = 0; i < 9; ++i) e.c[i] = StatDecimal(c[i]);
    for (int i = 0; i < 8; ++i) e.d[i] = StatDecimal(d[i]);
    for (int i = 0; i < 6; ++i) e.p[i] = StatDecimal(p[i]);
    for (int i = 0; i < 5; ++i) e.q[i] = StatDecimal(q[i]);
    e.half = StatDecimal("0.5");
    e.four = StatDigit(4);
    e.sixteen = StatDecimal("16");
    e.invSqrtPi = StatDecimal("0.564189583547756");
    return e;
  }();
  return k;
}

// e^(-y*y), the exponent formed as (-y)·y.
OBCD ExpMinusSquare(const OBCD& y) {
  OBCD t = y;
  BcdNegate(&t);
  BcdMultiply(&t, &y);
  BcdExp(&t);
  return t;
}

// n = lead·s; d = s; then n = (n + num[i])·s, d = (d + den[i])·s for i < steps;
// answers (n + num[steps]) / (d + den[steps]) split as the caller needs.
void RationalSteps(const OBCD& s, const OBCD* num, const OBCD* den, const OBCD& lead, int steps, OBCD* n, OBCD* d) {
  *n = lead;
  // s is read again after n and d are written, so it must not be the same object as either.
  BcdMultiply(n, &s);
  *d = s;
  // With steps = 3 both polynomials reach degree 4; num and den must each hold at least steps + 1
  // entries.
  for (int i = 0; i < steps; ++i) {
    BcdAdd(n, &num[i]);
    BcdMultiply(n, &s);
    BcdAdd(d, &den[i]);
    BcdMultiply(d, &s);
  }
  BcdAdd(n, &num[steps]);
  BcdAdd(d, &den[steps]);
}

}  // namespace

uint16_t StatErf(const OBCD* x, uint32_t complement, OBCD* out) {
  const ErfConstants& k = Erf();
  OBCD y = StatAbsOf(*x);
  OBCD one = StatDigit(1);
  bool negative = StatLess(*x, StatDigit(0));
  OBCD r{};
  // Near 0 erf is computed directly as x·n/d in x², since 1 - erfc would cancel its leading
  // digits. The factor x carries the sign, so this branch returns before the sign handling below.
  if (StatLess(y, k.half)) {
    OBCD s = *x;
    BcdSquare(&s);
    OBCD n, d;
    RationalSteps(s, k.a, k.b, k.a[4], 3, &n, &d);
    OBCD e = *x;
    BcdMultiply(&e, &n);
    BcdDivide(&e, &d);
    if (complement != 0) {
      r = one;
      BcdSubtract(&r, &e);
    } else {
      r = e;
    }
    *out = r;
    return BcdErrorCode(out);
  }
  // From here on r holds erfc(|x|), whatever the sign of x and the form asked for; the block after
  // the branches turns it into the answer.
  if (StatLess(y, k.four)) {
    OBCD n, d;
    RationalSteps(y, k.c, k.d, k.c[8], 7, &n, &d);
    r = ExpMinusSquare(y);
    BcdMultiply(&r, &n);
    BcdDivide(&r, &d);
  } else if (StatLess(y, k.sixteen)) {
    // The rational runs in s = 1/y², so at y = 4 it starts from 0.0625; the result is
    // e^(-y²)/y·(1/sqrt(pi) - s·n/d).
    OBCD s = y;
    BcdSquare(&s);
    OBCD inverse = one;
    BcdDivide(&inverse, &s);
    s = inverse;
    OBCD n, d;
    RationalSteps(s, k.p, k.q, k.p[5], 4, &n, &d);
    OBCD big = s;
    BcdMultiply(&big, &n);
    BcdDivide(&big, &d);
    OBCD diff = k.invSqrtPi;
    BcdSubtract(&diff, &big);
    r = ExpMinusSquare(y);
    BcdMultiply(&r, &diff);
    BcdDivide(&r, &y);
  } else {
    r = StatDigit(0);
  }
  // Uses erfc(-y) = 2 - erfc(y) and erf(-y) = erfc(y) - 1. For x = -1, r is about 0.1573, which
  // gives erfc = 1.8427 and erf = -0.8427.
  if (complement != 0) {
    if (negative) {
      OBCD two = StatDigit(2);
      BcdSubtract(&two, &r);
      r = two;
    }
  } else if (negative) {
    BcdSubtract(&r, &one);
  } else {
    OBCD e = one;
    BcdSubtract(&e, &r);
    r = e;
  }
  *out = r;
  return BcdErrorCode(out);
}

uint16_t StatErfInverse(const OBCD* y, OBCD* out) {
  struct InverseConstants {
    OBCD a[4], b[4], c[4], d[2], limit, twoOverSqrtPi;
  };
  static const InverseConstants k = [] {
    InverseConstants e{};
    const char* a[] = {"0.886226899", "-1.645349621", "0.914624893", "-0.140543331"};
    const char* b[] = {"-2.118377725", "1.442710462", "-0.329097515", "0.012229801"};
    const char* c[] = {"-1.970840454", "-1.624906493", "3.429567803", "1.641345311"};
    for (int i = 0; i < 4; ++i) {
      e.a[i] = StatDecimal(a[i]);
      e.b[i] = StatDecimal(b[i]);
      e.c[i] = StatDecimal(c[i]);
    }
    e.d[0] = StatDecimal("3.5438892");
    e.d[1] = StatDecimal("1.6370678");
    e.limit = StatDecimal("0.7");
    e.twoOverSqrtPi = StatDecimal("1.12837916709551");
    return e;
  }();
  OBCD one = StatDigit(1);
  OBCD x{};
  // The central fit is y times a ratio of polynomials in y², so the sign of y passes through by
  // itself. A |y| of exactly 0.7 goes to the tail fit.
  if (StatLess(StatAbsOf(*y), k.limit)) {
    OBCD s = *y;
    BcdSquare(&s);
    OBCD n = k.a[3];
    for (int i = 2; i >= 0; --i) {
      BcdMultiply(&n, &s);
      BcdAdd(&n, &k.a[i]);
    }
    OBCD d = k.b[3];
    for (int i = 2; i >= 0; --i) {
      BcdMultiply(&d, &s);
      BcdAdd(&d, &k.b[i]);
    }
    // The last Horner step stands outside the loop because the denominator's constant term is 1
    // and is not in b.
    BcdMultiply(&d, &s);
    BcdAdd(&d, &one);
    x = *y;
    BcdMultiply(&x, &n);
    BcdDivide(&x, &d);
  } else {
    bool positive = StatGreater(*y, StatDigit(0));
    // Forms t = sqrt(-ln((1 - |y|)/2)); for negative y, 1 + y is the same 1 - |y|. For y = 0.9 the
    // logarithm is taken of 0.05, t is about 1.731 and the fit below gives x near 1.163. At y = 1
    // or -1 the logarithm would be taken of 0, hence the open range.
    OBCD t = one;
    if (positive)
      BcdSubtract(&t, y);
    else
      BcdAdd(&t, y);
    OBCD two = StatDigit(2);
    BcdDivide(&t, &two);
    BcdLn(&t);
    BcdNegate(&t);
    BcdSqrt(&t);
    OBCD n = k.c[3];
    for (int i = 2; i >= 0; --i) {
      BcdMultiply(&n, &t);
      BcdAdd(&n, &k.c[i]);
    }
    OBCD d = k.d[1];
    BcdMultiply(&d, &t);
    BcdAdd(&d, &k.d[0]);
    BcdMultiply(&d, &t);
    BcdAdd(&d, &one);
    x = n;
    BcdDivide(&x, &d);
    // The fit worked on |y|, so the sign has to be back before the Newton steps compare erf(x)
    // with the signed y.
    if (!positive) BcdNegate(&x);
  }
  // Each step subtracts (erf(x) - y)/(2/sqrt(pi)·e^(-x²)), the error over the slope of erf. The
  // count is fixed, with no convergence test, so the accuracy rests on the starting fit.
  for (int step = 0; step < 2; ++step) {
    OBCD e{};
    StatErf(&x, 0, &e);
    BcdSubtract(&e, y);
    OBCD slope = k.twoOverSqrtPi;
    OBCD g = ExpMinusSquare(x);
    BcdMultiply(&slope, &g);
    BcdDivide(&e, &slope);
    BcdSubtract(&x, &e);
  }
  *out = x;
  return BcdErrorCode(out);
}

OBCD StatErfcAsymptoticSeries(const OBCD& x) {
  OBCD w = StatProduct(StatDigit(2), StatSquareOf(x));
  OBCD term = StatDigit(1), sum = term;
  // Each term is the previous one times -(2n - 1)/(2x²): at x = 16 the divisor is 512 and the
  // first two are -1/512 and 3/512². Such a series grows again once 2n - 1 passes 2x², which the
  // cap of 29 terms cannot reach for x >= 16.
  for (int n = 1; n < 30; ++n) {
    OBCD odd{};
    BcdFromInt32(2 * n - 1, &odd);
    term = StatNegated(StatQuotient(StatProduct(term, odd), w));
    StatAddTo(&sum, term);
    if (StatLess(StatAbsOf(term), StatDecimal("1E-17"))) break;
  }
  return sum;
}

uint16_t StatErfcInverse(const OBCD* q, OBCD* out) {
  const OBCD sixteen = StatDecimal("16"), sqrtPi = StatDecimal("1.77245385090552");
  const OBCD halfSqrtPi = StatDecimal("0.886226925452758"), tolerance = StatDecimal("1E-13");
  // Newton's method on ln erfc(x) = ln q: ln erfc is concave and falling,
  // so from x = sqrt(-ln(q/2)), where erfc(x) < e^(-x^2) = q/2, the steps
  // fall to the root without passing it.
  OBCD lnQ = *q;
  BcdLn(&lnQ);
  // For q = 0.01 this starts at sqrt(-ln 0.005), about 2.302, to the right of the root near 1.821.
  OBCD x = StatQuotient(*q, StatDigit(2));
  BcdLn(&x);
  x = StatSqrtOf(StatNegated(x));
  // Out from 16, ln erfc comes from the asymptotic series, and the Newton
  // step of ln erfc = ln q there from the slope of ln erfc,
  // -2/(sqrt(pi) e^(x^2) erfc(x)) = -2x/S.
  // Convergence is quadratic: a step below 1E-13·x leaves an error far
  // below the last digit.
  for (int step = 0; step < 60; ++step) {
    // ln erfc(x) and erfc(x)/(-d erfc/dx) = (sqrt(pi)/2) e^(x^2) erfc(x).
    OBCD lnE{}, ratio{};
    // The switch must come no later than the point where StatErf starts to answer 0, or the
    // logarithm below would be taken of 0.
    if (StatLess(x, sixteen)) {
      OBCD e{};
      StatErf(&x, 1, &e);
      lnE = e;
      BcdLn(&lnE);
      ratio = StatQuotient(StatProduct(e, halfSqrtPi), ExpMinusSquare(x));
    } else {
      OBCD series = StatErfcAsymptoticSeries(x);
      OBCD lnSeries = series, lnFront = StatProduct(x, sqrtPi);
      BcdLn(&lnSeries);
      BcdLn(&lnFront);
      lnE = StatDifference(StatDifference(lnSeries, lnFront), StatSquareOf(x));
      ratio = StatQuotient(series, StatProduct(StatDigit(2), x));
    }
    // The slope of ln erfc is -1/ratio, so the Newton correction is added, not subtracted. While x
    // lies right of the root lnE is below lnQ, which makes d negative and moves x down.
    OBCD d = StatProduct(StatDifference(lnE, lnQ), ratio);
    x = StatSum(x, d);
    // The test is relative to x and runs after the update, so the last step is already in the
    // result. If 60 steps pass without meeting it, the latest x is still what is returned.
    if (!StatGreater(StatAbsOf(d), StatProduct(tolerance, x))) break;
  }
  *out = x;
  return BcdErrorCode(out);
}
