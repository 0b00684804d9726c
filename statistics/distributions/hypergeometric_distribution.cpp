#include "statistics/distributions/hypergeometric_distribution.h"

#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/binomial_distribution.h"
#include "statistics/distributions/gamma_functions.h"

namespace {

constexpr uint32_t kBuiltinEngine = 1;
constexpr int32_t kMostPairs = 10000;

bool NonNegativeInteger(const OBCD& x) { return StatCheckNonNegativeInteger(&x) == 0; }

// The checks of n, M and N every entry makes.
uint16_t CheckCounts(const OBCD& n, const OBCD& m, const OBCD& total) {
  for (const OBCD* v : {&n, &m, &total})
    if (uint16_t code = StatCheckNonNegativeInteger(v)) return code;
  if (StatGreater(n, total) || StatGreater(m, total)) return kStatDomain;
  return kStatOk;
}

OBCD LnGamma(const OBCD& x) {
  OBCD out{};
  StatLnGamma(&x, &out);
  return out;
}

OBCD Min(const OBCD& a, const OBCD& b) { return StatLess(b, a) ? b : a; }
OBCD Max(const OBCD& a, const OBCD& b) { return StatGreater(b, a) ? b : a; }

// Past this many terms a range is summed by the terms' ratios.
const char* const kFewTerms = "64";

// The sum of the terms lo..hi, from the largest term (at the mode, clamped
// to the range; the only one formed from its binomials) outwards by the
// ratio p(x+1)/p(x) = (M - x)(n - x)/((x + 1)(N - M - n + x + 1)), each
// side stopping where its terms no longer reach the sum's last digit.
uint16_t RatioSum(const OBCD& lo, const OBCD& hi, const OBCD& n, const OBCD& m, const OBCD& total, OBCD* out) {
  const OBCD one = StatDigit(1), two = StatDigit(2), resolution = StatDecimal("1E-17");
  OBCD mode = StatQuotient(StatProduct(StatSum(n, one), StatSum(m, one)), StatSum(total, two));
  BcdIntPart(&mode);
  mode = Min(Max(mode, lo), hi);
  OBCD peak{};
  if (uint16_t code = StatHypergeometricCore(mode, n, m, total, &peak)) return code;
  OBCD rest = StatDifference(StatDifference(total, m), n);  // N - M - n
  OBCD sum = peak, term = peak;
  for (OBCD x = mode; StatLess(x, hi); StatAddTo(&x, one)) {
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
    OBCD next = StatSum(x, one);
    term = StatQuotient(StatProduct(term, StatProduct(StatDifference(m, x), StatDifference(n, x))),
                        StatProduct(next, StatSum(rest, next)));
    StatAddTo(&sum, term);
    if (StatLess(term, StatProduct(resolution, sum))) break;
  }
  term = peak;
  for (OBCD x = mode; StatGreater(x, lo); x = StatDifference(x, one)) {
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
    OBCD below = StatDifference(x, one);
    term = StatQuotient(StatProduct(term, StatProduct(x, StatSum(rest, x))),
                        StatProduct(StatDifference(m, below), StatDifference(n, below)));
    StatAddTo(&sum, term);
    if (StatLess(term, StatProduct(resolution, sum))) break;
  }
  *out = sum;
  return BcdErrorCode(out);
}

// P(lo <= X <= hi) for lo, hi inside the support: term by term for a few
// terms, by the ratios from the largest one otherwise.
uint16_t RangeSum(const OBCD& lo, const OBCD& hi, const OBCD& n, const OBCD& m, const OBCD& total, OBCD* out) {
  const OBCD one = StatDigit(1);
  if (StatGreater(StatDifference(hi, lo), StatDecimal(kFewTerms))) return RatioSum(lo, hi, n, m, total, out);
  OBCD sum = StatDigit(0);
  *out = sum;
  for (OBCD x = lo; !StatGreater(x, hi); StatAddTo(&x, one)) {
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
    OBCD p{};
    if (uint16_t code = StatHypergeometricCore(x, n, m, total, &p)) return code;
    BcdAddBuiltin(&sum, &p);
    *out = sum;
  }
  return kStatOk;
}

}  // namespace

