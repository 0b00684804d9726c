/*
 * Solves a polynomial with complex decimal coefficients, working on lists stored under names in a
 * folder. PolyRootsSolve drives the work: it divides a monic copy down degree by degree, taking
 * one Laguerre root at each, then refines the roots against the original coefficients and merges
 * equal ones into root and multiplicity pairs. The stages share no variables and pass their data
 * through the named lists, so their order matters. A nonzero return is an error code, and the
 * Laguerre and refinement steps also leave that error in the root variable. The caller's lists
 * must already have their elements, because a write first reads the element it replaces.
 */
#include "statistics/numeric/polynomial_roots.h"

#include <cstring>

#include "statistics/core/decimal_names.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/complex_operations.h"
#include "statistics/numeric/fraction_approx.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kNoConvergence = 3;
constexpr uint16_t kCantSolve = 27;
constexpr uint16_t kMaxIterations = 240;
constexpr uint16_t kGuardFrom = 120;  // the cycling guard works after this iteration
// Both names are fixed and both lists are deleted after use, so the caller's own lists in the
// folder need other names.
constexpr const char* kWorkCoefficients = "pol_co1";
constexpr const char* kSortBuffer = "pol_buf";

CBCD Real(const OBCD& re) { return CBCD{re, StatDigit(0)}; }
CBCD Zero() { return Real(StatDigit(0)); }

// An error code carried by x (27 for an error value of code 0).
uint16_t ErrorIn(CBCD* x, uint16_t code) {
  if (code == 0) code = kCantSolve;
  BcdSetError(code, &x->re);
  x->im = StatDigit(0);
  return code;
}

// The code of an error part of z, else 0.
uint16_t CodeOf(const CBCD& z) {
  if (StatIsError(z.re)) return BcdErrorCode(&z.re);
  if (StatIsError(z.im)) return BcdErrorCode(&z.im);
  return 0;
}

// The cancellation rule after r = p ± q: r becomes exactly 0 when it is not
// zero and |q × 1E-14| >= |r|. 0, or the code of a failed comparison (the
// error value is then in *fail).
uint16_t Cancel(CBCD* r, const CBCD& q, CBCD* fail) {
  if (uint16_t code = CodeOf(*r)) return *fail = *r, code;
  // The tests get a copy because they may replace their argument with an error value, which then
  // goes out through fail.
  CBCD probe = *r;
  uint16_t zero = StatComplexIsZero(&probe);
  if (zero == 1) return 0;
  if (zero != 6) return *fail = probe, zero;
  static const OBCD kFactor = StatDecimal("1E-14");
  // With p = 1 and q = -0.999999999999997, r is 3E-15. The threshold |q| × 1E-14 is just under
  // 1E-14, so r counts as rounding noise and becomes 0.
  CBCD scaled = q;
  BcdMultiply(&scaled.re, &kFactor);
  BcdMultiply(&scaled.im, &kFactor);
  // The comparison gives 1 for equal, 2 for less, 4 for greater and 240 for failure.
  uint16_t relation = StatComplexCompareAbs(&scaled, r);
  if (relation == 240) return *fail = scaled, CodeOf(scaled) != 0 ? CodeOf(scaled) : kCantSolve;
  if (relation == 1 || relation == 4) *r = Zero();
  return 0;
}

// r := r × x + c with the rule on [c].
uint16_t MultiplyAdd(CBCD* r, const CBCD& x, const CBCD& c, CBCD* fail) {
  // One Horner step. c must not be the same object as r, since the cancellation rule still needs c
  // after r has changed.
  BcdComplexMultiply(r, &x);
  BcdComplexAdd(r, &c);
  return Cancel(r, c, fail);
}

// r := r - q (or + q) with the rule on [q].
uint16_t SubtractCancel(CBCD* r, const CBCD& q, CBCD* fail) {
  BcdComplexSubtract(r, &q);
  return Cancel(r, q, fail);
}
uint16_t AddCancel(CBCD* r, const CBCD& q, CBCD* fail) {
  BcdComplexAdd(r, &q);
  return Cancel(r, q, fail);
}

OBCD AbsOf(CBCD z) {
  BcdComplexAbs(&z);
  return z.re;
}

// A failed test counts as not zero, so callers must look for error values separately.
bool IsZero(CBCD z) { return StatComplexIsZero(&z) == 1; }

