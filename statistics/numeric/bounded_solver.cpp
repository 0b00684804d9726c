/*
 * Drives the solve as a small state machine: each pass of the outer loop in NumSolveBounded runs
 * one Next state, which picks the following one. Newton steps lead to a finish, a recovery or a
 * restart; a successful recovery returns to Newton, and a restart begins again from another start
 * value. The states share one Solver, whose record is also scratch space: the slope and tidy-up
 * helpers leave point and the side values at places other than xc. So g is read from the record
 * just after an evaluation at xc, and an accepted result is evaluated once more. Iterates may
 * wander outside the bounds, which are tested when a result is taken.
 */
#include "statistics/numeric/bounded_solver.h"

#include "algebra/core/entries/number_results.h"
#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/image_evaluation.h"
#include "statistics/numeric/setup_scope.h"

namespace {

constexpr uint16_t kCantSolve = 27;
constexpr uint16_t kNotConverged = 29;
constexpr uint16_t kNonReal = 17;
constexpr uint16_t kBooleanResult = 32;
// Compared after a pre-increment, so restarts 1 to 14 run: eleven table values, upper bound, lower
// bound, midpoint.
constexpr int kRestartLimit = 15;
constexpr int kRecoveryLimit = 9;     // recoveries per start value
constexpr int kInnerLimit = 9;        // halvings of one damping or recovery sequence
// A new start value does not reset this count. Leaving damping skips the Newton step count, so
// this limit is what ends a long alternation of the two.
constexpr int kDampingEpisodes = 50;  // per call
constexpr int kDampingSteps = 30;

uint16_t g_used = 0;

bool IsZero(OBCD x) { return BcdTestZero(&x) == 1; }
bool IsNegative(OBCD x) { return BcdSign(&x) == 2; }
bool IsPositive(OBCD x) { return BcdSign(&x) == 4; }

OBCD Infinite(bool negative) {
  OBCD big = StatDecimal(BcdGetEngineMode() == 1 ? "9E999" : "9E299");
  return negative ? StatNegated(big) : big;
}

bool IsHuge(const OBCD& x) { return !StatLess(StatAbsOf(x), Infinite(false)); }

// p is the iterate the last Newton step left from, the point that damping and recovery move back
// to. newton and recoveries count per start value, dampingEpisodes and restarts per call; inner is
// shared by damping and recovery.
struct Solver {
  uint16_t mode;
  const uint8_t* left;
  const uint8_t* right;
  const uint8_t* variable;
  OBCD lo, hi;
  NumSolveRecord rec{};
  OBCD p{}, gOld{}, slopeAtStep{};
  int newton = 0, recoveries = 0, dampingEpisodes = 0, restarts = 0;
  int inner = 0;

  // Both sides at point; false on a failure (left value first).
  bool Evaluate(const OBCD& point) {
    // If the left side fails, the right one is not evaluated and stays at the 0 that side 0 wrote.
    rec.point = point;
    return NumSolveEvaluateSide(0, &rec, left, variable) == 1 && NumSolveEvaluateSide(1, &rec, right, variable) == 1;
  }
  OBCD G() const { return StatDifference(rec.left, rec.right); }
  bool Inside(const OBCD& x) const { return StatIsFinite(x) && !StatLess(x, lo) && !StatGreater(x, hi); }
};

// kRecovery checks the recovery limit and clears inner; kRecoveryLoop, entered from damping, skips
// both and goes on with the count damping had reached.
enum class Next { kNewton, kRecovery, kRecoveryLoop, kRestart, kFinish, kEndIterations };

// Separates errors that end the whole call from those a different x may cure: a non-real value
// (17) is passed over, while other codes, such as 32 for a truth value, are handed to the caller
// in x.
uint16_t ErrorCodeOfSides(const NumSolveRecord& rec, OBCD* x) {
  for (const OBCD* side : {&rec.left, &rec.right}) {
    if (!StatIsError(*side)) continue;
    uint16_t code = BcdErrorCode(side);
    if (code != 0 && code != kNonReal) {
      *x = *side;
      return code;
    }
  }
  return 0;
}

// The start value of a restart; false when it is skipped.
bool StartOf(int restart, const Solver& s, OBCD* out) {
  static const char* const kTable[] = {"0", "1E-5", "-1E-5", "1E-50", "-1E-50", "1", "-1", "1000", "-1000", "1E7",
                                       "-1E7"};
  if (restart <= 11) {
    *out = StatDecimal(kTable[restart - 1]);
    return true;
  }
  // A bound that stands for infinity is no useful start value, so it is skipped.
  if (restart == 12) return *out = s.hi, !IsHuge(s.hi);
  if (restart == 13) return *out = s.lo, !IsHuge(s.lo);
  if (IsHuge(s.hi) || IsHuge(s.lo)) return false;
  OBCD half = StatDecimal("0.5");
  *out = StatSum(StatProduct(s.hi, half), StatProduct(s.lo, half));
  return StatIsFinite(*out);
}

// The tidy-up after convergence or the end of the steps: 1 when 0 or a
// rounded value was taken, 0 when nothing was, 2 when a side fails at the
// rounded value.
int Tidy(Solver& s) {
  // Zero is tried before rounding. Both tries demand exactly equal sides, so an approximate root
  // is never replaced by a merely similar one.
  if (!StatGreater(StatAbsOf(s.rec.xc), StatDigit(1)) &&
      NumSolveTryZero(&s.rec, s.left, s.right, s.variable) == 0) {
    s.rec.xc = StatDigit(0);
    return 1;
  }
  switch (NumSolveTryRounded(&s.rec, s.left, s.right, s.variable)) {
    case 0: s.rec.xc = s.rec.candidate; return 1;
    case 2: return 2;
    default: return 0;
  }
}

}  // namespace

