#include "statistics/numeric/extremum_search.h"

#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/image_evaluation.h"
#include "statistics/numeric/setup_scope.h"

namespace {

constexpr uint16_t kNonReal = 17;
constexpr uint16_t kCantSolve = 27;
constexpr uint16_t kInvalidDataType = 32;
constexpr int kPassLimit = 2000;
constexpr int kWalkSteps = 9;
constexpr int kWindow = 10;

bool IsTruth(const OBCD& x) {
  uint16_t c = BcdClassify(&x);
  return c == kBcdClassTrue || c == kBcdClassFalse;
}
bool IsZero(OBCD x) { return BcdTestZero(&x) == 1; }
bool IsInteger(const OBCD& x) {
  OBCD whole = x;
  BcdIntPart(&whole);
  return StatIsFinite(x) && StatEqual(whole, x);
}
OBCD Grid(int32_t i, const OBCD& step, const OBCD& start) {
  OBCD k{};
  BcdFromInt32(i, &k);
  return StatSum(StatProduct(k, step), start);
}
const OBCD& Resolution() {
  static const OBCD v = StatDecimal("1E-16");
  return v;
}
// |x| * 1E-16 >= step: the step no longer moves x.
bool BelowResolution(const OBCD& x, const OBCD& step) { return !StatLess(StatProduct(StatAbsOf(x), Resolution()), step); }

enum Probe { kOrdinary = 0, kStop = 1, kUndefined = 2 };

// One search: the function, the mode and the best point so far.
class Search {
 public:
  Search(uint16_t mode, const uint8_t* f, const uint8_t* var, uint16_t complexMode, int16_t n)
      : mode_(mode), f_(f), var_(var), complex_(complexMode), n_(n) {}

  OBCD bestX{}, bestY{};

  // The probes: the point becomes its value; kStop with (*outX, *outY) set.
  Probe Check(const OBCD& x, OBCD* y, bool strict, OBCD* outX, OBCD* outY);
  bool Better(const OBCD& y, bool orEqual) const {
    uint16_t r = StatCompare(y, bestY);
    if (r == kBcdRelNone) return StatIsFinite(y) && !StatIsFinite(bestY) && !StatIsError(bestY);
    if (orEqual && r == kBcdRelEqual) return true;
    return mode_ == 1 ? r == kBcdRelGreater : r == kBcdRelLess;
  }
  // A grid scan of (start, upper] with zooming; a stop at an infinite
  // extremum makes that point the best one.
  void Scan(OBCD start, const OBCD& upper, OBCD step, int32_t count);
  // The defined part of [lower, upper] when an end value is not finite: 0,
  // or the code with (*outX, *outY) set; *finished when the search ends at
  // the best point.
  uint16_t Domain(OBCD* lower, OBCD* upper, OBCD step, int32_t count, OBCD* outX, OBCD* outY, bool* finished);

 private:
  uint16_t mode_;
  const uint8_t* f_;
  const uint8_t* var_;
  uint16_t complex_;
  int16_t n_;

