// Approximation of expression trees: numbers and constants become decimals.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "numbers/obcd.h"

// The approximation pass in a mode: 0 the approx command and internal
// requests for a value, 1 the final pass of an approximate calculation
// (variables, held forms, compToPol, iFunc and finCalc results marked
// final), 2 inside held nodes of a mode-1 pass, 255 the light pass of
// Decimal mode (pi, e and trigonometric arguments holding pi stay exact).
// *changed (may be null) is 1 when something became a decimal. Consumes tree.
CasNode* CasApproximate(CasNode* tree, uint32_t* changed, uint8_t mode);
// CasApproximate in mode 0.
CasNode* CasApproximateTree(CasNode* tree);
// CasApproximate in mode 1.
CasNode* CasApproximateFinal(CasNode* tree);
// mode 0 Standard, 1 Decimal, 2 the current setting: in Decimal mode the
// light pass (a judge node unchanged); in Standard mode, outside an
// approximate calculation, decimals become exact rationals.
CasNode* CasApplyNumberMode(CasNode* tree, int mode);
// Integers and fractions inside sums and products made decimals, and the
// reverse for decimals inside sums, products and powers; each consumes tree.
CasNode* CasRationalsToReals(CasNode* tree);
CasNode* CasDecimalsToFractionsInTerms(CasNode* tree);
// The decimals of tree made exact; consumes tree. When something changed
// the tree is evaluated again, so a command node comes back as its value.
CasNode* CasRealsToFractions(CasNode* tree);
// The decimals of every argument of *slot made exact, each argument
// evaluated again where it changed, the node itself kept as it is (for a
// command that takes its own arguments apart afterwards). An argument that
// becomes an error word replaces the whole node. Returns *slot.
CasNode* CasArgsRealsToFractions(CasNode** slot);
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