// Identical values give 0, not 1. With n = -4 and b = 1, a = 1.00002 differs by 2E-5, exponent -5,
// and counts as close; a = 1.0002 has exponent -4 and does not.
uint16_t NumSolveCloseTo(const OBCD* a, const OBCD* b, int16_t n) {
  OBCD d = StatDifference(*a, *b);
  if (!IsZero(*b)) BcdDivide(&d, b);
  if (!StatIsFinite(d) || IsZero(d)) return 0;
  return BcdGetExponent(&d) < n ? 1 : 0;
}

uint16_t NumSolveFail(NumSolveRecord*, OBCD* x, OBCD* leftValue, OBCD* rightValue) {
  BcdSetError(kCantSolve, x);
  *leftValue = StatDigit(0);
  *rightValue = StatDigit(0);
  return kCantSolve;
}

void NumSolveRestoreSetup(uint8_t angleUnit, uint8_t complexMode) {
  SetSetupFlag(kSetupAngleUnit, angleUnit);
  SetSetupFlag(kSetupComplexMode, complexMode);
}

void NumSolveResetUsed() { g_used = 0; }
uint16_t NumSolveWasUsed() { return g_used; }

uint16_t NumSolveEvaluateSide(uint16_t side, NumSolveRecord* record, const uint8_t* image, const uint8_t* variable) {
  OBCD& value = side == 0 ? record->left : record->right;
  // Clears the value of an earlier point, so that a stale error on the right is not taken for one
  // of this point.
  if (side == 0) record->right = StatDigit(0);
  if (StatIsError(record->point)) {
    BcdSetError(kStatIncorrectArgument, &value);
    return 0;
  }
  if (!StatIsFinite(record->point)) {
    value = record->point;
    return 0;
  }
  // Normalises the record's own point, which is why the solver copies point back into xc after
  // evaluating.
  BcdNormalize(&record->point);
  CasNumberRecord r{record->point, StatDigit(0)};
  uint32_t code = CasEvaluateImageAt(image, variable, &r);
  // Overflow becomes an infinite value with code 0: the side still counts as failed, but recovery
  // can look for a nearer point.
  if (code == kStatOverflow) {
    BcdSetPlusInfinity(&r.re);
    r.im = StatDigit(0);
    code = 0;
  } else if (code != 0) {
    BcdSetError(code, &r.re);
  } else if (StatIsFinite(r.im) && !IsZero(r.im)) {
    BcdSetError(kNonReal, &r.re);
  } else {
    uint16_t kind = BcdClassify(&r.re);
    if (kind == kBcdClassTrue || kind == kBcdClassFalse) BcdSetError(kBooleanResult, &r.re);
  }
  value = r.re;
  // The code alone does not decide: non-real and truth-value results keep code 0 and are turned
  // down because their value is now an error.
  return code == 0 && StatIsFinite(value) ? 1 : 0;
}

