// The literal operators the parser produces and the kernel never keeps:
// negation (120), subtraction (121) and division (122) become the canonical
// products, sums and powers. Each handler consumes its node.
#pragma once

#include "algebra/core/tree/node.h"

// −x: (−1)·x multiplied out.
CasNode* CasNegateOperator(CasNode* node);
// a − b: the sum a + (−1)·b.
CasNode* CasMinusOperator(CasNode* node);
// a / b: decimals divided on the decimal engine, otherwise a·b^(−1); a
// matrix divisor gives Invalid Dimension.
CasNode* CasDivideOperator(CasNode* node);
