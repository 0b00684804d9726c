/*
 * Refines what the scan has bracketed and records the roots in the caller's list. All evaluations
 * started here go through NumSolveScanEvaluate, which counts them, or NumSolveScanEvaluateBuiltin,
 * which does not; the bounded solver is called separately. A Break, a memory error or a spent
 * limit is kept in the shared NumSolveScanState, and from then on both evaluators refuse to work,
 * so callers have to tell a stop from an ordinary failure. A bracket typically passes through
 * NumSolveBisect, then NumSolveBoundedInBracket if that finds nothing, and ends in
 * NumSolveRegisterRoot. The number engine's mode is global and decides step sizes, iteration
 * counts and tolerances.
 */
#include "statistics/numeric/scan_refinements.h"

#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/bounded_solver.h"

namespace {

constexpr uint16_t kCantSolve = 27;
constexpr uint16_t kUndefinedMidpoint = 17;

bool IsZero(OBCD x) { return BcdTestZero(&x) == 1; }
int SignOf(OBCD x) {
  uint16_t s = BcdSign(&x);
  return s == 4 ? 1 : s == 2 ? -1 : 0;
}
bool Builtin() { return BcdGetEngineMode() == 1; }

OBCD Mid(const OBCD& a, const OBCD& b) { return StatQuotient(StatSum(a, b), StatDigit(2)); }

OBCD Rounded(OBCD x, uint16_t digits) {
  BcdRoundSignificant(&x, digits);
  return x;
}

// |a - b| / |b| below 10^n (also when they are equal).
bool Within(const OBCD& a, const OBCD& b, int16_t n) {
  OBCD d = StatDifference(a, b);
  if (IsZero(d)) return true;
  return NumSolveCloseTo(&a, &b, n) == 1;
}

// A tidy candidate: true (and *x replaced) when f is exactly 0 there.
// *undefined is set when f is not finite at it.
bool Try(NumSolveScanState& s, const OBCD& candidate, OBCD* x, bool* undefined = nullptr) {
  // A false answer can also mean that the search has stopped; *x is left alone in that case too.
  OBCD value{};
  if (!NumSolveScanEvaluateBuiltin(s, candidate, &value)) return false;
  if (!StatIsFinite(value)) {
    if (undefined != nullptr) *undefined = true;
    return false;
  }
  if (!IsZero(value)) return false;
  *x = candidate;
  return true;
}

// The multiple k·unit/120 (or √(k/120)) when the scaled value rounded to
// the digits is an integer k.
bool Multiple(const OBCD& scaled, uint16_t digits, OBCD* k) {
  OBCD r = Rounded(scaled, digits);
  OBCD whole = r;
  BcdIntPart(&whole);
  // Zero is refused as a multiple, since it would turn a small nonzero x into 0. For x near pi/4
  // the scaled value x/pi·120 rounds to k = 30.
  if (!StatEqual(whole, r) || IsZero(r)) return false;
  *k = r;
  return true;
}

}  // namespace

bool NumSolveScanEvaluate(NumSolveScanState& s, const OBCD& x, OBCD* out) {
  if (s.Stopped()) return false;
  if (++s.evaluations > kNumSolveMaxEvaluations) {
    s.exhausted = true;
    return false;
  }
  uint16_t code = NumSolveEvaluateSnapZero(s.f, s.variable, &x, out);
  // Only these two codes stop the search. Other errors return true with an error value in *out, so
  // each caller must test for a finite value before using it.
  if (code == 1 || code == 4) {
    s.stopCode = code;
    return false;
  }
  return true;
}

bool NumSolveScanEvaluateBuiltin(NumSolveScanState& s, const OBCD& x, OBCD* out) {
  if (s.Stopped()) return false;
  uint32_t previous = BcdSetEngineMode(1);
  uint16_t code = NumSolveEvaluate(s.f, s.variable, &x, out);
  // The mode is put back before the code is examined, so the early return cannot leave the
  // built-in engine switched on.
  BcdSetEngineMode(previous);
  if (code == 1 || code == 4) {
    s.stopCode = code;
    return false;
  }
  return true;
}