// Takes the central difference (g(xc + h) - g(xc - h)) / 2h and leaves xc alone, but overwrites
// point and both sides. Callers must therefore save g first.
uint16_t NumSolveSlope(NumSolveRecord* record, const uint8_t* left, const uint8_t* right, const uint8_t* variable) {
  auto g = [&](const OBCD& at, OBCD* out) {
    record->point = at;
    if (NumSolveEvaluateSide(0, record, left, variable) != 1 || NumSolveEvaluateSide(1, record, right, variable) != 1)
      return false;
    *out = StatDifference(record->left, record->right);
    return true;
  };
  static const OBCD kTiny = StatDecimal("1E-93");
  // The wider step is tried when the first gives a slope of exactly 0. If both do, the answer is
  // still 1, so a caller that divides must test for zero itself.
  for (const char* step : {"1E-7", "1E-3"}) {
    OBCD power = StatDecimal(step);
    // The step scales with xc: at 200 the first h is 2E-5. Zero takes the bare step, and a tiny xc
    // takes 1E-93, where the product would fall below 1E-100.
    OBCD ax = StatAbsOf(record->xc);
    if (IsZero(ax)) record->h = power;
    else if (StatLess(ax, kTiny)) record->h = kTiny;
    else record->h = StatProduct(ax, power);
    OBCD plus{}, minus{};
    bool okPlus = g(StatSum(record->xc, record->h), &plus);
    bool okMinus = g(StatDifference(record->xc, record->h), &minus);
    if (!okPlus && !okMinus) return 0;
    OBCD divisor = StatProduct(record->h, StatDigit(2));
    // At the edge of the domain one side may fail; the centre then replaces it and the divisor is
    // h instead of 2h. For a square root at 0, the slope comes from g(h) - g(0).
    if (!okPlus || !okMinus) {
      OBCD centre{};
      if (!g(record->xc, &centre)) return 0;
      (okPlus ? minus : plus) = centre;
      divisor = record->h;
    }
    record->difference = StatDifference(plus, minus);
    record->slope = record->difference;
    uint16_t code = BcdDivide(&record->slope, &divisor);
    if (code != 0 || !StatIsFinite(record->slope)) return 0;
    if (!IsZero(record->slope)) return 1;
  }
  return 1;
}

uint16_t NumSolveTryZero(NumSolveRecord* record, const uint8_t* left, const uint8_t* right, const uint8_t* variable) {
  if (StatGreater(StatAbsOf(record->xc), StatDigit(1))) return 1;
  record->candidate = StatDigit(0);
  record->point = record->candidate;
  if (NumSolveEvaluateSide(0, record, left, variable) != 1 || NumSolveEvaluateSide(1, record, right, variable) != 1)
    return 1;
  OBCD l = record->left;
  return BcdCompareEqual(&l, &record->right) == 1 ? 0 : 1;
}

uint16_t NumSolveTryRounded(NumSolveRecord* record, const uint8_t* left, const uint8_t* right,
                            const uint8_t* variable) {
  for (uint16_t digits : {uint16_t{6}, uint16_t{11}}) {
    record->candidate = record->xc;
    // The rounding must move xc, by less than one part in 10^digits: 2.0000004 may become 2, a
    // relative change of 2E-7. An xc that is already short ends the try here with 1 and stays as
    // it is.
    if (BcdRoundSignificant(&record->candidate, digits) != 0 || !StatIsFinite(record->candidate) ||
        NumSolveCloseTo(&record->candidate, &record->xc, static_cast<int16_t>(-digits)) != 1)
      return 1;
    record->point = record->candidate;
    if (NumSolveEvaluateSide(0, record, left, variable) != 1 || NumSolveEvaluateSide(1, record, right, variable) != 1)
      return 2;
    OBCD l = record->left;
    if (BcdCompareEqual(&l, &record->right) == 1) return 0;
  }
  return 1;
}

