#include "statistics/numeric/scan_root_finder.h"

#include <cstdlib>

#include "algebra/core/runtime/kernel_flags.h"
#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/bounded_solver.h"
#include "statistics/numeric/image_evaluation.h"
#include "statistics/numeric/scan_refinements.h"
#include "statistics/numeric/setup_scope.h"

namespace {

constexpr uint16_t kCantSolve = 27;
constexpr int kMaxWalks = 6;
constexpr int kMaxWiggles = 20;

bool IsZero(OBCD x) { return BcdTestZero(&x) == 1; }
int SignOf(OBCD x) {
  uint16_t s = BcdSign(&x);
  return s == 4 ? 1 : s == 2 ? -1 : 0;
}
int Exponent(const OBCD& x) { return IsZero(x) ? -1000 : BcdGetExponent(&x); }

// How a direction (or a part of it) ended.
enum class Flow {
  kEnd,           // the direction ends (EndOfDirection settles its bound)
  kStop,          // outcome 2: the upward pass stops, the next direction starts
  kFinish,        // the whole search finishes
  kRestartSearch, // the search starts again from a new start value
  kAbort,         // Break, memory or no evaluations left
};

// Where a registration leaves the scan.
bool Leaves(uint16_t outcome, Flow* flow) {
  switch (outcome) {
    case kNumSolveStopDirection: *flow = Flow::kStop; return true;
    case kNumSolveFinish: *flow = Flow::kFinish; return true;
    case kNumSolveEndDirection: *flow = Flow::kEnd; return true;
    default: return false;
  }
}

class DirectionScan {
 public:
  DirectionScan(NumSolveScanState& s, int direction) : s_(s), d_(direction) {}

  Flow Run(OBCD from);

