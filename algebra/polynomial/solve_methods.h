// What the one-equation solver uses of the methods around it: the
// inversion of an outer function, the kernel rewriting methods, the
// inequality solver, the numeric roots, the systems, the logical
// combination of solution sets and the trigonometric rewrites. Several are
// stand-ins until their own parts arrive (solve_methods_standin.cpp).
// Trees are consumed unless a comment says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/trig_expand_collect.h"
#include "algebra/numbers/trig_to_exp.h"
#include "algebra/polynomial/solve_inequality.h"
#include "algebra/polynomial/trig_identities.h"

// Solves the linear term list in a kernel, pair = [terms, kernel] (consumed),
// appending solutions to *s, rewritten expressions to *w1 and conditions to
// *c; may set *nonPolynomial.
void CasSolveByInversion(CasNode* pair, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c,
                         uint32_t* nonPolynomial);
// The inversion of the kernel's outer function for kernel = c (both
// consumed): a list of expressions whose zeros solve it (empty: no
// solution), or null when no rule applies. *mark is set for the kernels
// whose inverse can bring false solutions.
CasNode* CasInvertFunction(CasNode* kernel, CasNode* c, const CasNode* variable, uint32_t* mark);
// The kernel methods of solve for an expression with several kernels in the
// variable; each appends to the lists like CasSolveByInversion.
int CasAbsKernelsAreReal(const CasNode* kernels);
// A polynomial in the kernel |w| (terms and kernel consumed when it answers
// 1): the polynomials in -w and in w appended to w1 for the next pass, the
// non-polynomial flag set so that solve checks the solutions; 0 (nothing
// consumed) for another kernel.
int CasSolveAbsKernelPolynomial(CasNode* terms, CasNode* kernel, const CasNode* variable, CasNode** w1,
                                uint32_t* nonPolynomial);
void CasSolveAbsKernels(CasNode* expression, const CasNode* variable, CasNode** fresh, uint32_t* nonPolynomial);
void CasSolveTanKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c);
void CasSolveSinCosKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c);
// The sin or cos kernel in expression (consumed) written through
// t = tan(u/2): cos(u) = (1 − t²)/(t² + 1), sin(u) = 2·t/(t² + 1),
// re-evaluated.
CasNode* CasHalfAngleSubstitute(CasNode* expression, const CasNode* kernel);
int CasIsProductOfPowers(const CasNode* kernels, const CasNode* variable);
int CasHasFewSqrtKernels(const CasNode* kernels);
void CasSolveSqrtKernel(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c);
void CasSolvePowerKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, int32_t stallBudget);
// The logarithms of the expression split for solving (domain conditions
// gathered into *conditions when domain is set); the expression is only read.
CasNode* CasSplitLogsForSolve(const CasNode* expression, const CasNode* variable, CasNode** conditions,
                              uint32_t domain);

// CasSolveInequality: solve_inequality.h.
// The numeric solver on a numeric solve node solve(d, v, start, low, high)
// (consumed): a list of equations or a result word.
CasNode* CasSolveNumeric(CasNode* node);
// As CasSolveNumeric, polynomial roots for polynomials of degree 1 to 30.
CasNode* CasSolvePolynomialNumeric(CasNode* node);
// 1 when, after 0 is put for the variable, a variable, const or constn
// remains (integration variables not counted). Only reads.
int CasHasOtherVariables(const CasNode* tree, const CasNode* variable);
// The solution sets a and b joined by and, or.
CasNode* CasSolveConditionsAnd(CasNode* a, CasNode* b);
CasNode* CasSolveConditionsOr(CasNode* a, CasNode* b);
// The rewrites of trigonometric functions the solver tries (CasTrigToExpTree,
// CasTExpandTree, CasTCollectTree) are in algebra/numbers/trig_to_exp.h and
// trig_expand_collect.h; CasSimplifyTrigLight in trig_identities.h.
// The limit of the expression (consumed) at variable = value (read),
// direction −1, 0 or 1; Undefined when it cannot be found.
CasNode* CasEvaluateLimitNode(CasNode* expression, const CasNode* variable, const CasNode* value, int direction);
