// Approximation of expression trees: numbers and constants become decimals.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "numbers/obcd.h"

// Consumes tree; answers its approximated form.
CasNode* CasApproximateTree(CasNode* tree);
// The decimals of tree made exact; consumes tree.
CasNode* CasRealsToFractions(CasNode* tree);
// A decimal node made an exact rational (sign kept); consumes it.
CasNode* CasRealToFraction(CasNode* decimal);
// The 15 significant digits of a decimal as an integer without trailing
// zeros; *digits receives how many were kept (0 for a zero).
CasNode* CasDecimalMantissaToInteger(const OBCD& x, int32_t* digits);
// mantissa · 10^k exactly; the result word 15 at the ends of the range.
CasNode* CasDecimalToRational(const OBCD& x);
// A non-negative decimal as a rational.
CasNode* CasDecimalToFraction(const OBCD& x);
// Every decimal with |x| < 1e-6 set to zero; complex numbers are formed
// again so a vanished imaginary part leaves a real number. Consumes tree.
CasNode* CasZeroTinyReals(CasNode* tree);
// The handlers of approx and toFrac (their argument already evaluated).
CasNode* CasApproxCommand(CasNode* node);
CasNode* CasToFracCommand(CasNode* node);
// The input's decimals made exact before a calculation in Standard mode
// (in Decimal mode only for the commands that need exact values); consumes x.
CasNode* CasExactifyInput(CasNode* x);
