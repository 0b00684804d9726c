// Completing the solver's roots of a cubic. The solver's list is kept when
// it holds the three roots (or one triple root); a double root is moved
// last; an unsolved cubic goes through Cardano's formula with decimal roots
// that are then cleaned of rounding noise.
#include "algebra/matrix/eigen/cubic_roots.h"

#include <cmath>
#include <vector>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/solve/solve.h"
#include "numbers/engine/host_double.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

CasNode* Int(int32_t v) { return CasNewIntegerFromInt32(v); }

// p (only read) evaluated at x = r (only read).
CasNode* ValueAt(const CasNode* p, const CasNode* x, const CasNode* r) {
  // When the substitution answers null, slot is evaluated here instead, so the caller gets a tree
  // of its own either way and must free it.
  CasNode* slot = Copy(p);
  if (CasSubstituteAndReevaluate(&slot, x, r) == nullptr) slot = CasEvaluate(slot);
  return slot;
}

// |d| of a decimal leaf, -1 for anything else.
double DecimalMagnitude(const CasNode* n) {
  // The -1 keeps "not a decimal" apart from a true 0. Callers therefore test m >= 0 as well as m <
  // bound, or an unevaluated part would pass as tiny.
  if (n == nullptr || n->opcode != kOpReal) return -1;
  const OBCD v = CasRealValue(n);
  return std::fabs(BcdObcdToDouble(&v));
}

bool IsEquationIn(const CasNode* e, const CasNode* x) {
  return e != nullptr && e->opcode == kOpEqual && e->count == 2 && CasTreesEqual(CasGetArg(const_cast<CasNode*>(e), 0), x);
}

CasNode* Equation(const CasNode* x, CasNode* r) { return CasNewBinary(kOpEqual, Copy(x), r); }

// √3·i as a tree.
CasNode* ISqrt3() { return CasMul(CasImaginaryUnit(), CasPow(Int(3), CasHalf())); }

}  // namespace

