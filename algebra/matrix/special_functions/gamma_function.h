// The gamma function (opcode 243): exact at integers, half-integers and
// other fractions where the reflection formula gives a closed form, and a
// decimal value through the Lanczos series while the calculation
// approximates.
#pragma once

#include "algebra/core/tree/node.h"

// The handler of gamma; consumes node.
CasNode* CasEvalGamma(CasNode* node);
// (m)!! = m·(m − 2)·…, 1 for m = 0 and m = −1; an integer node.
CasNode* CasDoubleFactorial(int32_t m);
