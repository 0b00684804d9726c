#include "plot/graphwindow/point/gsolve_numeric_search.h"

#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

const GSolveRules kFunctionGraphGSolveRules = {
    .firstZeroNeedsLastResult = false,
    .leftwardKeepsStoppingSample = false,
    .failedStartIsNotFound = false,
    .cleanUpStopsWhereUndefined = false,
    .undefinedKeepsTrendUp = false,
    .undefinedMidpointDropsBracket = false,
    .undefinedCandidateDropsBracket = false,
};

const GSolveRules kPicturePlotGSolveRules = {
    .firstZeroNeedsLastResult = true,
    .leftwardKeepsStoppingSample = true,
    .failedStartIsNotFound = true,
    .cleanUpStopsWhereUndefined = true,
    .undefinedKeepsTrendUp = true,
    .undefinedMidpointDropsBracket = true,
    .undefinedCandidateDropsBracket = true,
};

namespace {

constexpr uint32_t kNotFound = 21, kCantSolve = 27;
constexpr int kNewtonSteps = 100, kHalvingEpisodes = 10, kHalvings = 9, kStalls = 51, kPulls = 30;
constexpr int kRefinements = 32;
// A bracket that is dropped (the scan goes on); any other code but 0 ends
// the search.
constexpr uint32_t kDropped = 0xFFFFFFFFu;

OBCD Abs(OBCD x) {
  BcdAbs(&x);
  return x;
}

OBCD Half(const OBCD& x) { return NormalisedBcd(ObcdDivideByInt(x, 2)); }

OBCD Rounded(OBCD x, uint16_t digits) {
  BcdRoundSignificant(&x, digits);
  return x;
}

OBCD FromText(const char* text) {
  OBCD v{};
  BcdFromText(text, &v);
  return v;
}

bool IsExactZero(const OBCD& value) { return IsFiniteValue(value) && ObcdIsZero(value); }

// Whether a lies beyond b in the direction (forward: increasing).
bool Beyond(const OBCD& a, const OBCD& b, bool forward) {
  return forward ? ObcdGreater(a, b) != 0 : ObcdLess(a, b) != 0;
}

// Whether x is a new result after the last one: beyond it and not within a
// relative 1E-6 of it; any x is new while there is no last result.
bool PassesLast(const OBCD& x, const OBCD& last, bool forward) {
  if (!IsFiniteValue(last)) return true;
  return Beyond(x, last, forward) && !IsRelativelyClose(last, x);
}

// Sign classes: negative, not negative (zero included), not a finite number.
int SignClass(const OBCD& v) { return !IsFiniteValue(v) ? 2 : ObcdLess(v, 0) != 0 ? 0 : 1; }

bool InBand(const OBCD& v, const OBCD& band) { return IsFiniteValue(v) && ObcdLess(Abs(v), band) != 0; }

// The samples start + k × step of a scan, k moving by direction from
// firstIndex, each flushed to 0, up to the edge.
class Scan {
 public:
  Scan(const GSolveSpan& span, const OBCD& start, const OBCD& step, const OBCD& edge, bool forward, int32_t direction,
       int32_t firstIndex)
      : span_(span), start_(start), step_(step), edge_(edge), forward_(forward), direction_(direction),
        index_(firstIndex) {}
  // false when the next sample passes the edge (or the bound on samples).
  bool Next(OBCD* x) {
    if (!IsFiniteValue(step_) || ObcdIsZero(step_) || ++taken_ > span_.sampleLimit) return false;
    OBCD v = NormalisedBcd(ObcdPlus(start_, NormalisedBcd(ObcdTimesInt(step_, index_))));
    SnapToZeroRelative(v, span_.flushReference);
    if (!IsFiniteValue(v) || Beyond(v, edge_, forward_)) return false;
    index_ += direction_;
    *x = v;
    return true;
  }