void StatFactorial(OBCD* out, OBCD n, uint16_t* error) {
  *error = 0;
  int32_t k = 0;
  if (uint16_t code = BcdToInt32(&n, &k)) {
    *error = code;
    *out = n;
    return;
  }
  OBCD p = StatDigit(1);
  for (int32_t i = 2; i <= k; ++i) {
    OBCD f{};
    BcdFromInt32(i, &f);
    if (uint16_t code = BcdMultiply(&p, &f)) {
      *error = code;
      break;
    }
  }
  *out = p;
}

void StatCombination(OBCD* out, OBCD a, OBCD b, uint16_t* error) {
  OBCD d = a;
  if ((*error = BcdSubtract(&d, &b)) != 0) return void(*out = d);
  OBCD fd{}, fa{}, fb{};
  StatFactorial(&fd, d, error);
  if (*error != 0) return void(*out = fd);
  StatFactorial(&fa, a, error);
  if (*error != 0) return void(*out = fa);
  StatFactorial(&fb, b, error);
  if (*error != 0) return void(*out = fb);
  if ((*error = BcdMultiply(&fd, &fb)) != 0) return void(*out = fd);
  *error = BcdDivide(&fa, &fd);
  *out = fa;
}

void StatLnCombination(OBCD* out, OBCD a, OBCD b, uint16_t* error) {
  *error = 0;
  int32_t k = 0, m = 0;
  if (uint16_t code = BcdToInt32(&b, &k)) {
    *error = code;
    *out = b;
    return;
  }
  if (uint16_t code = BcdToInt32(&a, &m)) {
    *error = code;
    *out = a;
    return;
  }
  if (static_cast<int64_t>(m) - k < k) k = m - k;
  const OBCD one = StatDigit(1);
  if (k > kMostPairs) {
    // Too many pairs to sum in reasonable time: the ln-gamma form.
    OBCD s = StatDifference(LnGamma(StatSum(a, one)), LnGamma(StatSum(b, one)));
    s = StatDifference(s, LnGamma(StatSum(StatDifference(a, b), one)));
    *out = s;
    *error = BcdErrorCode(out);
    return;
  }
  const uint32_t entryMode = BcdGetEngineMode();
  OBCD s = StatDigit(0);
  OBCD a1 = StatSum(a, one);
  for (int32_t i = 1; i <= k; ++i) {
    if (uint32_t stop = PollCalculationBreak()) {
      *error = static_cast<uint16_t>(stop);
      break;
    }
    OBCD iv{};
    BcdFromInt32(i, &iv);
    OBCD up = StatDifference(a1, iv);
    BcdLn(&up);
    OBCD down = iv;
    BcdLn(&down);
    BcdSetEngineMode(kBuiltinEngine);
    uint16_t code = BcdAddBuiltin(&s, &up);
    BcdSetEngineMode(entryMode);
    if (code == 0) {
      BcdSetEngineMode(kBuiltinEngine);
      code = BcdSubtractBuiltin(&s, &down);
      BcdSetEngineMode(entryMode);
    }
    if (code != 0) {
      *error = code;
      break;
    }
  }
  BcdSetEngineMode(entryMode);
  *out = s;
}

uint16_t StatHypergeometricExact(OBCD x, OBCD n, OBCD m, OBCD total, OBCD* out) {
  uint16_t error = 0;
  OBCD t1{};
  StatCombination(&t1, m, x, &error);
  if (error != 0) return error;
  OBCD r = StatDifference(total, m), s = StatDifference(n, x);
  if (!NonNegativeInteger(s) || StatGreater(s, r)) {
    *out = StatDigit(0);
    return kStatOk;
  }
  OBCD t2{}, t3{};
  StatCombination(&t2, r, s, &error);
  if (error != 0) return error;
  StatCombination(&t3, total, n, &error);
  if (error != 0) return error;
  *out = StatQuotient(StatProduct(t1, t2), t3);
  return BcdErrorCode(out);
}

uint16_t StatHypergeometricCore(OBCD x, OBCD n, OBCD m, OBCD total, OBCD* out) {
  *out = StatDigit(0);
  if (!NonNegativeInteger(x) || StatGreater(x, m)) return kStatOk;
  if (StatLess(total, StatDecimal("20"))) return StatHypergeometricExact(x, n, m, total, out);
  OBCD r = StatDifference(total, m), s = StatDifference(n, x);
  if (!NonNegativeInteger(s) || StatGreater(s, r)) return kStatOk;
  // All n drawn, or none: X is M, or 0, for certain.
  const OBCD zero = StatDigit(0);
  if (StatEqual(n, zero) || StatEqual(n, total)) {
    *out = StatDigit(1);
    return kStatOk;
  }
  // b(x; M, p)·b(n - x; N - M, p)/b(n; N, p) with p = n/N, each binomial
  // term in its saddle-point form: the powers of p and 1 - p cancel, and
  // no logarithm of a binomial coefficient (a sum of up to 10^4 rounded
  // logarithms) enters.
  OBCD p = StatQuotient(n, total);
  OBCD e = StatQuotient(StatProduct(StatBinomialPointProbability(m, p, x), StatBinomialPointProbability(r, p, s)),
                        StatBinomialPointProbability(total, p, n));
  *out = e;
  return BcdErrorCode(out);
}

