/*
 * Builds an asset's depreciation schedule year by year and keeps the figures of the year asked
 * for. FinDepreciationCheck turns the inputs into a Schedule of whole numbers, and FinDepreciation
 * then walks from year 1, because each year's charge under the declining methods depends on what
 * earlier years left. The running amount starts at PV - FV, so it holds what may still be written
 * off, not the book value.
 */
#include "algebra/matrix/financial/depreciation.h"

#include <initializer_list>

#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"

using namespace fin;

namespace {

// Within -32768..32767, without a fractional part, in lo..hi.
bool FinCheckIntegerRange(const OBCD& x, int32_t lo, int32_t hi, int32_t* value) {
  if (!FinIsInt16Range(x) || !IsZero(FracPart(x))) return false;
  return FinIntegerInRange(x, lo, hi, value) == kFinOk;
}

struct Schedule {
  int32_t n, years, j, yr1;
};

bool FinDepreciationCheck(const OBCD& n, const OBCD& rate, const OBCD& pv, const OBCD& fv, const OBCD& j,
                          const OBCD& yr1, Schedule* s) {
  // YR1 is read first because it sets the limit for n, and both together set the limit for j. With
  // n = 5 and YR1 = 6 the schedule has 6 years, so j may be 6.
  if (!FinCheckIntegerRange(yr1, 1, 12, &s->yr1)) return false;
  if (!FinCheckIntegerRange(n, 1, s->yr1 < 12 ? 254 : 255, &s->n)) return false;
  if (Negative(rate) || Negative(pv) || Negative(fv) || IsError(rate) || IsError(pv) || IsError(fv)) return false;
  s->years = s->yr1 == 12 ? s->n : s->n + 1;
  if (!FinCheckIntegerRange(j, 1, s->years, &s->j)) return false;
  return !Less(pv, fv);
}

}  // namespace

uint16_t FinDepreciation(uint8_t code, OBCD* out1, OBCD* out2, OBCD* out3, OBCD n, OBCD rate, OBCD pv, OBCD fv,
                         OBCD j, OBCD yr1) {
  FinEngineModeScope mode;
  FinSetStatusError(out2, kFinStatusNoSolution);
  FinSetStatusError(out3, kFinStatusNoSolution);
  Schedule s{};
  if (code < kFinDepreciationSl || code > kFinDepreciationDb || !FinDepreciationCheck(n, rate, pv, fv, j, yr1, &s)) {
    FinSetStatusError(out1, kFinStatusNoSolution);
    return kFinStatusNoSolution;
  }
  const OBCD zero = Int(0), twelve = Int(12);
  const OBCD depreciable = Sub(pv, fv);
  // One year in all means n = 1 with a full first year, so the whole amount falls in it.
  if (s.years == 1) {
    *out1 = depreciable;
    *out2 = zero;
    *out3 = j;
    return kFinOk;
  }
  const OBCD firstShare = Div(yr1, twelve);  // YR1 / 12
  // Method constants.
  const OBCD slAnnual = Div(depreciable, n);
  const OBCD fpRate = Scale(rate, -2);
  const OBCD dbRate = Div(Scale(rate, -2), n);
  const OBCD sydSum = Div(Mul(n, Add(n, Int(1))), Int(2));
  const OBCD nPrime = Sub(n, firstShare);
  // For n = 5 and YR1 = 6, n' is 4.5 and the sum is 5 * (4 + 1) / 2 = 12.5. Years 2 to 6 then
  // weigh 4.5, 3.5, 2.5, 1.5 and 0.5, which add up to 12.5.
  const OBCD whole = IntPart(nPrime), fraction = FracPart(nPrime);
  const OBCD sydSumPrime = Div(Mul(Add(whole, Int(1)), Add(whole, Mul(Int(2), fraction))), Int(2));
  OBCD sydBase = depreciable;  // D' after year 1

  OBCD remaining = depreciable;
  bool exhausted = false;
  for (int32_t k = 1; k <= s.years; ++k) {
    OBCD dep = zero;
    if (k == s.years) {
      // The last year takes whatever is left, whatever the method, so the charges add up to PV -
      // FV.
      dep = exhausted ? zero : remaining;
      remaining = zero;
    } else if (exhausted) {
      remaining = zero;
    } else {
      switch (code) {
        case kFinDepreciationSl:
          dep = k == 1 ? Mul(slAnnual, firstShare) : slAnnual;
          break;
        case kFinDepreciationFp:
        case kFinDepreciationDb: {
          const OBCD r = code == kFinDepreciationFp ? fpRate : dbRate;
          if (k == 1) {
            dep = Mul(Mul(pv, r), firstShare);
            if (Greater(dep, depreciable)) dep = depreciable;
          } else {
            // Remaining plus FV is the book value. With PV 1000, FV 100 and r 0.4, year 1 charges
            // 400 and leaves 500, and year 2 charges (500 + 100) * 0.4 = 240.
            dep = Mul(Add(remaining, fv), r);
          }
          break;
        }
        default:  // sum of the years' digits
          if (k == 1) {
            dep = Mul(Mul(Div(n, sydSum), firstShare), depreciable);
            sydBase = Sub(depreciable, dep);
          } else {
            dep = Mul(Div(Add(Sub(nPrime, Int(k)), Int(2)), sydSumPrime), sydBase);
          }
          break;
      }
      const OBCD before = remaining;
      remaining = Sub(remaining, dep);
      // A charge larger than the rest is cut to the rest, and later years get 0.
      if (Negative(remaining)) {
        remaining = zero;
        dep = before;
        exhausted = true;
      }
    }
    if (k == s.j) {
      *out1 = dep;
      *out2 = remaining;
    }
    if (FinBreakRequested()) {
      for (OBCD* out : {out1, out2, out3}) FinSetStatusError(out, kFinStatusBreak);
      return kFinStatusBreak;
    }
  }
  *out3 = j;
  return kFinOk;
}