 private:
  const GSolveSpan& span_;
  OBCD start_, step_, edge_;
  bool forward_;
  int32_t direction_, index_, taken_ = 0;
};

// ---- roots ----------------------------------------------------------------------------------------

enum class Outcome { kFound, kConverged, kFailed, kRanOut };

// The value at x for the clean-up: true with it, false when the search ends
// with *code (an evaluation error, under the rules that return it).
bool CleanUpValue(const GSolveFunction& f, const GSolveRules& rules, const OBCD& x, OBCD* y, uint32_t* code) {
  *code = f.Value(x, y);
  if (*code == 0) return true;
  if (rules.cleanUpStopsWhereUndefined) return false;
  // Passed over: no value there.
  BcdSetUndefined(y);
  *code = 0;
  return true;
}

// One start of the damped Newton iteration in [lower, upper]: 0 with the
// root in *start, 21, 27 or an evaluation's code.
uint32_t NewtonRoot(const GSolveFunction& f, const GSolveSpan& span, const GSolveRules& rules, const OBCD& lower,
                    const OBCD& upper, OBCD* start) {
  const OBCD tolerance = FromText("1E-10"), tiny = FromText("1E-15");
  const OBCD& z = span.nearZero;
  int episodes = 0, stalls = 0;
  OBCD x = *start, fx{}, dfx{}, f0{};
  Outcome outcome = Outcome::kRanOut;
  bool restart = true;
  while (restart) {
    restart = false;
    if (uint32_t code = f.Value(x, &fx)) return code;
    if (IsExactZero(fx)) {
      outcome = Outcome::kFound;
      break;
    }
    if (uint32_t code = f.Slope(x, &dfx)) return code;
    outcome = Outcome::kRanOut;
    for (int step = 0; step < kNewtonSteps; ++step) {
      if (!IsFiniteValue(dfx) || ObcdIsZero(dfx) || !IsFiniteValue(fx)) {
        outcome = Outcome::kFailed;
        break;
      }
      OBCD next = NormalisedBcd(ObcdMinus(x, NormalisedBcd(ObcdDivide(fx, dfx)))), fn{};
      BooleanToNumber(next);
      if (!IsFiniteValue(next)) {
        outcome = Outcome::kFailed;
        break;
      }
      if (uint32_t code = f.Value(next, &fn)) return code;
      if (!IsFiniteValue(fn)) {
        // Halfway back towards x, at 5 digits, until the function has a
        // value; the iteration restarts there.
        if (++episodes >= kHalvingEpisodes) {
          outcome = Outcome::kFailed;
          break;
        }
        for (int i = 0; i < kHalvings && !IsFiniteValue(fn); ++i) {
          next = Rounded(Half(NormalisedBcd(ObcdPlus(next, x))), 5);
          if (uint32_t code = f.Value(next, &fn)) return code;
        }
        if (!IsFiniteValue(fn)) {
          outcome = Outcome::kFailed;
          break;
        }
        x = next;
        restart = true;
        break;
      }
      if (ObcdLess(next, lower) != 0 || ObcdGreater(next, upper) != 0) return kNotFound;
      if (IsExactZero(fn)) {
        x = next;
        outcome = Outcome::kFound;
        break;
      }
      const OBCD relative = NormalisedBcd(ObcdDivide(NormalisedBcd(ObcdMinus(next, x)), ObcdIsZero(x) ? tiny : x));
      if (ObcdLess(Abs(relative), tolerance) != 0) {
        x = next;
        outcome = Outcome::kConverged;
        break;
      }
      OBCD dfn{};
      if (uint32_t code = f.Slope(next, &dfn)) return code;
      if (ObcdLess(Abs(fn), Abs(fx)) == 0) {
        // A stall: pulled back towards x while the slope keeps its sign
        // class; the iteration restarts there.
        if (!IsFiniteValue(dfn) || SignClass(dfn) != SignClass(dfx) || ++stalls >= kStalls) {
          outcome = Outcome::kFailed;
          break;
        }
        bool lowerValue = false;
        for (int i = 0; i < kPulls && !lowerValue; ++i) {
          next = NormalisedBcd(ObcdPlus(x, NormalisedBcd(ObcdDivideByInt(NormalisedBcd(ObcdMinus(next, x)), 3))));
          if (uint32_t code = f.Value(next, &fn)) return code;
          lowerValue = IsFiniteValue(fn) && ObcdLess(Abs(fn), Abs(fx)) != 0;
        }
        if (!lowerValue) {
          outcome = Outcome::kFailed;
          break;
        }
        x = next;
        restart = true;
        break;
      }
      if (ObcdLess(Abs(next), z) != 0) {
        uint32_t code = 0;
        if (!CleanUpValue(f, rules, ObcdZero(), &f0, &code)) return code;
        if (IsExactZero(f0)) {
          x = ObcdZero();
          outcome = Outcome::kFound;
          break;
        }
      }
      x = next;
      fx = fn;
      dfx = dfn;
    }
  }
  // The clean-up: exactly 0 at 0, at 6 or 11 digits, or at an integer.
  const bool found = outcome == Outcome::kFound || outcome == Outcome::kConverged;
  bool settled = false, integerTry = false;
  uint32_t code = 0;
  if (ObcdLess(Abs(x), z) != 0) {
    if (!CleanUpValue(f, rules, ObcdZero(), &f0, &code)) return code;
    if (IsExactZero(f0)) {
      x = ObcdZero();
      settled = true;
    } else if (!IsFiniteValue(f0) && rules.cleanUpStopsWhereUndefined) {
      integerTry = true;
    }
  }
  for (uint16_t digits : {uint16_t{6}, uint16_t{11}}) {
    if (settled || integerTry) break;
    const OBCD r = Rounded(x, digits);
    OBCD fr{};
    if (!CleanUpValue(f, rules, r, &fr, &code)) return code;
    if (IsExactZero(fr)) {
      x = r;
      settled = true;
    } else if (!IsFiniteValue(fr) && rules.cleanUpStopsWhereUndefined) {
      integerTry = true;
    }
  }
  if (!settled && !found) integerTry = true;
  if (integerTry) {
    OBCD half{};
    BcdSetHalf(&half);
    OBCD whole = NormalisedBcd(ObcdPlus(x, half)), fw{};
    BcdIntg(&whole);
    if (!CleanUpValue(f, rules, whole, &fw, &code)) return code;
    const bool ranOut = outcome == Outcome::kRanOut || !rules.failedStartIsNotFound;
    if (!IsExactZero(fw)) return ranOut ? kCantSolve : kNotFound;
    x = whole;
  }
  if (!IsFiniteValue(x) || ObcdLess(x, lower) != 0 || ObcdGreater(x, upper) != 0) return kNotFound;
  *start = x;
  return 0;
}

// Newton's method from three starts in the bracket of one step beyond the
// near end in the direction: 0 with the root as the last result, 21, 27
// or an evaluation's code.
uint32_t RefineRoot(const GSolveFunction& f, const GSolveSpan& span, const GSolveRules& rules, bool forward,
                    const OBCD& nearEnd, OBCD* lastResult) {
  const OBCD h = Abs(span.step), halfStep = Half(h);
  auto toward = [&](const OBCD& by) {
    return forward ? NormalisedBcd(ObcdPlus(nearEnd, by)) : NormalisedBcd(ObcdMinus(nearEnd, by));
  };
  const OBCD farEnd = toward(h);
  const OBCD& lower = forward ? nearEnd : farEnd;
  const OBCD& upper = forward ? farEnd : nearEnd;
  const OBCD starts[3] = {nearEnd, toward(halfStep), farEnd};
  for (const OBCD& start : starts) {
    OBCD x = start;
    const uint32_t code = NewtonRoot(f, span, rules, lower, upper, &x);
    if (code == kNotFound) continue;
    if (code != 0) return code;
    if (PassesLast(x, *lastResult, forward)) {
      *lastResult = x;
      return 0;
    }
  }
  return kNotFound;
}

// ---- extrema --------------------------------------------------------------------------------------

struct Sample {
  OBCD x{}, y{};
};

struct ExtremumSearch {
  const GSolveFunction& f;
  const GSolveRules& rules;
  bool maximum, forward;
  OBCD* lastResult;
  OBCD* searchPosition;

