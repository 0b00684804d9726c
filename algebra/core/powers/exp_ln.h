// The exponential function and the natural logarithm, and the numeric
// logarithm and argument operations they rest on.
#pragma once

#include "algebra/core/tree/node.h"
#include "numbers/obcd.h"

// exp(x) becomes the power e^x; consumes the node.
CasNode* CasEvalExp(CasNode* node);
// The handler of ln (argument evaluated); consumes the node.
CasNode* CasEvalLn(CasNode* node);

// |x| of a number, sqrt(a^2 + b^2) for a + b·i (exact when possible).
// Consumes x.
CasNode* CasNumberModulus(CasNode* x);
// The argument of a number: from both parts for a + b·i with b not 0,
// otherwise (π/2)·(1 − signum x). Consumes x.
CasNode* CasArgOfNumber(CasNode* x);
// The angle equal to theta in (−π, π]; consumes theta.
CasNode* CasPrincipalAngle(CasNode* theta);
// ln of a decimal or complex number (other nodes come back unchanged):
// both 15-digit values of e give exactly 1, 0 gives Undefined, a negative
// decimal a complex value or Non-Real in Calc by the kernel complex flag.
// Consumes x.
CasNode* CasLnNumber(CasNode* x);
// ln|z| + i·arg(z) of a number, in decimals; consumes z.
CasNode* CasComplexLn(CasNode* z);

// 1 for a negative integer, a fraction with a negative numerator, or such a
// constant times π or e.
int CasIsNegativeConstant(const CasNode* x);
// The positive counterpart of a negative constant; consumes x.
CasNode* CasNegateNegativeConstant(CasNode* x);
// 1 when x is a power e^z and ln(e^z) may be written as z (z real, or its
// imaginary part at most π in magnitude).
int CasIsPrincipalExpOfE(const CasNode* x);
// The same test for a power 10^z, so that log(10^z) may be written as z.
int CasIsPrincipalPowerOfTen(const CasNode* x);
// 1 for the 15-digit decimal value of e, as stored (…904) or as typed (…905).
int CasIsDecimalE(OBCD x);
