// The integer constants constn(k) (opcode 98) that number the periodic
// families of solutions (x = π/6 + 2·constn(1)·π), and the counter that
// gives the next index. The kernel reset sets the counter to 1 before every
// calculation; nested solves save and restore it.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

int16_t CasGetConstnCounter();
void CasSetConstnCounter(int16_t value);

// constn(k) for the counter value k, marked final and constant. A negative
// counter raises 16 ("Domain"); a counter above 256 is reduced by 256 and
// stored back. The counter advances afterwards only when advance is set.
CasNode* CasNewConstn(uint32_t advance);
// The evaluated product constn(k)·π; the counter always advances.
CasNode* CasNewConstnPiMultiple();
