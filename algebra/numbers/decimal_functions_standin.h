// Stand-in for the decimal trigonometric and hyperbolic functions of the
// number layer and their inverses, until the number layer provides them
// under these names. Each works in place like the number layer's other
// operations: an error operand propagates its code; TRUE, FALSE, undefined
// and infinities give undefined; a finite operand is computed by the current
// engine's routine. Returns 0 or an error code.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdSin(OBCD* x, uint16_t unit);
uint16_t BcdCos(OBCD* x, uint16_t unit);
uint16_t BcdTan(OBCD* x, uint16_t unit);
uint16_t BcdAsin(OBCD* x, uint16_t unit);  // result in radians (unit ignored)
uint16_t BcdAcos(OBCD* x, uint16_t unit);
uint16_t BcdAtan(OBCD* x, uint16_t unit);
uint16_t BcdSinh(OBCD* x);
uint16_t BcdCosh(OBCD* x);
uint16_t BcdTanh(OBCD* x);
uint16_t BcdAsinh(OBCD* x);
uint16_t BcdAcosh(OBCD* x);
uint16_t BcdAtanh(OBCD* x);
