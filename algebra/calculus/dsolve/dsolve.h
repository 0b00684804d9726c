// Differential equations: the dSolve command (opcode 96), its toolkit, the
// methods of the first, second and third order, systems of two
// first-order equations, and the initial and boundary conditions.
//
// Conventions of every method: method(d, x, y, found) with d an expression
// that is 0 for the equation (d = y' - value), x the independent and y the
// dependent variable (any variable nodes, temporary ones too); x and y are
// only read. On failure *found is 0 and d comes back unchanged (not
// consumed); on success *found is 1, d is consumed and the result is a
// difference that is 0 for the solution or a list of solution equations.
// The one arbitrary constant of a first-order solution is const(counter).
// Nothing here raises on its own: errors are result words; a Break or a
// memory raise from below unwinds through the scopes, which put the
// complex-mode word, the approximate flag, the constant counter and the
// temporary variables back.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of dSolve (opcode 96). Consumes the node; never raises.
CasNode* CasDSolve(CasNode* node);
// The conditions of a dSolve node rewritten into consecutive pairs, or the
// result word 43 or 45 (the node consumed then).
CasNode* CasDSolveNormalizeArgs(CasNode* node);

// ---- module state --------------------------------------------------------

// 1 while dSolve has switched the complex-mode word from 0 to 1.
uint8_t CasDSolveForcedComplex();
// 1 while CasDSolveSimplify runs.
uint8_t CasDSolveSimplifyMark();

// Sets the complex-mode word to 1 (noting the forced-complex mark when it
// was 0) and clears the approximate flag for its lifetime; both flags and the
// mark are put back when it ends, also when a raise unwinds through it.
class CasDSolveModeScope {
 public:
  CasDSolveModeScope();
  ~CasDSolveModeScope();
  CasDSolveModeScope(const CasDSolveModeScope&) = delete;
  CasDSolveModeScope& operator=(const CasDSolveModeScope&) = delete;
  // The complex-mode word back to the user's setting for the rest of the
  // call (the mark stays, so that the result filter knows).
  void UserSetting();

 private:
  uint32_t savedComplex_;
  uint32_t savedApprox_;
  uint8_t savedMark_;
};

// The user's complex setting for its lifetime: the complex-mode word 0 while
// the forced-complex mark is set; the earlier word back at the end.
class CasDSolveUserComplexScope {
 public:
  CasDSolveUserComplexScope();
  ~CasDSolveUserComplexScope();
  CasDSolveUserComplexScope(const CasDSolveUserComplexScope&) = delete;
  CasDSolveUserComplexScope& operator=(const CasDSolveUserComplexScope&) = delete;

 private:
  uint32_t saved_;
};

// ---- toolkit ---------------------------------------------------------------

// y', y'' and y''' over a copy of the variable.
CasNode* CasMakeFirstDerivative(const CasNode* var);
CasNode* CasMakeSecondDerivative(const CasNode* var);
CasNode* CasMakeThirdDerivative(const CasNode* var);

// The integral of expr by var (an integral node when it cannot be done),
// the derivative, and the simplification, each with the user's complex
// setting. Each consumes expr.
CasNode* CasDSolveIntegrate(CasNode* expr, const CasNode* var);
CasNode* CasDSolveDerivative(CasNode* expr, const CasNode* var);
CasNode* CasDSolveSimplify(CasNode* expr);

// The term list [[degree, coefficient], ...] of expr as a polynomial in y
// (k = 0), y' (1), y'' (2) or y''' (3); result word 16 for k above 3. A list
// of one degree-0 pair gets [1, 0] in front; with k from 1 to 3 a list of
// several pairs whose last degree is not 0 gets the first degree 2. Does not
// consume expr.
CasNode* CasDSolveCoefficients(const CasNode* expr, const CasNode* y, int k);
// 1 when the term list reads a·v + b (at most two pairs, the first of degree
// 1, the second of degree 0); *a and *b are the coefficients in the list
// (*b null for one pair).
int CasDSolveIsLinear(const CasNode* terms, const CasNode** a, const CasNode** b);

// 1 when g = -X/Y with Y free of x and X free of y (*Y and *X new trees, g
// consumed); 0 otherwise (g consumed too).
int CasDSolveSeparate(CasNode* g, CasNode** Y, CasNode** X, const CasNode* x, const CasNode* y);

// Nested sums and products merged into one node, powers with a sum exponent
// split into products of powers; no evaluation. Consumes expr.
CasNode* CasDSolveFlatten(CasNode* expr);
CasNode* CasDSolveFlattenOp(CasNode* node, uint8_t op);