 private:
  NumSolveScanState& s_;
  int d_;
  OBCD Bound() const { return d_ == 0 ? s_.upper : s_.lower; }
  bool Beyond(const OBCD& x) const { return d_ == 0 ? StatGreater(x, s_.upper) : StatLess(x, s_.lower); }
  // a lies beyond b in the direction of travel.
  bool Past(const OBCD& a, const OBCD& b) const { return d_ == 0 ? StatGreater(a, b) : StatLess(a, b); }
  OBCD Step(const OBCD& x, const OBCD& h) const { return d_ == 0 ? StatSum(x, h) : StatDifference(x, h); }
  // The slope as seen along the direction of travel.
  int TravelSign(const OBCD& slope) const { return d_ == 0 ? SignOf(slope) : -SignOf(slope); }
  Flow Aborted() const { return Flow::kAbort; }
  // Has the scan met a defined point since its last undefined one?
  bool definedSince_ = false;
  // The undefined point the last walk started from; armed when the walk
  // resumed near it or short of it, so that the next undefined point a
  // step meets is walked around onwards rather than back again.
  OBCD marker_{};
  bool armed_ = false;
  // The far-field run: consecutive points where r hardly changes, and the
  // run of points where |f| grows away from 0 with the slope's exponent at
  // its first point.
  int flat_ = 0;
  int growing_ = 0;
  int growSlopeExponent_ = 0;
  // The probe at x·1E10 when f keeps behaving like a power of x: true when
  // the scan goes on (a root was looked for between xp and the probe).
  bool FarProbe(const OBCD& xp, const OBCD& fp, const OBCD& x, Flow* flow);
  // Kind 1: x snapped to a multiple of the period of the angle unit and
  // registered when f is exactly 0 there; true when it was.
  bool SnapToPeriod(const OBCD& x, Flow* flow, bool* leave);
  // |f| moved against both slopes by a relative amount of 1E-8 or more.
  bool AgainstSlopes(const OBCD& fp, const OBCD& fx, const OBCD& sx) const {
    OBCD change = StatDifference(fx, fp);
    return SignOf(change) == -TravelSign(sx) && !IsZero(fp) &&
           !StatLess(StatAbsOf(StatQuotient(change, fp)), StatDecimal("1E-8"));
  }
  // Refines a bracket with a change of sign; false when the scan leaves.
  bool Bracket(const OBCD& a, const OBCD& fa, const OBCD& b, const OBCD& fb, Flow* flow, bool* walk, OBCD* bad);
  // Walks around an undefined point; true with the point to restart at.
  bool Walk(const OBCD& bad, bool hasGood, const OBCD& good, const OBCD& fGood, OBCD* resume, Flow* flow);
};

bool DirectionScan::Bracket(const OBCD& a, const OBCD& fa, const OBCD& b, const OBCD& fb, Flow* flow, bool* walk,
                            OBCD* bad) {
  OBCD m{};
  uint16_t code = NumSolveBisect(s_, a, fa, b, fb, &m);
  if (s_.Stopped()) return *flow = Flow::kAbort, false;
  if (code == 17) {
    *walk = true;
    *bad = m;
    return true;
  }
  OBCD root = m;
  bool found = code == 0;
  if (code == kCantSolve) {
    uint16_t result = 0;
    found = NumSolveBoundedInBracket(s_, a, b, m, &root, &result);
    if (s_.Stopped()) return *flow = Flow::kAbort, false;
  }
  if (found && Leaves(NumSolveRegisterRoot(s_, &root), flow)) return false;
  if (s_.Stopped()) return *flow = Flow::kAbort, false;
  return true;
}

bool DirectionScan::SnapToPeriod(const OBCD& x, Flow* flow, bool* leave) {
  *leave = false;
  if (s_.kind != 1) return false;
  OBCD period{};
  uint16_t digits = 7;
  if (s_.angleUnit == 0) {
    period = StatDecimal("180");
    digits = 3;
  } else if (s_.angleUnit == 1) {
    BcdSetPi(&period);
  } else {
    period = StatDecimal("200");
    digits = 2;
  }
  OBCD k = StatQuotient(x, period), whole{};
  BcdRoundSignificant(&k, digits);
  whole = k;
  BcdIntPart(&whole);
  if (!StatIsFinite(k) || !StatEqual(whole, k)) return false;
  OBCD candidate = StatProduct(k, period), value{};
  if (!NumSolveScanEvaluateBuiltin(s_, candidate, &value) || !StatIsFinite(value) || !IsZero(value)) return false;
  *leave = Leaves(NumSolveRegisterRoot(s_, &candidate), flow);
  return true;
}

bool DirectionScan::Walk(const OBCD& bad, bool hasGood, const OBCD& good, const OBCD& fGood, OBCD* resume,
                         Flow* flow) {
  *flow = Flow::kEnd;
  if (++s_.episodes > kMaxWalks) return false;
  static const OBCD kSmall = StatDecimal("0.01");
  // Back towards the last good point first, unless the scan has met no
  // defined point since its last undefined one or the marker says that
  // this stretch was walked back already; then onwards.
  const bool back = hasGood && definedSince_ && !armed_;
  definedSince_ = false;
  marker_ = bad;
  OBCD u = IsZero(bad) ? kSmall : StatProduct(StatAbsOf(bad), kSmall);
  OBCD previous = bad, probe{}, fProbe{};
  int probes = 0;
  for (;;) {
    probe = back ? Step(previous, StatNegated(u)) : Step(previous, u);
    if (back && (StatEqual(probe, good) || (d_ == 0 ? StatLess(probe, good) : StatGreater(probe, good))))
      probe = good;
    else if (!back && Beyond(probe))
      return false;
    ++probes;
    if (!NumSolveScanEvaluate(s_, probe, &fProbe)) return *flow = Flow::kAbort, false;
    if (StatIsFinite(fProbe)) break;
    if (Exponent(probe) >= (s_.kind == 1 ? 8 : 11)) return false;
    bool small = !StatLess(u, StatDigit(1)) && StatLess(u, StatDigit(10)) &&
                 !StatLess(StatAbsOf(probe), StatDigit(1)) && StatLess(StatAbsOf(probe), StatDigit(10));
    if (!small) u = StatProduct(u, StatDigit(10));
    previous = probe;
  }
  OBCD edge{}, fEdge{};
  if (NumSolveDomainEdge(s_, probe, previous, &edge, &fEdge) != 0)
    return s_.Stopped() ? (*flow = Flow::kAbort, false) : false;
  if (!StatLess(StatAbsOf(fEdge), kSmall)) {
    // A change of sign between the last good point and the edge.
    if (hasGood && StatIsFinite(fGood) && SignOf(fGood) != 0 && SignOf(fEdge) != SignOf(fGood)) {
      bool walk = false;
      OBCD ignored{};
      if (!Bracket(good, fGood, edge, fEdge, flow, &walk, &ignored)) return false;
    }
  } else if (IsZero(fEdge)) {
    if (Leaves(NumSolveRegisterRoot(s_, &edge), flow)) return false;
  } else {
    bool leave = false;
    bool snapped = SnapToPeriod(edge, flow, &leave);
    if (leave) return false;
    if (StatLess(StatAbsOf(fEdge), StatDecimal("1E-100"))) return s_.Stopped() ? (*flow = Flow::kAbort, false) : false;
    OBCD root{};
    uint16_t result = 0;
    if (!snapped && NumSolveBoundedInBracket(s_, previous, probe, edge, &root, &result) &&
        Leaves(NumSolveRegisterRoot(s_, &root), flow))
      return false;
  }
  if (s_.Stopped()) return *flow = Flow::kAbort, false;
  if (probes > 2 && IsZero(fEdge)) return false;
  OBCD x = edge, r3 = edge;
  BcdRoundSignificant(&r3, 3);
  if (NumSolveCloseTo(&r3, &x, -8) == 1 || StatEqual(r3, x)) x = Step(r3, StatDecimal("0.1"));
  // Resumed close to the undefined point, or short of it: the next
  // undefined point a step meets is walked around onwards.
  armed_ = StatEqual(x, bad) || NumSolveCloseTo(&x, &bad, -3) == 1 || !Past(x, bad);
  *resume = x;
  return true;
}

bool DirectionScan::FarProbe(const OBCD& xp, const OBCD& fp, const OBCD& x, Flow* flow) {
  *flow = Flow::kEnd;
  OBCD probe = StatProduct(x, StatDecimal("1E10")), fProbe{};
  if (!StatIsFinite(probe) || Beyond(probe)) probe = Bound();
  if (!StatIsFinite(probe) || StatEqual(probe, x)) return false;
  if (!NumSolveScanEvaluateBuiltin(s_, probe, &fProbe)) return *flow = Flow::kAbort, false;
  if (!StatIsFinite(fProbe) || IsZero(fProbe) || SignOf(fProbe) == SignOf(fp)) return false;
  bool walk = false;
  OBCD bad{};
  if (!Bracket(xp, fp, probe, fProbe, flow, &walk, &bad)) return false;
  return true;
}

Flow DirectionScan::Run(OBCD x) {
  int e0 = Exponent(x);
  static const OBCD kTenth = StatDecimal("0.1");
  OBCD h = kTenth;
  bool keepH = false;
  for (;;) {  // a scan (re)start at x
    e0 = Exponent(x);
    OBCD fx{}, sx{};
    if (!NumSolveScanEvaluate(s_, x, &fx)) return Aborted();
    bool defined = StatIsFinite(fx);
    if (defined && !NumSolveScanSlope(s_, x, fx, &sx, d_)) return Aborted();
    if (!defined || !StatIsFinite(sx)) {
      Flow flow;
      OBCD resume{};
      if (!Walk(x, false, x, fx, &resume, &flow)) return flow;
      x = resume;
      keepH = false;
      continue;
    }
    definedSince_ = true;
    if (!keepH) h = kTenth;
    keepH = false;
    bool acceptAtOnce = false;
    if (IsZero(fx)) {
      OBCD root = x;
      uint16_t outcome = NumSolveRegisterRoot(s_, &root);
      Flow flow;
      if (Leaves(outcome, &flow)) return flow;
      if (s_.Stopped()) return Aborted();
      acceptAtOnce = true;
    }
    OBCD xp = x, fp = fx, sp = sx, rPrev{};
    int rSignPrev = 0;
    bool clampedPrev = StatEqual(x, Bound());
    bool retried = false;
    flat_ = 0;
    growing_ = 0;
    bool restart = false;
    while (!restart) {
      x = Step(xp, h);
      bool clamped = false;
      if (Beyond(x) || StatEqual(x, Bound())) {
        if (clampedPrev) return Flow::kEnd;
        if (Beyond(x)) {
          x = Bound();
          clamped = true;
        }
        clamped = true;
      }
      if (s_.kind == 1 && Exponent(x) > 7) return Flow::kEnd;
      if (!NumSolveScanEvaluate(s_, x, &fx)) return Aborted();
      defined = StatIsFinite(fx);
      if (defined && !NumSolveScanSlope(s_, x, fx, &sx, d_)) return Aborted();
      // Just past a stretch that was walked around, an undefined slope at
      // a defined point is passed over.
      if (defined && armed_ && !StatIsFinite(sx)) sx = sp;
      if (defined) {
        armed_ = false;
        definedSince_ = true;
      }
      if (!defined || !StatIsFinite(sx)) {
        Flow flow;
        OBCD resume{};
        if (!Walk(x, true, xp, fp, &resume, &flow)) return flow;
        x = resume;
        restart = true;
        break;
      }
      if (IsZero(fx)) {
        OBCD root = x;
        uint16_t outcome = NumSolveRegisterRoot(s_, &root);
        Flow flow;
        if (Leaves(outcome, &flow)) return flow;
        if (s_.Stopped()) return Aborted();
        if (outcome == kNumSolveAdded && !retried) {
          // A root just before this one must not be skipped.
          retried = true;
          h = StatQuotient(StatAbsOf(StatDifference(x, xp)), StatDigit(2));
          continue;
        }
        if (outcome == kNumSolveDuplicate || outcome == kNumSolveAdded) {
          if (IsZero(h)) h = StatDecimal("1E-5");
          else if (StatLess(h, StatDecimal("0.01"))) h = StatProduct(h, StatDigit(10));
          x = Step(root, StatQuotient(h, StatDecimal("100")));
          keepH = true;
          restart = true;
          break;
        }
        acceptAtOnce = true;
      }
      OBCD r = IsZero(sp) ? StatDigit(0) : StatQuotient(StatDifference(sx, sp), sp);
      int rSign = SignOf(r);
      int P = 8 * (SignOf(fp) > 0) + 4 * (SignOf(fx) > 0) + 2 * (TravelSign(sp) > 0) + (TravelSign(sx) > 0);
      if (!acceptAtOnce) {
        // Step control by the relative change of the slope.
        if (rSign == rSignPrev) {
          OBCD ar = StatAbsOf(r);
          bool grow = Exponent(h) < 100, shrink = !StatLess(h, kTenth);
          if (IsZero(r) || StatLess(ar, kTenth)) {
            if (grow) h = StatProduct(h, StatDigit(2));
          } else if (StatLess(ar, StatDigit(1))) {
            if (grow) h = StatProduct(h, StatDigit(s_.kind == 1 ? 2 : 4));
          } else if (StatLess(ar, StatDecimal("1000"))) {
            if (shrink) h = StatQuotient(h, StatDigit(2));
          } else if (shrink) {
            h = StatQuotient(h, StatDigit(4));
          }
        } else {
          ++s_.wiggles;
          if (!retried && !clamped && !StatEqual(h, kTenth)) {
            retried = true;
            --s_.wiggles;
            h = kTenth;
            continue;
          }
        }
        // Events by the pattern of signs.
        if (P == 3 || P == 12) {
          if (!IsZero(sx) && !StatLess(h, kTenth)) {
            OBCD newton = StatAbsOf(StatQuotient(fx, sx));
            if (StatGreater(h, newton)) h = newton;
          }
          if (!retried && AgainstSlopes(fp, fx, sx)) {
            retried = true;
            h = StatDecimal("0.01");
            continue;
          }
        } else if (P == 7 || P == 8 || P == 4 || P == 5 || P == 6 || P == 9 || P == 10 || P == 11) {
          OBCD length = StatAbsOf(StatDifference(x, xp));
          bool monotone = P == 7 || P == 8;
          if (!monotone && std::abs(Exponent(fp) - Exponent(fx)) <= 2 && !StatLess(length, StatDecimal("0.2")) &&
              !clamped) {
            h = StatQuotient(length, StatDigit(2));
            continue;
          }
          Flow flow;
          bool walk = false;
          OBCD bad{};
          if (!Bracket(xp, fp, x, fx, &flow, &walk, &bad)) return flow;
          if (walk) {
            OBCD resume{};
            if (!Walk(bad, true, xp, fp, &resume, &flow)) return flow;
            x = resume;
            restart = true;
            break;
          }
          if (!StatLess(h, StatDigit(1))) h = StatDigit(1);
        } else if (P == 2 || P == 13) {
          uint16_t signMode = SignOf(d_ == 0 ? sp : sx) > 0 ? 1 : 0;
          OBCD m{}, fm{};
          if (NumSolveExtremum(s_, 0, xp, x, &m, signMode) == 0) {
            if (!NumSolveScanEvaluate(s_, m, &fm)) return Aborted();
            int T = Exponent(sx) >= 11 ? 3 : -2;
            OBCD halfway = StatQuotient(StatAbsOf(StatDifference(m, xp)), StatDigit(2));
            if (IsZero(fm)) {
              Flow flow;
              if (Leaves(NumSolveRegisterRoot(s_, &m), &flow)) return flow;
            } else if (SignOf(fm) != SignOf(fx) && !StatLess(halfway, StatDecimal("0.001"))) {
              h = halfway;
              continue;
            } else if (StatIsFinite(fm) && Exponent(fm) < T) {
              OBCD root{};
              uint16_t result = 0;
              Flow flow;
              if (NumSolveBoundedInBracket(s_, xp, x, m, &root, &result)) {
                if (Leaves(NumSolveRegisterRoot(s_, &root), &flow)) return flow;
              } else if (result == 29) {
                uint32_t previous = BcdSetEngineMode(1);
                OBCD point{}, fPoint{};
                uint16_t code = NumSolveExtremum(s_, 1, root, root, &point, signMode);
                BcdSetEngineMode(previous);
                if (code == 0 && NumSolveScanEvaluateBuiltin(s_, point, &fPoint) && IsZero(fPoint) &&
                    Leaves(NumSolveRegisterRoot(s_, &point), &flow))
                  return flow;
              }
            } else if (SignOf(fm) != SignOf(fx)) {
              h = StatQuotient(StatAbsOf(StatDifference(x, xp)), StatDigit(2));
              continue;
            }
          }
          if (s_.Stopped()) return Aborted();
        }
        // Far from the start: give up where f only grows or vanishes.
        if (Exponent(x) > e0) {
          OBCD dr = StatAbsOf(StatDifference(r, rPrev));
          bool newton = (P == 3 || P == 12) && !IsZero(sx) &&
                        StatLess(StatAbsOf(StatQuotient(fx, sx)), StatDecimal("1E10"));
          if (StatLess(dr, kTenth) && newton) {
            if ((s_.wiggles < 5 || StatLess(StatAbsOf(fx), StatDecimal("1E-100"))) && Exponent(h) < 100)
              h = StatProduct(h, StatDigit(4));
          } else if (StatLess(dr, StatDecimal("1E-5"))) {
            // f behaves like a power of x here: a probe far out tells
            // whether a root is still to come.
            ++flat_;
            if ((flat_ >= 4 && s_.wiggles < 6) || flat_ >= 9) {
              Flow flow;
              if (!FarProbe(xp, fp, x, &flow)) return flow;
              flat_ = 0;
            }
          } else {
            flat_ = 0;
          }
          if (Exponent(fp) > 300 && Exponent(fx) > 300) return Flow::kEnd;
          if (!IsZero(fx) && StatLess(StatAbsOf(fx), StatDecimal("1E-100"))) {
            bool leave = false;
            Flow flow;
            if (s_.angleUnit == 1 || !SnapToPeriod(x, &flow, &leave)) return s_.Stopped() ? Aborted() : Flow::kEnd;
            if (leave) return flow;
          }
          if (P == 0 || P == 15) {
            // |f| grows away from 0: larger steps while the slope grows
            // tamely, a fresh start just ahead once it explodes.
            int grown = Exponent(sx) - (growing_ == 0 ? Exponent(sx) : growSlopeExponent_);
            if (growing_++ == 0) growSlopeExponent_ = Exponent(sx);
            if (growing_ <= 10 || grown <= 10) {
              if (grown > 5 && Exponent(h) < 100) h = StatProduct(h, StatDigit(4));
              if (growing_ >= 21 && Exponent(h) < 100) h = StatProduct(h, StatDigit(4));
              if (!retried && Exponent(x) <= 4 && AgainstSlopes(fp, fx, sx)) {
                retried = true;
                h = StatDecimal("0.01");
                continue;
              }
            } else {
              x = Step(x, StatDecimal("0.01"));
              restart = true;
              break;
            }
          } else {
            growing_ = 0;
          }
          if (s_.wiggles > kMaxWiggles) {
            if (s_.resumed) return Flow::kFinish;
            if (*s_.count != 0) return Flow::kEnd;
            OBCD lo = d_ == 0 ? x : s_.lower, hi = d_ == 0 ? s_.upper : x, root{}, l{}, rr{};
            uint16_t code = NumSolveBounded(0, s_.f, s_.right, s_.variable, &lo, &hi, s_.angleUnit, s_.complexMode,
                                            &x, &root, &l, &rr, s_.tolerance);
            if (code == 1 || code == 4) {
              s_.stopCode = code;
              return Aborted();
            }
            if (code != 0 || Exponent(root) > 19) return Flow::kEnd;
            Flow flow;
            if (Leaves(NumSolveRegisterRoot(s_, &root), &flow)) return flow;
            *s_.start = root;
            return Flow::kRestartSearch;
          }
        }
      } else {
        h = kTenth;
      }
      // Accept the point.
      if (TravelSign(sx) != TravelSign(sp)) {
        ++s_.wiggles;
        if (StatGreater(h, kTenth)) h = kTenth;
      }
      acceptAtOnce = false;
      retried = false;
      xp = x;
      fp = fx;
      sp = sx;
      rPrev = r;
      rSignPrev = rSign;
      clampedPrev = clamped;
    }
  }
}

// The end of a direction: a last root moved beyond a bound is replaced by
// the bound (or removed), and the bound of the direction is registered when
// f is 0 there.
Flow EndOfDirection(NumSolveScanState& s, int direction) {
  if (*s.count > 0) {
    OBCD& last = s.results[*s.count - 1];
    const OBCD* bound = StatLess(last, s.lower) ? &s.lower : StatGreater(last, s.upper) ? &s.upper : nullptr;
    if (bound != nullptr) {
      OBCD root = last, fb{};
      --*s.count;
      if ((StatEqual(root, *bound) || NumSolveCloseTo(&root, bound, -12) == 1) &&
          NumSolveScanEvaluateBuiltin(s, *bound, &fb) && IsZero(fb))
        s.results[(*s.count)++] = *bound;
    }
  }
  const OBCD& bound = direction == 0 ? s.upper : s.lower;
  OBCD fb{}, root = bound;
  if (StatIsFinite(bound) && NumSolveScanEvaluateBuiltin(s, bound, &fb) && IsZero(fb)) {
    Flow flow;
    if (Leaves(NumSolveRegisterRoot(s, &root), &flow)) return flow;
  }
  return s.Stopped() ? Flow::kAbort : Flow::kEnd;
}

}  // namespace

