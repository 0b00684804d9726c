// Cash flows CF0, CF1, ... (CF0 at time 0, CFj at the end of period j)
// evaluated at a rate: net present value, internal rate of return, payback
// period and net future value.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

enum : uint8_t {
  kFinCashNpv = 49,
  kFinCashIrr = 50,
  kFinCashPbp = 51,
  kFinCashNfv = 52,
};

// Returns 0, or the error code also stored in out: 16 for I% <= -100
// (NPV, PBP, NFV), flows of one signum (IRR) or an unknown code; 9 for no
// flows; 27 for no payback, no sign change or no rate found; 28 for a rate
// below -50 %. Runs on the built-in engine.
uint16_t FinCashFlow(uint8_t code, OBCD* out, OBCD rate, uint16_t count, const OBCD* flows);
