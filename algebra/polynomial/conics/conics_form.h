// Folder algebra/polynomial/conics: conicsForm — a conic classified and
// written in its standard forms (exact), or as the explicit and parametric
// equations a graph draws (numeric). Like every kernel folder it may call
// any other folder of the kernel (its libraries call each other both ways)
// and the number, storage and platform layers; it reaches the layers above
// the kernel only through hooks.
//
// conicsForm (opcode 168): a conic A·x² + B·x·y + C·y² + D·x + E·y + F = 0
// classified and written in one of its eighteen standard forms (exact), or
// as the explicit and parametric equations a graph draws (numeric).
//
// Form numbers: 1 general; parabolas 2 x = a(y + h)² + k, 3 x = ay² + by + c,
// 4 y = a(x + h)² + k, 5 y = ax² + bx + c, 6 rotated; 7 circle, 8 its
// general form; 9 ellipse, 10 rotated; 11 and 12 hyperbolas, 13 rotated;
// 14 line y = ax + b, 15 line x = c; 16 a double line, 17 two lines;
// 18 the automatic form, numeric. 0 asks for the form that fits.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler: conicsForm(expression, k) for -1 <= k <= 18, or
// conicsForm([A, B, C, D, E, F], k, x, y) for 19 <= k <= 34. Consumes node.
CasNode* CasConicsForm(CasNode* node);

// conicsForm([A, B, C, D, E, F], 17 + n, x, y): the explicit or parametric
// equations of form n as a list of equations, or an error word. Consumes node.
CasNode* CasConicNumericForm(CasNode* node);

// Equation builders shared by the exact forms (conic_equations.cpp). Each
// consumes its node arguments.
// A·x² + B·x·y + C·y² + D·x + E·y + F = 0, terms in that order, kept.
CasNode* CasConicGeneralForm(CasNode* x, CasNode* y, CasNode* A, CasNode* B, CasNode* C, CasNode* D, CasNode* E,
                             CasNode* F);
// The left side's terms ordered x², x·y, y², x, y, constants; kept.
CasNode* CasOrderConicTerms(CasNode* equation);
// The equation arranged for form n; a word 16 when its sides do not fit.
CasNode* CasArrangeConicEquation(CasNode* equation, int n);
// a + b unevaluated: a zero operand dropped, sums spliced.
CasNode* CasHeldSum(CasNode* a, CasNode* b);
// c·t unevaluated with c over a common denominator: 0, t, -t, n·t or
// (n·t)/d as a held quotient.
CasNode* CasHeldCoefficientTimes(CasNode* c, CasNode* t);
// (v + d/(2a))², or v² when d/(2a) is 0.
CasNode* CasShiftedSquare(CasNode* v, const CasNode* a, const CasNode* d);
// (d² − 4·a·f)/(4·a·e) combined; nothing consumed.
CasNode* CasParabolaVertexOffset(const CasNode* d, const CasNode* a, const CasNode* f, const CasNode* e);
// (C·D² + A·E² − 4·A·C·F) over 4·A²·C (x axis) or 4·A·C² (y axis); nothing consumed.
CasNode* CasConicAxisSquare(const CasNode* A, const CasNode* C, const CasNode* D, const CasNode* E, const CasNode* F,
                            int xAxis);
// A linear factor (or the base of a power, each factor of a product) written
// as the held p·x + q·y + r.
CasNode* CasGroupFactorTerms(CasNode* factor);