CasNode* CasCompleteCubicRoots(CasNode* s, CasNode* p, const CasNode* x) {
  if (s == nullptr || s->opcode != kOpList || s->count == 0) {
    CasFreeTree(s);
    CasFreeTree(p);
    return nullptr;
  }
  // Two entries mean one root is double, and a double root makes the derivative vanish too. For
  // (x-1)^2·(x-2) the derivative 3x^2 - 8x + 5 is 0 at 1, so {x=1, x=2} becomes {x=2, x=1}. The
  // order matters because SolverRoad fills the list to three by repeating its last entry.
  if (s->count == 2) {
    CasNode* derivative = CasDerivative(Copy(p), x);
    CasNode* value = ValueAt(derivative, x, CasGetArg(CasGetArg(s, 0), 1));
    if (CasIsZero(value)) {
      std::vector<CasNode*> roots = CasTakeCommandArgs(s);
      s = CasAppendArg(CasAppendArg(CasNewNode(kOpList, 0), roots[1]), roots[0]);
    }
    CasFreeTree(value);
    CasFreeTree(derivative);
    CasFreeTree(p);
    return s;
  }
  // A lone equation x = r stands for a triple root and is kept. A lone entry of another form is an
  // unsolved cubic and goes on to Cardano's formula.
  if (s->count != 1 || IsEquationIn(CasGetArg(s, 0), x)) {
    CasFreeTree(p);
    return s;
  }
  CasFreeTree(s);
  // Monic coefficients from the derivatives at 0: x^3 + a x^2 + b x + c.
  CasNode* d1 = CasDerivative(Copy(p), x);
  CasNode* d2 = CasDerivative(Copy(d1), x);
  CasNode* d3 = CasDerivative(Copy(d2), x);
  CasNode* zero = CasIntZero();
  // The third derivative is 6 times the leading coefficient, and the second derivative at 0 is
  // twice the x^2 coefficient. For 2x^3 + 4x^2 they are 12 and 8, so lead = 2 and a = 8/2/2 = 2.
  CasNode* lead = CasDiv(ValueAt(d3, x, zero), Int(6));
  CasNode* a = CasEvaluate(CasDiv(CasDiv(ValueAt(d2, x, zero), Int(2)), Copy(lead)));
  CasNode* b = CasEvaluate(CasDiv(ValueAt(d1, x, zero), Copy(lead)));
  // The last division takes lead itself, not a copy, which is why lead is missing from the trees
  // freed below.
  CasNode* c = CasEvaluate(CasDiv(ValueAt(p, x, zero), lead));
  for (CasNode* t : {d1, d2, d3, zero}) CasFreeTree(t);
  auto A = [&] { return Copy(a); };
  auto B = [&] { return Copy(b); };
  auto C = [&] { return Copy(c); };
  auto Cube = [](CasNode* t) { return CasPow(t, Int(3)); };
  auto Square = [](CasNode* t) { return CasPow(t, Int(2)); };
  // 12 b^3 − 3 a^2 b^2 − 54 a b c + 81 c^2 + 12 a^3 c
  CasNode* disc = CasAdd(CasMul(Int(12), Cube(B())), CasMul(Int(-3), CasMul(Square(A()), Square(B()))));
  disc = CasAdd(disc, CasMul(Int(-54), CasMul(A(), CasMul(B(), C()))));
  disc = CasAdd(disc, CasMul(Int(81), Square(C())));
  disc = CasAdd(disc, CasMul(Int(12), CasMul(Cube(A()), C())));
  CasNode* inner = CasAdd(CasMul(Int(36), CasMul(A(), B())), CasMul(Int(-108), C()));
  inner = CasAdd(inner, CasMul(Int(-8), Cube(A())));
  // The term under the root is negative for a cubic with three distinct real roots: x^3 - 3x gives
  // -324. u is then complex although the roots are real, so this road needs complex results to be
  // allowed. The imaginary parts cancel in the roots up to rounding noise, which CasCleanRoots
  // removes.
  inner = CasAdd(inner, CasMul(Int(12), CasPow(disc, CasHalf())));
  CasNode* u = CasApproximateTree(CasEvaluate(CasPow(inner, CasDiv(Int(1), Int(3)))));
  // Every root formula below divides by u, so a vanished u must branch off here. x^3 + 1 is such a
  // case: disc = 81 and inner = -108 + 12·9 = 0. The triple case consumes a and c, so only b, u
  // and p are freed.
  if (CasIsZero(u)) {
    CasFreeTree(u);
    CasFreeTree(b);
    CasFreeTree(p);
    return CasCubicTripleCase(a, c, x);
  }
  auto U = [&] { return Copy(u); };
  CasNode* q = CasSub(CasDiv(B(), Int(3)), CasDiv(Square(A()), Int(9)));
  auto Q = [&] { return Copy(q); };
  CasNode* third = CasDiv(A(), Int(3));
  // Trace for x^3 - 1: disc = 81, inner = 108 + 108 = 216, u = 6 and q = 0. That gives r1 = 6/6 =
  // 1, base = -1/2 and spread = i·√3/2, hence the pair -1/2 ∓ i·√3/2.
  CasNode* r1 = CasSub(CasSub(CasDiv(U(), Int(6)), CasDiv(CasMul(Int(6), Q()), U())), Copy(third));
  CasNode* base = CasSub(CasAdd(CasDiv(U(), Int(-12)), CasDiv(CasMul(Int(3), Q()), U())), Copy(third));
  CasNode* spread = CasMul(CasMul(CasHalf(), ISqrt3()), CasAdd(CasDiv(U(), Int(6)), CasDiv(CasMul(Int(6), Q()), U())));
  CasNode* r2 = CasSub(Copy(base), Copy(spread));
  // r3 takes base and spread themselves, so r2 has to be built first from copies.
  CasNode* r3 = CasAdd(base, spread);
  for (CasNode* t : {a, b, c, u, q, third}) CasFreeTree(t);
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* r : {r1, r2, r3}) list = CasAppendArg(list, Equation(x, CasApproximateTree(CasEvaluate(r))));
  return CasCleanRoots(list, p, x);
}

