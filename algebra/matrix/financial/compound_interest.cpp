// Simple interest and compound interest: the checks, the closed-form solves
// for n, PV, PMT and FV, and the rate solve by Newton steps.
#include <initializer_list>
#include <numeric>

#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/statistics_services.h"
#include "algebra/matrix/financial/time_value.h"
#include "numbers/work_values.h"

using namespace fin;

namespace {

// The simple interest in the engine's order: days / base, negated, times
// I% / 100, times PV.
uint16_t SimpleInterest(OBCD* out, OBCD days, OBCD rate, OBCD pv, int32_t dayBase) {
  OBCD base;
  FinDayBase(&base, dayBase);
  OBCD x = Neg(Div(days, base));
  BcdMultiply(&x, &rate);
  BcdScalePow10(&x, -2);
  const uint16_t status = BcdMultiply(&x, &pv);
  *out = x;
  return status;
}

bool SameSign(const OBCD& a, const OBCD& b) {
  const uint16_t sa = FinSign(a);
  return (sa == kBcdRelLess || sa == kBcdRelGreater) && sa == FinSign(b);
}
bool NonZero(const OBCD& a) { return !IsZero(a); }

// Everything a solve needs besides the state.
struct Solve {
  FinTvmState* s;
  int32_t payment;
  int32_t odd;
  FinPowerCache* cache;

};

using W = BcdWorkNumber;
constexpr auto WideSum = BcdWorkValue<BcdWorkAdd>;
constexpr auto WideDifference = BcdWorkValue<BcdWorkSubtract>;
constexpr auto WideProduct = BcdWorkValue<BcdWorkMultiply>;
constexpr auto WideQuotient = BcdWorkValue<BcdWorkDivide>;

// x^k for a whole k >= 0 in work values, by squares.
W WidePower(W x, int32_t k) {
  W r = BcdWorkOf(Int(1));
  for (; k > 0; k >>= 1) {
    if (k & 1) r = WideProduct(r, x);
    x = WideProduct(x, x);
  }
  return r;
}

// Whether the rate per payment period, about I%/(100 P/Y), lies below
// 1E-9: there 1 + j in 23 digits keeps fewer of its digits (1E-22/|i|
// of it is lost) than 15-digit logarithms do (about 1E-14).
bool SmallPeriodRate(const OBCD& rate, int32_t py) {
  return Less(Abs(Div(rate, Scale(Int(py), 2))), Scale(Int(1), -9));
}

// The rate per payment period (1 + I%/(100 C/Y))^(C/Y ÷ P/Y) - 1 in 23-digit
// work values: the power of the whole part, the root of the P/Y part (the
// ratio in lowest terms) by Newton's method from its 15-digit value. The
// 15-digit (1 + j)^(C/Y ÷ P/Y) - 1 keeps only the digits of j that 1 + j
// holds; an n solved from a payment a little above the interest needs more.
W WidePeriodRate(const OBCD& rate, int32_t py, int32_t cy) {
  const W one = BcdWorkOf(Int(1));
  if (py == 1 && cy == 1) return BcdWorkOf(Scale(rate, -2));
  const W j = WideQuotient(BcdWorkOf(rate), BcdWorkOf(Scale(Int(cy), 2)));
  const int32_t g = std::gcd(py, cy);
  const int32_t up = cy / g, down = py / g;
  if (up == 1 && down == 1) return j;
  // A small rate as 10^(log10(1 + j)·up/down) - 1, formed without 1 + j.
  if (SmallPeriodRate(rate, py)) {
    OBCD grown = BcdRoundedOf(j);
    BcdLog10OnePlus(&grown);
    grown = Div(Mul(grown, Int(up)), Int(down));
    BcdPow10MinusOne(&grown);
    return BcdWorkOf(grown);
  }
  W base = WidePower(WideSum(one, j), up);
  if (down == 1) return WideDifference(base, one);
  // r^down = base: r <- r - (r^down - base)/(down·r^(down - 1)), twice from
  // the 15-digit root 10^(log10(1 + j)·up/down).
  OBCD start = BcdRoundedOf(j);
  BcdLog10OnePlus(&start);
  start = Div(Mul(start, Int(up)), Int(down));
  BcdPow10(&start);
  W r = BcdWorkOf(start);
  const W degree = BcdWorkOf(Int(down));
  for (int step = 0; step < 2; ++step) {
    const W lower = WidePower(r, down - 1);
    r = WideDifference(r, WideQuotient(WideDifference(WideProduct(lower, r), base), WideProduct(degree, lower)));
  }
  return WideDifference(r, one);
}

// ln(1 + u)/u = 1 - u/2 + u²/3 - u³/4 for |u| below 1E-6 (the next term
// is below 1E-24).
W LogOnePlusOver(const W& u) {
  W sum = BcdWorkOf(Int(0));
  for (int32_t k = 4; k >= 1; --k) sum = WideDifference(BcdWorkOf(Div(Int(1), Int(k))), WideProduct(u, sum));
  return sum;
}

// n = log10((a - FV·i)/(a + PV·i))/log10(1 + i) with a = PMT·(1 + i·S): the
// two sums in work values from the work-value rate, since a payment a
// little above the interest of PV (a near-perpetuity) leaves a + PV·i many
// digits below a. Where even those digits cannot resolve n to 1E-11 (the
// sums cancel to almost nothing), or the ratio is 0 (no n reaches it),
// there is no answer: error 27. The zero-rate form -(PV + FV)/PMT is taken
// only for a rate the work values hold as 0: a rate so small that 1 + i
// rounds to 1 in 15 digits still has its n, by log10(1 + i) of i itself.
void FinTvmSolveN(Solve& c, OBCD* out, const OBCD& rate, const OBCD& py, const OBCD& cy) {
  FinTvmState* s = c.s;
  const OBCD one = Int(1);
  int32_t perYear = 1, compounded = 1;
  BcdToInt32(&py, &perYear);
  BcdToInt32(&cy, &compounded);
  const W i = WidePeriodRate(rate, perYear, compounded);
  OBCD iRounded = BcdRoundedOf(i);
  if (IsZero(iRounded)) {
    *out = Neg(Div(Add(s->pv, s->fv), s->pmt));
    return;
  }
  OBCD logBase = iRounded;
  BcdLog10OnePlus(&logBase);
  OBCD ratio;
  if (IsZero(s->pmt)) {
    ratio = Neg(Div(s->fv, s->pv));
    if (IsZero(ratio)) return;
    BcdLog10(&ratio);
    *out = Div(ratio, logBase);
    return;
  }
  const W a = WideProduct(BcdWorkOf(s->pmt), c.payment == 1 ? WideSum(BcdWorkOf(one), i) : BcdWorkOf(one));
  const W fvi = WideProduct(BcdWorkOf(s->fv), i), pvi = WideProduct(BcdWorkOf(s->pv), i);
  const W top = WideDifference(a, fvi), bottom = WideSum(a, pvi);
  // The sums' error: the rate's relative error times the products, and
  // the products' own last digits. The rate's error: none when it is I%/100
  // itself, a last digit when it is I%/(100 C/Y) (P/Y = C/Y), the 15-digit
  // logarithms' below 1E-9, else its 23 digits less those that 1 + i holds
  // above i.
  const OBCD rateError = perYear == 1 && compounded == 1       ? Int(0)
                         : perYear == compounded              ? Scale(Int(1), -22)
                         : SmallPeriodRate(rate, perYear)    ? Scale(Int(1), -13)
                                                             : Div(Scale(Int(1), -22), Abs(iRounded));
  auto error = [&](const W& product, const W& sum) {
    OBCD p = Abs(BcdRoundedOf(product)), size = Add(Abs(BcdRoundedOf(a)), p);
    return Div(Add(Mul(p, rateError), Scale(size, -22)), Abs(BcdRoundedOf(sum)));
  };
  // A payment that only pays the interest never pays PV off: the
  // quotient by 0 gives its error as the engine's division does.
  if (IsZero(BcdRoundedOf(bottom))) {
    ratio = Div(BcdRoundedOf(top), BcdRoundedOf(bottom));
    BcdLog10(&ratio);
    *out = Div(ratio, logBase);
    return;
  }
  ratio = BcdRoundedOf(WideQuotient(top, bottom));
  if (IsZero(ratio)) return;
  if (!Positive(ratio)) {
    BcdLog10(&ratio);
    *out = Div(ratio, logBase);
    return;
  }
  if (Greater(Abs(Sub(ratio, one)), Div(one, Int(2)))) {
    // Away from 1 the ratio's own 15 digits hold its logarithm; the sums'
    // errors, relative to them, are the logarithm's.
    OBCD lnRatio = ratio;
    BcdLn(&lnRatio);
    const OBCD spread = Div(Add(error(fvi, top), error(pvi, bottom)), Abs(lnRatio));
    if (BcdClassify(&spread) != kBcdClassFinite || Greater(spread, Scale(Int(1), -11))) return;
    BcdLog10(&ratio);
  } else {
    // Near 1, log10 of the ratio as log10(1 + (top - bottom)/bottom), the
    // difference formed as -(PV + FV)·i: a cancels from it, so it keeps
    // its digits however close top and bottom lie (a small rate), and its
    // relative error is the rate's and bottom's.
    const W excess = WideProduct(BcdWorkOf(Neg(Add(s->pv, s->fv))), i);
    if (IsZero(BcdRoundedOf(excess))) return;
    const OBCD spread = Add(Mul(Int(2), Add(error(pvi, bottom), rateError)), Scale(Int(1), -21));
    if (BcdClassify(&spread) != kBcdClassFinite || Greater(spread, Scale(Int(1), -11))) return;
    const W x = WideQuotient(excess, bottom);
    if (Less(Abs(BcdRoundedOf(x)), Scale(one, -6)) && Less(Abs(iRounded), Scale(one, -6))) {
      // Both logarithms of a tiny argument: n = q·L(q·i)/L(i) with
      // q = -(PV + FV)/bottom and L(u) = ln(1 + u)/u, in work values. The
      // rate cancels from the leading term, where two 15-digit logarithms
      // and their quotient would leave n a unit off in its last digit.
      const W q = WideQuotient(BcdWorkOf(Neg(Add(s->pv, s->fv))), bottom);
      *out = BcdRoundedOf(WideQuotient(WideProduct(q, LogOnePlusOver(x)), LogOnePlusOver(i)));
      return;
    }
    ratio = BcdRoundedOf(x);
    BcdLog10OnePlus(&ratio);
  }
  *out = Div(ratio, logBase);
}

// The balance equation at the state's rate and form for the given values
// (FinTvmResidual skips the zero ones).
OBCD Balance(Solve& c, const OBCD& pv, const OBCD& pmt, const OBCD& fv) {
  FinTvmState t = *c.s;
  t.pv = pv;
  t.pmt = pmt;
  t.fv = fv;
  FinTvmResidual(&t, c.payment, c.odd, c.cache);
  return t.f;
}

// The factors P(i), A(i) and F(i) of the balance equation (1, n and 1 in
// the zero-rate form).
OBCD FinTvmPvFactor(Solve& c) { return Balance(c, Int(1), Int(0), Int(0)); }
OBCD FinTvmPmtFactor(Solve& c) { return Balance(c, Int(0), Int(1), Int(0)); }
OBCD FinTvmFvFactor(Solve& c) { return Balance(c, Int(0), Int(0), Int(1)); }

// One money value from the other two: minus the sum of their terms over
// its own factor, e.g. PV = -(PMT A + FV F) / P.
void FinTvmSolvePv(Solve& c, OBCD* out) {
  *out = Neg(Div(Balance(c, Int(0), c.s->pmt, c.s->fv), FinTvmPvFactor(c)));
}
void FinTvmSolvePmt(Solve& c, OBCD* out) {
  *out = Neg(Div(Balance(c, c.s->pv, Int(0), c.s->fv), FinTvmPmtFactor(c)));
}
void FinTvmSolveFv(Solve& c, OBCD* out) {
  *out = Neg(Div(Balance(c, c.s->pv, c.s->pmt, Int(0)), FinTvmFvFactor(c)));
}

// n negative, or no money value of each sign: no rate exists.
bool FinTvmSignRule(const FinTvmState* s) {
  if (Negative(s->n)) return true;
  bool positive = false, negative = false;
  for (const OBCD* v : {&s->pv, &s->pmt, &s->fv}) {
    positive = positive || Positive(*v);
    negative = negative || Negative(*v);
  }
  return !(positive && negative);
}

// Payments at the end: whether the values can balance at some rate.
bool FinTvmEndCheck(const FinTvmState* s) {
  const OBCD u = Add(s->fv, s->pmt);
  if (NonZero(s->pv)) {
    if (SameSign(s->fv, s->pv)) {
      if (IsZero(u)) return true;
    } else if (IsZero(u)) {
      return false;
    }
    return !(NonZero(u) && SameSign(u, s->pv));
  }
  if (IsZero(u)) return false;
  return !SameSign(u, s->pmt);
}

// Payments at the beginning.
bool FinTvmBeginCheck(const FinTvmState* s) {
  if (IsZero(s->pv)) return true;
  const OBCD u = Add(s->pv, s->pmt);
  if (NonZero(s->fv)) {
    if (SameSign(s->fv, s->pv)) {
      if (IsZero(u)) return true;
    } else if (IsZero(u)) {
      return false;
    }
    return !SameSign(u, s->fv);
  }
  if (IsZero(u)) return false;
  return !SameSign(u, s->pmt);
}

// The solvability rule of the payment timing, then the form from the sign
// of t = f (n * PMT + PV + FV). Status 15 when no rate can balance them.
uint16_t FinTvmChooseForm(FinTvmState* s, int32_t payment) {
  const bool begin = payment == 1;
  if (!(begin ? FinTvmBeginCheck(s) : FinTvmEndCheck(s))) return kFinStatusNoSolution;
  bool xIsPv;
  if (!begin) {
    xIsPv = NonZero(s->pv);
  } else {
    xIsPv = IsZero(s->fv);
  }
  const OBCD& x = xIsPv ? s->pv : s->fv;
  const bool same = SameSign(x, s->f);
  s->form = (xIsPv ? same : !same) ? kFinFormNegative : kFinFormPositive;
  return kFinOk;
}

// The first estimate of the rate; taken when it is a non-zero number whose
// sign fits the form, and f and df are then recomputed there.
void FinTvmRateEstimate(Solve& c) {
  FinTvmState* s = c.s;
  const OBCD one = Int(1), two = Int(2);
  const OBCD twoS = Int(c.payment == 1 ? 2 : 0);
  OBCD i0;
  if (IsZero(s->pmt)) {
    OBCD inverse = s->n;
    BcdReciprocal(&inverse);
    i0 = Neg(Div(s->fv, s->pv));
    BcdPower(&i0, &inverse);
    i0 = Sub(i0, one);
  } else {
    const OBCD k = NonZero(s->fv) ? two : one;
    const OBCD num = Mul(Neg(Add(Add(Mul(s->n, s->pmt), s->pv), s->fv)), k);
    const OBCD den = Mul(s->n, Add(Sub(s->pv, s->fv), Mul(twoS, s->pmt)));
    i0 = Div(num, den);
  }
  const bool fits = s->form == kFinFormPositive ? Positive(i0) : Negative(i0);
  if (IsError(i0) || IsZero(i0) || s->form == kFinFormZeroRate || !fits) return;
  s->i = i0;
  if (c.cache != nullptr) FinFillPowerCache(s, c.odd, c.cache);
  FinTvmResidual(s, c.payment, c.odd, c.cache);
  FinTvmDerivative(s, c.payment, c.odd, c.cache);
}

// The first rate of the Newton iteration: the derivative at rate 0, then
// an estimate that is taken when its sign fits the form.
void FinTvmRateStart(Solve& c) {
  FinTvmState* s = c.s;
  const OBCD one = Int(1), two = Int(2);
  const OBCD S = Int(c.payment == 1 ? 1 : 0);
  const OBCD twoS = Mul(two, S);
  s->iterations = 0;
  s->i = Int(0);
  if (s->form == kFinFormPositive) {
    const OBCD k = Sub(Add(s->n, one), twoS);
    s->df = Neg(Mul(s->n, Add(s->fv, Div(Mul(s->pmt, k), two))));
  } else {
    const OBCD k = Add(Sub(s->n, one), twoS);
    s->df = Mul(s->n, Add(s->pv, Div(Mul(s->pmt, k), two)));
  }
  FinTvmRateEstimate(c);
  s->bestAbsF = Abs(s->f);
  s->bestRate = s->i;
}

// PV non-zero and FV non-zero with the opposite sign.
bool FinPvFvOpposite(const FinTvmState* s) { return NonZero(s->pv) && NonZero(s->fv) && !SameSign(s->pv, s->fv); }

// t = n PMT + PV + FV: zero leaves the zero-rate form (the rate is 0),
// otherwise the form is chosen from it. Then the cases in which the rate
// is not determined. 15 (out error 27) when no rate is to be found.
uint16_t FinTvmZeroRateCheck(Solve& c, OBCD* out) {
  FinTvmState* s = c.s;
  const OBCD t = Add(Add(Mul(s->n, s->pmt), s->pv), s->fv);
  s->form = kFinFormZeroRate;
  bool solvable = true;
  if (NonZero(t)) {
    s->f = t;
    solvable = FinTvmChooseForm(s, c.payment) == kFinOk;
  }
  if (solvable && !FinPvFvOpposite(s)) {
    if (IsZero(s->n)) solvable = false;
    if (IsZero(s->pv) && c.payment != 1 && Equal(s->n, Int(1))) solvable = false;
  }
  if (solvable) return kFinOk;
  FinSetStatusError(out, kFinStatusNoSolution);
  return kFinStatusNoSolution;
}

void FinTvmSolveRate(Solve& c, OBCD* out, const OBCD& py, const OBCD& cy) {
  FinTvmState* s = c.s;
  if (FinTvmSignRule(s)) return (void)FinSetStatusError(out, kFinStatusNoSolution);
  if (FinTvmZeroRateCheck(c, out) != kFinOk) return;
  if (s->form == kFinFormZeroRate) {
    *out = Int(0);
    return;
  }
  FinTvmRateStart(c);
  for (;;) {
    const uint16_t step = FinNewtonStep(s, out);
    if (step == kFinStatusNoSolution) {
      // The cached powers are the nearest ones times or over 1 + i, itself
      // rounded: at a small rate that rounding is a noise in the residual
      // larger than the steps' 1E-9 test, and the steps wander until their
      // limit. Once more, then, with every power formed directly.
      if (s->iterations < 256 || c.cache == nullptr) return;
      c.cache = nullptr;
      s->f = Add(Add(Mul(s->n, s->pmt), s->pv), s->fv);
      FinTvmRateStart(c);
      continue;
    }
    if (step == kFinOk) break;
    if (c.cache != nullptr) FinFillPowerCache(s, c.odd, c.cache);
    FinTvmResidual(s, c.payment, c.odd, c.cache);
    FinTvmDerivative(s, c.payment, c.odd, c.cache);
    if (FinBreakRequested()) return (void)FinSetStatusError(out, kFinStatusBreak);
  }
  // The rate per payment period (percent) as the nominal annual rate.
  // (1 + r)^(P/Y / C/Y) - 1 is formed as 10^(y log10(1 + r)) - 1 without
  // forming 1 + r: at a small rate 1 + r would keep only the leading digits
  // of r.
  BcdNormalize(out);
  OBCD grown = Scale(*out, -2);
  BcdLog10OnePlus(&grown);
  grown = Mul(grown, Div(py, cy));
  BcdPow10MinusOne(&grown);
  BcdNormalize(&grown);
  *out = Mul(Scale(cy, 2), grown);
}

uint16_t Fail(OBCD* out, uint16_t code) {
  BcdSetError(code, out);
  return code;
}

}  // namespace

