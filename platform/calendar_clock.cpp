/*
 * Routes calendar readings through one replaceable function pointer that starts at the system
 * clock.
 */
#include "platform/calendar_clock.h"

#include <ctime>

namespace platform {

namespace {

CalendarTime SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  CalendarTime t;
  // A failed conversion returns the defaults: 0:00:00 on day 1.
  if (localtime_r(&now, &local) == nullptr) return t;
  t.second = static_cast<uint32_t>(local.tm_sec);
  t.minute = static_cast<uint32_t>(local.tm_min);
  t.hour = static_cast<uint32_t>(local.tm_hour);
  // tm_mday already counts from 1, so it needs no offset.
  t.day = static_cast<uint32_t>(local.tm_mday);
  return t;
}

CalendarClockFn g_clock = SystemLocalTime;

}  // namespace

CalendarTime ReadCalendarTime() { return g_clock(); }

void SetCalendarClock(CalendarClockFn clock) { g_clock = clock != nullptr ? clock : SystemLocalTime; }

}  // namespace platform
