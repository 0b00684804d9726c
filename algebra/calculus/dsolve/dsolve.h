// Differential equations: the dSolve command (opcode 96), its toolkit, the
// first-order methods and the initial and boundary conditions.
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

// ---- second and third order, systems (next issue) ------------------------

CasNode* CasDSolveSecondOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveRemoveFirstDerivative(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
CasNode* CasDSolveThirdOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found);
// The system node (equations list, x, variables list, conditions) -> result.
CasNode* CasDSolveSystem(CasNode* node);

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