uint16_t NumSolveEvaluate(const uint8_t* image, const uint8_t* variable, const OBCD* x, OBCD* out) {
  CasNumberRecord r{*x, StatDigit(0)};
  uint32_t code = CasEvaluateImageAt(image, variable, &r);
  if (code == kStatOverflow) {
    BcdSetPlusInfinity(out);
    return 0;
  }
  if (code != 0) return static_cast<uint16_t>(BcdSetError(code, out));
  if (StatIsFinite(r.im) && !IsZero(r.im)) {
    BcdSetUndefined(out);
    return 0;
  }
  *out = r.re;
  return 0;
}

uint16_t NumSolveEvaluateSnapZero(const uint8_t* image, const uint8_t* variable, const OBCD* x, OBCD* out) {
  uint16_t code = NumSolveEvaluate(image, variable, x, out);
  if (code != 0 || !StatIsFinite(*out) || IsZero(*out) || BcdGetExponent(out) >= -12) return code;
  CasNumberRecord r{*x, StatDigit(0)};
  uint32_t exact = CasEvaluateImageAtExact(image, variable, &r);
  if (exact == 4) return 4;
  if (exact == 0 && StatIsFinite(r.re) && IsZero(r.re) && StatIsFinite(r.im) && IsZero(r.im)) *out = r.re;
  return 0;
}