uint16_t NumSolveBounded(uint16_t mode, const uint8_t* left, const uint8_t* right, const uint8_t* variable,
                         const OBCD* lower, const OBCD* upper, uint8_t angleUnit, uint8_t complexMode,
                         const OBCD* start, OBCD* x, OBCD* leftValue, OBCD* rightValue, const OBCD* tolerance) {
  BusyBegin();
  // Set before the bounds are checked, so a call refused for its bounds also counts as a use.
  g_used = 1;
  for (const OBCD* bound : {lower, upper}) {
    if (StatIsError(*bound)) return BcdErrorCode(bound);
    uint16_t kind = BcdClassify(bound);
    if (kind == kBcdClassTrue || kind == kBcdClassFalse) return static_cast<uint16_t>(BcdSetError(8, x));
  }
  // The comparison reports an error through its first operand, so it works on a copy, and the
  // caller's bound stays intact.
  OBCD probe = *lower;
  uint16_t relation = BcdCompare(&probe, upper);
  if (relation == 240) {
    *x = probe;
    uint16_t code = BcdErrorCode(&probe);
    return code != 0 ? code : uint16_t{kStatDomain};
  }
  // Equal bounds are refused too: a single point is not an interval here.
  if (relation != 2) return static_cast<uint16_t>(BcdSetError(kStatDomain, x));

  Solver s{mode, left, right, variable, *lower, *upper};
  for (OBCD* bound : {&s.lo, &s.hi}) {
    uint16_t kind = BcdClassify(bound);
    if (kind == kBcdClassPlusInfinity || kind == kBcdClassMinusInfinity)
      *bound = Infinite(kind == kBcdClassMinusInfinity);
  }
  StatSetupScope setup(angleUnit, complexMode);
  const int newtonLimit = mode == 0 ? 100 : 40;
  // Replaces a zero iterate as divisor in the relative step test. A move from 0 to 1E-20 then
  // counts as 1E-5.
  static const OBCD kZeroScale = StatDecimal("1E-15");
  static const OBCD kDamping = StatQuotient(StatDigit(2), StatDigit(3));

  // Evaluates again because the record may hold the sides of a tidy candidate or slope point; the
  // reported values must belong to x itself.
  auto accept = [&](uint16_t result) -> uint16_t {
    *x = s.rec.xc;
    if (!s.Evaluate(s.rec.xc)) return NumSolveFail(&s.rec, x, leftValue, rightValue);
    *leftValue = s.rec.left;
    *rightValue = s.rec.right;
    return result;
  };

  OBCD startValue = *start;
  s.rec.xc = startValue;
  // A start value that is not finite goes straight to a restart, which in mode 1 means failure,
  // since xc is then not inside the bounds.
  Next next = StatIsFinite(startValue) ? Next::kNewton : Next::kRestart;
  bool beginRun = next == Next::kNewton;
  for (;;) {
    if (beginRun) {
      beginRun = false;
      // With no good point yet, a failure at the start value bisects towards 0.
      s.p = StatDigit(0);
      s.recoveries = 0;
      s.newton = 0;
      s.rec.xc = startValue;
      bool ok = s.Evaluate(s.rec.xc);
      s.rec.xc = s.rec.point;
      next = ok ? Next::kNewton : Next::kRecovery;
    }
    switch (next) {
      case Next::kNewton: {
        // Every way into this state has just evaluated both sides at xc, so the record holds the
        // right g.
        OBCD g = s.G();
        if (IsZero(g)) {
          next = Next::kFinish;
          break;
        }
        for (;;) {
          if (PollCalculationBreak() != 0) return static_cast<uint16_t>(BcdSetError(kStatBreak, x));
          s.gOld = g;
          OBCD q = s.rec.xc;
          OBCD scale = IsZero(s.rec.xc) ? kZeroScale : s.rec.xc;
          if (NumSolveSlope(&s.rec, left, right, variable) != 1 || IsZero(s.rec.slope)) {
            next = Next::kRecovery;
            break;
          }
          s.slopeAtStep = s.rec.slope;
          // Saved before the step, so a failure or a rise of |g| has a point to return to. For x²
          // = 4 at 3, g = 5 and the slope 6 move xc to about 2.167, with p = 3.
          s.p = s.rec.xc;
          s.rec.xc = StatDifference(s.rec.xc, StatQuotient(g, s.rec.slope));
          if (!s.Evaluate(s.rec.xc)) {
            s.rec.xc = s.rec.point;
            next = Next::kRecovery;
            break;
          }
          s.rec.xc = s.rec.point;
          g = s.G();
          if (IsZero(g)) {
            next = Next::kFinish;
            break;
          }
          OBCD step = StatQuotient(StatAbsOf(StatDifference(s.rec.xc, q)), StatAbsOf(scale));
          // Tested before the damping check, so a step already below the tolerance finishes even
          // if |g| did not fall.
          if (StatLess(step, *tolerance)) {
            next = Next::kFinish;
            break;
          }
          if (!StatLess(StatAbsOf(g), StatAbsOf(s.gOld))) {
            // Damping: back towards p while |g| does not fall below |g_old|.
            if (NumSolveSlope(&s.rec, left, right, variable) != 1) {
              next = Next::kRecovery;
              break;
            }
            // Opposite slopes at the two ends mean the curve has turned between them, so moving
            // back would not help.
            if ((IsNegative(s.rec.slope) && IsPositive(s.slopeAtStep)) ||
                (IsPositive(s.rec.slope) && IsNegative(s.slopeAtStep))) {
              next = Next::kRestart;
              break;
            }
            if (s.dampingEpisodes >= kDampingEpisodes) {
              next = Next::kEndIterations;
              break;
            }
            // Stands if all 29 damping tries fail to bring |g| down.
            next = Next::kRestart;
            for (s.inner = 1; s.inner < kDampingSteps; ++s.inner) {
              // Covers two thirds of the way to p each time: with p = 0, an xc of 9 becomes 3,
              // then 1.
              s.rec.xc = StatSum(s.rec.xc, StatProduct(kDamping, StatDifference(s.p, s.rec.xc)));
              if (!s.Evaluate(s.rec.xc)) {
                // After eight or more damping tries the recovery loop gives up at once, because it
                // continues the same inner count.
                next = Next::kRecoveryLoop;
                break;
              }
              if (StatLess(StatAbsOf(s.G()), StatAbsOf(s.gOld))) {
                ++s.dampingEpisodes;
                next = Next::kNewton;
                break;
              }
            }
            break;
          }
          if (++s.newton < newtonLimit) continue;
          // Steps used up after a recovery suggest a poor start, hence a restart; otherwise the
          // last iterate goes on as a not-converged result.
          next = s.recoveries != 0 ? Next::kRestart : Next::kEndIterations;
          break;
        }
        break;
      }
      case Next::kRecovery:
      case Next::kRecoveryLoop: {
        if (next == Next::kRecovery) {
          if (s.recoveries >= kRecoveryLimit) {
            next = Next::kRestart;
            break;
          }
          s.inner = 0;
        }
        if (PollCalculationBreak() != 0) return static_cast<uint16_t>(BcdSetError(kStatBreak, x));
        next = Next::kNewton;
        for (;;) {
          // Checked before every halving, so a lasting error such as a truth value ends the call
          // instead of using up tries.
          if (uint16_t code = ErrorCodeOfSides(s.rec, x)) return code;
          if (++s.inner >= kInnerLimit) {
            next = Next::kRestart;
            break;
          }
          // Lower point plus half the distance: xc = 3 and p = 1 give 1 + 1 = 2.
          OBCD low = StatLess(s.rec.xc, s.p) ? s.rec.xc : s.p;
          OBCD m = StatSum(low, StatQuotient(StatAbsOf(StatDifference(s.rec.xc, s.p)), StatDigit(2)));
          OBCD r = m;
          // Keeps the midpoint short where that costs little: 1.00003 becomes 1, but 1.23467
          // stays, as 1.235 is about 2.7E-4 away in relative terms.
          BcdRoundSignificant(&r, 4);
          if (NumSolveCloseTo(&r, &m, -4) == 1) m = r;
          s.rec.xc = m;
          if (s.Evaluate(m)) break;
        }
        if (next == Next::kNewton) ++s.recoveries;
        break;
      }
      case Next::kFinish:
      case Next::kEndIterations: {
        // Kept because the tidy-up may overwrite xc.
        OBCD converged = s.rec.xc;
        int tidy = Tidy(s);
        if (tidy == 2) return NumSolveFail(&s.rec, x, leftValue, rightValue);
        // 0 (a solution of its own) taken outside the bounds would throw
        // away the root found inside them: that root stays.
        if (tidy == 1 && !s.Inside(s.rec.xc) && s.Inside(converged)) {
          s.rec.xc = converged;
          tidy = 0;
        }
        // A root outside the bounds is dropped and the search restarts. An exact tidy value inside
        // them counts as a solution even when the steps had run out.
        if (s.Inside(s.rec.xc))
          return accept(next == Next::kFinish || tidy == 1 ? uint16_t{0} : uint16_t{kNotConverged});
        next = Next::kRestart;
        break;
      }
      case Next::kRestart: {
        if (mode == 1) {
          if (s.Inside(s.rec.xc)) return accept(kNotConverged);
          return NumSolveFail(&s.rec, x, leftValue, rightValue);
        }
        bool found = false;
        while (!found) {
          // The loop passes over skipped start values, and these use up restarts as well.
          if (++s.restarts >= kRestartLimit) return NumSolveFail(&s.rec, x, leftValue, rightValue);
          found = StartOf(s.restarts, s, &startValue);
        }
        beginRun = true;
        break;
      }
    }
  }
}