uint16_t StatHypergeometricPdf(OBCD x, OBCD n, OBCD m, OBCD total, OBCD* out) {
  if (uint16_t code = StatCheckInteger(&x)) return code;
  if (uint16_t code = CheckCounts(n, m, total)) return code;
  return StatHypergeometricCore(x, n, m, total, out);
}

uint16_t StatHypergeometricCdf(const OBCD* lower, OBCD upper, OBCD n, OBCD m, OBCD total, OBCD* out) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  OBCD lo = zero;
  if (lower != nullptr) {
    if (uint16_t code = StatCheckInteger(lower)) return code;
    int32_t check = 0;
    if (uint16_t code = BcdToInt32(lower, &check)) return code;
    lo = *lower;
  }
  if (uint16_t code = StatCheckInteger(&upper)) return code;
  if (uint16_t code = CheckCounts(n, m, total)) return code;
  int32_t check = 0;
  if (uint16_t code = BcdToInt32(&upper, &check)) return code;
  OBCD hi = upper;
  *out = zero;
  if (StatLess(hi, lo)) return kStatDomain;
  if (StatLess(hi, zero)) return kStatOk;
  // Outside [max(0, n - (N - M)), min(n, M)] every term is exactly 0.
  const OBCD first = Max(zero, StatDifference(n, StatDifference(total, m))), last = Min(n, m);
  lo = Max(lo, first);
  hi = Min(hi, last);
  // The whole support: certain, whatever the terms' rounding.
  if (!StatGreater(lo, first) && !StatLess(hi, last)) {
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
    *out = one;
    return kStatOk;
  }
  if (uint16_t code = RangeSum(lo, hi, n, m, total, out)) return code;
  // The terms' rounding never makes a probability above 1.
  if (StatGreater(*out, one)) *out = one;
  return kStatOk;
}

uint16_t StatInvHypergeometricCdf(OBCD area, OBCD n, OBCD m, OBCD total, OBCD* out) {
  if (uint16_t code = StatCheckProbability(&area)) return code;
  if (uint16_t code = CheckCounts(n, m, total)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1), half = StatDecimal("0.5");
  // X never exceeds min(n, M): there the sum is complete.
  const OBCD last = Min(n, m);
  if (StatEqual(area, one)) {
    *out = last;
    return kStatOk;
  }
  if (StatEqual(area, zero)) {
    *out = zero;
    return kStatOk;
  }
  if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
  // Bisection for the least x with P(X <= x) >= area over the support
  // [first, last], each probe one sum of the terms by their ratios. Above
  // the median the test is P(X > x) <= 1 - area, whose digits all count.
  const OBCD first = Max(zero, StatDifference(n, StatDifference(total, m)));
  const bool upper = StatGreater(area, half);
  const OBCD target = upper ? StatDifference(one, area) : area;
  OBCD lo = StatDifference(first, one), hi = last;  // F(lo) < area <= F(hi)
  while (StatGreater(StatDifference(hi, lo), one)) {
    OBCD mid = StatProduct(StatSum(lo, hi), half);
    BcdIntPart(&mid);
    OBCD sum{};
    uint16_t code = upper ? RangeSum(StatSum(mid, one), last, n, m, total, &sum)
                          : RangeSum(first, mid, n, m, total, &sum);
    if (code != 0) return code;
    // Sums within their own rounding of the area count as reaching it: an
    // area that a cumulative value equals exactly (0.5 at a median, say)
    // gives that x.
    bool reached = upper ? !StatGreater(sum, StatProduct(target, StatDecimal("1.00000000000005")))
                         : !StatLess(sum, StatProduct(target, StatDecimal("0.99999999999995")));
    if (reached)
      hi = mid;
    else
      lo = mid;
  }
  *out = hi;
  return kStatOk;
}
