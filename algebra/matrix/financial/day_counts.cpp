/*
 * Dates become day serials, either actual days with 1 January 1901 as 1 or days of a 360-day year,
 * and a day count is the difference of two serials. Shifting a date goes through the actual
 * serial, adds or subtracts the days in decimal, and turns the result back into a date. The
 * arithmetic stays in 64 bits until a result has to fit an int32_t.
 */
#include "algebra/matrix/financial/day_counts.h"

#include <limits>
#include <string>

#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_values.h"
#include "numbers/obcd_text.h"

using namespace fin;

namespace {

constexpr int32_t kFirstYear = 1901;

// Agrees with the Gregorian calendar from 1901 to 2099, since 2000 is a leap year; 2100 would be
// the first exception.
bool LeapYear(int64_t y) { return y % 4 == 0; }

int32_t MonthLength(int32_t month) {
  int32_t days = 0;
  FinDaysInMonth(month, &days);
  return days;
}

// Serials in 64 bits, so that no year the callers pass can overflow them.
int64_t ActualSerial(int64_t y, int64_t m, int64_t d) {
  // The truncation puts each leap day after its year: 1904 starts from 1095 and 1905 from 1461,
  // 366 later. Years before 1901 also start from 0.
  int64_t serial = y > kFirstYear ? (y - kFirstYear) * 36525 / 100 : 0;
  for (int32_t k = 1; k < m && k <= 12; ++k) serial += MonthLength(k) + (k == 2 && LeapYear(y) ? 1 : 0);
  return serial + d;
}

int64_t Serial360(int64_t y, int64_t m, int64_t d) {
  int64_t serial = y > kFirstYear ? 360 * (y - kFirstYear) : 0;
  if (m >= 2) serial += 30 * (m - 1);
  return serial + d;
}

int32_t Saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

OBCD FromInt64(int64_t v) {
  OBCD x;
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
    BcdFromInt32(static_cast<int32_t>(v), &x);
  } else {
    // The difference of two serials can exceed 32 bits, so it is converted through its decimal
    // digits.
    BcdFromDecimalText(std::to_string(v), &x);
  }
  return x;
}

bool DateInRange(int32_t m, int32_t d) { return m >= 1 && m <= 12 && d >= 1 && d <= 31; }

// A February day that counts as the month's last in the 30/360 rules.
bool LastDayOfFebruary(int32_t y, int32_t m, int32_t d) { return m == 2 && d >= (LeapYear(y) ? 29 : 28); }

}  // namespace

// February is 28 here; callers add the leap day themselves.
void FinDaysInMonth(int32_t month, int32_t* days) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      *days = 30;
      break;
    case 2:
      *days = 28;
      break;
    default:
      *days = 31;
      break;
  }
}

void FinActualSerial(int32_t y, int32_t m, int32_t d, int32_t* serial) { *serial = Saturate(ActualSerial(y, m, d)); }

void Fin360Serial(int32_t y, int32_t m, int32_t d, int32_t* serial) { *serial = Saturate(Serial360(y, m, d)); }

void FinDaySerial(int32_t y, int32_t m, int32_t d, int32_t* serial, int32_t mode) {
  if (mode != 0) {
    Fin360Serial(y, m, d, serial);
  } else {
    FinActualSerial(y, m, d, serial);
  }
}

void FinSerialToDate(int32_t* y, int32_t* m, int32_t* d, int32_t serial) {
  if (serial < 1) serial = 1;
  if (serial > kFinLastSerial) serial = kFinLastSerial;
  // The estimate can fall a year short: serial 366 gives 1901, and the second loop moves it to
  // 1902, whose first day is 366.
  int32_t year = kFirstYear + static_cast<int32_t>((static_cast<int64_t>(serial) - 1) * 100 / 36525);
  while (year > kFirstYear && ActualSerial(year, 1, 1) > serial) --year;
  while (ActualSerial(year + 1, 1, 1) <= serial) ++year;
  int32_t day = serial - static_cast<int32_t>(ActualSerial(year, 1, 1)) + 1;
  int32_t month = 1;
  for (;;) {
    const int32_t length = MonthLength(month) + (month == 2 && LeapYear(year) ? 1 : 0);
    if (day <= length || month == 12) break;
    day -= length;
    ++month;
  }
  *y = year;
  *m = month;
  *d = day;
}

void FinDaysBetween(OBCD* out, int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2, int32_t mode) {
  if (!DateInRange(m1, d1) || !DateInRange(m2, d2)) {
    BcdSetError(kFinErrDomain, out);
    return;
  }
  int64_t days;
  if (mode == 0) {
    days = ActualSerial(y2, m2, d2) - ActualSerial(y1, m1, d1);
  } else {
    if (mode == 1) {
      // February's end is handled first, because the d1 = 30 it sets also triggers the rule for d2
      // = 31. From 28 February to 31 March 1901 is thus 30 days; other non-zero modes skip these
      // adjustments and give 33.
      if (LastDayOfFebruary(y1, m1, d1)) {
        if (LastDayOfFebruary(y2, m2, d2)) d2 = 30;
        d1 = 30;
      }
      if (d2 == 31 && (d1 == 30 || d1 == 31)) d2 = 30;
      if (d1 == 31) d1 = 30;
    }
    days = Serial360(y2, m2, d2) - Serial360(y1, m1, d1);
  }
  *out = FromInt64(days);
}

uint16_t FinShiftDate(uint8_t code, int32_t mode, int32_t* y1, int32_t* m1, int32_t* d1, int32_t* y2, int32_t* m2,
                      int32_t* d2, OBCD days) {
  if (mode == 1) return kFinStatusNoSolution;
  const bool forward = code == kFinShiftForward;
  // Forward counts from the first date and writes the second; otherwise the days are taken off the
  // second date to give the first. A failure leaves both dates unchanged.
  const int32_t y = forward ? *y1 : *y2, m = forward ? *m1 : *m2, d = forward ? *d1 : *d2;
  if (!DateInRange(m, d)) return kFinStatusNoSolution;
  const OBCD start = FromInt64(ActualSerial(y, m, d));
  OBCD moved = start;
  const uint16_t status = forward ? BcdAdd(&moved, &days) : BcdSubtract(&moved, &days);
  if (status != 0 || BcdClassify(&moved) != kBcdClassFinite) return kFinStatusNoSolution;
  if (!IsZero(FracPart(moved))) return kFinStatusNoSolution;
  // Tested here because FinSerialToDate would clamp a serial outside the range to its nearest end
  // and return a wrong date.
  if (Less(moved, Int(1)) || Greater(moved, Int(kFinLastSerial))) return kFinStatusNoSolution;
  int32_t serial = 0;
  if (BcdToInt32(&moved, &serial) != 0) return kFinStatusNoSolution;
  if (forward) {
    FinSerialToDate(y2, m2, d2, serial);
  } else {
    FinSerialToDate(y1, m1, d1, serial);
  }
  return kFinOk;
}