  // Walks from *edge in direction dir (-1, +1) by step, at most 9 steps,
  // while the values stay finite; the farthest finite point becomes *edge
  // (and, when keepValue, the best value). 1 on a stop.
  bool Walk(OBCD* edge, int dir, const OBCD& step, bool keepValue, OBCD* outX, OBCD* outY, uint16_t* code);
  // Narrows a defined edge towards the undefined side (dir -1 for the left
  // edge, +1 for the right one): 16 passes, each an outward walk from the
  // edge and an inward walk from one step beyond it, the farther result
  // winning. 1 on a stop or when a walk loop reaches 2000 passes.
  bool Refine(OBCD* edge, int dir, OBCD step, bool keepValue, OBCD* outX, OBCD* outY, uint16_t* code);
  // Decade by decade: walks from *edge in dir until a walk moves it.
  bool Outward(OBCD* edge, int dir, OBCD* step, bool keepValue, OBCD* outX, OBCD* outY, uint16_t* code);
  // Decade by decade: walks from one step beyond edge back towards it until
  // a non-finite point is passed; *candidate is then one step past the last
  // non-finite point (edge when the step no longer moves it) and *value the
  // first finite value met (undefined when none).
  bool Inward(const OBCD& edge, int dir, OBCD* step, OBCD* candidate, OBCD* value, OBCD* outX, OBCD* outY,
              uint16_t* code);
};

// Ends a walk loop that reached its pass limit.
bool PassLimit(OBCD* outX, OBCD* outY, uint16_t* code) {
  *code = kCantSolve;
  BcdSetError(kCantSolve, outX);
  *outY = *outX;
  return true;
}

const OBCD& Ten() {
  static const OBCD ten = StatDigit(10);
  return ten;
}

Probe Search::Check(const OBCD& x, OBCD* y, bool strict, OBCD* outX, OBCD* outY) {
  *y = x;
  uint16_t code =
      strict ? StatEvalRealPointStrict(f_, var_, y, complex_) : StatEvalRealPoint(f_, var_, y);
  if (code != 0) {
    if (!strict && (code == kStatOverflow || code == kStatDomain || code == kNonReal)) return kOrdinary;
    *outX = *outY = *y;
    return kStop;
  }
  uint16_t c = BcdClassify(y);
  if ((c == kBcdClassMinusInfinity && mode_ == 0) || (c == kBcdClassPlusInfinity && mode_ == 1)) {
    *outX = x;
    *outY = *y;
    return kStop;
  }
  if (c == kBcdClassUndefined) {
    *outX = *outY = *y;
    return kUndefined;
  }
  return kOrdinary;
}

void Search::Scan(OBCD start, const OBCD& upper, OBCD step, int32_t count) {
  const OBCD first = start;
  OBCD outX{}, outY{}, y{};
  auto stopped = [&] {
    if (!StatIsError(outX)) bestX = outX, bestY = outY;
  };
  for (int32_t i = 1; i <= count; ++i) {
    OBCD x = Grid(i, step, start);
    if (StatGreater(x, upper)) x = upper;
    Probe p = Check(x, &y, true, &outX, &outY);
    if (p == kStop) {
      if (i != count) return stopped();
      continue;
    }
    if (p == kOrdinary && Better(y, true)) bestX = x, bestY = y;
  }
  for (int pass = 0; pass < kPassLimit; ++pass) {
    BcdDivide(&step, &Ten());
    if (BcdGetExponent(&step) < -n_ || BelowResolution(bestX, step)) return;
    start = bestX;
    int from = StatEqual(bestX, first) ? 0 : -kWindow;
    int to = StatEqual(bestX, upper) ? 0 : kWindow;
    for (int i = from; i <= to; ++i) {
      OBCD x = Grid(i, step, start);
      if (StatGreater(x, upper)) x = upper;
      Probe p = Check(x, &y, true, &outX, &outY);
      if (p == kStop) return stopped();
      if (p == kOrdinary && Better(y, false)) bestX = x, bestY = y;
    }
  }
}

bool Search::Walk(OBCD* edge, int dir, const OBCD& step, bool keepValue, OBCD* outX, OBCD* outY, uint16_t* code) {
  const OBCD from = *edge;
  OBCD y{};
  for (int i = 1; i <= kWalkSteps; ++i) {
    OBCD x = Grid(i * dir, step, from);
    Probe p = Check(x, &y, false, outX, outY);
    if (p == kStop) return *code = BcdErrorCode(outX), true;
    if (p == kUndefined) continue;
    if (!StatIsFinite(y)) break;
    *edge = x;
    if (keepValue) bestY = y;
  }
  return false;
}

bool Search::Outward(OBCD* edge, int dir, OBCD* step, bool keepValue, OBCD* outX, OBCD* outY, uint16_t* code) {
  for (int pass = 0; pass < kPassLimit; ++pass) {
    BcdDivide(step, &Ten());
    if (BelowResolution(*edge, *step)) return false;
    OBCD before = *edge;
    if (Walk(edge, dir, *step, keepValue, outX, outY, code)) return true;
    if (!StatEqual(before, *edge)) return false;
  }
  return PassLimit(outX, outY, code);
}

bool Search::Inward(const OBCD& edge, int dir, OBCD* step, OBCD* candidate, OBCD* value, OBCD* outX, OBCD* outY,
                    uint16_t* code) {
  const OBCD start = Grid(dir, *step, edge);
  *candidate = start;
  OBCD y{};
  for (int pass = 0;; ++pass) {
    if (pass == kPassLimit) return PassLimit(outX, outY, code);
    BcdDivide(step, &Ten());
    BcdSetUndefined(value);
    if (BelowResolution(start, *step)) {
      *candidate = edge;
      return false;
    }
    for (int i = 1; i <= kWalkSteps; ++i) {
      OBCD x = Grid(-dir * i, *step, start);
      Probe p = Check(x, &y, false, outX, outY);
      if (p == kStop) return *code = BcdErrorCode(outX), true;
      if (p == kUndefined) continue;
      if (StatIsFinite(y)) {
        *value = y;
        break;
      }
      *candidate = x;
    }
    if (!StatEqual(*candidate, start)) break;
  }
  OBCD next = Grid(-dir, *step, *candidate);
  *candidate = StatEqual(next, *candidate) ? edge : next;
  return false;
}

bool Search::Refine(OBCD* edge, int dir, OBCD step, bool keepValue, OBCD* outX, OBCD* outY, uint16_t* code) {
  for (int pass = 0; pass < 16; ++pass) {
    OBCD outward = *edge, outStep = step, inStep = step, candidate{}, value{};
    if (Outward(&outward, dir, &outStep, keepValue, outX, outY, code)) return true;
    if (Inward(*edge, dir, &inStep, &candidate, &value, outX, outY, code)) return true;
    bool farther = dir < 0 ? StatLess(candidate, outward) : StatGreater(candidate, outward);
    if (farther && StatIsFinite(value)) {
      *edge = candidate;
      if (keepValue) bestY = value;
      step = inStep;
    } else {
      *edge = outward;
      step = outStep;
    }
  }
  return false;
}

uint16_t Search::Domain(OBCD* lower, OBCD* upper, OBCD step, int32_t count, OBCD* outX, OBCD* outY,
                        bool* finished) {
  OBCD y{}, left{}, right{};
  bool found = false, leftDefined = false, rightDefined = false;
  for (int32_t i = 0; i <= count && !found; ++i) {
    OBCD x = Grid(i, step, *lower);
    if (StatGreater(x, *upper)) x = *upper;
    Probe p = Check(x, &y, false, outX, outY);
    if (p == kStop) return BcdErrorCode(outX);
    if (p == kOrdinary && StatIsFinite(y)) found = true, left = x, bestX = x, bestY = y, leftDefined = i == 0;
  }
  if (!found) {
    BcdSetError(kCantSolve, outX);
    *outY = *outX;
    return kCantSolve;
  }
  found = false;
  for (int32_t i = 0; i <= count && !found; ++i) {
    OBCD x = StatDifference(*upper, Grid(i, step, StatDigit(0)));
    if (StatLess(x, *lower)) x = *lower;
    Probe p = Check(x, &y, false, outX, outY);
    if (p == kStop) return BcdErrorCode(outX);
    if (p == kOrdinary && StatIsFinite(y)) found = true, right = x, rightDefined = i == 0;
  }
  uint16_t code = 0;
  // One defined grid point or a narrow defined region: zoom until a walk
  // opens an interval, or end the search at L once the step is below its
  // resolution.
  for (int pass = 0; !StatLess(left, right); ++pass) {
    if (pass == kPassLimit) return PassLimit(outX, outY, &code), code;
    BcdDivide(&step, &Ten());
    if (BelowResolution(left, step)) {
      bestX = left;
      *finished = true;
      return 0;
    }
    if (!leftDefined && Walk(&left, -1, step, true, outX, outY, &code)) return code;
    if (!rightDefined && Walk(&right, 1, step, false, outX, outY, &code)) return code;
  }
  if (!leftDefined && Refine(&left, -1, step, true, outX, outY, &code)) return code;
  if (!rightDefined && Refine(&right, 1, step, false, outX, outY, &code)) return code;
  *lower = left;
  *upper = right;
  bestX = left;
  return 0;
}

// The large finite stand-in for an infinite bound.
OBCD FiniteBound(const OBCD& x, bool lower) {
  OBCD v = StatDecimal(lower && BcdGetEngineMode() == 1 ? "9E999" : "9E299");
  if (!StatIsFinite(v)) v = StatDecimal("9E299");
  if (BcdClassify(&x) == kBcdClassMinusInfinity) BcdNegate(&v);
  return v;
}

uint16_t Fail(uint16_t code, OBCD* x, OBCD* y) {
  BcdSetError(code, x);
  *y = *x;
  return code;
}

}  // namespace

