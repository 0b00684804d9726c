#include "statistics/numeric/numeric_integration.h"

#include <string>

#include "statistics/core/decimal_names.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/complex_operations.h"
#include "statistics/numeric/image_evaluation.h"
#include "statistics/numeric/setup_scope.h"

namespace {

constexpr uint16_t kCantSolve = 27;
constexpr uint16_t kTimedOut = 29;
constexpr uint16_t kInvalidDataType = 32;
constexpr int kLoopLimit = 3500;
constexpr int kDepthLimit = 41;
// BcdRoundSignificant(x, n) keeps n - 1 digits: the result keeps 11.
constexpr uint16_t kResultDigits = 12;

// The G7-K15 rule: Kronrod abscissae, Kronrod weights (the last for the
// centre) and Gauss weights (wg[k] pairs with xgk[2k + 1], wg[3] the centre).
struct KronrodRule {
  OBCD xgk[7], wgk[8], wg[4];
};

const KronrodRule& Rule() {
  static const KronrodRule rule = [] {
    const char* xgk[7] = {"0.991455371120813", "0.949107912342759", "0.864864423359769", "0.741531185599394",
                          "0.586087235467691", "0.405845151377397", "0.207784955007899"};
    const char* wgk[8] = {"0.0229353220105292", "0.0630920926299786", "0.104790010322250",
                          "0.140653259715526",  "0.169004726639268",  "0.190350578064785",
                          "0.204432940075299",  "0.209482141084728"};
    const char* wg[4] = {"0.129484966168870", "0.279705391489277", "0.381830050505119", "0.417959183673469"};
    KronrodRule r{};
    for (int i = 0; i < 7; ++i) r.xgk[i] = StatDecimal(xgk[i]);
    for (int i = 0; i < 8; ++i) r.wgk[i] = StatDecimal(wgk[i]);
    for (int i = 0; i < 4; ++i) r.wg[i] = StatDecimal(wg[i]);
    return r;
  }();
  return rule;
}

CBCD Pair(const OBCD& re) { return CBCD{re, StatDigit(0)}; }
CBCD UndefinedPair() {
  CBCD z{};
  BcdSetUndefined(&z.re);
  z.im = StatDigit(0);
  return z;
}
bool IsUndefinedPair(const CBCD& z) { return BcdClassify(&z.re) == kBcdClassUndefined; }
bool IsTruth(const OBCD& x) {
  uint16_t c = BcdClassify(&x);
  return c == kBcdClassTrue || c == kBcdClassFalse;
}
bool IsInfinity(const OBCD& x) {
  uint16_t c = BcdClassify(&x);
  return c == kBcdClassPlusInfinity || c == kBcdClassMinusInfinity;
}

CBCD Times(CBCD a, const CBCD& b) {
  BcdComplexMultiply(&a, &b);
  return a;
}
CBCD Plus(CBCD a, const CBCD& b) {
  BcdComplexAdd(&a, &b);
  return a;
}
CBCD Minus(CBCD a, const CBCD& b) {
  BcdComplexSubtract(&a, &b);
  return a;
}
OBCD Modulus(CBCD z) {
  BcdComplexAbs(&z);
  return z.re;
}
OBCD FromCount(int64_t n) { return StatDecimal(std::to_string(n)); }

struct Integrand {
  const uint8_t* image;
  const uint8_t* variable;
  bool substituted;
};

// One evaluation: infinities and undefined parts make the point
// (undefined, 0); truth values give 32.
uint16_t Evaluate(const Integrand& f, CBCD* z) {
  CasNumberRecord record{z->re, z->im};
  if (uint32_t code = CasEvaluateImageAtRetry(f.image, f.variable, &record)) {
    BcdSetError(code, &z->re);
    return static_cast<uint16_t>(code);
  }
  z->re = record.re;
  z->im = record.im;
  if (IsTruth(z->re)) return static_cast<uint16_t>(BcdSetError(kInvalidDataType, &z->re));
  if (IsInfinity(z->re)) return *z = UndefinedPair(), 0;
  if (BcdClassify(&z->re) == kBcdClassUndefined) return z->im = StatDigit(0), 0;
  OBCD im = z->im;
  if (BcdTestZero(&im) == 1) return 0;
  if (IsTruth(z->im)) return static_cast<uint16_t>(BcdSetError(kInvalidDataType, &z->re));
  if (!StatIsFinite(z->im) && !StatIsError(z->im)) *z = UndefinedPair();
  return 0;
}

// The integrand at z, through x = tan t with the factor 1 / cos^2 t when
// the interval was substituted.
uint16_t IntegrandAt(const Integrand& f, CBCD* z) {
  if (!f.substituted) return Evaluate(f, z);
  if (StatIntegNearHalfPi(&z->re) == 1) return *z = UndefinedPair(), 0;
  OBCD t = z->re;
  CBCD x = *z;
  BcdTan(&x.re, kBcdRadians);
  if (uint16_t code = Evaluate(f, &x)) return *z = x, code;
  OBCD c = t;
  BcdCos(&c, kBcdRadians);
  BcdSquare(&c);
  CBCD divisor{c, z->im};
  BcdComplexDivide(&x, &divisor);
  *z = x;
  return 0;
}

// What one application of the rule gives.
struct RuleResult {
  CBCD resk{}, resg{};
  OBCD err{};
  CBCD h{};
  bool undefined = false;
};

// The part set to 0 when it is 1 to 4 times a power of ten at least 13
// decades below the Kronrod value's part: such a difference is the last
// digit's rounding, not a real disagreement between the two rules.
void DropRoundingDigit(OBCD* part, const OBCD& reference) {
  OBCD copy = *part;
  if (!StatIsFinite(*part) || BcdTestZero(&copy) == 1) return;
  for (int i = 1; i < 8; ++i)
    if (part->b[i] != 0) return;
  if ((part->b[0] & 0x0F) > 4) return;
  if (BcdGetExponent(part) > BcdGetExponent(&reference) - 13) return;
  *part = StatDigit(0);
}

// Two integrand values ended the rule early: a failure code, or an
// undefined value (status 0, out->undefined set).
bool Stopped(uint16_t code, const CBCD& value, RuleResult* out, uint16_t* status) {
  *status = code;
  if (code != 0) return true;
  if (IsUndefinedPair(value)) return out->undefined = true, true;
  return false;
}

uint16_t Kronrod15(const Integrand& f, const CBCD& a, const CBCD& b, RuleResult* out) {
  const KronrodRule& rule = Rule();
  *out = RuleResult{};
  const CBCD two = Pair(StatDigit(2));
  CBCD h = Minus(b, a);
  BcdComplexDivide(&h, &two);
  out->h = h;
  OBCD hre = h.re;
  if (BcdTestZero(&hre) == 1) return kTimedOut;
  CBCD c{};
  StatIntegMidpoint(&a, &b, &c);
  CBCD fc = c;
  uint16_t status = 0;
  if (Stopped(IntegrandAt(f, &fc), fc, out, &status)) return status;
  CBCD resg = Times(fc, Pair(rule.wg[3]));
  CBCD resk = Times(fc, Pair(rule.wgk[7]));
  for (int j : {1, 3, 5, 0, 2, 4, 6}) {
    CBCD dx = Times(Pair(rule.xgk[j]), h);
    CBCD f1 = Minus(dx, c);
    StatComplexNegate(&f1);
    if (Stopped(IntegrandAt(f, &f1), f1, out, &status)) return status;
    CBCD f2 = Plus(c, dx);
    if (Stopped(IntegrandAt(f, &f2), f2, out, &status)) return status;
    CBCD sum = Plus(f1, f2);
    resk = Plus(resk, Times(sum, Pair(rule.wgk[j])));
    if (j % 2 == 1) resg = Plus(resg, Times(sum, Pair(rule.wg[(j - 1) / 2])));
  }
  resk = Times(resk, h);
  resg = Times(resg, h);
  CBCD diff = Minus(resk, resg);
  DropRoundingDigit(&diff.re, resk.re);
  DropRoundingDigit(&diff.im, resk.im);
  out->resk = resk;
  out->resg = resg;
  out->err = Modulus(diff);
  if (!StatIsFinite(out->err)) out->undefined = true;
  return 0;
}

CBCD Rounded(CBCD z) {
  BcdRoundSignificant(&z.re, kResultDigits);
  if (uint16_t code = BcdRoundSignificant(&z.im, kResultDigits)) {
    z.re = z.im;
    (void)code;
  }
  return z;
}

// The adaptive bisection after the root: heap-numbered nodes, depth first.
class Bisection {
 public:
  Bisection(const Integrand& f, const OBCD& tol) : f_(f), tol_(tol) {}
  // 0 with the sum in *result, or the code; undefined in *result when an
  // integrand value was undefined. With infiniteA / infiniteB and
  // stopWithoutValue, a walk whose far end provably cannot settle stops at
  // once with 29 (see FarEndCannotSettle).
  uint16_t Run(CBCD A, CBCD B, const RuleResult& root, CBCD* result, CBCD* orientation, bool infiniteA = false,
               bool infiniteB = false, bool stopWithoutValue = false);