bool NumSolveScanSlope(NumSolveScanState& s, const OBCD& x, const OBCD& fx, OBCD* out, int direction) {
  bool builtin = Builtin();
  // The step is relative to x, such as 2E-4 at x = 200 with the built-in engine. At x = 0, or when
  // the product vanishes, a fixed step keeps the divisor from being 0.
  OBCD h = StatProduct(StatAbsOf(x), StatDecimal(builtin ? "1E-6" : "1E-7"));
  if (IsZero(x)) h = StatDecimal(builtin ? "1E-6" : "1E-7");
  else if (IsZero(h)) h = StatDecimal(builtin ? "1E-999" : "1E-299");
  OBCD back{}, forward{};
  auto backward = [&](bool* ok) {
    if (!NumSolveScanEvaluate(s, StatDifference(x, h), &back)) return false;
    *ok = StatIsFinite(back);
    if (*ok) *out = StatQuotient(StatDifference(fx, back), h);
    return true;
  };
  auto onward = [&](bool* ok) {
    if (!NumSolveScanEvaluate(s, StatSum(x, h), &forward)) return false;
    *ok = StatIsFinite(forward);
    if (*ok) *out = StatQuotient(StatDifference(forward, fx), h);
    return true;
  };
  bool ok = false;
  BcdSetUndefined(out);
  if (builtin) {
    // Upward travel (direction 0) looks back to x - h first and downward travel to x + h; the
    // other side is tried only when the first is undefined.
    if (!(direction == 0 ? backward(&ok) : onward(&ok))) return false;
    if (!ok && !(direction == 0 ? onward(&ok) : backward(&ok))) return false;
    return true;
  }
  bool okBack = false, okForward = false;
  if (!backward(&okBack) || !onward(&okForward)) return false;
  // With both neighbours defined this engine takes the central difference, whatever the direction.
  // For x² at 3 it gives 6, where a one-sided quotient would give 6 + h or 6 - h.
  if (okBack && okForward) *out = StatQuotient(StatDifference(forward, back), StatProduct(h, StatDigit(2)));
  else if (okForward) *out = StatQuotient(StatDifference(forward, fx), h);
  else if (okBack) *out = StatQuotient(StatDifference(fx, back), h);
  return true;
}

