// Student's t distribution with df > 0 degrees of freedom (not necessarily
// an integer): the density, the probability of an interval, the inverse of
// the upper-tail probability, the upper-tail core all of them share, and the
// critical value of the t intervals (t_critical_value.cpp).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatTRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  OBCD x{};            // density argument
  OBCD lower{};        // interval bounds (may be infinities)
  OBCD upper{};
  OBCD area{};         // confidence level of StatTCriticalValue
  OBCD df{};
  OBCD density{};      // written by StatTPdf
  OBCD probability{};  // written by StatTCdf
  OBCD lowerBound{};   // StatTCdf: the lower bound as used; StatTCriticalValue: -t*
  OBCD upperBound{};   // StatTCdf: the upper bound as used; StatTCriticalValue: t*
};

// out = P(T > |t|): a series for integer df below 500, the incomplete beta
// below 2E6, a normal approximation above. The code is the one held in out.
uint16_t StatTUpperTail(const OBCD* t, const OBCD* df, OBCD* out);

uint16_t StatTPdf(StatTRecord* r);
uint16_t StatTCdf(StatTRecord* r);
// t with P(T > t) = area (areas above 0.5 give negative t).
uint16_t StatInvTCdf(OBCD area, OBCD df, OBCD* out);
// t >= 0 with P(T > t) = area, by the upper-tail inverse search.
uint16_t StatInvTUpperTail(OBCD area, OBCD df, OBCD* out);

// out receives the record's field whatever the code; the bounds as used
// only when lowerOut is not null.
uint16_t StatTPdfByValue(OBCD x, OBCD df, OBCD* out);
uint16_t StatTCdfByValue(OBCD lower, OBCD upper, OBCD df, OBCD* probability, OBCD* lowerOut, OBCD* upperOut);

// The t critical value: reads area (the confidence level C) and df, writes
// lowerBound = -t* and upperBound = t* with P(T > t*) = (1 - C)/2.
uint16_t StatTCriticalValue(StatTRecord* r);
// t with P(T > t) = p for 0 <= p <= 0.5, by Newton steps from a closed-form
// start (at most 13; the last t when they do not settle). The code is the
// one held in out.
uint16_t StatTQuantile(const OBCD* p, const OBCD* df, OBCD* out);