// e^(i × angle).
CBCD UnitTurn(int32_t angle) {
  CBCD z = Zero();
  BcdFromInt32(angle, &z.im);
  StatComplexExp(&z, 1);
  return z;
}

CBCD Scaled(int32_t k, CBCD z) {
  CBCD factor = Zero();
  BcdFromInt32(k, &factor.re);
  BcdComplexMultiply(&z, &factor);
  return z;
}

// The fraction of the shortened step taken every tenth iteration (by
// counter / 10 mod 8), which breaks limit cycles; at 80, 160 and 240 the
// iterate stays where it is.
OBCD StepFraction(uint16_t counter) {
  // Counter 10 gives 0.5, 70 gives 0.88, and 130 gives 0.38 because 13 mod 8 is 5.
  static const char* const kFractions[8] = {"0", "0.5", "0.25", "0.75", "0.13", "0.38", "0.62", "0.88"};
  return StatDecimal(kFractions[(counter / 10) % 8]);
}

void DeleteCallerLists(const char* folder, const char* a, const char* b, const char* c) {
  McsDeleteItem(folder, a);
  McsDeleteItem(folder, b);
  McsDeleteItem(folder, c);
}

uint16_t Read(const char* folder, const char* list, uint32_t index, CBCD* out) {
  return PolyRootsReadComplex(folder, list, index, nullptr, nullptr, nullptr, out);
}

// The size and type passed here have no effect; PolyRootsWriteComplex chooses both from the stored
// element and the value.
uint16_t Write(const char* folder, const char* list, uint32_t index, const CBCD& value) {
  return PolyRootsWriteComplex(folder, list, sizeof(CBCD), index, kElementComplex, &value);
}

// Digits of a number for the fraction snap: exponent + 1, 0 for zero.
int32_t Digits(const OBCD& x) {
  OBCD copy = x;
  if (BcdTestZero(&copy) == 1) return 0;
  return BcdGetExponent(&x) + 1;
}

// One part replaced by sign × (I + N / D) when that takes at most 5 digits.
bool SnapPart(OBCD* part) {
  // whole goes in as the absolute value and comes back as the integer part I.
  OBCD whole = StatAbsOf(*part), num{}, den{};
  if (StatFractionApprox15(&whole, &num, &den) != 0) return false;
  // 2 + 1/3 takes 3 digits and is accepted, while 12 + 216/625 would take 8 and is refused.
  if (Digits(whole) + Digits(num) + Digits(den) > 5) return false;
  OBCD value = StatSum(whole, StatQuotient(num, den));
  OBCD sign = *part;
  BcdSignum(&sign);
  *part = StatProduct(sign, value);
  return true;
}

// The undeflated polynomial (highest power first) at z by Horner; the
// residual |P(z)| into *residual. 0 or a code (4 for a list failure).
uint16_t Residual(const char* folder, const char* coefficients, uint16_t m, const CBCD& z, OBCD* residual) {
  CBCD acc, c, fail;
  if (Read(folder, coefficients, 0, &acc) != 0) return kStatMemory;
  for (uint16_t j = 1; j <= m; ++j) {
    if (Read(folder, coefficients, j, &c) != 0) return kStatMemory;
    // The cancellation rule lets an exact root reach a residual of exactly 0. For z² - 3z + 2 at z
    // = 2, acc runs 1, -1, 0.
    if (uint16_t code = MultiplyAdd(&acc, z, c, &fail)) {
      *residual = fail.re;
      return code;
    }
  }
  *residual = AbsOf(acc);
  return 0;
}

// Whether root a sorts before root b in the order of the merge (real roots
// first ascending, then complex ones by real and imaginary part); a tie goes
// by position.
bool SortsBefore(const CBCD& a, uint32_t ia, const CBCD& b, uint32_t ib) {
  bool realA = BcdComplexIsReal(&a) == 1, realB = BcdComplexIsReal(&b) == 1;
  if (realA != realB) return realA;
  uint16_t re = StatCompare(a.re, b.re);
  if (re != 1) return re == 2;
  if (!realA) {
    uint16_t im = StatCompare(a.im, b.im);
    if (im != 1) return im == 2;
  }
  // The merge uses the number of preceding roots as a slot, so two equal roots must not both
  // answer false. The later position goes first: of equal roots at 0 and 2, the one at 2 precedes.
  return ia > ib;
}

