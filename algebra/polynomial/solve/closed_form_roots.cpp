// Linear roots, and the cubic by Cardano's formula with its pure-cubic
// route.
#include "algebra/polynomial/solve/closed_form_roots.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Turns the coefficients of linear and cubic polynomials into root trees. Both routes read the
// coefficients from a term list; the cubic is first divided by its leading coefficient, then
// Cardano's cube root is formed and three roots are assembled as factors variable − root. When
// that cube root is zero, an auxiliary cubic goes to the general solver instead. The abs mark is
// shared state: CasStripAbs only sets it, so a caller clears it before stripping and reads it
// afterwards.
uint32_t g_absStripped = 0;

CasNode* I(int32_t v) { return CasNewIntegerFromInt32(v); }
CasNode* Frac(int32_t n, int32_t d) { return CasDiv(I(n), I(d)); }

// The coefficient of the degree in the term list (0 when absent), a copy.
CasNode* Coefficient(const CasNode* terms, int32_t degree) {
  CasNode* c = CasPolyCoefficient(terms, degree);
  return c ? Copy(c) : CasIntZero();
}

int HasVariableNode(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpVariable); }

// Cardano's cube root for x³ + a·x² + b·x + c.
CasNode* CardanoRoot(const CasNode* a, const CasNode* b, const CasNode* c) {
  // Built from copies, so a, b and c stay usable for a second attempt. For x³ + 3x − 4 (a = 0, b =
  // 3, c = −4) the value is 12·27 + 81·16 = 1620.
  CasNode* under = CasAdd(
      CasAdd(CasSub(CasMul(I(12), CasPow(Copy(b), I(3))), CasMul(I(3), CasMul(CasPow(Copy(a), I(2)), CasPow(Copy(b), I(2))))),
             CasSub(CasMul(I(81), CasPow(Copy(c), I(2))), CasMul(I(54), CasMul(Copy(a), CasMul(Copy(b), Copy(c)))))),
      CasMul(I(12), CasMul(CasPow(Copy(a), I(3)), Copy(c))));
  under = CasEvaluateExpanded(under);
  // In the same example outer is 432 + 12·√1620 ≈ 915, and its cube root is about 9.708.
  CasNode* outer = CasAdd(CasSub(CasMul(I(36), CasMul(Copy(a), Copy(b))), CasMul(I(108), Copy(c))),
                          CasSub(CasMul(I(12), CasPow(under, CasHalf())), CasMul(I(8), CasPow(Copy(a), I(3)))));
  return CasPow(outer, Frac(1, 3));
}

CasNode* Difference(const CasNode* variable, CasNode* root) { return CasSub(Copy(variable), root); }

// The imaginary part of the approximated value is zero.
int ImaginaryPartVanishes(const CasNode* value) {
  CasNode* im = CasImagPartOf(CasZeroTinyReals(CasApproximateTree(Copy(value))));
  int zero = CasIsZero(im);
  CasFreeTree(im);
  return zero;
}

// Each root of the cubic cleaned up: a value whose imaginary part vanishes
// numerically becomes its real part; *approximate carries the decision to
// approximate over to the later values.
CasNode* CleanUp(CasNode* value, int isR2OrW, int isR1OrR2, uint32_t* approximate, int* real) {
  *real = ImaginaryPartVanishes(value);
  if (!*real) return value;
  // An approximation forced on an earlier value carries over to r2 and w here; r1 is cleaned
  // first, while the mark is still 0.
  if ((isR2OrW && *approximate) || (isR1OrR2 && CasGetSolveInequalityFlag() && CasTreeHasOpcode(value, kOpComplex)) ||
      CasGetApproxFlag())
    value = CasApproximateTree(value);
  value = CasRealPartOf(value);
  // A real part that still holds complex nodes was not resolved exactly, so it becomes a number
  // and the later values follow it.
  if (CasTreeHasOpcode(value, kOpComplex)) {
    value = CasZeroTinyReals(CasApproximateTree(value));
    *approximate = 1;
  }
  return value;
}

// The root is real after complex expansion: its real part, else null.
CasNode* RealRootOrNull(CasNode* root) {
  CasNode* im = CasZeroTinyReals(CasApproximateTree(CasImagPart(Copy(root))));
  int zero = CasIsZero(im);
  CasFreeTree(im);
  if (!zero) {
    CasFreeTree(root);
    return nullptr;
  }
  return CasRealPart(root);
}

}  // namespace

