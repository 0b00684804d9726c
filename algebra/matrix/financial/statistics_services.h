// The services of the statistics engine that the financial engine calls,
// under the names it calls them by: the integer test of its settings values
// and the probability distributions of finCalc's kinds 98 and 99. The
// engine lies above the kernel and fills the kernel's table of its entries
// when the program starts (algebra/core/runtime/statistics_engine.h);
// before that every service answers the table's default code, 4.
//
// Every service answers 0 or a calculator error code; a null lower bound
// asks for the cumulative probability up to the upper one.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd.h"

// The error code of an error value; 16 when x is not an integer (also for
// infinities and undefined); else 0.
inline uint16_t FinCheckIntegral(const OBCD* x) { return static_cast<uint16_t>(StatEngine().checkIntegral(x)); }

// table[0..n] with the probabilities (or the cumulative ones) for x = 0..n.
inline uint16_t FinBinomialList(bool cumulative, int16_t n, const OBCD* p, OBCD* table) {
  OBCD count{};
  BcdFromInt32(n, &count);
  const StatisticsEngineHooks& engine = StatEngine();
  return static_cast<uint16_t>(cumulative ? engine.binomialCDList(&count, p, table)
                                          : engine.binomialPDList(&count, p, table));
}