bool SameRoot(const CBCD& a, const CBCD& b) {
  // There is no tolerance here. Roots that differ only by rounding merge only if refinement has
  // first brought them to the same value.
  OBCD re = a.re, im = a.im;
  return BcdCompareEqual(&re, &b.re) == 1 && BcdCompareEqual(&im, &b.im) == 1;
}

// The roots by deflation: a monic working copy of the coefficients (a zero
// or error leading coefficient, or a quotient that is not finite, refused),
// then, degree by degree, a Laguerre root refined on the original
// polynomial, stored, and divided out of the copy; the work list is deleted
// by the caller.
uint16_t Deflate(uint16_t m, const char* folder, const char* coefficients, const char* roots) {
  if (McsCreateList(folder, kWorkCoefficients, sizeof(CBCD), m + 1u, kElementComplex) != 0) return kStatMemory;
  CBCD lead;
  if (Read(folder, coefficients, 0, &lead) != 0) return kStatMemory;
  if (IsZero(lead) || CodeOf(lead) != 0) return kStatIncorrectArgument;
  for (uint16_t i = 0; i <= m; ++i) {
    CBCD c;
    if (Read(folder, coefficients, i, &c) != 0) return kStatMemory;
    BcdComplexDivide(&c, &lead);
    if (!StatIsFinite(c.re) || !StatIsFinite(c.im)) return kStatIncorrectArgument;
    // The copy is reversed so that index j holds the coefficient of x^j. The input 2, -6, 4
    // becomes 2, -3, 1.
    if (Write(folder, kWorkCoefficients, m - i, c) != 0) return kStatMemory;
  }
  static const OBCD kTolerance = StatDecimal("1E-10");
  for (uint16_t n = m; n >= 1; --n) {
    CBCD x = Zero();
    uint16_t iterations = 0;
    if (uint16_t code = PolyRootsLaguerre(folder, kWorkCoefficients, n, &x, &iterations, &kTolerance)) return code;
    if (PollCalculationBreak() != 0) return kStatBreak;
    // Refining on the full degree m polynomial, not the reduced copy, keeps errors from earlier
    // divisions out of the stored root.
    if (uint16_t code = PolyRootsRefine(folder, coefficients, m, &x, 0, 0)) return code;
    if (Write(folder, roots, n - 1u, x) != 0) return kStatMemory;
    CBCD b, c, fail;
    if (Read(folder, kWorkCoefficients, n, &b) != 0) return kStatMemory;
    // Synthetic division in place: b carries the next quotient coefficient, and c must be read
    // before its slot is overwritten. With 2, -3, 1 and x = 1, slot 1 gets 1, b becomes -2, slot 0
    // gets -2, and the remainder 0 is dropped. The quotient x - 2 fills slots 0 to n - 1; slot n
    // is stale and is not read at the next degree.
    for (int32_t j = n - 1; j >= 0; --j) {
      if (Read(folder, kWorkCoefficients, static_cast<uint32_t>(j), &c) != 0 ||
          Write(folder, kWorkCoefficients, static_cast<uint32_t>(j), b) != 0)
        return kStatMemory;
      if (uint16_t code = MultiplyAdd(&b, x, c, &fail)) return code;
    }
  }
  return 0;
}

}  // namespace

// Reads an element as complex whatever its stored form: a real-sized element gets a zero imaginary
// part. The optional size, data and type outputs are filled even on failure, but out is then left
// unchanged.
uint16_t PolyRootsReadComplex(const char* folder, const char* list, uint32_t index, uint32_t* size,
                              uint8_t** data, uint8_t* type, CBCD* out) {
  uint32_t s = sizeof(CBCD);
  uint8_t* d = nullptr;
  uint8_t t = 0;
  int32_t code = McsGetListElement(folder, list, index, &s, &d, &t);
  if (size != nullptr) *size = s;
  if (data != nullptr) *data = d;
  if (type != nullptr) *type = t;
  if (code != 0) return static_cast<uint16_t>(code);
  if (s >= sizeof(CBCD)) {
    std::memcpy(out, d, sizeof(CBCD));
  } else if (s >= sizeof(OBCD)) {
    std::memcpy(&out->re, d, sizeof(OBCD));
    out->im = StatDigit(0);
  } else {
    return kMcsBadElementSize;
  }
  return 0;
}