// The caller must pass ends of opposite sign. The value at b is not needed, because the sign at
// the midpoint is compared with fa alone.
uint16_t NumSolveBisect(NumSolveScanState& s, OBCD a, OBCD fa, OBCD b, OBCD, OBCD* out) {
  // Ten halvings narrow the bracket to 1/1024 of its width, fifty to about 1E-15 of it.
  int halvings = Builtin() ? 10 : 50;
  OBCD m = Mid(a, b), fm{};
  for (int i = 0; i < halvings; ++i) {
    m = Mid(a, b);
    if (!NumSolveScanEvaluate(s, m, &fm)) return s.stopCode != 0 ? s.stopCode : kCantSolve;
    if (!StatIsFinite(fm)) return *out = m, kUndefinedMidpoint;
    if (IsZero(fm)) return *out = m, 0;
    if (SignOf(fm) == SignOf(fa)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  *out = m;
  OBCD tidy = m;
  // A midpoint of 1.25000003 differs from 1.25 by a relative 2.4E-8, below 1E-7, so f is tested at
  // 1.25 instead.
  if (BcdGetExponent(&m) < -7) tidy = StatDigit(0);
  else if (Within(Rounded(m, 3), m, -7)) tidy = Rounded(m, 3);
  OBCD value{};
  if (!NumSolveScanEvaluateBuiltin(s, tidy, &value)) return s.stopCode != 0 ? s.stopCode : kCantSolve;
  if (StatIsFinite(value) &&
      (IsZero(value) || (!Builtin() && StatLess(StatAbsOf(value), StatDecimal("1E-11"))))) {
    *out = tidy;
    return 0;
  }
  // *out still holds the last midpoint here, which the scan passes to the bounded solver as its
  // start.
  return kCantSolve;
}

uint16_t NumSolveExtremum(NumSolveScanState& s, uint16_t mode, OBCD a, OBCD b, OBCD* out, uint16_t signMode) {
  OBCD c = Mid(a, b);
  int iterations = Builtin() ? 10 : 20;
  // Mode 1 ignores the b it was given and searches a ± |a|·1E-5.
  if (mode == 1) {
    c = a;
    OBCD w = StatProduct(StatAbsOf(a), StatDecimal("1E-5"));
    a = StatDifference(c, w);
    b = StatSum(c, w);
    iterations = 100;
  }
  static const OBCD kSmall = StatDecimal("1E-4");
  // The compared value: sign mode 0 seeks the smallest (a small value
  // counts by its magnitude), sign mode 1 the largest (a small positive
  // value counts as its negative).
  auto key = [&](const OBCD& v) {
    // Among values within 1E-4 of 0 the one nearest 0 wins in both sign modes, so tiny values of
    // the wrong sign do not draw the search away from a touching root.
    if (StatLess(StatAbsOf(v), kSmall)) {
      if (signMode == 0) return StatAbsOf(v);
      if (SignOf(v) > 0) return StatNegated(v);
    }
    return v;
  };
  auto better = [&](const OBCD& p, const OBCD& q) { return signMode == 0 ? StatLess(p, q) : StatGreater(p, q); };
  static const OBCD kTiny = StatDecimal("1E-12"), kVeryTiny = StatDecimal("1E-19");
  constexpr int kFineSteps = 2000;
  bool walked = false;
  OBCD fc{};
  if (!NumSolveScanEvaluate(s, c, &fc) || !StatIsFinite(fc)) return kStatNoSolution;
  for (int i = 0; i < iterations; ++i) {
    if (IsZero(fc)) return *out = c, 0;
    OBCD m1 = Mid(a, c), m2 = Mid(c, b), f1{}, f2{};
    if (!NumSolveScanEvaluate(s, m1, &f1) || !NumSolveScanEvaluate(s, m2, &f2) || !StatIsFinite(f1) ||
        !StatIsFinite(f2))
      return kStatNoSolution;
    // Another number engine may round a touching root's neighbourhood to
    // tiny values that are never exactly 0: walk the stretch around the
    // centre once in fine steps for an exact zero.
    if (!Builtin() && !walked && StatLess(StatAbsOf(f1), kTiny) && StatLess(StatAbsOf(f2), kTiny) &&
        !StatLess(StatAbsOf(fc), kVeryTiny)) {
      walked = true;
      OBCD w = StatQuotient(StatAbsOf(StatDifference(m2, m1)), StatDigit(2));
      // The 2000 steps of w/1000 run from c - w up to just before c + w. Each one counts against
      // the evaluation limit, and walked prevents a second run.
      OBCD step = StatQuotient(w, StatDecimal("1000")), p = StatDifference(c, w), fp{};
      for (int i = 0; i < kFineSteps; ++i) {
        if (!NumSolveScanEvaluate(s, p, &fp)) return kStatNoSolution;
        if (StatIsFinite(fp) && IsZero(fp)) return *out = p, 0;
        p = StatSum(p, step);
      }
    }
    OBCD kc = key(fc), k1 = key(f1), k2 = key(f2);
    if (StatEqual(kc, k1) && StatEqual(kc, k2)) break;
    // Each pass halves the stretch around the best of three points. From [0, 4] with centre 2, a
    // best centre leaves [1, 3], a best left point [0, 2] and a best right point [2, 4]. A tie
    // with the centre keeps the centre.
    if (!better(k1, kc) && !better(k2, kc)) {
      a = m1;
      b = m2;
    } else if (better(k1, k2) || (StatEqual(k1, k2) && !better(k2, k1))) {
      b = c;
      c = m1;
      fc = f1;
    } else {
      a = c;
      c = m2;
      fc = f2;
    }
  }
  *out = c;
  OBCD tidy = c;
  if (BcdGetExponent(&c) < -7 && Try(s, StatDigit(0), out)) return 0;
  if (s.Stopped()) return kStatNoSolution;
  // The tolerance can be as loose as one percent because Try accepts the rounded value only if f
  // is exactly 0 there.
  if (Within(Rounded(c, 3), c, -2) && Try(s, Rounded(c, 3), out)) return 0;
  for (uint16_t digits : {uint16_t{6}, uint16_t{9}})
    if (Try(s, Rounded(tidy, digits), out)) return 0;
  *out = c;
  // Success here means an extremum, not a root; the caller has to evaluate f at *out.
  return 0;
}

uint16_t NumSolveDomainEdge(NumSolveScanState& s, OBCD defined, OBCD undefined, OBCD* edge, OBCD* fEdge) {
  OBCD fd{};
  // This first value makes *fEdge valid even if no midpoint turns out to be defined.
  if (!NumSolveScanEvaluate(s, defined, &fd)) return kStatNoSolution;
  // f stays finite at one end and not at the other, in whichever order they lie. Twenty halvings
  // reduce a gap of 1 to about 1E-6.
  for (int i = 0; i < 20; ++i) {
    OBCD m = Mid(defined, undefined), fm{};
    if (!NumSolveScanEvaluate(s, m, &fm)) return kStatNoSolution;
    if (StatIsFinite(fm)) {
      defined = m;
      fd = fm;
    } else {
      undefined = m;
    }
  }
  *edge = defined;
  *fEdge = fd;
  return 0;
}

bool NumSolveBoundedInBracket(NumSolveScanState& s, const OBCD& a, const OBCD& b, const OBCD& from, OBCD* root,
                              uint16_t* result) {
  // The scan may travel downward, so the ends are put in ascending order for the solver.
  OBCD lo = StatLess(a, b) ? a : b, hi = StatLess(a, b) ? b : a, l{}, r{};
  *result = NumSolveBounded(1, s.f, s.right, s.variable, &lo, &hi, s.angleUnit, s.complexMode, &from, root, &l, &r,
                            s.tolerance);
  // Other codes do not stop the search; they stay in *result, where the scan looks for 29.
  if (*result == 1 || *result == 4) s.stopCode = *result;
  return *result == 0;
}

uint16_t NumSolveRegisterRoot(NumSolveScanState& s, OBCD* x) {
  if (!IsZero(*x)) {
    bool undefined = false;
    bool taken = false;
    // a. Near 0, or three significant digits.
    if (BcdGetExponent(x) < -7) {
      OBCD f0{};
      if (!NumSolveScanEvaluateBuiltin(s, StatDigit(0), &f0)) return kNumSolveEndDirection;
      // A change of sign can come from a pole as well as a root. If f is undefined at 0, or below
      // at the three-digit value x all but equals, x is dropped.
      if (!StatIsFinite(f0)) return kNumSolveDropped;
    } else {
      OBCD r3 = Rounded(*x, 3);
      if (NumSolveCloseTo(&r3, x, -7) == 1) {
        OBCD f3{};
        if (!NumSolveScanEvaluateBuiltin(s, r3, &f3)) return kNumSolveEndDirection;
        if (!StatIsFinite(f3)) return kNumSolveDropped;
      }
      if (Within(r3, *x, -3)) taken = Try(s, r3, x);
    }
    // b. Whole degrees or grads far from 0.
    if (!taken && s.kind == 1 && s.angleUnit != 1 && !StatLess(StatAbsOf(*x), StatDecimal("100"))) {
      // *x changes only on success, so each shift starts from the same value. For 181.8 the
      // candidates are 182, 183 and 180.
      for (const char* shift : {"0", "1", "-2"}) {
        OBCD n = StatSum(*x, StatDecimal(shift));
        BcdRoundToInteger(&n);
        if ((taken = Try(s, n, x))) break;
      }
    }
    // c. Multiples of e/120 and pi/120, square roots of multiples of 1/120.
    if (!taken) {
      OBCD e{}, pi{}, k{};
      BcdSetE(&e);
      BcdSetPi(&pi);
      static const OBCD n120 = StatDecimal("120");
      struct Snap {
        OBCD unit;
        uint16_t digits;
      };
      for (const Snap& snap : {Snap{e, 5}, Snap{pi, 8}}) {
        if (taken || undefined) break;
        if (Multiple(StatProduct(StatQuotient(*x, snap.unit), n120), snap.digits, &k))
          taken = Try(s, StatQuotient(StatProduct(k, snap.unit), n120), x, &undefined);
      }
      // For x = 1.41421, x²·120 = 239.9988 rounds to 240 at five digits, so √(240/120) = √2 is
      // tried.
      if (!taken && !undefined && Multiple(StatProduct(StatSquareOf(*x), n120), 5, &k)) {
        OBCD root = StatSqrtOf(StatQuotient(k, n120));
        // Squaring lost the sign, so a negative x needs its root negated.
        if (SignOf(*x) < 0) root = StatNegated(root);
        taken = Try(s, root, x, &undefined);
      }
      if (undefined) return kNumSolveDropped;
    }
    // d. Six, then eleven significant digits.
    if (!taken) {
      OBCD r6 = Rounded(*x, 6), r11 = Rounded(*x, 11);
      if (NumSolveCloseTo(&r6, x, -7) == 1) taken = Try(s, r6, x);
      if (!taken && NumSolveCloseTo(&r11, x, -12) == 1) taken = Try(s, r11, x);
    }
    // A Break or memory error during a trial looks like a failed Try, so it is caught here before
    // x can be appended.
    if (s.stopCode != 0) return kNumSolveEndDirection;
  }
  // e. Duplicates.
  for (uint32_t i = 0; i < *s.count; ++i)
    if (StatEqual(s.results[i], *x) || NumSolveCloseTo(x, &s.results[i], -10) == 1) return kNumSolveDuplicate;
  // f. Append.
  if (*s.count >= kNumSolveMaxRoots) return kNumSolveAdded;
  s.results[(*s.count)++] = *x;
  // A new root gives the scan its full allowance of wiggles and walks again.
  s.wiggles = 0;
  s.episodes = 0;
  // g. Where the search goes on.
  if (s.direction == 1 || s.lastDirection == 0) return *s.count >= kNumSolveMaxRoots ? kNumSolveFinish : kNumSolveAdded;
  // When a downward pass is to follow, the upward one stops at its fifth root, or its sixth if the
  // first is the start itself. NumSolveScan can later resume upward from that last root.
  bool firstIsStart = StatEqual(s.results[0], *s.start);
  if ((*s.count == 5 && !firstIsStart) || (*s.count == 6 && firstIsStart)) return kNumSolveStopDirection;
  return kNumSolveAdded;
}

namespace {

// One integer of the search: 0 f not finite, 1 exactly zero (registered),
// 2 |f| below 1E-9 (the smallest remembered), 3 otherwise; false when the
// search must stop.
struct IntegerSearch {
  NumSolveScanState& s;
  // Values reach the comparison only when below 1E-9, so the first of them beats 1000 and sets
  // haveBest.
  OBCD best = StatDecimal("1000"), bestAt{};
  bool haveBest = false;

  bool Test(int32_t n, OBCD* fn, int* kind) {
    static const OBCD kNear = StatDecimal("1E-9");
    OBCD x{};
    BcdFromInt32(n, &x);
    if (!NumSolveScanEvaluate(s, x, fn)) return false;
    if (!StatIsFinite(*fn)) return *kind = 0, true;
    if (IsZero(*fn)) {
      // The bisection may test an integer again in its final loop, so a zero already listed must
      // not be added twice.
      bool known = false;
      for (uint32_t i = 0; i < *s.count; ++i) known = known || StatEqual(s.results[i], x);
      if (!known && *s.count < kNumSolveMaxRoots) s.results[(*s.count)++] = x;
      return *kind = 1, true;
    }
    OBCD a = StatAbsOf(*fn);
    if (!StatLess(a, kNear)) return *kind = 3, true;
    if (StatLess(a, best)) {
      best = a;
      bestAt = x;
      haveBest = true;
    }
    return *kind = 2, true;
  }

  // A block [a, b] whose ends differ in sign: halved on the sign down to a
  // few integers, which are then tested one by one.
  bool BisectIntegers(int32_t a, OBCD fa, int32_t b) {
    OBCD fm{};
    int kind = 0;
    // A block of 64 shrinks to 32, 16, 8 and 4, after which the three integers inside are tested
    // singly.
    while (b - a > 4) {
      int32_t m = a + (b - a) / 2;
      if (!Test(m, &fm, &kind)) return false;
      // A midpoint that is undefined or exactly 0 has no sign to follow, so all integers left
      // between a and b are tested.
      if (kind == 0 || kind == 1) break;
      if (SignOf(fm) == SignOf(fa)) {
        a = m;
        fa = fm;
      } else {
        b = m;
      }
    }
    for (int32_t n = a + 1; n < b; ++n)
      if (!Test(n, &fm, &kind)) return false;
    return true;
  }
};

}  // namespace

uint16_t NumSolveScanIntegers(NumSolveScanState& s) {
  int32_t from = 0, to = 300, lo = 0, hi = 0;
  OBCD l = s.lower, u = s.upper;
  BcdIntPart(&l);
  BcdIntPart(&u);
  if (StatLess(s.upper, StatDigit(0))) return 0;
  if (StatIsFinite(l) && BcdToInt32(&l, &lo) == 0 && lo > from) from = lo;
  if (StatIsFinite(u) && BcdToInt32(&u, &hi) == 0 && hi < to) to = hi;
  if (from > to) return 0;
  IntegerSearch search{s};
  OBCD fa{}, fb{};
  int kindA = 0, kindB = 0;
  if (!search.Test(from, &fa, &kindA)) return 0;
  // For 0 to 300 the block ends are 0, 64, 96 and so on up to 288, then 300. Integers inside a
  // block are looked at only when f changes sign across it.
  int32_t block = 64;
  for (int32_t a = from; a < to;) {
    int32_t b = a + block < to ? a + block : to;
    block = 32;
    if (!search.Test(b, &fb, &kindB)) return 0;
    // Kinds 2 and 3 are the finite nonzero values, the ones whose signs can be compared.
    if (kindA >= 2 && kindB >= 2 && SignOf(fa) != SignOf(fb) && !search.BisectIntegers(a, fa, b)) return 0;
    a = b;
    fa = fb;
    kindA = kindB;
  }
  // The smallest near-zero is added only after the whole range was covered; a stopped search
  // returns earlier and leaves its reason in s.
  if (search.haveBest && *s.count < kNumSolveMaxRoots) {
    bool known = false;
    for (uint32_t i = 0; i < *s.count; ++i) known = known || StatEqual(s.results[i], search.bestAt);
    if (!known) s.results[(*s.count)++] = search.bestAt;
  }
  return 0;
}
