// What the one-equation solver uses of the methods around it: the
// inversion of an outer function, the kernel rewriting methods, the
// inequality solver, the numeric roots, the systems, the logical
// combination of solution sets and the trigonometric rewrites.
// Trees are consumed unless a comment says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/trigonometry/trig_expand_collect.h"
#include "algebra/numbers/trigonometry/trig_to_exp.h"
#include "algebra/polynomial/inequalities/solve_inequality.h"
#include "algebra/polynomial/simplify/trig_identities.h"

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
int CasAbsKernelsAreReal(const CasNode* kernels, const CasNode* variable);
// A polynomial in the kernel |w| (terms and kernel consumed when it answers
// 1): the polynomials in -w and in w appended to w1 for the next pass, the
// non-polynomial flag set so that solve checks the solutions; 0 (nothing
// consumed) for another kernel.
int CasSolveAbsKernelPolynomial(CasNode* terms, CasNode* kernel, const CasNode* variable, CasNode** w1,
                                uint32_t* nonPolynomial);
// The expression with each |w| replaced by −w and by w, appended to *fresh;
// when one of the two vanishes (a single absolute value), the half line of
// that branch is solved as an inequality into *s.
void CasSolveAbsKernels(CasNode* expression, const CasNode* variable, CasNode** fresh, CasNode** s,
                        uint32_t* nonPolynomial);
// The solution list (consumed) without the points x = a that one of its
// regions (an inequality or interval in the variable) holds already.
CasNode* CasDropCoveredPoints(CasNode* solutions, const CasNode* variable);
// Held by each CasSolve: whether it has split an expression with several
// absolute values (then no half line is taken) starts clear and is restored.
uint32_t CasAbsBranchedMark();
class CasAbsBranchScope {
 public:
  CasAbsBranchScope();
  ~CasAbsBranchScope();
  CasAbsBranchScope(const CasAbsBranchScope&) = delete;
  CasAbsBranchScope& operator=(const CasAbsBranchScope&) = delete;

 private:
  uint32_t saved_;
};
void CasSolveTanKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c);
void CasSolveSinCosKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c);
// The sin or cos kernel in expression (consumed) written through
// t = tan(u/2): cos(u) = (1 − t²)/(t² + 1), sin(u) = 2·t/(t² + 1),
// re-evaluated.
CasNode* CasHalfAngleSubstitute(CasNode* expression, const CasNode* kernel);
// 1 when every kernel is a power and the first one's base is free of the
// variable (only reads).
int CasIsProductOfPowers(const CasNode* kernels, const CasNode* variable);
// Square roots (solve_sqrt_kernels.cpp): a power with exponent 1/2; one to
// three of the kernels are such; a square root in a sub-term whose variables
// are not just the variable. All only read.
int CasIsSqrtPower(const CasNode* node);
int CasHasFewSqrtKernels(const CasNode* kernels);
int CasHasNestedSqrt(const CasNode* tree, const CasNode* variable);
// The first square root √w of the expression (consumed) replaced by the
// auxiliary __100 and solved for it; a single value r gives w − r² on *w1
// and, in Real mode, the solutions of q ≥ 0 on *c; otherwise the unsolved
// equation goes to *s.
void CasSolveSqrtKernel(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c);
// The squared equation w − r² for the square root root = √w of expression
// (both only read) with its conditions in *conditions, or null when the case
// is settled (the unsolved equation then went to *s).
CasNode* CasSolveSqrtByAuxiliary(const CasNode* expression, const CasNode* root, const CasNode* variable,
                                 CasNode** conditions, CasNode** s);
// Powers (solve_power_kernels.cpp): the bases rewritten to prime powers and
// split exponents, or the expression divided by its first power kernel,
// handed back to the solver; the unsolved equation when neither helps.
void CasSolvePowerKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, int32_t stallBudget);
// Powers of positive integers and fractions to prime bases (4^x → 2^(2x)),
// sums in exponents split into products, integer factors of exponents taken
// out ((b^r)^n); consumes the tree.
CasNode* CasExpandPowerBases(CasNode* tree);
// The logarithms of the expression split for solving (domain conditions
// gathered into *conditions when domain is set); the expression is only read
// (solve_log_split.cpp).
CasNode* CasSplitLogsForSolve(const CasNode* expression, const CasNode* variable, CasNode** conditions,
                              uint32_t domain);
// ln(a·b·…) → ln(a) + ln(b) + … and ln(b^n) → n·ln(b) (log likewise), the
// node consumed; with domain set, the solutions of argument ≥ 0 (the whole
// product or power) appended to *conditions.
CasNode* CasSplitLogOfProduct(CasNode* node, const CasNode* variable, CasNode** conditions, uint32_t domain);
CasNode* CasSplitLogOfPower(CasNode* node, const CasNode* variable, CasNode** conditions, uint32_t domain);
// The solutions of a condition (consumed) as a list of conditions that must
// all hold: alternatives joined by or into one, a non-list as its only
// member.
CasNode* CasConditionsFromSolutions(CasNode* solutions);
// CasSplitLogsForSolve applied to each argument of node (consumed).
CasNode* CasSplitLogsInArgs(CasNode* node, const CasNode* variable, CasNode** conditions, uint32_t domain);
// Trigonometric square swap: cos(u)² → 1 − sin(u)², or else
// sin(u)² → 1 − cos(u)², kept when the kernel count does not grow past the
// list's; the expression (consumed) unchanged otherwise.
CasNode* CasSwapSinCosSquares(CasNode* expression, const CasNode* cosKernel, const CasNode* kernels);
// The kernel counts of a and b (the largest over the factors of a product);
// *count receives b's; 1 when b's is smaller. Only reads.
int CasCompareKernelCounts(const CasNode* a, const CasNode* b, uint32_t* count);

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
// CasTExpandTree, CasTCollectTree) are in algebra/numbers/trigonometry/trig_to_exp.h and
// trig_expand_collect.h; CasSimplifyTrigLight in trig_identities.h.
// The limit of the expression (consumed) at variable = value (read),
// direction −1, 0 or 1 (CasLimInternal, limit_at_candidate.cpp in the
// calculus limits); Undefined when it cannot be found.
CasNode* CasEvaluateLimitNode(CasNode* expression, const CasNode* variable, const CasNode* value, int direction);