// The element must exist, since its current size decides the form written. A complex-sized element
// stays complex even for a real value, and a real-sized one grows only when the value has an
// imaginary part.
uint16_t PolyRootsWriteComplex(const char* folder, const char* list, uint32_t, uint32_t index, uint8_t,
                               const CBCD* value) {
  uint32_t s = 0;
  uint8_t* d = nullptr;
  uint8_t t = 0;
  if (int32_t code = McsGetListElement(folder, list, index, &s, &d, &t)) return static_cast<uint16_t>(code);
  if (s == sizeof(CBCD) || BcdComplexIsReal(value) == 2)
    return static_cast<uint16_t>(McsWriteListElement(folder, list, sizeof(CBCD), index, kElementComplex, value));
  return static_cast<uint16_t>(McsWriteListElement(folder, list, sizeof(OBCD), index, kElementReal, &value->re));
}

uint16_t PolyRootsReadCount(const char* folder, const char* list, uint32_t index, uint32_t* size, uint8_t** data,
                            uint8_t* type, uint32_t* out) {
  uint32_t s = sizeof(uint32_t);
  uint8_t* d = nullptr;
  uint8_t t = 0;
  int32_t code = McsGetListElement(folder, list, index, &s, &d, &t);
  if (size != nullptr) *size = s;
  if (data != nullptr) *data = d;
  if (type != nullptr) *type = t;
  if (code != 0) return static_cast<uint16_t>(code);
  if (s < sizeof(uint32_t)) return kMcsBadElementSize;
  std::memcpy(out, d, sizeof(uint32_t));
  return 0;
}

