// The methods of the integration back-end and the helpers they share. Every
// routine of the rest convention has the shape (expression, variable, ...,
// out rest) -> antiderivative: it consumes the expression, only reads the
// variable, returns the antiderivative of what it integrated and stores the
// rest (the integer 0 when everything was integrated; a routine that did
// nothing returns the integer 0 and stores the whole expression). The
// routines returning 1 or 0 replace *expr by its antiderivative on 1 and
// leave it unchanged on 0.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// --- Helpers (integration_helpers.cpp) ---
// 1 when the tree holds the variable.
int CasHoldsVar(const CasNode* tree, const CasNode* var);
// p read as a·x + b with a and b free of x (degree exactly 1): new copies in
// *a and *b (b the integer 0 when absent); 0 otherwise (nothing set).
int CasReadLinear(const CasNode* p, const CasNode* var, CasNode** a, CasNode** b);
// The logarithm form of u: ln(abs(u)) in Real mode, ln(u) in Complex mode,
// built directly (unevaluated nodes). Consumes u.
CasNode* CasLnForm(CasNode* u);
// The sum of a and b, either of which may be null (taken as 0). Consumes both.
CasNode* CasAddOrNull(CasNode* a, CasNode* b);
// Sum or product with one operand: that operand; with none the node is freed
// and becomes 0 (sum) or 1 (other opcodes); otherwise n.
CasNode* CasCollapseOperands(CasNode* n);
// Moves the operands of the sum or product *e into two new nodes of the same
// opcode: returns the one with the operands free of var, *e receives the one
// with the operands that hold var; the old node is freed.
CasNode* CasSplitByDependence(CasNode** e, const CasNode* var);

// --- Power rules (power_rules.cpp) ---
// The pair [d, c] changed in place into the antiderivative's pair.
void CasIntegrateMonomial(CasNode* pair, const CasNode* var);
// The antiderivative of the pairs of expr in var free of var; the other pairs
// go to *restList (an empty list when all were integrated). Consumes expr.
CasNode* CasIntegrateMonomials(CasNode* expr, const CasNode* var, CasNode** restList);
// Powers of linear and monomial bases, 1/sin of a linear argument, and
// expressions free of var.
int CasIntegrateLinearPower(CasNode** expr, const CasNode* var);

// --- Linearity, constant factors and product rules (linearity_rules.cpp) ---
int CasIntegrateSumTermwise(CasNode** expr, const CasNode* var, char marker);
int CasIntegrateConstantFactor(CasNode** expr, const CasNode* var, char marker);
int CasIntegrateHeavisideProduct(CasNode** expr, const CasNode* var);
int CasIntegratePolyTimesHeaviside(const CasNode* p, const CasNode* h, const CasNode* var, CasNode** out);
// The antiderivative of c·x^n·h for h = heaviside(a·x + b), continuous at the
// jump: c·h·(x^(n+1) − (−b/a)^(n+1))/(n+1). c consumed, the others read.
CasNode* CasHeavisideMonomialTerm(int32_t n, const CasNode* h, const CasNode* var, const CasNode* a,
                                  const CasNode* b, CasNode* c);
int CasIntegrateChainProduct(CasNode** expr, const CasNode* var);
int CasChainPowerRule(const CasNode* f1, const CasNode* f2, const CasNode* var, CasNode** expr);
int CasChainSquareRule(const CasNode* f, const CasNode* g, const CasNode* var, CasNode** expr);