 private:
  bool SurelyRejected(const RuleResult& node) const;
  uint16_t FarEndCannotSettle(const CBCD& mid) const;

  const Integrand& f_;
  OBCD tol_;
  CBCD A_{}, D_{};
  int64_t p_ = 0, n_ = 0;
  int depth_ = 0;
  CBCD sumP_{}, sumN_{};

  CBCD NodeEnd() const {
    OBCD fraction = StatQuotient(FromCount(p_ + 1 - n_), FromCount(n_));
    return Plus(A_, Times(Pair(fraction), D_));
  }
  OBCD Threshold(const CBCD& resk) const;
  void Accumulate(const CBCD& resk);
};

OBCD Bisection::Threshold(const CBCD& resk) const {
  static const OBCD floor = StatDecimal("1E-10");
  OBCD size = Modulus(resk);
  OBCD th = StatProduct(size, tol_);
  if (!StatIsFinite(th)) return th;
  OBCD zero = th;
  if (BcdTestZero(&zero) == 1 || BcdGetExponent(&th) < -10) {
    OBCD magnitude = StatDifference(StatDifference(StatSum(sumP_.re, sumP_.im), sumN_.re), sumN_.im);
    if (StatGreater(size, floor) || StatLess(size, StatProduct(floor, magnitude))) th = floor;
  }
  return th;
}

void Bisection::Accumulate(const CBCD& resk) {
  OBCD re = resk.re, im = resk.im;
  StatAddTo(BcdSign(&re) == 2 ? &sumN_.re : &sumP_.re, resk.re);
  StatAddTo(BcdSign(&im) == 2 ? &sumN_.im : &sumP_.im, resk.im);
}

// A node the walk rejects whatever the sums so far: its error exceeds the
// threshold |resk| tol and, where Threshold may put the floor in its place,
// the floor too.
bool Bisection::SurelyRejected(const RuleResult& node) const {
  static const OBCD floor = StatDecimal("1E-10");
  OBCD th = StatProduct(Modulus(node.resk), tol_);
  if (!StatIsFinite(th) || !StatGreater(node.err, th)) return false;
  OBCD zero = th;
  if (BcdTestZero(&zero) == 1 || BcdGetExponent(&th) < -10) return StatGreater(node.err, floor);
  return true;
}

// Whether the walk can end with a value at all: the nodes that touch the far
// end (A_ + D_), an infinite bound at +-pi/2, are the walk's last node at
// each depth, each visited only when its parent is rejected, and the walk
// ends with a value only after accepting one of them. When every one down
// to one whose rule meets an undefined value (the window next to pi/2) or
// an argument beyond a function's range (Domain, as sin of tan t near pi/2
// does) is rejected whatever the sums, no value can come: the walk runs out
// of rule applications, or meets that value or another failure first. Each
// node is the one the walk would apply the rule to, its ends computed as
// NodeEnd computes them. The walk over an oscillation that never settles
// (sin(x)/x over [0, inf)) spends its 3,500 applications before reaching
// that end; these at most 40 find it first. kTimedOut when no value can
// come, kStatBreak on Break, 0 when the walk must decide.
uint16_t Bisection::FarEndCannotSettle(const CBCD& mid) const {
  const CBCD b = Plus(A_, Times(Pair(StatQuotient(FromCount(1), FromCount(1))), D_));
  for (int depth = 1; depth < kDepthLimit; ++depth) {
    const int64_t n = int64_t{1} << depth;
    const CBCD a = depth == 1 ? mid : Plus(A_, Times(Pair(StatQuotient(FromCount(n - 1), FromCount(n))), D_));
    RuleResult node;
    const uint16_t code = Kronrod15(f_, a, b, &node);
    if (code == kStatBreak) return code;
    if (code == kStatDomain || (code == 0 && node.undefined)) return kTimedOut;
    if (code != 0 || depth + 1 >= kDepthLimit || !SurelyRejected(node)) return 0;
  }
  return 0;
}

uint16_t Bisection::Run(CBCD A, CBCD B, const RuleResult& root, CBCD* result, CBCD* orientation, bool infiniteA,
                        bool infiniteB, bool stopWithoutValue) {
  sumP_ = sumN_ = Pair(StatDigit(0));
  A_ = A;
  D_ = Minus(B, A);
  depth_ = 1;
  p_ = 2;
  n_ = 2;
  CBCD mid = Plus(A, root.h);
  RuleResult left, right, node;
  if (uint16_t code = Kronrod15(f_, A, mid, &left)) return code;
  if (left.undefined) return *result = UndefinedPair(), 0;
  if (uint16_t code = Kronrod15(f_, B, mid, &right)) return code;
  if (right.undefined) return *result = UndefinedPair(), 0;
  CBCD a1 = A, b1 = mid;
  const bool reversed = StatGreater(left.err, right.err);
  if (reversed) {
    StatComplexNegate(&D_);
    StatComplexNegate(orientation);
    A_ = B;
    a1 = B;
    node = right;
  } else {
    node = left;
  }
  // The far end is B, or A when the walk runs from B.
  if (stopWithoutValue && (reversed ? infiniteA : infiniteB)) {
    if (uint16_t code = FarEndCannotSettle(b1)) return code;
  }
  for (int count = 2;; ++count) {
    if (count >= kLoopLimit) return kTimedOut;
    if (count > 2) {
      if (uint16_t code = Kronrod15(f_, a1, b1, &node)) return code;
      if (node.undefined) return *result = UndefinedPair(), 0;
    }
    OBCD th = Threshold(node.resk);
    bool accept = !StatIsFinite(th) || !StatGreater(node.err, th);
    if (!accept) {
      ++depth_;
      n_ *= 2;
      if (depth_ >= kDepthLimit) {
        CBCD total = Plus(sumP_, sumN_);
        if (StatGreater(Modulus(Minus(Plus(total, node.resk), total)), tol_)) return kTimedOut;
        --depth_;
        n_ /= 2;
        accept = true;
      } else {
        p_ *= 2;
        b1 = NodeEnd();
        continue;
      }
    }
    Accumulate(node.resk);
    while (p_ % 2 == 1 && p_ != 1) {
      --depth_;
      n_ /= 2;
      p_ = (p_ - 1) / 2;
    }
    if (p_ == 1) break;
    ++p_;
    a1 = b1;
    b1 = NodeEnd();
  }
  *result = Rounded(Plus(sumP_, sumN_));
  return 0;
}

bool IsMinusInfinity(const OBCD& x) { return BcdClassify(&x) == kBcdClassMinusInfinity; }

// The end of the substituted interval for a bound: +-pi/2 for an infinity,
// else atan of it.
OBCD SubstitutedEnd(const OBCD& x) {
  OBCD t{};
  if (IsInfinity(x)) {
    BcdSetHalfPi(&t);
    if (IsMinusInfinity(x)) BcdNegate(&t);
    return t;
  }
  t = x;
  BcdAtan(&t, kBcdRadians);
  return t;
}

}  // namespace