CasNode* CasCubicTripleCase(CasNode* a, CasNode* c, const CasNode* x) {
  CasNode* t = CasEvaluate(CasDiv(CasMul(Int(-1), a), Int(3)));
  // u vanishes only when b = a^2/3. The cubic is then (x - t)^3 + t^3 + c, and x = t - 2s solves
  // it when 8s^3 = t^3 + c. For x^3 + 1: t = 0, s = 1/2, and the roots are -1 and 1/2 ∓ i·√3/2.
  // For (x-2)^3: t = 2, s = 0, and all three roots are 2.
  CasNode* equation = CasSub(CasSub(CasMul(Int(8), CasPow(Copy(x), Int(3))), CasPow(Copy(t), Int(3))), c);
  CasNode* solutions = CasSolve(equation, x);
  if (solutions->opcode != kOpList || solutions->count == 0 || !IsEquationIn(CasGetArg(solutions, 0), x)) {
    CasFreeTree(t);
    return solutions;
  }
  // The value is copied out before the list that owns it is freed.
  CasNode* s = Copy(CasGetArg(CasGetArg(solutions, 0), 1));
  CasFreeTree(solutions);
  CasNode* r1 = CasSub(Copy(t), CasMul(Int(2), Copy(s)));
  CasNode* r2 = CasSub(CasAdd(Copy(t), Copy(s)), CasMul(Copy(s), ISqrt3()));
  CasNode* r3 = CasAdd(CasAdd(t, Copy(s)), CasMul(s, ISqrt3()));
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* r : {r1, r2, r3}) list = CasAppendArg(list, Equation(x, CasApproximateTree(CasEvaluate(r))));
  return list;
}

CasNode* CasCleanRoots(CasNode* s, CasNode* p, const CasNode* x) {
  // One bound serves both tests: how small a part must be to be dropped, and how near to 0 p must
  // stay afterwards.
  constexpr double kBound = 1e-10;
  if (s->opcode != kOpList) {
    CasFreeTree(p);
    return s;
  }
  std::vector<CasNode*> roots = CasTakeCommandArgs(s);
  CasNode* out = CasNewNode(kOpList, 0);
  for (CasNode* e : roots) {
    CasNode* cleaned = nullptr;
    if (IsEquationIn(e, x)) {
      CasNode* r = CasGetArg(e, 1);
      if (r->opcode == kOpReal) {
        const double m = DecimalMagnitude(r);
        // A decimal that is already zero needs no cleaning, so cleaned stays null and the entry
        // passes through unchanged.
        if (m >= 0 && m < kBound && !CasIsZero(r)) cleaned = CasIntZero();
      } else if (r->opcode == kOpComplex && r->count == 2) {
        CasNode* re = CasGetArg(r, 0);
        CasNode* im = CasGetArg(r, 1);
        const double mr = DecimalMagnitude(re), mi = DecimalMagnitude(im);
        const bool zero_re = mr >= 0 && mr < kBound, zero_im = mi >= 0 && mi < kBound;
        // A dropped imaginary part leaves the real part alone.
        if (zero_im) cleaned = zero_re ? CasIntZero() : Copy(re);
        else if (zero_re) cleaned = CasMul(Copy(im), CasImaginaryUnit());
      }
    }
    if (cleaned != nullptr) {
      // A tiny root can be genuine, so the cleaned value is tried in p first. For (x - 5e-11)(x -
      // 1)(x - 1000) the root 5e-11 is below the bound, but p(0) is about -5e-8, so the root is
      // kept.
      CasNode* value = CasApproximateTree(ValueAt(p, x, cleaned));
      bool vanishes = CasIsZero(value) != 0;
      if (!vanishes && value->opcode == kOpReal) vanishes = DecimalMagnitude(value) < kBound;
      if (!vanishes && value->opcode == kOpComplex && value->count == 2) {
        const double m1 = DecimalMagnitude(CasGetArg(value, 0)), m2 = DecimalMagnitude(CasGetArg(value, 1));
        // The m >= 0 tests reject parts that are no decimals, whose magnitude is reported as -1.
        vanishes = m1 >= 0 && m1 < kBound && m2 >= 0 && m2 < kBound;
      }
      CasFreeTree(value);
      if (vanishes) {
        CasFreeTree(e);
        // cleaned is handed over to the new equation here; on the other branch it is still owned
        // and must be freed.
        e = Equation(x, CasApproximateTree(CasEvaluate(cleaned)));
      } else {
        CasFreeTree(cleaned);
      }
    }
    out = CasAppendArg(out, e);
  }
  CasFreeTree(p);
  return out;
}