  // Whether u is better than v: larger for Max, smaller for Min (both
  // finite numbers).
  bool Better(const OBCD& u, const OBCD& v) const {
    if (!IsFiniteValue(u) || !IsFiniteValue(v)) return false;
    return maximum ? ObcdGreater(u, v) != 0 : ObcdLess(u, v) != 0;
  }
  // The trend from an older to a newer value: up when the newer is better
  // or equal, down when worse or when they cannot be compared.
  bool Up(const OBCD& newer, const OBCD& older) const {
    return IsFiniteValue(newer) && IsFiniteValue(older) && !Better(older, newer);
  }
  static bool Equal(const OBCD& a, const OBCD& b) {
    return IsFiniteValue(a) && IsFiniteValue(b) && ObcdIsZero(NormalisedBcd(ObcdMinus(a, b)));
  }
  static OBCD Mid(const OBCD& a, const OBCD& b) { return Half(NormalisedBcd(ObcdPlus(a, b))); }

  // The halvings compare values, which near a flat extremum differ by less
  // than their last digit over a stretch of about the square root of the
  // precision (0.15486974 for the 0.15486979 of sin(x-30) in Rad). The
  // vertex of the parabola through b and b -+ h, h = 1E-4 × |b| (at least
  // 1E-4), is as near as the values' digits allow; it is taken when it
  // lies within h of b and is no worse there: 0, or an evaluation's code.
  uint32_t Polish(OBCD* b, OBCD* fb) const {
    const OBCD scale = ObcdLess(Abs(*b), FromText("1")) != 0 ? FromText("1") : Abs(*b);
    const OBCD h = NormalisedBcd(ObcdMultiply(scale, FromText("1E-4")));
    const OBCD below = NormalisedBcd(ObcdMinus(*b, h)), above = NormalisedBcd(ObcdPlus(*b, h));
    OBCD fl{}, fu{};
    if (uint32_t code = f.Value(below, &fl)) return code;
    if (uint32_t code = f.Value(above, &fu)) return code;
    if (!IsFiniteValue(fl) || !IsFiniteValue(fu) || !IsFiniteValue(*fb)) return 0;
    // Curvature the right way round for the extremum, else no parabola.
    const OBCD bend = NormalisedBcd(ObcdMinus(ObcdPlus(fl, fu), ObcdPlus(*fb, *fb)));
    if (ObcdIsZero(bend) || (maximum ? ObcdLess(bend, 0) == 0 : ObcdGreater(bend, 0) == 0)) return 0;
    const OBCD shift = NormalisedBcd(ObcdDivide(ObcdMultiply(h, NormalisedBcd(ObcdMinus(fu, fl))),
                                                ObcdMultiply(FromText("2"), bend)));
    if (ObcdLess(Abs(shift), h) == 0) return 0;
    const OBCD vertex = NormalisedBcd(ObcdMinus(*b, shift));
    OBCD fv{};
    if (uint32_t code = f.Value(vertex, &fv)) return code;
    if (!IsFiniteValue(fv) || Better(*fb, fv)) return 0;
    *b = vertex;
    *fb = fv;
    return 0;
  }