// Finds one root of the degree m polynomial whose element j is the coefficient of x^j; m must be
// at least 1. x is the starting point on entry and the root, or an error value, on return. Degree
// 1 is solved directly as -a0 / a1, without a starting point or tolerance.
uint16_t PolyRootsLaguerre(const char* folder, const char* list, uint16_t m, CBCD* x, uint16_t* iterations,
                           const OBCD* tolerance) {
  CBCD a0, a1;
  if (m == 1) {
    *iterations = 1;
    if (Read(folder, list, 0, &a0) != 0 || Read(folder, list, 1, &a1) != 0) return ErrorIn(x, kStatMemory);
    BcdComplexDivide(&a0, &a1);
    StatComplexNegate(&a0);
    *x = a0;
    return CodeOf(*x);
  }
  CBCD n = Zero(), nMinus1 = Zero(), one = Real(StatDigit(1)), two = Real(StatDigit(2));
  BcdFromInt32(m, &n.re);
  BcdFromInt32(m - 1, &nMinus1.re);
  OBCD bestResidual{};
  // The point with the smallest residual so far is kept, because a later iterate can be worse than
  // an earlier one.
  CBCD bestPoint = *x, fail;
  int32_t kicks = 0, stalls = 0;
  for (uint16_t counter = 1;; ++counter) {
    *iterations = counter;
    OBCD ax = AbsOf(*x);
    // b = p(x), d = p'(x), f = p''(x) / 2.
    CBCD b, d = Zero(), f = Zero(), c;
    if (Read(folder, list, m, &b) != 0) return ErrorIn(x, kStatMemory);
    for (int32_t j = m - 1; j >= 0; --j) {
      if (Read(folder, list, static_cast<uint32_t>(j), &c) != 0) return ErrorIn(x, kStatMemory);
      // The order f, d, b matters: each update needs the value the next one had before this step.
      // For x² - 3x + 2 at x = 0 the loop ends with f = 1, d = -3, b = 2.
      uint16_t code = MultiplyAdd(&f, *x, d, &fail);
      if (code == 0) code = MultiplyAdd(&d, *x, b, &fail);
      if (code == 0) code = MultiplyAdd(&b, *x, c, &fail);
      if (code != 0) return *x = fail, ErrorIn(x, code);
    }
    OBCD r = AbsOf(b);
    if (StatIsError(r)) return ErrorIn(x, BcdErrorCode(&r));
    OBCD rCopy = r;
    // An exact zero ends the search here, which also keeps the divisions by b below from dividing
    // by zero.
    if (BcdTestZero(&rCopy) == 1) return 0;
    if (counter == 1 || StatLess(r, bestResidual)) {
      bestResidual = r;
      bestPoint = *x;
    }
    if (PollCalculationBreak() != 0) return ErrorIn(x, kStatBreak);
    // H = d² - 2fb; U = n H - d²; V = (n - 1) U; S = √V.
    CBCD d2 = d, twoFb = f;
    StatComplexSquare(&d2);
    BcdComplexMultiply(&twoFb, &two);
    BcdComplexMultiply(&twoFb, &b);
    CBCD h = d2;
    // Continuing the example at x = 0: H = 9 - 4 = 5, U = 2 × 5 - 9 = 1, V = 1 and S = 1. The sums
    // d ± S are -2 and -4, which over b give -1 and -2. The larger in size, -2, gives dx = 2 / -2
    // = -1, so the next x is 1, a root.
    uint16_t code = SubtractCancel(&h, twoFb, &fail);
    CBCD u = n;
    BcdComplexMultiply(&u, &h);
    if (code == 0) code = SubtractCancel(&u, d2, &fail);
    if (code != 0) return *x = fail, ErrorIn(x, code);
    CBCD v = nMinus1;
    BcdComplexMultiply(&v, &u);
    CBCD s = v;
    CbcdSqrt(&s, 2);
    CBCD gPlus = d, gMinus = d;
    code = AddCancel(&gPlus, s, &fail);
    if (code == 0) code = SubtractCancel(&gMinus, s, &fail);
    if (code != 0) return *x = fail, ErrorIn(x, code);
    BcdComplexDivide(&gPlus, &b);
    BcdComplexDivide(&gMinus, &b);
    CBCD g = gPlus;
    CBCD probe = gPlus;
    uint16_t relation = StatComplexCompareAbs(&probe, &gMinus);
    if (relation == 240) return *x = probe, ErrorIn(x, CodeOf(probe));
    // The larger denominator gives the shorter step; a tie keeps gPlus.
    if (relation == 2) g = gMinus;
    CBCD dx;
    bool randomStep = false;
    // With both denominators zero, n / g does not exist, as for x³ + 1 at x = 0. The step then has
    // length |x| + 1 and a direction that turns with the counter.
    if (IsZero(g)) {
      dx = Real(ax);
      if (uint16_t c1 = AddCancel(&dx, one, &fail)) return *x = fail, ErrorIn(x, c1);
      CBCD turn = UnitTurn(counter);
      BcdComplexMultiply(&dx, &turn);
      randomStep = true;
    } else {
      dx = n;
      BcdComplexDivide(&dx, &g);
    }
    bool guarded = randomStep;
    bool hasRel = false;
    OBCD rel{};
    CBCD x1;
    // Runs at most twice: a kick replaces dx and sets guarded, and the second pass only recomputes
    // x1 and rel for the new step.
    for (;;) {
      x1 = *x;
      if (uint16_t c1 = SubtractCancel(&x1, dx, &fail)) return *x = fail, ErrorIn(x, c1);
      OBCD axCopy = ax;
      // A relative step has no meaning at x = 0, and the first iteration is excluded too, so
      // neither can end the search through the tolerance test.
      hasRel = counter != 1 && BcdTestZero(&axCopy) != 1;
      if (!hasRel) break;
      CBCD q = dx;
      BcdComplexDivide(&q, x);
      rel = AbsOf(q);
      if (guarded || counter <= kGuardFrom) break;
      bool kick = false;
      // A step of at least 10,000 times |x|, or one that is not finite, kicks at once. Steps of at
      // least |x| kick on the third stall, and those from 0.9 |x| up to |x| on the fifth. Both
      // kinds share one count, which a smaller step resets.
      if (!StatIsFinite(rel) || BcdGetExponent(&rel) >= 4) {
        kick = true;
      } else if (!StatLess(rel, StatDigit(1))) {
        kick = ++stalls >= 3;
      } else if (!StatLess(rel, StatDecimal("0.9"))) {
        kick = ++stalls >= 5;
      } else {
        stalls = 0;
      }
      if (!kick) break;
      stalls = 0;
      ++kicks;
      dx = Scaled(kicks, UnitTurn(counter - kGuardFrom));
      // Adding x cancels the x in x1 = x - dx, so the new point lies at distance kicks from the
      // origin, wherever the iterate was. Each further kick widens that circle by 1.
      BcdComplexAdd(&dx, x);
      guarded = true;
    }
    // rel measures the step about to be taken, but the current x is returned, not x1, because only
    // x has a known residual. If an earlier point had a smaller residual, that point is returned
    // instead.
    if (hasRel && !StatGreater(rel, *tolerance)) {
      if (StatGreater(r, bestResidual)) *x = bestPoint;
      return CodeOf(*x);
    }
    if (counter % 10 == 0) {
      // x - F·dx: a shortened step. Negating x here instead would throw a
      // slowly converging iterate (a multiple root) across the origin
      // every ten steps, so that such roots never converge.
      CBCD fdx = dx;
      OBCD fraction = StepFraction(counter);
      BcdMultiply(&fdx.re, &fraction);
      BcdMultiply(&fdx.im, &fraction);
      if (uint16_t c1 = SubtractCancel(x, fdx, &fail)) return *x = fail, ErrorIn(x, c1);
    } else {
      *x = x1;
    }
    if (counter >= kMaxIterations) {
      *x = bestPoint;
      // At the iteration limit the best point is accepted when its residual is below 10: 9.9 has
      // exponent 0 and passes, while 10 gives the no-convergence code.
      if (!StatIsFinite(bestResidual) || BcdGetExponent(&bestResidual) >= 1) return ErrorIn(x, kNoConvergence);
      return 0;
    }
  }
}

