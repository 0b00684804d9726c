// Amortisation of a loan or annuity (balance, interest and principal of a
// payment, sums over a range of payments) and the conversion between a
// nominal annual rate compounded n times a year and the effective rate.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

enum : uint8_t {
  kFinAmortBalance = 65,       // BAL after payment PM2
  kFinAmortInterest = 66,      // INT of payment PM1
  kFinAmortPrincipal = 67,     // PRN of payment PM1
  kFinAmortSumInterest = 68,   // interest of payments PM1 to PM2
  kFinAmortSumPrincipal = 69,  // principal of payments PM1 to PM2
};

// Returns 0, or the error code also stored in out: 43 for a P/Y, C/Y or
// payment number that is not an integer, 16 for one outside 1..9999, for
// PM1 not below PM2 in a sum, or for an unknown code. Runs in the caller's
// engine mode; at most 9999 payments are walked.
uint16_t FinAmortization(uint8_t code, OBCD* out, OBCD pm1, OBCD pm2, OBCD py, OBCD cy, int32_t payment, OBCD rate,
                         OBCD pv, OBCD pmt);
// EFF = 100 ((1 + APR / (100 n))^n - 1); built-in engine.
uint16_t FinEffectiveRate(OBCD* out, OBCD apr, OBCD n);
// APR = 100 n ((1 + EFF / 100)^(1/n) - 1); built-in engine.
uint16_t FinNominalRate(OBCD* out, OBCD eff, OBCD n);
