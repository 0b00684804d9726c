// The maximum and minimum search of G-Solve: a scan by half dots for three
// samples around a turn of the trend, brackets dropped on a flat stretch,
// before the previous result or where the curve has no value, 32
// refinements of the bracket, then a snap to 0, 6 or 11 digits where the
// derivative is exactly 0 (else the point itself, unless the slope there
// shows a jump or a pole).
#include "apps/pictureplot/gsolve/gsolve_curve.h"
#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "apps/pictureplot/gsolve/gsolve_search_steps.h"
#include "apps/pictureplot/gsolve/gsolve_searches.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_numeric_guards.h"

using gsolve::Abs;
using gsolve::Beyond;
using gsolve::Half;
using gsolve::IsExactZero;
using gsolve::Rounded;

namespace {

constexpr int kRefinements = 32;
// A bracket that is kept or dropped, and an error (its code) that ends the
// search.
constexpr uint32_t kDropped = 0xFFFFFFFFu;

struct Sample {
  OBCD x{}, y{};
};

struct ExtremumSearch {
  const GSolveView& view;
  const GSolveCurve& curve;
  bool maximum, forward;
  OBCD* previousResult;
  OBCD* scanPosition;
  OBCD* derivative;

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

  // 0 with the result in *result, kDropped, or an evaluation's code.
  uint32_t TryBracket(const Sample& s0, const Sample& s1, const Sample& s2, OBCD* result) const {
    OBCD a = s0.x, b = s1.x, c = s2.x, fb = s1.y;
    OBCD m1 = Mid(a, b), m2 = Mid(b, c), f1{}, f2{};
    if (uint32_t code = EvaluateGSolveCurve(curve, m1, &f1)) return code;
    if (uint32_t code = EvaluateGSolveCurve(curve, m2, &f2)) return code;
    if (Equal(f1, s0.y) || Equal(f2, s2.y)) return kDropped;
    if (IsFiniteValue(*previousResult) && Beyond(*previousResult, a, forward)) return kDropped;
    *scanPosition = b;
    for (int i = 0; i < kRefinements; ++i) {
      if (!IsFiniteValue(f1) || !IsFiniteValue(f2)) return kDropped;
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
      if (uint32_t code = EvaluateGSolveCurve(curve, m1, &f1)) return code;
      if (uint32_t code = EvaluateGSolveCurve(curve, m2, &f2)) return code;
    }
    if (!IsFiniteValue(f1) || !IsFiniteValue(f2)) return kDropped;
    // The snap: 0 near the origin, then 6 and 11 digits, where the
    // derivative is exactly 0.
    OBCD tiny{};
    BcdFromText("1E-13", &tiny);
    OBCD candidates[3];
    int count = 0;
    if (ObcdLess(Abs(b), tiny) != 0) candidates[count++] = ObcdZero();
    candidates[count++] = Rounded(b, 6);
    candidates[count++] = Rounded(b, 11);
    for (int i = 0; i < count; ++i) {
      OBCD fc{};
      if (uint32_t code = EvaluateGSolveCurve(curve, candidates[i], &fc)) return code;
      if (!IsFiniteValue(fc)) return kDropped;
      if (uint32_t code = GSolveCurveDerivative(curve, candidates[i], derivative)) return code;
      if (IsExactZero(*derivative)) {
        *result = candidates[i];
        return 0;
      }
    }
    // The point itself, unless the slope there is 10^6 or more (a jump or
    // a pole).
    if (!IsFiniteValue(fb)) return kDropped;
    if (uint32_t code = GSolveCurveDerivative(curve, b, derivative)) return code;
    if (!IsFiniteValue(*derivative) || (!ObcdIsZero(*derivative) && BcdGetExponent(derivative) >= 6)) return kDropped;
    *result = b;
    return 0;
  }
};

}  // namespace

uint32_t FindNextExtremum(const GSolveView& view, const GSolveFunctionEntry& entry, uint32_t command,
                          uint16_t direction, OBCD* previousResult, OBCD* scanPosition, OBCD* derivative) {
  GSolveCurve curve;
  if (ParseGSolveCurve(entry, &curve) != 0) return kGSolveSilent;
  const bool forward = direction == kGSolveKeyRight;
  ExtremumSearch search{view, curve, command == kGSolveMax, forward, previousResult, scanPosition, derivative};
  gsolve::GSolveScan scan(view, *scanPosition, Half(view.record.xdot), forward, 0);
  auto next = [&](Sample* s, bool* inside) -> uint32_t {
    *inside = scan.Next(&s->x);
    if (!*inside) {
      *scanPosition = scan.LastInside();
      return 0;
    }
    return EvaluateGSolveCurve(curve, s->x, &s->y);
  };
  Sample s0, s1, s2;
  bool inside = false;
  if (uint32_t code = next(&s0, &inside); code != 0 || !inside) return inside ? code : kGSolveNotFound;
  if (uint32_t code = next(&s1, &inside); code != 0 || !inside) return inside ? code : kGSolveNotFound;
  bool up = search.Up(s1.y, s0.y);
  for (;;) {
    if (uint32_t code = next(&s2, &inside); code != 0 || !inside) return inside ? code : kGSolveNotFound;
    // While up, a value worse than or equal to the one before closes a
    // bracket; a better one, or one that cannot be compared, keeps it up.
    const bool closes = up && IsFiniteValue(s2.y) && IsFiniteValue(s1.y) && !search.Better(s2.y, s1.y);
    if (!closes) {
      if (!up) up = search.Up(s2.y, s1.y);
      s0 = s1;
      s1 = s2;
      continue;
    }
    OBCD result{};
    const uint32_t code = search.TryBracket(s0, s1, s2, &result);
    if (code == 0) {
      *previousResult = result;
      return 0;
    }
    if (code != kDropped) return code;
    // Dropped: the scan goes on as if it had started at x1 and x2.
    s0 = s1;
    s1 = s2;
    up = search.Up(s1.y, s0.y);
  }
}
