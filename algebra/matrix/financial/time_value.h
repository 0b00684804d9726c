// Time value of money: simple interest, compound interest solved for any
// of its five values, and the working record, Newton step and power cache
// that the compound-interest, cash-flow and amortisation families share.
//
// Settings as the engine reads them: payment timing 1 payments at the
// beginning of each period, any other value at the end; odd period 0
// compound (CI), 1 simple (SI), any other value off; day base 1 a 360-day
// year, any other value a 365-day year.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Calculation codes of FinCompoundInterest (finCalc forms them as the
// variable number + 33).
enum : uint8_t {
  kFinSolveN = 33,
  kFinSolveRate = 34,
  kFinSolvePv = 35,
  kFinSolvePmt = 36,
  kFinSolveFv = 37,
  kFinTvmResidualCode = 38,
};

// Equation forms of the balance equation.
enum : uint32_t {
  kFinFormZeroRate = 0,
  kFinFormPositive = 0x10,
  kFinFormNegative = 0x50,  // bit 0x40 marks the negative-rate form
};

// The working record of the compound-interest, cash-flow and amortisation
// engines.
struct FinTvmState {
  OBCD work;      // scratch: C/Y / P/Y, the next rate, a payment's principal
  OBCD n;         // number of payment periods
  OBCD i;         // rate per payment period as a fraction
  OBCD pv;        // present value
  OBCD pmt;       // payment
  OBCD fv;        // future value (the running balance in amortisation)
  OBCD f;         // residual at i (principal sum in amortisation)
  OBCD df;        // derivative of the residual at i (interest sum in amortisation)
  OBCD bestAbsF;  // smallest absolute residual of a rate solve so far
  OBCD bestRate;  // the rate at which it was met
  uint32_t code;  // calculation code (33-38, 49-52, 65-69)
  int32_t first;
  int32_t last;
  int32_t current;
  int32_t sign;
  uint32_t form;
  int32_t iterations;
};

// Powers of (1 + r) kept while a rate is solved (code 34): for the rate r,
// the exponent e with (1 + r)^e, ^(e+1), ^(e-1), and, for the CI odd
// period only (second set), a second exponent e2 with (1 + r)^e2, ^(e2-1).
struct FinPowerCache {
  OBCD r;
  OBCD e;
  OBCD powE;
  OBCD powEPlus1;
  OBCD powEMinus1;
  OBCD e2;
  OBCD powE2;
  OBCD powE2Minus1;
  bool second;  // e2 and its powers were filled
};

// SI = -(days / base) * (I% / 100) * PV; returns the last multiplication's status.
uint16_t FinSimpleInterest(OBCD* out, OBCD days, OBCD rate, OBCD pv, int32_t dayBase);
// SFV = SI - PV.
uint16_t FinSimpleFutureValue(OBCD* out, OBCD days, OBCD rate, OBCD pv, int32_t dayBase);

// Solves the balance equation for the value the code names (33 n, 34 I%,
// 35 PV, 36 PMT, 37 FV) or evaluates its residual (38). Returns 16 (out
// error 16) for a domain failure, 43 (out error 43) for a P/Y or C/Y that
// is not an integer, else 0 with the solved value or an error value in
// out (27 when no rate is found). Runs on the built-in engine.
uint16_t FinCompoundInterest(uint8_t code, OBCD* out, OBCD n, OBCD rate, OBCD pv, OBCD pmt, OBCD fv, OBCD py,
                             OBCD cy, int32_t payment, int32_t oddPeriod);

// Loads the state; state->code must be set. i becomes I% / 100, converted
// to the effective rate per payment period when P/Y and C/Y are not both 1
// and the code is a compound-interest or amortisation code.
void FinTvmInit(FinTvmState* state, const OBCD* n, const OBCD* rate, const OBCD* pv, const OBCD* pmt,
                const OBCD* fv, const OBCD* py, const OBCD* cy);
// One Newton step on the rate from f and df: 0 converged (out = the rate
// in percent), 1 continue (out = the new rate), 15 failed (out error 27).
uint16_t FinNewtonStep(FinTvmState* state, OBCD* out);

uint16_t FinCachedPowOnePlus(const OBCD* rate, const OBCD* exponent, OBCD* out, uint32_t code,
                             const FinPowerCache* cache);
void FinFillPowerCache(const FinTvmState* state, int32_t oddPeriod, FinPowerCache* cache);
// f and df of the balance equation at state->i, in the state's form.
void FinTvmResidual(FinTvmState* state, int32_t payment, int32_t oddPeriod, const FinPowerCache* cache);
void FinTvmDerivative(FinTvmState* state, int32_t payment, int32_t oddPeriod, const FinPowerCache* cache);
