// Simplification rules for roots: a root of a fraction gets an integer
// denominator outside the root, square roots and odd roots of a + b·√c are
// denested when an exact denesting exists, reciprocals of sums with square
// or cube roots get a rational denominator, and negative powers of complex
// numbers a real one. Roots are powers whose exponent is a fraction.
// Every operation consumes its tree.
#pragma once

#include "algebra/core/tree/node.h"

// The root rules at every node, bottom-up; changed nodes evaluated again.
CasNode* CasRationalizeRadicals(CasNode* tree);
// (a + b)^(p/q) with an even q written through a denesting u + v when
// a^2 - b^2 is a square; other powers unchanged.
CasNode* CasDenestSquareRoot(CasNode* power);
// (a + b)^(p/q) with an odd part q' of q written through u + v when
// (u + v)^q' = a + b holds exactly; the candidate is found numerically.
CasNode* CasDenestOddRoot(CasNode* power);
// Negative powers of sums with square and cube roots, in trees without
// variables, over a rational denominator; bottom-up.
CasNode* CasRationalizeDenominators(CasNode* tree);
// 1/sum as N/D with a rational D, or the integer 0 when the method does not
// apply (the sum is only read).
CasNode* CasRationalReciprocal(const CasNode* sum);
// (a + b·i)^e with a complex number a + b·i (b not 0) and a negative e as
// (a - b·i)^(-e) / (a^2 + b^2)^(-e); bottom-up.
CasNode* CasRationalizeComplexDenominators(CasNode* tree);
// 1 for the fraction 1/3 (only read).
int CasIsOneThird(const CasNode* node);