// The degree must be 1, since c1 is the divisor. Both coefficients are copied out before the list
// is freed; for 2x + 6, c1 = 2 and c0 = 6 give x = −3.
CasNode* CasSolveLinearTerms(CasNode* terms, CasNode* variable) {
  CasNode* c1 = Coefficient(terms, 1);
  CasNode* c0 = Coefficient(terms, 0);
  CasFreeTree(terms);
  CasNode* value = CasEvaluateExpanded(CasEvaluate(CasExpandProduct(CasIntMinusOne(), CasDiv(c0, c1))));
  return CasNewBinaryRaw(kOpEqual, variable, value);
}

CasNode* CasSolveLinearOrKeep(CasNode* terms, CasNode* variable) {
  if (CasTermsDegree(terms) == 1) return CasSolveLinearTerms(terms, variable);
  CasNode* p = CasPolynomialFromTerms(terms, variable);
  return CasNewBinaryRaw(kOpEqual, p, CasIntZero());
}

CasNode* CasSolveCubic(CasNode* cubic, const CasNode* variable, uint8_t mode) {
  CasNode* terms = CasPolynomialTerms(Copy(cubic), variable);
  if (HasVariableNode(terms) || terms->opcode != kOpList || terms->count == 0) {
    CasFreeTree(terms);
    return cubic;
  }
  CasNode* lead = Copy(CasTermsLeadingCoefficient(terms));
  CasFreeTree(terms);
  // Cardano's formula needs a cubic with leading coefficient 1, so the terms are read again from
  // the quotient; a, b and c belong to it, not to the input.
  terms = CasPolynomialTerms(CasDiv(Copy(cubic), lead), variable);
  CasNode* a = Coefficient(terms, 2);
  CasNode* b = Coefficient(terms, 1);
  CasNode* c = Coefficient(terms, 0);
  CasFreeTree(terms);

  // Has to be asked before the cubic is freed. It tells abs nodes of the input from those that
  // evaluating the powers brings in.
  const int hasAbs = CasTreeHasOpcode(cubic, kOpAbs);
  CasFreeTree(cubic);
  const int realFirst = mode == kCasCubicExact && !hasAbs;
  // Exact mode first tries the cube root with the complex flag off; if that ends in a result word,
  // it is computed again below with the flag at 1.
  if (realFirst) CasSetKernelComplexFlag(0);
  CasNode* s = CardanoRoot(a, b, c);
  if (realFirst) CasSetKernelComplexFlag(1);
  if (!hasAbs) {
    CasClearAbsStrippedMark();
    s = CasStripAbs(s);
    if (CasAbsStrippedMark()) s = CasEvaluate(s);
  }
  if (realFirst && s->opcode == kOpResultWord) {
    CasFreeTree(s);
    s = CardanoRoot(a, b, c);
  }
  if (CasIsZero(s)) {
    CasFreeTree(s);
    CasFreeTree(b);
    return CasSolvePureCubic(a, c, variable, mode);
  }
  // s is a divisor from here on, which is why zero was sent to the other route. For x³ + 3x − 4, q
  // = 1 and s ≈ 9.708 give r1 ≈ 1.618 − 0.618 = 1, r2 = −0.5 and w ≈ 1.936i, so the other roots
  // are −0.5 ± 1.936i.
  CasNode* q = CasSub(CasDiv(Copy(b), I(3)), CasDiv(CasPow(Copy(a), I(2)), I(9)));
  CasNode* aThird = CasDiv(Copy(a), I(3));
  CasNode* r1 = CasSub(CasSub(CasDiv(Copy(s), I(6)), CasDiv(CasMul(I(6), Copy(q)), Copy(s))), Copy(aThird));
  CasNode* r2 = CasSub(CasAdd(CasDiv(Copy(s), I(-12)), CasDiv(CasMul(I(3), Copy(q)), Copy(s))), aThird);
  CasNode* sixth = CasDiv(Copy(s), I(6));
  CasNode* w = CasMul(CasMul(CasHalf(), CasMul(CasImaginaryUnit(), CasPow(I(3), CasHalf()))),
                      CasAdd(sixth, CasDiv(CasMul(I(6), q), s)));
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(c);

  int r1Real = 1;
  if (mode != kCasCubicExact) {
    uint32_t approximate = 0;
    int real = 0;
    r1 = CleanUp(r1, 0, 1, &approximate, &real);
    r1Real = real;
    r2 = CleanUp(r2, 1, 1, &approximate, &real);
    w = CleanUp(w, 1, 0, &approximate, &real);
  }
  CasNode* product = CasNewNode(kOpProduct, 0);
  if (mode != kCasCubicRealOnly) {
    CasAppendArg(product, Difference(variable, r1));
    CasAppendArg(product, Difference(variable, CasSub(Copy(r2), Copy(w))));
    CasAppendArg(product, Difference(variable, CasAdd(r2, w)));
    return product;
  }
  if (r1Real)
    CasAppendArg(product, Difference(variable, r1));
  else
    CasFreeTree(r1);
  CasNode* lower = RealRootOrNull(CasSub(Copy(r2), Copy(w)));
  if (lower) CasAppendArg(product, Difference(variable, lower));
  CasNode* upper = RealRootOrNull(CasAdd(r2, w));
  if (upper) CasAppendArg(product, Difference(variable, upper));
  return product;
}