  // 0 with the result and its slope, kDropped, or an evaluation's code.
  uint32_t TryBracket(const Sample& s0, const Sample& s1, const Sample& s2, OBCD* result, OBCD* slope) const {
    OBCD a = s0.x, b = s1.x, c = s2.x, fb = s1.y;
    OBCD m1 = Mid(a, b), m2 = Mid(b, c), f1{}, f2{};
    if (uint32_t code = f.Value(m1, &f1)) return code;
    if (uint32_t code = f.Value(m2, &f2)) return code;
    // A flat stretch, or a bracket before the last result.
    if (Equal(f1, s0.y) || Equal(f2, s2.y)) return kDropped;
    if (IsFiniteValue(*lastResult) && Beyond(*lastResult, a, forward)) return kDropped;
    *searchPosition = b;
    for (int i = 0; i < kRefinements; ++i) {
      if ((i > 0 || rules.undefinedMidpointDropsBracket) && (!IsFiniteValue(f1) || !IsFiniteValue(f2)))
        return kDropped;
      if (Better(f2, fb)) {
        a = b;
        b = m2;
        fb = f2;
      } else if (Better(f1, fb)) {
        c = b;
        b = m1;
        fb = f1;
      } else {
        a = m1;
        c = m2;
      }
      m1 = Mid(a, b);
      m2 = Mid(b, c);
      if (uint32_t code = f.Value(m1, &f1)) return code;
      if (uint32_t code = f.Value(m2, &f2)) return code;
    }
    if (!IsFiniteValue(f1) || !IsFiniteValue(f2)) return kDropped;
    if (uint32_t code = Polish(&b, &fb)) return code;
    // The snap: 0 near the origin, then 6 and 11 digits, where the slope is
    // exactly 0. Near a flat extremum the difference slope is 0 well away
    // from it (sin(x-30) in Rad: 0 at 0.15487 for 0.15486979), so the
    // 6-digit form is taken only where it moves b by less than half a unit
    // of the eighth digit shown.
    OBCD candidates[3];
    int count = 0;
    if (ObcdLess(Abs(b), FromText("1E-13")) != 0) candidates[count++] = ObcdZero();
    const OBCD six = Rounded(b, 6);
    if (ObcdGreater(Abs(NormalisedBcd(ObcdMinus(six, b))), NormalisedBcd(ObcdMultiply(Abs(b), FromText("5E-9")))) == 0)
      candidates[count++] = six;
    candidates[count++] = Rounded(b, 11);
    for (int i = 0; i < count; ++i) {
      OBCD fc{};
      if (uint32_t code = f.Value(candidates[i], &fc)) return code;
      if (!IsFiniteValue(fc)) {
        if (rules.undefinedCandidateDropsBracket) return kDropped;
        continue;
      }
      if (uint32_t code = f.Slope(candidates[i], slope)) return code;
      if (IsExactZero(*slope)) {
        *result = candidates[i];
        return 0;
      }
    }
    // The point itself, unless the slope there is 10^6 or more (a jump or
    // a pole).
    if (!IsFiniteValue(fb)) return kDropped;
    if (uint32_t code = f.Slope(b, slope)) return code;
    if (!IsFiniteValue(*slope) || (!ObcdIsZero(*slope) && BcdGetExponent(slope) >= 6)) return kDropped;
    *result = b;
    return 0;
  }
};

}  // namespace

