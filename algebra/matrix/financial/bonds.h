// Bonds: the coupon schedule from a settlement and a maturity date, and the
// price from the yield and the yield from the price, by dates or by a
// number of coupon periods (term).
//
// RDV redemption value per 100, CPN annual coupon rate and YLD annual yield
// in percent, PRC the price (negative: paid). Compounding 1 is semi-annual
// (two coupons a year), any other value annual; interval 0 takes the
// schedule from the dates, any other value from n; the day mode is that of
// the day counts (0 actual, 1 30/360 with its end-of-month rules).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The coupon schedule: A days from the previous coupon date to settlement,
// B days from settlement to the next coupon date, D days of the coupon
// period, N coupons still to be paid, days from settlement to maturity.
// 0, or 15 for a year outside 1902..2097, a month outside 1..12 or a day
// outside 1..31 (outputs unchanged).
uint16_t FinBondSchedule(int32_t* a, int32_t* b, int32_t* d, int32_t* n, int32_t* days, int32_t y1, int32_t m1,
                         int32_t d1, int32_t y2, int32_t m2, int32_t d2, int32_t dayMode, int32_t semi);
// The latest coupon date strictly before the settlement date in the 30/360
// schedule (the maturity's month and day in every year, and six months
// from it for semi-annual coupons).
void FinPrevCouponDate(int32_t* y, int32_t* m, int32_t* d, int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2,
                       int32_t d2, int32_t semi);

// out PRC (negated: paid), out INT (accrued interest, negative), out CST =
// PRC + INT. 0; 16 for a negative RDV or CPN (outputs error 27) or no
// coupon left (outputs error 16); 43 or 16 for a term that is not an
// integer in 1..9999 (that error in the outputs); 15 for dates out of range
// (outputs error 27). Runs in the caller's engine mode.
uint16_t FinBondPrice(OBCD* price, OBCD* interest, OBCD* cost, OBCD rdv, OBCD cpn, OBCD yld, OBCD n, int32_t y1,
                      int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2, int32_t comp, int32_t interval,
                      int32_t dayMode);
// The annual yield from the price; 0, or a non-zero status with out
// unchanged (error 27) or the error of the term check. Newton steps end at
// a change of at most 1e-4 or fail at the 1024th. Built-in engine.
uint16_t FinBondYield(OBCD* out, OBCD rdv, OBCD cpn, OBCD price, OBCD n, int32_t y1, int32_t m1, int32_t d1,
                      int32_t y2, int32_t m2, int32_t d2, int32_t comp, int32_t interval, int32_t dayMode);