// Consumes a and c. For x³ + 3x² + 3x + 9, v = −1 and the auxiliary equation is 8x³ − 8 = 0; its
// solution t0 = 1 gives the roots −1 − 2 = −3 and −1 + 1 ∓ i·√3.
CasNode* CasSolvePureCubic(CasNode* a, CasNode* c, const CasNode* variable, uint8_t mode) {
  (void)mode;
  CasNode* v = CasDiv(CasMul(CasIntMinusOne(), a), I(3));
  CasNode* x = CasNewVariableX();
  CasNode* cube = CasNewBinaryRaw(kOpPower, Copy(x), I(3));
  CasNode* aux = CasSub(CasSub(CasMul(I(8), cube), CasPow(Copy(v), I(3))), c);
  // The counter is put back after the auxiliary solve, so that solve leaves no gap in the
  // numbering of constants.
  int16_t saved = CasGetConstnCounter();
  CasNode* solutions = CasSolve(aux, x);
  CasSetConstnCounter(saved);
  CasFreeTree(x);
  if (solutions->opcode != kOpList || solutions->count == 0 || CasFirstArg(solutions)->count != 2) {
    CasFreeTree(v);
    return solutions;
  }
  // One solution is enough, whichever comes first: the offsets t0 ∓ t0·i·√3 are −2·t0 multiplied
  // by the two complex cube roots of unity.
  CasNode* t0 = Copy(CasGetArg(CasFirstArg(solutions), 1));
  CasFreeTree(solutions);
  CasNode* t0i3 = CasMul(Copy(t0), CasMul(CasImaginaryUnit(), CasPow(I(3), CasHalf())));
  CasNode* roots[3] = {
      CasSub(Copy(v), CasMul(I(2), Copy(t0))),
      CasSub(CasAdd(Copy(v), Copy(t0)), Copy(t0i3)),
      CasAdd(CasAdd(v, t0), t0i3),
  };
  CasNode* product = CasNewNode(kOpProduct, 0);
  for (CasNode* r : roots) CasAppendArg(product, Difference(variable, CasComplexNormalizeTree(r)));
  return product;
}

CasNode* CasStripAbs(CasNode* tree) {
  if (!tree) return nullptr;
  if (!CasTreeHasOpcode(tree, kOpAbs)) return tree;
  if (tree->opcode == kOpAbs) {
    CasNode* arg = CasPopFirstArg(tree);
    CasFreeTree(tree);
    g_absStripped = 1;
    return arg;
  }
  if (tree->opcode < kOpFraction || tree->count == 0) return tree;
  CasDepthGuard guard;
  // Children are replaced in place, so x + |y| becomes x + y, while a directly nested ||y|| loses
  // only its outer bars.
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasStripAbs(CasGetArg(tree, i)));
  return tree;
}

uint32_t CasAbsStrippedMark() { return g_absStripped; }
void CasClearAbsStrippedMark() { g_absStripped = 0; }