uint16_t NumSolveScan(const uint8_t* f, const uint8_t* right, const uint8_t* variable, const OBCD* lower,
                      const OBCD* upper, uint8_t angleUnit, uint8_t complexMode, OBCD* start,
                      OBCD results[kNumSolveMaxRoots], uint32_t* count, const OBCD* tolerance, uint16_t kind) {
  CasSetNumericSolving(1);
  StatSetupScope setup(angleUnit, complexMode);
  struct ClearFlag {
    ~ClearFlag() { CasSetNumericSolving(0); }
  } clearFlag;
  *count = 0;
  if (StatLess(*upper, *lower)) return kStatDomain;
  NumSolveScanState s{f, right, variable, *lower, *upper, angleUnit, complexMode, kind, tolerance, start, results,
                      count};
  auto finish = [&]() -> uint16_t {
    if (s.stopCode != 0) return s.stopCode;
    if (*count > 0) return 0;
    if (s.exhausted) return kStatNoSolution;
    if (kind == 2) {
      NumSolveScanIntegers(s);
      return s.stopCode != 0 ? s.stopCode : 0;
    }
    return kCantSolve;
  };
  for (;;) {  // the search (again from a new start)
    if (!StatIsFinite(*start)) *start = StatDigit(0);
    if (StatLess(*start, s.lower)) *start = s.lower;
    if (StatGreater(*start, s.upper)) *start = s.upper;
    s.hasPending = false;
    s.resumed = false;
    if (StatEqual(s.lower, s.upper)) {
      OBCD fx{}, root = *start;
      if (NumSolveScanEvaluate(s, *start, &fx) && IsZero(fx)) NumSolveRegisterRoot(s, &root);
      return finish();
    }
    s.lastDirection = StatLess(s.lower, StatDigit(0)) ? 1 : 0;
    Flow flow = Flow::kEnd;
    bool restartSearch = false;
    for (int direction : {0, 1}) {
      if ((direction == 0 && StatLess(s.upper, StatDigit(0))) ||
          (direction == 1 && !StatLess(s.lower, StatDigit(0))))
        continue;
      s.direction = direction;
      s.wiggles = 0;
      s.episodes = 0;
      flow = DirectionScan(s, direction).Run(*start);
      if (flow == Flow::kStop) {
        s.hasPending = true;
        s.pending = results[*count - 1];
        flow = EndOfDirection(s, direction);
      } else if (flow == Flow::kEnd) {
        flow = EndOfDirection(s, direction);
      }
      if (flow == Flow::kRestartSearch) restartSearch = true;
      if (flow != Flow::kEnd) break;
    }
    if (restartSearch) continue;
    if (flow == Flow::kEnd && s.hasPending && *count < kNumSolveMaxRoots) {
      s.direction = 0;
      s.lastDirection = 0;
      s.resumed = true;
      s.wiggles = 0;
      s.episodes = 0;
      OBCD from = s.pending;
      s.hasPending = false;
      flow = DirectionScan(s, 0).Run(from);
      if (flow == Flow::kEnd || flow == Flow::kStop) EndOfDirection(s, 0);
      if (flow == Flow::kRestartSearch) continue;
    }
    return finish();
  }
}