uint32_t FindNextGSolveZero(const GSolveFunction& f, const GSolveSpan& span, const GSolveRules& rules, bool rightKey,
                            OBCD* searchPosition, OBCD* lastResult) {
  const bool forward = rightKey != (ObcdLess(span.step, 0) != 0);
  const OBCD start = *searchPosition;
  Scan scan(span, start, span.step, rightKey ? span.rightEdge : span.leftEdge, forward, rightKey ? 1 : -1,
            rightKey ? 0 : 1);
  bool havePrevious = false;
  OBCD first{}, previous{}, fPrevious{}, x{}, fx{};
  int previousClass = 0;
  // Where a search that found a root leaves the search position: a
  // rightward one at the sample before the one it stopped at (so that the
  // next search scans that bracket again and the test against the last
  // result skips the root), a leftward one as the rules say.
  auto foundAt = [&](const OBCD& stoppedAt) {
    if (rightKey) *searchPosition = havePrevious ? previous : stoppedAt;
    else *searchPosition = rules.leftwardKeepsStoppingSample ? stoppedAt : first;
  };
  while (scan.Next(&x)) {
    if (!havePrevious) first = x;
    if (uint32_t code = f.Value(x, &fx)) return code;
    // An exact zero beyond the last result is taken as it is.
    const bool counts = IsFiniteValue(*lastResult) || !rules.firstZeroNeedsLastResult;
    if (IsExactZero(fx) && counts && PassesLast(x, *lastResult, forward)) {
      *lastResult = x;
      foundAt(x);
      return 0;
    }
    const int signClass = SignClass(fx);
    if (havePrevious && (signClass != previousClass || InBand(fx, span.band) || InBand(fPrevious, span.band))) {
      const uint32_t code = RefineRoot(f, span, rules, forward, previous, lastResult);
      if (code == 0) {
        foundAt(x);
        return 0;
      }
      if (code != kNotFound && code != kCantSolve) return code;
    }
    previous = x;
    fPrevious = fx;
    previousClass = signClass;
    havePrevious = true;
  }
  *searchPosition = havePrevious ? previous : start;
  return kNotFound;
}

uint32_t FindNextGSolveExtremum(const GSolveFunction& f, const GSolveSpan& span, const GSolveRules& rules,
                                bool maximum, bool rightKey, OBCD* searchPosition, OBCD* lastResult,
                                OBCD* slopeAtResult) {
  ExtremumSearch search{f, rules, maximum, rightKey, lastResult, searchPosition};
  Scan scan(span, *searchPosition, Half(span.step), rightKey ? span.rightEdge : span.leftEdge, rightKey,
            rightKey ? 1 : -1, 0);
  OBCD lastInside = *searchPosition;
  auto next = [&](Sample* s, bool* inside) -> uint32_t {
    *inside = scan.Next(&s->x);
    if (!*inside) {
      *searchPosition = lastInside;
      return 0;
    }
    lastInside = s->x;
    return f.Value(s->x, &s->y);
  };
  Sample s0, s1, s2;
  bool inside = false;
  if (uint32_t code = next(&s0, &inside); code != 0 || !inside) return inside ? code : kNotFound;
  if (uint32_t code = next(&s1, &inside); code != 0 || !inside) return inside ? code : kNotFound;
  bool up = search.Up(s1.y, s0.y);
  OBCD slope{};
  for (;;) {
    if (uint32_t code = next(&s2, &inside); code != 0 || !inside) return inside ? code : kNotFound;
    // While up, a value worse than or equal to the one before closes a
    // bracket of the last three samples.
    const bool closes = up && IsFiniteValue(s2.y) && IsFiniteValue(s1.y) && !search.Better(s2.y, s1.y);
    if (!closes) {
      if (!up || !rules.undefinedKeepsTrendUp) up = search.Up(s2.y, s1.y);
      s0 = s1;
      s1 = s2;
      continue;
    }
    OBCD result{};
    const uint32_t code = search.TryBracket(s0, s1, s2, &result, &slope);
    if (code == 0) {
      *lastResult = result;
      if (slopeAtResult != nullptr) *slopeAtResult = slope;
      return 0;
    }
    if (code != kDropped) return code;
    // Dropped: the scan goes on as if it had started at the last two.
    s0 = s1;
    s1 = s2;
    up = search.Up(s1.y, s0.y);
  }
}