uint16_t FinSimpleInterest(OBCD* out, OBCD days, OBCD rate, OBCD pv, int32_t dayBase) {
  return SimpleInterest(out, days, rate, pv, dayBase);
}

uint16_t FinSimpleFutureValue(OBCD* out, OBCD days, OBCD rate, OBCD pv, int32_t dayBase) {
  OBCD si;
  SimpleInterest(&si, days, rate, pv, dayBase);
  const uint16_t status = BcdSubtract(&si, &pv);
  *out = si;
  return status;
}

uint16_t FinCompoundInterest(uint8_t code, OBCD* out, OBCD n, OBCD rate, OBCD pv, OBCD pmt, OBCD fv, OBCD py,
                             OBCD cy, int32_t payment, int32_t oddPeriod) {
  FinEngineModeScope mode;
  FinTvmState s{};
  s.code = code;
  FinTvmInit(&s, &n, &rate, &pv, &pmt, &fv, &py, &cy);

  if (code == kFinSolveRate || code == kFinTvmResidualCode) {
    if (!Positive(n)) return Fail(out, kFinErrDomain);
    const bool allPositive = Positive(pv) && Positive(pmt) && Positive(fv);
    const bool allNegative = Negative(pv) && Negative(pmt) && Negative(fv);
    if (allPositive || allNegative) return Fail(out, kFinErrDomain);
  } else if (!Greater(rate, Int(-100))) {
    return Fail(out, kFinErrDomain);
  }
  if (FinCheckIntegral(&py) != 0 || FinCheckIntegral(&cy) != 0) return Fail(out, kFinErrWrongType);
  int32_t unused = 0;
  if (FinIntegerInRange(py, 1, 9999, &unused) != kFinOk || FinIntegerInRange(cy, 1, 9999, &unused) != kFinOk) {
    return Fail(out, kFinErrDomain);
  }

  if (NonZero(n) && NonZero(s.i) && SameSign(n, s.i)) {
    s.form = kFinFormPositive;
  } else {
    s.form = IsZero(s.i) ? kFinFormZeroRate : kFinFormNegative;
  }

  FinPowerCache cache{};
  BcdSetUndefined(&cache.r);
  Solve c{&s, payment, oddPeriod, &cache};
  FinSetStatusError(out, kFinStatusNoSolution);
  switch (code) {
    case kFinSolveN:
      FinTvmSolveN(c, out, rate, py, cy);
      break;
    case kFinSolveRate:
      FinTvmSolveRate(c, out, py, cy);
      break;
    case kFinSolvePv:
      FinTvmSolvePv(c, out);
      break;
    case kFinSolvePmt:
      FinTvmSolvePmt(c, out);
      break;
    case kFinSolveFv:
      FinTvmSolveFv(c, out);
      break;
    case kFinTvmResidualCode:
      FinTvmResidual(&s, payment, oddPeriod, &cache);
      *out = s.f;
      break;
    default:
      break;
  }
  return kFinOk;
}