uint16_t StatEvalRealPoint(const uint8_t* function, const uint8_t* variable, OBCD* point) {
  CasNumberRecord record{*point, StatDigit(0)};
  if (uint32_t code = CasEvaluateImageAtRetry(function, variable, &record))
    return static_cast<uint16_t>(BcdSetError(code, point));
  if (!IsZero(record.im)) return static_cast<uint16_t>(BcdSetError(kNonReal, point));
  if (IsTruth(record.re)) return static_cast<uint16_t>(BcdSetError(kInvalidDataType, point));
  *point = record.re;
  return 0;
}

uint16_t StatEvalRealPointStrict(const uint8_t* function, const uint8_t* variable, OBCD* point,
                                 uint16_t complexMode) {
  uint16_t code = StatEvalRealPoint(function, variable, point);
  if (code == kStatOverflow || code == kStatDomain || (code == kNonReal && complexMode != 1))
    return static_cast<uint16_t>(BcdSetError(kCantSolve, point));
  return code;
}

void StatScanGrid(const OBCD* a, const OBCD* b, OBCD* step, int32_t* count) {
  static const OBCD hundred = StatDecimal("100");
  OBCD d = StatDifference(StatQuotient(*b, hundred), StatQuotient(*a, hundred));
  OBCD one = StatDigit(1);
  BcdScalePow10(&one, BcdGetExponent(&d));
  if (BcdSign(&d) == 2) BcdNegate(&one);
  *step = one;
  OBCD c = StatSum(StatDifference(StatQuotient(*b, one), StatQuotient(*a, one)), StatDigit(1));
  int16_t n = 0;
  BcdToInt16(&c, &n);
  *count = n;
}

