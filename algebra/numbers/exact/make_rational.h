// The rational constructor of the exact number arithmetic: num/den without
// reduction.
#pragma once

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// Consumes p and q. A negative q moves its sign to p; q = 1 gives the integer
// p; p = 0 gives 0; q = 0 gives the unsigned infinity (the result word 251
// for 0/0); otherwise the fraction p/q, marked constant and final.
CasNode* CasMakeRational(BigInt* p, BigInt* q);