// --- Table of elementary antiderivatives (elementary_table.cpp) ---
CasNode* CasIntegrateByTable(CasNode* expr, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateTableTerm(CasNode* term, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateKernelOfLinear(CasNode* f, const CasNode* var, CasNode** rest);
CasNode* CasIntegratePowerForm(CasNode* power, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateReciprocalTrigSquare(CasNode* power, const CasNode* var, CasNode** rest);
// The antiderivative of heaviside(p), p linear in var; null when p is not.
// h is only read.
CasNode* CasIntegrateHeavisideOfLinear(const CasNode* h, const CasNode* var);

// --- Methods of later steps (integration_methods_standin.cpp) ---
// Two-factor product rules u'·u^n and u'·u on the integral node: the result,
// or null when they do not apply. Consumes the node only on success.
CasNode* CasIntegrateTwoFactorProduct(CasNode* node);
// Integration by parts of f (read) in var: the antiderivative, or null.
CasNode* CasTryIntegrationByParts(const CasNode* f, const CasNode* var, int* flag);
// The split of p into t1 + t2 for the term-wise integration by parts: 1 with
// *t1 and *t2 set, or 0.
int CasSplitPolynomialOverPower(const CasNode* p, const CasNode* var, CasNode** t1, CasNode** t2);
// One term integrated by parts; the integral node of the term when it fails.
CasNode* CasIntegrateTermByParts(CasNode* term, const CasNode* var);
// Definite integrals: pole divergence of the node (0 none, 1 plus infinity,
// -1 minus infinity, 17 non-real, 2 the node replaced by an error word).
int32_t CasPoleDivergence(CasNode** node);
// The value of the definite integral from its antiderivative F (consumed),
// or the node itself (returned, F freed) when it cannot be decided.
CasNode* CasEvaluateDefinite(CasNode* node, CasNode* antiderivative, CasNode* extraTerm);
// The integral of an abs remainder over the interval; null when none.
CasNode* CasIntegrateAbsRemainder(CasNode* node, CasNode* pair);
// The numeric driver: a new tree, or the node itself when there is no value.
CasNode* CasIntegrateNumeric(CasNode* node);
CasNode* CasIntegrateRational(CasNode* expr, const CasNode* var, CasNode** rest);
// The dominant kernel of expr in var (a new tree), or null.
CasNode* CasDominantKernel(const CasNode* expr, const CasNode* var);
CasNode* CasIntegrateKernelPolynomial(CasNode* expr, const CasNode* kernel, const CasNode* var, int mode,
                                      CasNode** rest);
CasNode* CasIntegrateLinearInDerivative(CasNode* expr, CasNode* kernel, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateBySubstitution(CasNode* expr, const CasNode* var, char marker, CasNode** rest);
// The half-angle stage: acc (consumed) plus what it integrates of *rest.
CasNode* CasIntegrateByHalfAngle(CasNode** rest, const CasNode* original, const CasNode* var, CasNode* acc,
                                 int refuseBareVariable);
CasNode* CasIntegrateTranscendental(CasNode* expr, const CasNode* var, CasNode** rest);
// Algebraic integrands with square roots: antiderivative, with the rest in
// two parts *a and *b.
CasNode* CasIntegrateAlgebraic(CasNode* expr, const CasNode* var, CasNode** a, CasNode** b);

// --- Services of other steps (integration_services_standin.cpp) ---
// Simplest trigonometric form, the trig collection, and the size weight.
CasNode* CasSimplestForm(CasNode* tree);
CasNode* CasSimplestFormMode(CasNode* tree, int mode);
CasNode* CasTrigCollectRewrite(CasNode* tree);
CasNode* CasTrigExpandRewrite(CasNode* tree);
CasNode* CasComplexToRealForm(CasNode* tree);
int32_t CasTreeWeight(const CasNode* tree);
// The real solution regions of the relation in var: a list of solution
// sets, or null when there are none.
CasNode* CasSolveReal(CasNode* relation, const CasNode* var);
// The complement of a solution set (relations negated), and the conjunction
// test of a solution with a range: the result word false (297) when they
// cannot hold together, else another tree. Both consume their arguments.
CasNode* CasSolutionComplement(CasNode* solutions);
CasNode* CasSolutionAndRange(CasNode* solution, CasNode* range);

// --- The integral core's own routines (integral_command.cpp, integration_driver.cpp) ---
// Writes the real-rules flag (the symbolic driver sets it).
void CasSetRealRules(uint32_t on);
// abs and signum whose argument keeps one sign on [a, b] removed; consumes tree.
CasNode* CasResolveAbsSignOnRange(CasNode* tree, const CasNode* var, const CasNode* a, const CasNode* b);
// < and ≤ swapped, > and ≥ swapped, throughout the tree; consumes it.
CasNode* CasToggleStrictness(CasNode* tree);
// A power with exponent 1/2 or -1/2 in the tree.
int CasHasSquareRoot(const CasNode* tree);
// c^(k+u), c a positive number and k an integer: (c^k)·(c^u), the power-split
// mark set; consumes tree.
CasNode* CasSplitPowerOfSum(CasNode* tree);
// The sifting rule of delta between bounds: the result, or null.
CasNode* CasIntegrateDeltaProduct(const CasNode* node);
int CasIsWithin(const CasNode* p, const CasNode* a, const CasNode* b);
int CasNeedsTanRewrite(const CasNode* node);
int32_t CasCountSinCosTerms(const CasNode* tree);
int CasNeedsExpTrigRewrite(const CasNode* integrand);
int CasHasComplexExponential(const CasNode* tree);
int CasHasExpTrigProduct(const CasNode* tree);
// The driver's helpers.
int CasIsOddOverSymmetricRange(const CasNode* node);
int CasIsOddIn(const CasNode* e, const CasNode* var);
// log factors of the product *f written ln in place; the factor 1/ln(10)
// for each (the integer 1 when none). The driver's own rewrite, unlike the
// tree-wide CasLog10ToLn of combine.
CasNode* CasIntegrandLog10ToLn(CasNode* f);
CasNode* CasCancelInverseTrig(CasNode* tree);
void CasSetRealRulesForBounds(const CasNode* node);
int CasHasPeriodicDomainBoundary(const CasNode* f, const CasNode* var);
int CasDomainBoundaryIsPeriodic(const CasNode* u, const CasNode* var, const CasNode* c1, const CasNode* c2,
                                uint8_t relation);