// Returns 1 only when both parts were replaced. On 0 the real part may already have changed, so
// callers pass a copy and discard it.
uint16_t PolyRootsSnapFraction(CBCD* x) {
  if (!SnapPart(&x->re)) return 0;
  return SnapPart(&x->im) ? 1 : 0;
}

// Replaces x by whichever simpler nearby value has the smallest residual on the given
// coefficients. For x² - 3x + 2, the value 2.00000000003 rounds to 2, whose residual is 0, so 2
// wins. A zero x is returned unchanged.
uint16_t PolyRootsRefine(const char* folder, const char* coefficients, uint16_t m, CBCD* x, uint16_t,
                         uint16_t mode) {
  OBCD absRe = StatAbsOf(x->re), absIm = StatAbsOf(x->im);
  bool imaginaryMajor = StatGreater(absIm, absRe);
  OBCD major = imaginaryMajor ? absIm : absRe, minor = imaginaryMajor ? absRe : absIm;
  OBCD majorCopy = major, minorCopy = minor;
  if (BcdTestZero(&majorCopy) == 1) return 0;
  static const OBCD kSmall = StatDecimal("1E-3");
  // A nonzero part of at most a thousandth of the other may be rounding noise, so candidates
  // without it are tried too. 3 + 0.002i qualifies with a ratio near 0.00067; 3 + 0.004i does not.
  bool small = BcdTestZero(&minorCopy) != 1 && !StatGreater(StatQuotient(minor, major), kSmall);

  CBCD candidates[6];
  bool present[6] = {true, true, false, false, false, false};
  candidates[0] = *x;
  candidates[1] = *x;
  BcdRoundSignificant(&candidates[1].re, 6);
  BcdRoundSignificant(&candidates[1].im, 6);
  candidates[2] = *x;
  present[2] = PolyRootsSnapFraction(&candidates[2]) == 1;
  if (small) {
    candidates[3] = *x;
    (imaginaryMajor ? candidates[3].re : candidates[3].im) = StatDigit(0);
    // Candidates 4 and 5 start from candidate 3, so their minor part is already zero.
    candidates[4] = candidates[3];
    BcdRoundSignificant(imaginaryMajor ? &candidates[4].im : &candidates[4].re, 6);
    candidates[5] = candidates[3];
    present[3] = present[4] = true;
    present[5] = PolyRootsSnapFraction(&candidates[5]) == 1;
  }
  size_t best = 0;
  OBCD bestResidual{};
  if (uint16_t code = Residual(folder, coefficients, m, candidates[0], &bestResidual))
    return ErrorIn(x, code);
  if (StatIsError(bestResidual)) return ErrorIn(x, BcdErrorCode(&bestResidual));
  for (size_t k = 1; k < 6; ++k) {
    if (!present[k]) continue;
    OBCD residual{};
    if (uint16_t code = Residual(folder, coefficients, m, candidates[k], &residual)) return ErrorIn(x, code);
    if (StatIsError(residual)) return ErrorIn(x, BcdErrorCode(&residual));
    uint16_t relation = StatCompare(residual, bestResidual);
    // In mode 1 a tie goes to the later candidate, so a rounded or snapped value replaces x even
    // when it is no better. In other modes x is kept unless a residual is strictly smaller.
    if (relation == 2 || (mode == 1 && relation == 1)) {
      best = k;
      bestResidual = residual;
    }
  }
  *x = candidates[best];
  return 0;
}