uint16_t StatIntegNearHalfPi(const OBCD* t) {
  static const OBCD low = StatDecimal("1.570796326793"), high = StatDecimal("1.5707963267949");
  return StatGreater(*t, low) && StatLess(*t, high) ? 1 : 0;
}

uint16_t StatIntegMidpoint(const CBCD* a, const CBCD* b, CBCD* mid) {
  *mid = *a;
  BcdComplexAdd(mid, b);
  CBCD two = Pair(StatDigit(2));
  return BcdComplexDivide(mid, &two);
}

uint16_t StatIntegrateAdaptive(const uint8_t* integrand, const uint8_t* variable, const OBCD* a, const OBCD* b,
                               const OBCD* tol, uint8_t angleUnit, uint8_t complexMode, CBCD* result,
                               CBCD* orientation, bool stopWithoutValue) {
  BusyBegin();
  *orientation = Pair(StatDigit(1));
  // Any infinite bound substitutes (a reversed infinite interval too, so
  // that no rule is ever applied over an infinite length).
  Integrand f{integrand, variable, IsInfinity(*a) || IsInfinity(*b)};
  CBCD A = Pair(*a), B = Pair(*b);
  StatSetupScope scope(angleUnit, complexMode);
  Integrand plain{integrand, variable, false};
  for (CBCD end : {A, B}) {
    uint16_t code = Evaluate(plain, &end);
    if (code != 0 && code != kStatOverflow) return *result = end, code;
  }
  if (StatEqual(*a, *b)) return *result = Pair(StatDigit(0)), 0;
  if (f.substituted) {
    A = Pair(SubstitutedEnd(*a));
    B = Pair(SubstitutedEnd(*b));
  }
  RuleResult root;
  if (uint16_t code = Kronrod15(f, A, B, &root)) return BcdSetError(code, &result->re), code;
  if (root.undefined) return *result = UndefinedPair(), 0;
  OBCD err = root.err;
  if (BcdTestZero(&err) == 1) return *result = Rounded(root.resk), 0;
  Bisection bisection(f, *tol);
  uint16_t code = bisection.Run(A, B, root, result, orientation, IsInfinity(*a), IsInfinity(*b), stopWithoutValue);
  if (code != 0) BcdSetError(code, &result->re);
  return code;
}

