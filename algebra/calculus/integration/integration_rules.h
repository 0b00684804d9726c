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
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/numbers/trigonometry/trig_expand_collect.h"
#include "algebra/polynomial/inequalities/solution_sets.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/simplify/trig_identities.h"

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

// --- Rational functions (rational_functions.cpp) ---
// 1 when e is built from var, expressions free of var, sums, products and
// integer powers.
int CasIsRationalIn(const CasNode* e, const CasNode* var);
// The entry of the back-end: partial fractions, Hermite reduction, then the
// log part of the square-free rest.
CasNode* CasIntegrateRational(CasNode* expr, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateRationalPart(CasNode* expr, const CasNode* var, CasNode** rest);
CasNode* CasHermiteReduce(CasNode* term, const CasNode* var, CasNode** rest);
// The log and arctangent parts over a single denominator factor holding var
// (a denominator with several such factors is left as rest).
CasNode* CasIntegrateLogPart(CasNode* expr, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateLogPartTermwise(CasNode* expr, const CasNode* var, CasNode** rest);
CasNode* CasIntegratePolynomialPart(CasNode* expr, const CasNode* var, CasNode** rest);
// ∫N/(C·q) for q = a·x² + b·x + c and N of degree at most 1; consumes n and c.
CasNode* CasIntegrateOverQuadratic(CasNode* n, CasNode* c, const CasNode* q, const CasNode* var);
// The term list of a·x⁴ + b·x² + c, or the fail node (opcode 88).
CasNode* CasBiquadraticTerms(const CasNode* var, const CasNode* d);
// Consumes terms, n, c and d.
CasNode* CasIntegrateOverBiquadratic(CasNode* terms, CasNode* n, CasNode* c, CasNode* d, const CasNode* var,
                                     CasNode** rest);
// e·∫x^k/D for the pair term = {k, e}; all only read.
CasNode* CasIntegrateBiquadraticTerm(const CasNode* b, const CasNode* var, const CasNode* d, const CasNode* a,
                                     const CasNode* delta, const CasNode* term);
// e·∫x^k/(x² − r)² for the pair term = {k, e}; all only read.
CasNode* CasIntegrateDoubleQuadraticTerm(const CasNode* r, const CasNode* var, const CasNode* term);
// The log terms of N/(C·q) from the roots of the resultant in the residue
// symbol; consumes n, c and q.
CasNode* CasIntegrateByResidues(CasNode* n, CasNode* c, CasNode* q, const CasNode* var, CasNode** rest);
// True when, modulo a few primes, res_x(n − t·q', q) is shown to have no
// factor of degree 1 or 2 over the rationals, so that the residue method can
// find no root (n and q polynomials in var; all only read). False when not
// shown, for any coefficient that is not rational among them.
bool CasResiduesHaveNoLowRoots(const CasNode* n, const CasNode* q, const CasNode* var);
// Roots in t: a list, or the fail node. CasResultantRoots consumes r.
CasNode* CasResultantRoots(CasNode* r, const CasNode* t);
CasNode* CasFactorRoots(const CasNode* f, const CasNode* t);
CasNode* CasLinearOrQuadraticRoots(const CasNode* p, const CasNode* t);

// --- Kernel order and kernel polynomials (kernel_polynomials.cpp) ---
// -1, 0 or 1: a lower than, equal to or higher than b (either may be null).
int CasCompareKernels(const CasNode* a, const CasNode* b, const CasNode* var);
// The dominant kernel of expr in var (a new tree), or null.
CasNode* CasDominantKernel(const CasNode* expr, const CasNode* var);
// The leading-term method for expr as a polynomial in kernel; fails (0, the
// input as rest) when the degree in the kernel does not drop. once = 1
// refuses the step for a coefficient integral of the kernel's own rank.
CasNode* CasIntegrateKernelPolynomial(CasNode* expr, const CasNode* kernel, const CasNode* var, int once,
                                      CasNode** rest);
// expr of degree 1 in the derivative node kernel (consumed).
CasNode* CasIntegrateLinearInDerivative(CasNode* expr, CasNode* kernel, const CasNode* var, CasNode** rest);

// --- Transcendental kernels (transcendental_kernels.cpp) ---
// Each product term by the rational method, by parts with a linear first
// factor, or by the rule of its single kernel; other terms go to the rest.
CasNode* CasIntegrateTranscendental(CasNode* expr, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateTranscendentalTerm(CasNode* term, const CasNode* var, CasNode** rest);
// Consumes product; 0 with *rest null when it does not apply.
CasNode* CasIntegrateLinearTimes(CasNode* product, const CasNode* var, CasNode** rest);
// The kernels of expr in var put in front of *list; 0 past max kernels.
int CasCollectVarKernels(const CasNode* expr, const CasNode* var, int max, CasNode** list);
// The kernel routines consume the term and the kernel u.
CasNode* CasIntegrateLogPolynomial(CasNode* f, CasNode* u, const CasNode* var, CasNode** rest);
int CasHasOtherLogKernel(const CasNode* expr, const CasNode* var, uint8_t opcode);
CasNode* CasIntegrateExpTimesPolynomial(CasNode* f, CasNode* e, const CasNode* var, CasNode** rest);
int32_t CasDegreeMeasure(const CasNode* e, const CasNode* var);
CasNode* CasIntegrateTrigViaExp(CasNode* term, CasNode* u, const CasNode* var, CasNode** rest);
// The real and imaginary parts of e (consumed).
void CasSplitRealImag(CasNode* e, CasNode** re, CasNode** im);
CasNode* CasIntegrateHyperbolicViaExp(CasNode* term, CasNode* u, const CasNode* var, CasNode** rest);
CasNode* CasIntegrateInverseTrigKernel(CasNode* term, CasNode* u, const CasNode* var, CasNode** rest);

// --- Integration by parts (by_parts.cpp) ---
// Integration by parts of f (read) in var: the antiderivative, or null;
// *refused is 1 when the depth (2) or the heaviside rule stopped it.
CasNode* CasTryIntegrationByParts(const CasNode* f, const CasNode* var, int* refused);
// The state a by-parts attempt reads besides its arguments: of the
// integration module the by-parts depth, real rules, cascade depth and the
// tan-rewrite, substitution, term-depth, step-inversion, numeric and
// power-split marks; of the kernel the flags a calculation sets for a part
// of its work (exact or approximate, complex, strict numeric, piecewise
// hold, power-to-one, evaluation mode, internal evaluation, nested command,
// recurrence, numeric solving, the evaluation contexts) and the number
// engine's mode.
struct CasByPartsState {
  uint32_t words[25];
  bool operator==(const CasByPartsState&) const = default;
};
// The state as it is now.
CasByPartsState CasCurrentByPartsState();
// The by-parts attempts that failed while one symbolic integral runs, each
// kept with the state it started from: the whole state of the calculus memo
// (CasCalculusMemoState: the by-parts state, the setup bytes with the angle
// unit and the complex mode, the kernel's switches). An attempt is a
// function of its integrand, its variable and that state (each inner
// integration starts from a fresh back-end state), so one that failed and
// left the state as it found it fails again from the same state:
// CasTryIntegrationByParts does not make it again. The last 4 failed attempts
// of at most 120 nodes are kept (a refused one is not). Scopes nest; an inner
// one hides the outer one's attempts.
class CasByPartsMemoScope {
 public:
  CasByPartsMemoScope();
  ~CasByPartsMemoScope();
  CasByPartsMemoScope(const CasByPartsMemoScope&) = delete;
  CasByPartsMemoScope& operator=(const CasByPartsMemoScope&) = delete;

  struct Failed {
    CasNode* integrand;
    CasNode* var;
    std::vector<uint32_t> state;
  };
  static constexpr uint32_t kEntries = 4;
  CasByPartsMemoScope* outer;
  Failed failed[kEntries];
  uint32_t next = 0;  // the slot the next failure takes, the oldest once all are taken
};
// The module marks CasByPartsState reads.
uint8_t CasIntegrateSubstitutionFlag();
int32_t CasIntegrateTermDepth();
// ∫a·b in both orders of the parts (a and b consumed); keepRest 1 keeps a
// remaining integral as a held integral, 0 allows only the cyclic case.
CasNode* CasIntegrateByParts(CasNode* a, CasNode* b, const CasNode* var, int keepRest);
// The split of p = P·Q^e into t1 + t2 for the term-wise integration by
// parts: 1 with *t1 and *t2 set, or 0.
int CasSplitPolynomialOverPower(const CasNode* p, const CasNode* var, CasNode** t1, CasNode** t2);
// One term integrated by parts (consumed); a held integral when it fails.
CasNode* CasIntegrateTermByParts(CasNode* term, const CasNode* var);
// P and Q^e (|e| > 1) rewritten as P/Q′ and Q^e·Q′: 1 when applied.
int CasPrepareQuotientByParts(CasNode** a, CasNode** b, const CasNode* var);
// Factor k (1-based) of the n factors of p against the others: 1 with new
// *a and *b when both hold var.
int CasSplitProductAt(const CasNode* p, const CasNode* var, CasNode** a, CasNode** b, uint32_t k, uint32_t n);
// Powers of e moved to a last factor of their own; consumes p.
CasNode* CasMoveExpFactorsLast(CasNode* p);

// --- Integration by substitution (substitution.cpp) ---
// The substitution method with the marker '0' to '8' of its new variable.
CasNode* CasIntegrateBySubstitution(CasNode* expr, const CasNode* var, char marker, CasNode** rest);
// Adds the candidates of expr to list (kept sorted without duplicates).
void CasCollectSubstitutionCandidates(const CasNode* expr, const CasNode* var, CasNode* list);
// Powers of a common base with the gcd of their exponents put in front
// (Complex mode); consumes and returns the list.
CasNode* CasAddCommonRootCandidates(CasNode* list);
// {u, h} for the first candidate that works, or the fail node; consumes the
// list, reads g.
CasNode* CasTrySubstitutionCandidates(CasNode* list, const CasNode* g, const CasNode* var, const CasNode* t);
// h = g/u′ written in t, or the fail node; consumes g. *newU is set when a
// power of var replaced u.
CasNode* CasTrySubstitution(CasNode* g, const CasNode* u, const CasNode* var, const CasNode* t, CasNode** newU);
// 1 when *e was changed so that k is expressed by n.
int CasRewriteInNewVariable(const CasNode* var, const CasNode* k, const CasNode* n, CasNode** e);
// 1 with the exponent ratio in *ratio (a new tree), or 0.
int CasPowerRatioInNewVariable(const CasNode* k, const CasNode* e, const CasNode* var, CasNode** ratio);
CasNode* CasRewriteCosPowersByTan(CasNode* e, const CasNode* tanKernel, const CasNode* t);
// expr with sin² or cos² of one argument eliminated, or null (expr
// consumed only on success; list always).
CasNode* CasEliminateTrigSquare(CasNode* expr, CasNode* list);
int CasIsProvablyPositive(const CasNode* e);
int CasIsIntegerThree(const CasNode* n);

// --- Half-angle substitution (half_angle.cpp) ---
// The half-angle stage: acc (consumed) plus what it integrates of *rest.
CasNode* CasIntegrateByHalfAngle(CasNode** rest, const CasNode* original, const CasNode* var, CasNode* acc,
                                 int refusePlainVar);
// The kernel tan(w/2) or tanh(w/2) with *e rewritten in var for t, or null
// with *e unchanged.
CasNode* CasHalfAngleRewrite(CasNode** e, const CasNode* var, int refusePlainVar);
CasNode* CasHalfAngleRewriteMode(CasNode** e, const CasNode* var, int refusePlainVar, int halve);
// 1 when all trigonometric and hyperbolic nodes of e agree on one kernel
// (*kernel, a new tree; null after a failing walk).
int CasFindHalfAngleKernel(const CasNode* e, CasNode** kernel, const CasNode* var, int refusePlainVar, int halve);

// --- Two-factor product rules (two_factor_rules.cpp) ---
// The rules k·u'·u^n and k·u'·u on the integral node (two to four
// arguments): the result, or null when they do not apply. Consumes the node
// only on success.
CasNode* CasIntegrateTwoFactorProduct(CasNode* node);
// The power rule for the factor power = u^n (numeric n) and the other factor
// a constant multiple of u': the antiderivative, its value over the bounds of
// a definite node, an error word of the pole test, or null. All only read.
CasNode* CasIntegratePowerTimesDerivative(const CasNode* node, const CasNode* power, const CasNode* other);
// The square rule: b a constant multiple of a'; the same results.
CasNode* CasIntegrateFactorTimesDerivative(const CasNode* node, const CasNode* a, const CasNode* b);

// --- Algebraic integrands with square roots (sqrt_integrands.cpp) ---
// The last method of the cascade. Q below is a polynomial of degree 1 or 2
// in var. The antiderivative, with the plain rest in *rest and the
// unintegrated multiple of Q^(−1/2) in *sqrtRest (both 0 when none).
CasNode* CasIntegrateAlgebraic(CasNode* expr, const CasNode* var, CasNode** rest, CasNode** sqrtRest);
// The factors of product holding var (abs(u) written (u²)^(1/2) in the Real
// setting, *absRewritten then 1); the others multiplied into *constant (null
// when none). Consumes product.
CasNode* CasSplitConstantAndAbs(CasNode* product, const CasNode* var, CasNode** constant, int* absRewritten);
// k for a power Q^(k/2) with |k| below 256, else 0 (only read).
int32_t CasHalfPowerNumerator(const CasNode* factor, const CasNode* var);
// x^k·(1 − x^(2k+2))^(−1/2) up to a constant: q·asin(x^(k+1))/(k + 1), or null.
CasNode* CasIntegrateAsinForms(const CasNode* product, const CasNode* var);
// Square-root terms of a sum or product (0, 1 or 2: counting stops above 1),
// and of a denominator B^(−1) (a power or a product holding one).
int CasCountSqrtTerms(const CasNode* expr, const CasNode* var);
int CasSqrtTermsInDenominator(const CasNode* expr, const CasNode* var);
// B^(−1) as B̄/(B̄·B) with B̄ the conjugate, when the product is free of
// square roots; expr itself otherwise. Consumes expr.
CasNode* CasRationalizeDenominator(CasNode* expr, const CasNode* var);
// expr written R·Q^(−1/2) + E and R integrated by the closed forms.
// Consumes expr and q.
CasNode* CasIntegrateOverSqrt(CasNode* expr, CasNode* q, const CasNode* var, CasNode** rest, CasNode** sqrtRest);
// expr = *coef·Q^(−1/2) + *rest; consumes expr.
void CasSplitBySqrtFactor(CasNode* expr, const CasNode* var, const CasNode* q, CasNode** coef, CasNode** rest);
// Q^(k/2) as the product Q^(−1/2)·Q^((k+1)/2), any other factor unchanged;
// consumes both.
CasNode* CasSplitOffInverseSqrt(CasNode* factor, CasNode* q);
// R = 1/P with P of degree 2 a constant multiple of Q (degree 2).
int CasIsInverseQuadratic(const CasNode* r, const CasNode* q, const CasNode* var);
// ∫R·Q^(−1/2) = ∫k·Q^(−3/2) for n = 2 (else 0); consumes r and q.
CasNode* CasIntegrateQuadraticPowerMinus3Half(CasNode* r, const CasNode* var, int n, CasNode* q);
// The polynomial terms of expr added into *poly, the others returned (0 when
// none); consumes expr.
CasNode* CasSplitPolynomialTerms(CasNode* expr, const CasNode* var, CasNode** poly);
int CasIsPolynomialTerm(const CasNode* term, const CasNode* var);

// --- One factor abs(u) in the square-root method (abs_branch.cpp) ---
// f (consumed) a product with one factor abs(u), u linear in var or an odd
// power of a linear polynomial, the others
// free of abs and signum: signum(u)·(F − F(r)) with F the antiderivative of
// f with u for abs(u) and r the zero of u (terms c·u^k written
// c·u^(k−1)·abs(u)). Otherwise, or when F is not whole or has no value at
// r, 0 with f in *rest.
CasNode* CasIntegrateOneAbsFactor(CasNode* f, const CasNode* var, CasNode** rest);

// --- Closed forms over square roots (sqrt_closed_forms.cpp) ---
// ∫P/Q^(1/2) for a polynomial P; *sqrtRest is P when the reduction fails,
// else 0. Consumes p and q.
CasNode* CasIntegratePolyOverSqrt(CasNode* p, CasNode* q, const CasNode* var, int n, CasNode** sqrtRest);
// ∫k/Q^(1/2) with a the leading coefficient and terms the term list of Q;
// consumes k.
CasNode* CasIntegrateConstantOverSqrt(CasNode* k, const CasNode* terms, const CasNode* a, const CasNode* q,
                                      const CasNode* var, int n);
// ∫P/S, S = Q^(1/2), by degree reduction; null when the degree does not
// drop. Consume p.
CasNode* CasReducePolyOverSqrtLinear(CasNode* p, const CasNode* var, const CasNode* s, const CasNode* a);
CasNode* CasReducePolyOverSqrtQuadratic(CasNode* p, const CasNode* var, const CasNode* s, const CasNode* a);
// signum(b) evaluated.
CasNode* CasSignumOf(const CasNode* b);
// ∫term·Q^(−1/2) for a term N/(p·x + q) (N constant), a power of Q or a
// logarithm times a rational function; *rest the term left over. Consumes
// term and q.
CasNode* CasIntegrateRationalOverSqrt(CasNode* term, const CasNode* var, CasNode* q, int n, CasNode** rest);
// ∫L·g·Q^(−1/2) by parts (L = ln or log of a rational function, g
// rational), or 0 when the cascade leaves a part. Consumes term and q.
CasNode* CasIntegrateLogOverSqrt(CasNode* term, const CasNode* var, CasNode* q, CasNode** rest);

// --- Definite integrals (pole_divergence.cpp, bound_evaluation.cpp) ---
// Pole divergence of the node (0 none, 1 plus infinity, -1 minus infinity,
// 17 non-real, 2 the node replaced by an error word).
int32_t CasPoleDivergence(CasNode** node);
// The value of the definite integral from its antiderivative F (consumed),
// across the jump points when there are any, or the node itself (returned,
// F freed) when it cannot be decided.
CasNode* CasEvaluateDefinite(CasNode* node, CasNode* antiderivative, CasNode* extraTerm);
// The integral of an abs remainder c·abs(u) over the interval, or null when
// it does not apply; the pair {F, R} is consumed.
CasNode* CasIntegrateAbsRemainder(CasNode* node, CasNode* pair);

// --- Numeric integration (numeric_driver.cpp) ---
// The numeric driver: a new tree, or the node itself when there is no value.
CasNode* CasIntegrateNumeric(CasNode* node);

// --- Services of the simplifier, the trigonometric rewrites and the solver ---
// The lightest (CasComplexity) of the trigonometric rewrites of the tree:
// expansion, tExpand, tCollect (mode 2: its alternative final step), over
// common denominators; CasSimplestForm is mode 1.
inline CasNode* CasSimplestFormMode(CasNode* tree, int mode) {
  return CasSimplifyTrig(tree, static_cast<uint32_t>(mode));
}
inline CasNode* CasSimplestForm(CasNode* tree) { return CasSimplifyTrig(tree, 1); }
// Products and powers of trigonometric functions collected (tCollect), tan
// written through sin and cos first.
inline CasNode* CasTrigCollectRewrite(CasNode* tree) { return CasTCollectTree(CasTanToSinCos(tree)); }
// Trigonometric functions of sums and multiples expanded (tExpand).
inline CasNode* CasTrigExpandRewrite(CasNode* tree) { return CasTExpandTree(tree); }
// The weight by which forms are chosen; error words weigh 2147483647.
inline int32_t CasTreeWeight(const CasNode* tree) { return CasComplexity(tree); }
// CasSolveReal, CasSolutionComplement and CasSolutionAndRange are the
// solver's (algebra/polynomial/inequalities/solution_sets.h).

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
