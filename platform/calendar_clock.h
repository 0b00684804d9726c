// Local calendar time (seconds, minutes, hours, day of month), read when the
// statistics engine seeds its random generator from the clock. Tests and the
// probe install a fixed clock; the default reads the system's local time.
#pragma once

#include <cstdint>

namespace platform {

struct CalendarTime {
  uint32_t second = 0;  // 0..59 (60 in a leap second)
  uint32_t minute = 0;  // 0..59
  uint32_t hour = 0;    // 0..23
  uint32_t day = 1;     // day of month, 1..31
};

using CalendarClockFn = CalendarTime (*)();

CalendarTime ReadCalendarTime();

// Installs a clock (nullptr restores the system's local time).
void SetCalendarClock(CalendarClockFn clock);

}  // namespace platform