uint16_t StatIntegrate(const uint8_t* integrand, const uint8_t* variable, const OBCD* a, const OBCD* b,
                       const OBCD* tol, uint8_t angleUnit, uint8_t complexMode, CBCD* result,
                       bool stopWithoutValue) {
  result->im = StatDigit(0);
  if (StatIsError(*tol) || BcdClassify(tol) == kBcdClassUndefined) {
    result->re = *tol;
    return BcdErrorCode(tol);
  }
  OBCD t = *tol;
  if (!StatIsFinite(*tol) || BcdSign(&t) != 4) return BcdSetError(kStatIncorrectArgument, &result->re);
  for (const OBCD* bound : {a, b}) {
    if (BcdClassify(bound) == kBcdClassUndefined) return result->re = *bound, 0;
    if (IsTruth(*bound)) return BcdSetError(kStatIncorrectArgument, &result->re);
    if (StatIsError(*bound)) return result->re = *bound, BcdErrorCode(bound);
  }
  CBCD orientation{};
  StatIntegrateAdaptive(integrand, variable, a, b, tol, angleUnit, complexMode, result, &orientation,
                        stopWithoutValue);
  if (IsUndefinedPair(*result)) return BcdSetError(kCantSolve, &result->re);
  if (StatIsError(result->re)) return BcdErrorCode(&result->re);
  uint16_t status = BcdComplexMultiply(result, &orientation);
  if (IsUndefinedPair(*result)) return BcdSetError(kCantSolve, &result->re);
  return status != 0 ? status : BcdErrorCode(&result->re);
}