uint16_t StatFindExtremum(uint16_t mode, const uint8_t* function, const uint8_t* variable, const OBCD* lower,
                          const OBCD* upper, const OBCD* n, uint8_t angleUnit, uint8_t complexMode, OBCD* x,
                          OBCD* y) {
  BusyBegin();
  for (const OBCD* bound : {lower, upper}) {
    if (StatIsError(*bound)) return *x = *y = *bound, BcdErrorCode(bound);
    if (IsTruth(*bound)) return Fail(kStatIncorrectArgument, x, y);
  }
  if (!StatLess(*lower, *upper)) return Fail(kStatDomain, x, y);
  if (!IsInteger(*n) || StatLess(*n, StatDigit(1)) || StatGreater(*n, StatDigit(9)))
    return Fail(kStatIncorrectArgument, x, y);
  int16_t digits = 0;
  BcdToInt16(n, &digits);
  StatSetupScope scope(angleUnit, complexMode);
  Search s(mode, function, variable, complexMode, digits);
  OBCD lo = *lower, hi = *upper;
  for (OBCD* bound : {&lo, &hi}) {
    uint16_t c = BcdClassify(bound);
    if (c != kBcdClassPlusInfinity && c != kBcdClassMinusInfinity) continue;
    OBCD value = *bound;
    uint16_t code = StatEvalRealPoint(function, variable, &value);
    uint16_t v = BcdClassify(&value);
    if ((v == kBcdClassMinusInfinity && mode == 0) || (v == kBcdClassPlusInfinity && mode == 1)) {
      *x = *bound;
      *y = value;
      return code;
    }
    *bound = FiniteBound(*bound, bound == &lo);
  }
  OBCD step{};
  int32_t count = 0;
  StatScanGrid(&lo, &hi, &step, &count);
  OBCD ylo{}, yhi{};
  if (s.Check(lo, &ylo, false, x, y) == kStop) return BcdErrorCode(x);
  s.bestX = lo;
  s.bestY = ylo;
  if (s.Check(hi, &yhi, false, x, y) == kStop) return BcdErrorCode(x);
  if (!StatIsFinite(ylo) || !StatIsFinite(yhi)) {
    bool finished = false;
    if (uint16_t code = s.Domain(&lo, &hi, step, count, x, y, &finished)) return code;
    if (finished) return *x = s.bestX, *y = s.bestY, 0;
    StatScanGrid(&lo, &hi, &step, &count);
  }
  if (!StatLess(step, StatDigit(1))) {
    static const OBCD twoPi = StatDecimal("6.2831853071796");
    for (const OBCD& edge : {StatDigit(10), twoPi}) {
      OBCD a = StatNegated(edge), b = edge;
      if (StatLess(a, lo)) a = lo;
      if (StatGreater(b, hi)) b = hi;
      if (!StatLess(a, b)) continue;
      OBCD innerStep{};
      int32_t innerCount = 0;
      StatScanGrid(&a, &b, &innerStep, &innerCount);
      s.Scan(a, b, innerStep, innerCount);
    }
  }
  s.Scan(lo, hi, step, count);
  if (StatIsError(s.bestX) || StatIsError(s.bestY)) {
    OBCD bad = StatIsError(s.bestX) ? s.bestX : s.bestY;
    *x = *y = bad;
    return BcdErrorCode(&bad);
  }
  static const OBCD pi = StatDecimal("3.1415926535898"), turns = StatDecimal("120");
  OBCD t = StatProduct(StatQuotient(s.bestX, pi), turns);
  BcdRoundSignificant(&t, 7);  // keeps 6 digits
  if (IsInteger(t)) {
    OBCD snapped = StatProduct(StatQuotient(t, turns), pi), value{}, sx{}, sy{};
    if (s.Check(snapped, &value, true, &sx, &sy) == kOrdinary && s.Better(value, true))
      s.bestX = snapped, s.bestY = value;
  }
  *x = s.bestX;
  *y = s.bestY;
  return 0;
}
