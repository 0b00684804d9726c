// Calendar arithmetic of the days calculation and the bond engine: day
// serials in the actual calendar (1 January 1901 is day 1, 31 December 2099
// day 72684) and in the 30/360 convention, days between two dates and a
// date moved by a number of days.
//
// Dates are year, month, day. Day mode: 0 actual days, 1 the 30/360
// convention with its end-of-month rules, any other value 30/360 without
// them. Supported years are 1901 to 2099 (the rule of every fourth year is
// exact there); months and days are range-checked before they are used.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

enum : uint8_t {
  kFinShiftForward = 114,   // date 2 = date 1 + days
  kFinShiftBackward = 115,  // date 1 = date 2 - days (any code but 114)
};

inline constexpr int32_t kFinLastSerial = 72684;

// The serials below take months outside 1..12 as contributing no whole
// months; a year before 1901 contributes 0. Results outside the 32-bit
// range saturate.
void FinActualSerial(int32_t y, int32_t m, int32_t d, int32_t* serial);
void Fin360Serial(int32_t y, int32_t m, int32_t d, int32_t* serial);
void FinDaySerial(int32_t y, int32_t m, int32_t d, int32_t* serial, int32_t mode);
// The inverse of FinActualSerial for serials 1 to 72684 (others are
// clamped into that range).
void FinSerialToDate(int32_t* y, int32_t* m, int32_t* d, int32_t serial);
// 30 for April, June, September and November, 28 for February, else 31.
void FinDaysInMonth(int32_t month, int32_t* days);

// out = days from date 1 to date 2 (negative when date 2 is earlier); a
// month outside 1..12 or a day outside 1..31 gives error value 16.
void FinDaysBetween(OBCD* out, int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2, int32_t mode);
// Moves a date by days (code 114 forward from date 1 into date 2, any other
// code back from date 2 into date 1). 0, or 15 (dates unchanged) for mode
// 1, a source month or day out of range, a result that is not a whole
// number or lies outside 1901-01-01..2099-12-31.
uint16_t FinShiftDate(uint8_t code, int32_t mode, int32_t* y1, int32_t* m1, int32_t* d1, int32_t* y2, int32_t* m2,
                      int32_t* d2, OBCD days);