// A method result made into solution equations. Consume their input.
CasNode* CasDSolveToEquation(CasNode* difference, const CasNode* y);
CasNode* CasDSolveToEquations(CasNode* result, const CasNode* y);
// The unsolved forms y' = value (k = 0), y'' = value (1), y''' = value (2).
CasNode* CasDSolveUnsolvedForm(CasNode* difference, const CasNode* y, int k);
CasNode* CasDSolveUnsolvedForms(CasNode* expr, const CasNode* y, int k);

// Constant tidying after a solve; each consumes its list.
CasNode* CasDSolveTidyConstants(CasNode* list, int order);
CasNode* CasDSolveAbsorbExpConstant(CasNode* list, int k);
CasNode* CasDSolveDropSignTwins(CasNode* list, int k);

// list with item appended unless an equal item is in it (item freed then).
CasNode* CasAppendUnique(CasNode* list, CasNode* item);
// 1 for an infinity node whose argument is a real number equal to 0.
int CasIsZeroInfinity(const CasNode* node);

// ---- first-order methods -------------------------------------------------

CasNode* CasDSolveFirstOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveSeparable(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveLinear(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolvePreferSubstitution(CasNode* linear, CasNode* copy, const CasNode* x, const CasNode* y,
                                     uint8_t* found);
CasNode* CasDSolveHomogeneous(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveLinearFraction(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveProductSubstitution(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveLinearArgumentPower(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
// For y' = -num/den with both sides linear in x and y: 1 after moving the
// centre to the intersection of the two lines (num and den shifted, the
// back-substitutions x - h and y - k stored); 0 otherwise, with *found 1 and
// *num replaced by the solution when the lines are parallel and the
// substitution u = a2 x + b2 y solved the equation.
int CasDSolveShiftCentre(CasNode** num, CasNode** den, CasNode** backX, CasNode** backY, const CasNode* x,
                         const CasNode* y, uint8_t* found);
// 1 when expr = a·x + b·y + c with a, b, c free of x and y (new trees).
int CasDSolveLinearForm(const CasNode* expr, CasNode** a, CasNode** b, CasNode** c, const CasNode* x,
                        const CasNode* y, uint8_t* found);

CasNode* CasDSolveIntegratingFactor(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveIntegralSubstitution(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveExact(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
// (terms of expr holding y) / w · v + (the other terms). Consumes expr.
CasNode* CasDSolveScaleByIntegral(CasNode* expr, const CasNode* y, const CasNode* w, const CasNode* v);

// ---- second order ----------------------------------------------------------
// Results of the recognisers: found 1 recognised, 2 the equation y'' = 0
// (or y''' = 0) solved at once (*d replaced by that solution), 0 not.

CasNode* CasDSolveSecondOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveEulerSecond(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveConstantSecond(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveReduceOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveRemoveFirstDerivative(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
// 1 when d·x^order is A_order·x^order·y^(order) + ... + A0·y + R with
// constant A's (A3 divided out for order 3; *R null without remainder);
// 0 otherwise, and also when y'' = 0 (y''' = 0) was solved at once (*d
// replaced, *found 1).
int CasDSolveEulerForm(CasNode** d, const CasNode* x, const CasNode* y, uint8_t* found, CasNode** A2, CasNode** A1,
                       CasNode** A0, CasNode** R, int order);
// 1 when the derivatives of expr by x and by y are the integer 0.
bool CasDSolveIsConstant(const CasNode* expr, const CasNode* x, const CasNode* y);
// y'' + P·y' + Q·y = R: *d replaced by R; P and Q free of x (and of the
// sought function) for the first, of the sought function only for the
// second, which has no y'' = 0 case.
int CasDSolveConstantSecondForm(CasNode** d, CasNode** P, CasNode** Q, const CasNode* x, const CasNode* y,
                                uint8_t* found);
int CasDSolveLinearSecondForm(CasNode** d, CasNode** P, CasNode** Q, const CasNode* x, const CasNode* y,
                              uint8_t* found);
// 1 when the list [r1, r2] holds α ± iβ (decimal imaginary noise below 1e-6
// in α and β dropped); the list is then replaced by [α, β] with β > 0.
int CasDSolveConjugatePair(CasNode** pair);
// 1 when a complex-number node occurs in the tree.
int CasTreeHasComplex(const CasNode* tree);
// A particular solution of the Euler equation with the characteristic roots
// r1 and r2 (null for a double root r1). Nothing consumed.
CasNode* CasDSolveEulerParticular(const CasNode* R, const CasNode* r1, const CasNode* r2, const CasNode* x);
// The complex-expanded form of a particular solution when it weighs less
// (and, under the forced-complex mark, holds no complex number). Consumes yp.
CasNode* CasDSolveSmallerExpanded(CasNode* yp);
// e^(α·x)·cos(β·x) and e^(α·x)·sin(β·x) for the pair [α, β].
void CasDSolveOscillatingPair(const CasNode* pair, const CasNode* x, CasNode** cosPart, CasNode** sinPart);

// ---- third order ---------------------------------------------------------

CasNode* CasDSolveThirdOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveEulerThird(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveConstantThird(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
// y''' + a2·y'' + a1·y' + a0·y + R = 0 with a's free of x (R null without
// remainder); *d is left alone unless y''' = 0 was solved at once.
int CasDSolveConstantThirdForm(CasNode** d, CasNode** a2, CasNode** a1, CasNode** a0, CasNode** R, const CasNode* x,
                               const CasNode* y, uint8_t* found);
// {y = C3·y3 + C2·y2 + C1·y1 - yp} from the cubic characteristic polynomial
// in x (consumed) and R (null without remainder, only read); null when no
// roots could be had.
CasNode* CasDSolveCharacteristic(CasNode* polynomial, const CasNode* R, const CasNode* x, const CasNode* y);
void CasDSolveThirdBasis(CasNode* const roots[3], const CasNode* x, CasNode** y1, CasNode** y2, CasNode** y3);
// The particular solution for three simple roots, a simple r1 and a double
// r2 (r3 null), or a triple r1 (r2, r3 null); null without R. Nothing consumed.
CasNode* CasDSolveThirdParticular(const CasNode* R, const CasNode* r1, const CasNode* r2, const CasNode* r3,
                                  const CasNode* x);
// e^(ri·x)·∫ e^(-ri·x)·R / ((ri - rj)(ri - rk)) dx.
CasNode* CasDSolveParticularTerm(const CasNode* R, const CasNode* ri, const CasNode* rj, const CasNode* rk,
                                 const CasNode* x);

// ---- systems of two first-order equations ----------------------------------

// The system node (equations list, x, variables list, conditions) -> the
// list [y1 = ..., y2 = ...], the given equations when unsolved, or a result
// word. Consumes the node.
CasNode* CasDSolveSystem(CasNode* node);
// The list {eq1, eq2} (consumed) in the variables {y1, y2}.
CasNode* CasDSolveLinearSystem(CasNode* equations, const CasNode* x, const CasNode* vars, uint8_t* found);
// F1 = a11·y1 + a12·y2 + b1, F2 = a21·y1 + a22·y2 + b2 with coefficients free
// of y1 and y2: 1 linear, 2 a special form (the first equation without y2,
// or the second without y1: a22 then the integer 0), 0 not linear.
int CasDSolveSystemCoefficients(const CasNode* F1, const CasNode* F2, CasNode** a11, CasNode** a12, CasNode** b1,
                                CasNode** a21, CasNode** a22, CasNode** b2, const CasNode* vars);
int CasDSolveSystemRow(const CasNode* F, CasNode** a, CasNode** b, CasNode** c, const CasNode* vars, bool second);
// The solution's two constants fitted to the conditions c[0..3] (consumed).
CasNode* CasDSolveSystemConditions(CasNode* solution, const CasNode* x, const CasNode* vars, CasNode* c[4]);

// ---- conditions ----------------------------------------------------------

// The six condition slots: pair 1 = s[0], s[1]; pair 2 = s[2], s[3]; pair 3
// = s[4], s[5]; null when absent.
void CasDSolveCheckConditions(CasNode* slots[6], const CasNode* x, const CasNode* y);
CasNode* CasDSolveApplyConditions(CasNode* solution, CasNode* const slots[6], const CasNode* x, const CasNode* y);
CasNode* CasDSolveFitConstant(CasNode* e, CasNode* solution, const CasNode* ca, const CasNode* cb);
CasNode* CasDSolveFitFirstDerivative(CasNode* solution, const CasNode* ca, const CasNode* cb, const CasNode* x,
                                     const CasNode* y);
CasNode* CasDSolveFitSecondDerivative(CasNode* solution, const CasNode* ca, const CasNode* cb, const CasNode* x,
                                      const CasNode* y);
CasNode* CasDSolveConditionHolds(CasNode* candidate, const CasNode* ca, const CasNode* cb);
