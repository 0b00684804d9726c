// Built-in series forms of the hyperbolic functions for tiny arguments,
// where the closed forms would cancel: three terms of the Maclaurin series
// through the series helpers on the engine's scratch numbers.
#include <cstring>

#include "numbers/engine/engine_kernels.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"

namespace {

// A small positive or negative integer as a work number in place.
void SetSmallInteger(BcdWorkNumber* w, int n) {
  std::memset(w->b, 0, 14);
  int m = n < 0 ? -n : n;
  w->b[0] = static_cast<uint8_t>(m < 10 ? m : m / 10);
  if (m >= 10) w->b[1] = static_cast<uint8_t>((m % 10) << 4);
  BcdSetWordOf(w, static_cast<uint16_t>((n < 0 ? 0x6000 : 0x1000) + (m >= 10 ? 1 : 0)));
}

// x + a1/b1 x^3 + a2/b2 x^5.
void ThreeTerms(BcdWorkNumber* x, int a1, int b1, int a2, int b2) {
  BcdEngineRegisters& r = BcdRegisters();
  EngSquareArgument(x);
  SetSmallInteger(&r.ScratchC, a1);
  SetSmallInteger(&r.ScratchD, b1);
  EngSeriesStep(x);
  SetSmallInteger(&r.ScratchC, a2);
  SetSmallInteger(&r.ScratchD, b2);
  EngSeriesStep(x);
}

}  // namespace

uint32_t BcdBuiltinAtanhAlt(BcdWorkNumber* x) {
  ThreeTerms(x, 1, 3, 1, 5);
  return 0;
}

uint32_t BcdBuiltinSinhAlt(BcdWorkNumber* x) {
  ThreeTerms(x, 1, 6, 1, 120);
  return 0;
}

uint32_t BcdBuiltinTanhAlt(BcdWorkNumber* x) {
  ThreeTerms(x, -1, 3, 2, 15);
  return 0;
}

uint32_t BcdBuiltinAsinhAlt(BcdWorkNumber* x) {
  ThreeTerms(x, -1, 6, 3, 40);
  return 0;
}
