/*
 * Builds a coupon schedule and turns it into a bond price, or searches for the yield that gives a
 * known price. Both directions first fill a Coupons record, from the dates or from a plain number
 * of periods, and then share the same price formula. The yield has a closed form when one coupon
 * is left; otherwise Newton steps use the price formula and its derivative. Prices cross the
 * interface negated, so inside the search the computed price and the given one cancel at the
 * solution. Outputs hold an error status before the work starts, and several failure paths simply
 * leave it there.
 */
#include "algebra/matrix/financial/bonds.h"

#include <initializer_list>

#include "algebra/matrix/financial/day_counts.h"
#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/statistics_services.h"

using namespace fin;

namespace {

constexpr int32_t kFirstBondYear = 1902;
constexpr int32_t kLastBondYear = 2097;
constexpr int32_t kYieldStepLimit = 1024;

struct Date {
  int32_t y, m, d;
};

// Enough for the years used here: in 1902..2097 the only century year is 2000, which is a leap
// year.
bool LeapYear(int32_t y) { return y % 4 == 0; }

int32_t LastDay(int32_t y, int32_t m) {
  int32_t days = 0;
  // The month length is asked for without a year, so the leap day is added separately below.
  FinDaysInMonth(m, &days);
  return m == 2 && LeapYear(y) ? 29 : days;
}

bool Before(const Date& a, const Date& b) {
  if (a.y != b.y) return a.y < b.y;
  if (a.m != b.m) return a.m < b.m;
  return a.d < b.d;
}

int32_t DaysBetween(const Date& a, const Date& b, int32_t mode) {
  OBCD days;
  FinDaysBetween(&days, a.y, a.m, a.d, b.y, b.m, b.d, mode);
  int32_t value = 0;
  BcdToInt32(&days, &value);
  return value;
}

int32_t Serial(const Date& x, int32_t mode) {
  int32_t serial = 0;
  FinDaySerial(x.y, x.m, x.d, &serial, mode);
  return serial;
}

// One coupon period back in the schedules of actual days.
Date StepBack(Date c, bool semi, bool endOfMonth, int32_t maturityDay) {
  if (!semi) {
    c.y -= 1;
    // An annual schedule at the end of February moves between 28 and 29 with the leap years: 29
    // Feb 2024 steps to 28 Feb 2023, and three steps later to 29 Feb 2020.
    if (c.m == 2 && c.d == 29 && !LeapYear(c.y)) c.d = 28;
    if (c.m == 2 && c.d == 28 && endOfMonth && LeapYear(c.y)) c.d = 29;
  } else if (endOfMonth) {
    // The year must change before the month does, as the test reads the old month: 30 Jun 2024
    // becomes 31 Dec 2023.
    if (c.m <= 6) c.y -= 1;
    c.m = c.m <= 6 ? c.m + 6 : c.m - 6;
    c.d = LastDay(c.y, c.m);
  } else if (c.m == 8) {
    c.m = 2;
    if (c.d >= 29) c.d = LastDay(c.y, 2);
  } else if (c.m == 2) {
    c.m = 8;
    c.y -= 1;
    // February may have cut the day short, so August takes the maturity's day again. From 30 Aug
    // 2024 the schedule runs 29 Feb 2024, 30 Aug 2023, 28 Feb 2023.
    if (c.d < maturityDay) c.d = maturityDay;
  } else if (c.m <= 6) {
    c.m += 6;
    c.y -= 1;
  } else {
    c.m -= 6;
  }
  if (c.d > LastDay(c.y, c.m)) c.d = LastDay(c.y, c.m);
  return c;
}

bool DateValid(int32_t y, int32_t m, int32_t d) {
  return y >= kFirstBondYear && y <= kLastBondYear && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// The values the price and the yield are formed from.
struct Coupons {
  OBCD a, b, d;  // days: since the last coupon, to the next, of the period
  int32_t n;     // coupons still to be paid
  OBCD perPeriod;  // CPN / M
  int32_t m;       // coupons a year
};

// Term mode or date mode; 0, or the status with the error code to store
// (43 / 16 for a term, 15 for dates).
uint16_t LoadCoupons(Coupons* c, const OBCD& cpn, const OBCD& n, int32_t y1, int32_t m1, int32_t d1, int32_t y2,
                     int32_t m2, int32_t d2, int32_t comp, int32_t interval, int32_t dayMode) {
  // Compounding 1 means two coupons a year, and any other value means one.
  c->m = comp == 1 ? 2 : 1;
  c->perPeriod = Div(cpn, Int(c->m));
  if (interval != 0) {
    if (FinCheckIntegral(&n) != 0) return kFinErrWrongType;
    int32_t count = 0;
    if (FinIntegerInRange(n, 1, 9999, &count) != kFinOk) return kFinErrDomain;
    c->n = count;
    // A term counts whole periods, so settlement falls on a coupon date: nothing has accrued and b
    // / d is 1.
    c->a = Int(0);
    c->b = c->d = Int(360 / c->m);
    return kFinOk;
  }
  int32_t a = 0, b = 0, d = 0, count = 0, days = 0;
  const uint16_t status = FinBondSchedule(&a, &b, &d, &count, &days, y1, m1, d1, y2, m2, d2, dayMode, c->m == 2);
  if (status != kFinOk) return status;
  c->a = Int(a);
  c->b = Int(b);
  c->d = Int(d);
  c->n = count;
  return kFinOk;
}

// v^x with v = 1 + rate.
OBCD PowV(const OBCD& rate, const OBCD& x) {
  OBCD out;
  FinPowOnePlus(rate, x, &out);
  return out;
}

// The price before negation, the accrued interest subtracted.
OBCD CleanPrice(const Coupons& c, const OBCD& rdv, const OBCD& yld) {
  const OBCD one = Int(1);
  const OBCD periods = Int(c.m);
  const OBCD rate = Div(Scale(IsError(yld) ? Int(0) : yld, -2), periods);  // v = 1 + rate
  const OBCD t = Div(c.b, c.d);
  const OBCD accrued = Mul(Div(c.a, c.d), c.perPeriod);
  // The last period is discounted with simple interest, not with a power; FinBondYield inverts
  // exactly this branch when one coupon is left.
  if (c.n == 1) {
    const OBCD discount = Add(one, Mul(t, Div(Scale(yld, -2), periods)));
    return Sub(Div(Add(rdv, c.perPeriod), discount), accrued);
  }
  const OBCD n = Int(c.n);
  const OBCD redemption = Mul(rdv, PowV(rate, Neg(Add(Sub(n, one), t))));
  OBCD coupons;
  // The closed sum below divides by the rate, so at zero the n equal terms are multiplied out.
  if (IsZero(rate)) {
    coupons = Mul(Mul(n, c.perPeriod), PowV(rate, Neg(t)));
  } else {
    const OBCD v = Add(one, rate);
    coupons = Mul(Mul(c.perPeriod, PowV(rate, Neg(t))), v);
    // The sum of v^-k over k = 0 .. n - 1 is v (1 - v^-n) / (v - 1); the factor v^-t is already in
    // coupons.
    coupons = Div(Mul(coupons, Sub(one, PowV(rate, Neg(n)))), rate);
  }
  return Sub(Add(redemption, coupons), accrued);
}

// d/dv of the sum of v^-(k + t) over k = 0 .. N - 1, v = 1 + rate.
OBCD FinBondAnnuityDerivative(int32_t count, const OBCD& rate, const OBCD& t) {
  const OBCD one = Int(1), two = Int(2);
  const OBCD n = Int(count);
  // At v = 1 the derivative is minus the sum of k + t. For a count of 2 and t = 1 the formula
  // gives 2 (-1/2 - 1) = -3, which is -(1 + 2).
  if (IsZero(rate)) return Mul(n, Sub(Div(Sub(one, n), two), t));
  const OBCD v = Add(one, rate);
  const OBCD squared = Mul(rate, rate);  // (v - 1)^2
  const OBCD vMinusN = PowV(rate, Neg(n));
  if (IsZero(t)) return Div(Sub(Mul(Add(Mul(n, v), Sub(one, n)), vMinusN), one), squared);
  const OBCD first = Div(Mul(Sub(one, t), Sub(one, vMinusN)), rate);
  const OBCD second = Div(Add(Sub(Mul(n, vMinusN), Mul(Add(n, one), PowV(rate, Sub(one, n)))), v), squared);
  // The product rule applied to v^-t times the closed sum; the case t = 0 above is the same result
  // with fewer operations.
  return Mul(PowV(rate, Neg(t)), Sub(first, second));
}

// The first yield of the Newton iteration, in percent.
OBCD FinBondYieldEstimate(const Coupons& c, const OBCD& rdv, const OBCD& price) {
  const OBCD t = Div(c.b, c.d);
  // The price is negative, so rdv + price is the gain up to redemption, spread over the periods.
  // The divisor in the next line is the mean of rdv and twice the amount paid: rdv 100, price -100
  // and an annual coupon of 5 give 5 / 100, a first yield of 5.
  const OBCD top = Add(Div(Add(rdv, price), Add(Int(c.n), t)), c.perPeriod);
  OBCD r0 = Div(top, Div(Sub(rdv, Mul(Int(2), price)), Int(3)));
  // Two periods are compounded into a year: (1 + r)^2 - 1 = r (r + 2).
  if (c.m == 2) r0 = Mul(r0, Add(r0, Int(2)));
  return Scale(r0, 2);
}

}  // namespace

void FinPrevCouponDate(int32_t* y, int32_t* m, int32_t* d, int32_t y1, int32_t m1, int32_t d1, int32_t /*y2*/,
                       int32_t m2, int32_t d2, int32_t semi) {
  const Date settlement{y1, m1, d1};
  Date best{y1 - 1, m2, d2};
  bool found = false;
  // The second month lies half a year away, wrapped into 1..12: 3 gives 9, 9 gives 3 and 12 gives
  // 6.
  const int32_t months[2] = {m2, (m2 + 5) % 12 + 1};
  for (int32_t year : {y1, y1 - 1}) {
    for (int k = 0; k < (semi ? 2 : 1); ++k) {
      const Date candidate{year, months[k], d2};
      // The comparison is strict, so a settlement on a coupon date yields the coupon before it. A
      // candidate in the year y1 - 1 qualifies in every case, so a date is always found.
      if (Before(candidate, settlement) && (!found || Before(best, candidate))) {
        best = candidate;
        found = true;
      }
    }
  }
  *y = best.y;
  *m = best.m;
  *d = best.d;
}

uint16_t FinBondSchedule(int32_t* a, int32_t* b, int32_t* d, int32_t* n, int32_t* days, int32_t y1, int32_t m1,
                         int32_t d1, int32_t y2, int32_t m2, int32_t d2, int32_t dayMode, int32_t semi) {
  if (!DateValid(y1, m1, d1) || !DateValid(y2, m2, d2)) return kFinStatusNoSolution;
  const Date settlement{y1, m1, d1}, maturity{y2, m2, d2};
  *days = DaysBetween(settlement, maturity, dayMode);
  const bool endOfMonth = d2 == LastDay(y2, m2);
  if (dayMode == 1) {
    Date p{};
    FinPrevCouponDate(&p.y, &p.m, &p.d, y1, m1, d1, y2, m2, d2, semi);
    *a = DaysBetween(p, settlement, 1);
    *d = semi ? 180 : 360;
    // The remainder keeps the sign of its operand in C++, so 6 is added to bring a negative
    // difference into 0..5.
    const int32_t monthGap = ((m1 - p.m) % 6 + 6) % 6;
    const bool onCoupon = d1 == p.d && (semi ? monthGap == 0 : m1 == p.m);
    // The previous date found is then one full period back, so the accrued days are reset here and
    // one coupon is taken off the count below.
    if (onCoupon) *a = 0;
    *b = *d - *a;
    int32_t count = y2 - p.y;
    // With settlement 1 May 2024 and maturity 15 Sep 2026, semi-annual, the previous date is 15
    // Mar 2024. The year gap of 2 gives 4, plus 1 as September lies after March: 5 coupons, with a
    // = 46 and b = 134.
    if (semi) count = 2 * count + (m2 > p.m ? 1 : 0) - (m2 < p.m ? 1 : 0);
    if (onCoupon) count -= 1;
    *n = count;
    if (count <= 0) *a = *b = *d = 0;
    return kFinOk;
  }
  Date coupon = maturity, next = maturity;
  int32_t count = 0;
  const int32_t start = Serial(settlement, dayMode);
  // Walks back from maturity until the coupon date is no longer after settlement; next keeps the
  // one following it. From 15 Sep 2024 with settlement 1 May 2024, one semi-annual step gives a =
  // 47, b = 137 and d = 184 in actual days.
  while (Serial(coupon, dayMode) > start && coupon.y >= kFirstBondYear - 1) {
    next = coupon;
    coupon = StepBack(coupon, semi != 0, endOfMonth, d2);
    ++count;
  }
  if (FinBreakRequested()) return kFinStatusBreak;
  *a = start - Serial(coupon, dayMode);
  *b = Serial(next, dayMode) - start;
  *d = Serial(next, dayMode) - Serial(coupon, dayMode);
  *n = count;
  if (*days <= 0) *a = *b = *d = *n = 0;
  return kFinOk;
}

uint16_t FinBondPrice(OBCD* price, OBCD* interest, OBCD* cost, OBCD rdv, OBCD cpn, OBCD yld, OBCD n, int32_t y1,
                      int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2, int32_t comp, int32_t interval,
                      int32_t dayMode) {
  for (OBCD* out : {price, interest, cost}) FinSetStatusError(out, kFinStatusNoSolution);
  if (Negative(rdv) || Negative(cpn)) return kFinStatusBadArgument;
  Coupons c{};
  const uint16_t status = LoadCoupons(&c, cpn, n, y1, m1, d1, y2, m2, d2, comp, interval, dayMode);
  if (status == kFinStatusNoSolution) return status;
  if (status == kFinStatusBreak) {
    for (OBCD* out : {price, interest, cost}) FinSetStatusError(out, kFinStatusBreak);
    return status;
  }
  uint16_t code = status;
  // A schedule with no coupon left reports success, so the count has to be tested here before any
  // division by d.
  if (code == kFinOk && c.n <= 0) code = kFinErrDomain;
  if (code != kFinOk) {
    for (OBCD* out : {price, interest, cost}) BcdSetError(code, out);
    return code;
  }
  const OBCD clean = CleanPrice(c, rdv, yld);
  *price = Neg(clean);
  *interest = Neg(Mul(Div(c.a, c.d), c.perPeriod));
  *cost = Add(*price, *interest);
  return kFinOk;
}

uint16_t FinBondYield(OBCD* out, OBCD rdv, OBCD cpn, OBCD price, OBCD n, int32_t y1, int32_t m1, int32_t d1,
                      int32_t y2, int32_t m2, int32_t d2, int32_t comp, int32_t interval, int32_t dayMode) {
  FinEngineModeScope mode;
  FinSetStatusError(out, kFinStatusNoSolution);
  // The price must be negative, and a bond without coupons needs a positive redemption value, or
  // nothing would be paid back.
  if (Negative(cpn) || Negative(rdv) || !Negative(price) || (IsZero(cpn) && !Positive(rdv))) {
    return kFinStatusBadArgument;
  }
  Coupons c{};
  const uint16_t status = LoadCoupons(&c, cpn, n, y1, m1, d1, y2, m2, d2, comp, interval, dayMode);
  if (status == kFinStatusNoSolution) return status;
  if (status == kFinStatusBreak) {
    FinSetStatusError(out, kFinStatusBreak);
    return status;
  }
  if (status != kFinOk) {
    BcdSetError(status, out);
    return status;
  }
  if (c.n <= 0) return kFinStatusBadArgument;
  const OBCD periods = Int(c.m);
  const OBCD hundredM = Scale(periods, 2);
  if (c.n == 1) {
    // p is the full amount paid, accrued interest included. With rdv 100, a coupon of 5, price
    // -100, nothing accrued and one whole annual period, the yield is 100 (105 - 100) / 100 = 5.
    const OBCD p = Add(Neg(price), Mul(Div(c.a, c.d), c.perPeriod));
    *out = Div(Mul(Mul(hundredM, Div(c.d, c.b)), Sub(Add(rdv, c.perPeriod), p)), p);
    return kFinOk;
  }
  const OBCD n1 = Int(c.n);
  const OBCD t = Div(c.b, c.d);
  OBCD tolerance = Int(1);
  BcdScalePow10(&tolerance, -4);
  // One Newton step from y into next; the break status when a break is
  // asked for.
  auto step = [&](const OBCD& y, OBCD* next) -> uint16_t {
    const OBCD rate = Div(y, hundredM);  // v = 1 + rate
    const OBCD p = CleanPrice(c, rdv, y);
    OBCD redemption = Int(0);
    const OBCD grown = PowV(rate, Add(n1, t));
    // If v^(n + t) is an error value, as on overflow, the redemption part of the slope stays 0 and
    // does not spoil the sum.
    if (!IsError(grown)) {
      redemption = Mul(Mul(rdv, Sub(Sub(Int(1), n1), t)), PowV(rate, Neg(Add(n1, t))));
    }
    // Dividing by hundredM turns the derivative by v into one by the yield in percent, since v = 1
    // + y / (100 m).
    const OBCD slope = Div(Add(Mul(c.perPeriod, FinBondAnnuityDerivative(c.n, rate, t)), redemption), hundredM);
    if (FinBreakRequested()) return kFinStatusBreak;
    *next = Sub(y, Div(Add(p, price), slope));
    return kFinOk;
  };
  OBCD y = FinBondYieldEstimate(c, rdv, price);
  for (int32_t steps = 1;; ++steps) {
    OBCD next{};
    if (step(y, &next) == kFinStatusBreak) {
      FinSetStatusError(out, kFinStatusBreak);
      return kFinStatusBreak;
    }
    OBCD change = Abs(Sub(next, y));
    // The limit is tested before convergence, so a step numbered 1024 fails even if its change is
    // small. out still holds the status set at the start.
    if (IsError(change) || BcdClassify(&change) != kBcdClassFinite || steps >= kYieldStepLimit) {
      return kFinStatusNoSolution;
    }
    if (!Greater(change, tolerance)) {
      // A last change of up to 1E-4 leaves an error of the order of its
      // square in y_new: further steps while the change still falls bring
      // the yield to its last digits.
      for (int more = 0; more < 4 && !IsZero(change); ++more) {
        OBCD after{};
        if (step(next, &after) == kFinStatusBreak) {
          FinSetStatusError(out, kFinStatusBreak);
          return kFinStatusBreak;
        }
        const OBCD smaller = Abs(Sub(after, next));
        // The refined value is dropped unless its change shrank, so rounding noise or an error
        // cannot replace a converged yield.
        if (IsError(smaller) || BcdClassify(&smaller) != kBcdClassFinite || !Less(smaller, change)) break;
        next = after;
        change = smaller;
      }
      *out = next;
      return kFinOk;
    }
    y = next;
  }
}