// Sorts by rank into a buffer, then writes the distinct roots back with their counts. The roots 2,
// 1, 2 become 1, 2, 0 with multiplicities 1, 2, 0.
uint16_t PolyRootsSortMerge(const char* folder, const char* roots, const char* multiplicities, uint16_t n) {
  if (McsCreateList(folder, kSortBuffer, sizeof(CBCD), n, kElementComplex) != 0) return kStatMemory;
  auto fail = [&] {
    McsDeleteItem(folder, kSortBuffer);
    return kStatMemory;
  };
  for (uint16_t i = 0; i < n; ++i) {
    CBCD a;
    if (Read(folder, roots, i, &a) != 0) return fail();
    uint32_t slot = 0;
    for (uint16_t j = 0; j < n; ++j) {
      CBCD b;
      if (j == i) continue;
      if (Read(folder, roots, j, &b) != 0) return fail();
      if (SortsBefore(b, j, a, i)) ++slot;
    }
    if (Write(folder, kSortBuffer, slot, a) != 0) return fail();
  }
  uint32_t out = 0, count = 0;
  CBCD current = Zero();
  // out advances only after both writes succeed, so a root and its multiplicity share the same
  // index.
  auto emit = [&] {
    return Write(folder, roots, out, current) == 0 &&
           McsWriteListElement(folder, multiplicities, sizeof count, out, kElementInteger, &count) == 0 &&
           (++out, true);
  };
  for (uint16_t i = 0; i < n; ++i) {
    CBCD z;
    if (Read(folder, kSortBuffer, i, &z) != 0) return fail();
    if (count != 0 && SameRoot(z, current)) {
      ++count;
      continue;
    }
    if (count != 0 && !emit()) return fail();
    current = z;
    count = 1;
  }
  // The loop writes a group only when a different root follows, so the last group is still pending
  // here.
  if (count != 0 && !emit()) return fail();
  current = Zero();
  count = 0;
  // Unused places get root 0 with multiplicity 0. The multiplicity tells them from a true zero
  // root, whose count is at least 1.
  while (out < n)
    if (!emit()) return fail();
  McsDeleteItem(folder, kSortBuffer);
  return 0;
}

// On success the coefficients are unchanged and the other two lists hold the result. On any error
// code all three lists are deleted, the coefficients included.
uint16_t PolyRootsSolve(uint16_t m, const char* folder, const char* coefficients, const char* roots,
                        const char* multiplicities) {
  BusyBegin();
  uint16_t code = Deflate(m, folder, coefficients, roots);
  // Deleted whether or not deflation succeeded, because Deflate returns early without cleaning up.
  McsDeleteItem(folder, kWorkCoefficients);
  for (uint16_t k = 0; code == 0 && k < m; ++k) {
    CBCD x;
    if (Read(folder, roots, k, &x) != 0) {
      code = kStatMemory;
      break;
    }
    // This second pass prefers the simpler value on a tie and must come before the merge. For x² -
    // 2x + 1, approximations 1.0000001 and 0.9999999 both round to 1 and can then merge into one
    // double root.
    code = PolyRootsRefine(folder, coefficients, m, &x, 0, 1);
    if (code == 0 && (!StatIsFinite(x.re) || !StatIsFinite(x.im))) code = kCantSolve;
    if (code == 0 && Write(folder, roots, k, x) != 0) code = kStatMemory;
  }
  if (code == 0) code = PolyRootsSortMerge(folder, roots, multiplicities, m);
  if (code != 0) DeleteCallerLists(folder, coefficients, roots, multiplicities);
  return code;
}
