// Exact number arithmetic on numeric nodes (integers, fractions, decimals,
// complex numbers). Operations consume their operands; comparisons and sign
// tests only read them.
#pragma once

#include "algebra/core/node.h"

CasNode* CasAddNumbers(CasNode* a, CasNode* b);
CasNode* CasMultiplyNumbers(CasNode* a, CasNode* b);
CasNode* CasReciprocalNumber(CasNode* x);
// 0 equal, 1 first greater, 2 first less, 3 no order.
int CasCompareNumbers(const CasNode* a, const CasNode* b);
// -1, 0 or 1.
int CasNumberSign(const CasNode* x);
