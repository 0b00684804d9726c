// What every family of the financial engine shares: the error routine of
// engine statuses, the break poll, comparisons reduced to small codes,
// powers of (1 + rate), the integer rule of settings, the day base and the
// engine-mode scope of the operations that compute on the built-in engine.
//
// The engine is a library of plain functions on OBCD values: inputs by
// value, results through pointers, 16-bit statuses. Money received and paid
// have opposite signs; rates are entered in percent.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Makes out the error value for an engine status: 1 gives error 1 (Break),
// 15 error 27 (Can't Solve!), 16 error 8 (Incorrect Argument), any other
// status error 4. Returns the error code.
uint16_t FinSetStatusError(OBCD* out, uint16_t status);

// The break poll of the engine's loops. In this system nothing interrupts
// an engine calculation, so it answers 0 and every loop ends by its own
// rule (step and payment limits).
int FinBreakRequested();

// 1 equal, 2 less, 4 greater (240 when a value cannot be ordered).
uint16_t FinCompare(OBCD a, OBCD b);
// 0 equal, -1 less, 1 greater (and 0 when a value cannot be ordered).
int FinCompare3(OBCD a, OBCD b);
// 1 zero, 2 negative, 4 positive, 240 error.
uint16_t FinSign(OBCD x);

// out = (1 + x)^y, formed as 10^(y * log10(1 + x)) and normalised. Every
// power of (1 + rate) in the engine is formed this way.
uint16_t FinPowOnePlus(OBCD x, OBCD y, OBCD* out);

// 1 when x lies in -32768..32767.
int FinIsInt16Range(OBCD x);
// 15 when x lies outside -32768..32767; otherwise *out = x truncated and
// 15 when that lies outside lo..hi; else 0.
uint16_t FinIntegerInRange(OBCD x, int32_t lo, int32_t hi, int32_t* out);

// out = 360 when dayBase is 1, else 365.
void FinDayBase(OBCD* out, int32_t dayBase);

// Switches the decimal library to its built-in engine (mode 1) for the
// scope's lifetime and restores the previous mode on every way out.
class FinEngineModeScope {
 public:
  FinEngineModeScope();
  ~FinEngineModeScope();
  FinEngineModeScope(const FinEngineModeScope&) = delete;
  FinEngineModeScope& operator=(const FinEngineModeScope&) = delete;
  // Restores the caller's mode early (for a last step in the caller's mode).
  void Restore();

 private:
  uint32_t previous_;
  bool restored_ = false;
};
