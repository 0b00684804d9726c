// The equations of conicsForm's exact forms: the general form and its term
// order, the arrangements of the standard forms, and the held sums and
// coefficient products that keep a standard form as it is written.
#include <algorithm>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/conics/conics_form.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Takes a node apart: the arguments go into a vector in their order and belong to the caller,
// while the cells and the node itself are freed. Callers rebuild from the vector with NodeOf, so
// an argument may be replaced or moved in between.
std::vector<CasNode*> TakeArgs(CasNode* n) {
  std::vector<CasNode*> args;
  if (!CasHasArgs(n)) return args;
  args.push_back(CasFirstArg(n));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) args.push_back(CasCellItem(c));
  for (CasArgCell* c = n->count >= 2 ? CasRestCells(n) : nullptr; c != nullptr;) c = CasFreeCell(c);
  // Emptied before CasFreeTree, or the arguments just handed out would be freed along with the
  // node.
  n->count = 0;
  n->first = 0;
  n->rest = 0;
  CasFreeTree(n);
  return args;
}

// Takes over the arguments and keeps them in the given order, with no sorting or evaluation of its
// own; the constant flag is set once the last argument is in.
CasNode* NodeOf(uint8_t op, const std::vector<CasNode*>& args) {
  CasNode* n = CasNewNode(op, 0);
  for (CasNode* a : args) CasAppendArg(n, a);
  return CasUpdateConstantFlag(n);
}

// The terms of a sum, or the expression as one term.
std::vector<CasNode*> Terms(CasNode* e) {
  // A sum is consumed here. Any other expression passes through as it is, so the caller owns
  // whatever comes back.
  if (Op(e) == kOpSum) return TakeArgs(e);
  return {e};
}

CasNode* Square(const CasNode* v) { return CasMakePower(CasCopyTree(v), CasNewInteger(2)); }

bool Holds(const CasNode* term, const CasNode* v) { return CasTreeContains(v, term) != 0; }

// The rank of a term in the general form's order.
int ConicRank(const CasNode* term, const CasNode* x, const CasNode* y) {
  // A square holds its variable too, so x² is tested before x and y² before y. The terms 3·x²,
  // x·y, y², 5·x, y and 7 rank 0, 1, 2, 3, 4 and 5.
  CasNode* x2 = Square(x);
  CasNode* y2 = Square(y);
  bool hasX2 = Holds(term, x2);
  bool hasY2 = Holds(term, y2);
  CasFreeTree(x2);
  CasFreeTree(y2);
  bool hasX = Holds(term, x);
  bool hasY = Holds(term, y);
  if (hasX2) return 0;
  if (hasX && hasY) return 1;
  if (hasY2) return 2;
  if (hasX) return 3;
  if (hasY) return 4;
  return 5;
}

// A sum's terms stably sorted by rank; the sum is kept as it is then.
CasNode* SortSum(CasNode* sum, int (*rank)(const CasNode*, const CasNode*, const CasNode*), const CasNode* x,
                 const CasNode* y) {
  // A single term has nothing to order and comes back without the hold flag; callers that need the
  // flag set it themselves.
  if (Op(sum) != kOpSum) return sum;
  std::vector<CasNode*> terms = TakeArgs(sum);
  std::stable_sort(terms.begin(), terms.end(),
                   [&](const CasNode* a, const CasNode* b) { return rank(a, x, y) < rank(b, x, y); });
  CasNode* sorted = NodeOf(kOpSum, terms);
  sorted->flags |= kCasHold;
  return sorted;
}

// For forms 2 and 3 (x = f(y)) and 4, 5, 14 (y = f(x)): squares of the
// variable, then the variable, then the rest.
int ExplicitRank(const CasNode* term, const CasNode* v, const CasNode*) {
  // v² is looked for first because a term with v² also holds v: 5 + 2·x + x² is ordered as x² +
  // 2·x + 5.
  CasNode* v2 = Square(v);
  bool hasV2 = Holds(term, v2);
  CasFreeTree(v2);
  if (hasV2) return 0;
  return Holds(term, v) ? 1 : 2;
}

// Brings the terms with v to the front; the stable sort leaves the others in their order behind
// them.
int HoldsFirstRank(const CasNode* term, const CasNode* v, const CasNode*) { return Holds(term, v) ? 0 : 1; }

// Both sides still belong to the equation, which must have two arguments. Whoever consumes a side
// has to put a replacement back.
void SplitEquation(CasNode* equation, CasNode** l, CasNode** r) {
  *l = CasFirstArg(equation);
  *r = CasCellItem(CasRestCells(equation));
}

CasNode* NewEquation(CasNode* l, CasNode* r) { return CasNewBinaryRaw(kOpEqual, l, r); }

}  // namespace

// Consumes both operands and joins them without adding up like terms. A side that is the integer 0
// vanishes and the other is returned untouched, so the result is then not necessarily a sum, nor
// held.
CasNode* CasHeldSum(CasNode* a, CasNode* b) {
  if (Op(a) == kOpInteger && CasIsZero(a)) {
    CasFreeTree(a);
    return b;
  }
  if (Op(b) == kOpInteger && CasIsZero(b)) {
    CasFreeTree(b);
    return a;
  }
  // Operands that are sums are spliced in term by term, so (a + b) + c becomes one flat sum of
  // three.
  std::vector<CasNode*> terms = Terms(a);
  for (CasNode* t : Terms(b)) terms.push_back(t);
  CasNode* sum = NodeOf(kOpSum, terms);
  sum->flags |= kCasHold;
  return sum;
}

// Consumes c and t. The coefficient is split into n/d and only the numerator is multiplied in, so
// 3/2 times x is written (3·x)/2 and 1/2 times x is x/2.
CasNode* CasHeldCoefficientTimes(CasNode* c, CasNode* t) {
  CasNode *n = nullptr, *d = nullptr;
  CasSplitFraction(CasCombine(c), &n, &d);
  // The zero numerator itself serves as the result, which CasHeldSum can then drop.
  if (CasIsZero(n)) {
    CasFreeTree(d);
    CasFreeTree(t);
    return n;
  }
  CasNode* part = nullptr;
  if (CasIsOne(n)) {
    CasFreeTree(n);
    part = t;
  } else if (CasIsMinusOne(n)) {
    CasFreeTree(n);
    part = CasNewUnary(kOpNegation, t);
  } else {
    std::vector<CasNode*> factors{n};
    // The factors of a product are taken over one by one, so 3 times x·y gives a flat 3·x·y and no
    // nested product.
    if (Op(t) == kOpProduct) {
      for (CasNode* f : TakeArgs(t)) factors.push_back(f);
    } else {
      factors.push_back(t);
    }
    part = NodeOf(kOpProduct, factors);
    part->flags |= kCasHold;
  }
  if (CasIsOne(d)) {
    CasFreeTree(d);
    return part;
  }
  return CasNewBinaryRaw(kOpDivision, part, d);
}

// Completes the square: a·v² + d·v equals a·(v + d/(2a))² less a constant, and this builds the
// square. With a = 2 and d = 12 it is (v + 3)². Consumes v, copies a and d; a must not be zero.
CasNode* CasShiftedSquare(CasNode* v, const CasNode* a, const CasNode* d) {
  CasNode* h = CasDiv(CasCopyTree(d), CasMul(CasNewInteger(2), CasCopyTree(a)));
  if (CasIsZero(h)) {
    CasFreeTree(h);
    return CasMakePower(v, CasNewInteger(2));
  }
  CasNode* sum = CasNewBinary(kOpSum, v, h);
  sum->flags |= kCasHold;
  return CasMakePower(sum, CasNewInteger(2));
}

// For a·x² + d·x + e·y + f = 0 this is the y of the vertex, (d² − 4af)/(4ae), with a and e
// nonzero. For x² + 2x − y + 3 = 0 it is (4 − 12)/(−4) = 2, matching y = (x + 1)² + 2.
CasNode* CasParabolaVertexOffset(const CasNode* d, const CasNode* a, const CasNode* f, const CasNode* e) {
  CasNode* num = CasSub(CasPow(CasCopyTree(d), CasNewInteger(2)),
                        CasMul(CasMul(CasNewInteger(4), CasCopyTree(a)), CasCopyTree(f)));
  CasNode* den = CasMul(CasMul(CasNewInteger(4), CasCopyTree(a)), CasCopyTree(e));
  return CasCombine(CasDiv(num, den));
}

// The divisor under (x − h)² or (y − v)² once the right side is 1, for a conic without an x·y
// term. For 4x² + 9y² − 36 = 0 the numerator is 5184, giving 5184/576 = 9 for x and 5184/1296 = 4
// for y. It is negative for the subtracted square of a hyperbola.
CasNode* CasConicAxisSquare(const CasNode* A, const CasNode* C, const CasNode* D, const CasNode* E, const CasNode* F,
                            int xAxis) {
  CasNode* num = CasAdd(CasMul(CasCopyTree(C), CasPow(CasCopyTree(D), CasNewInteger(2))),
                        CasMul(CasCopyTree(A), CasPow(CasCopyTree(E), CasNewInteger(2))));
  num = CasSub(num, CasMul(CasMul(CasNewInteger(4), CasCopyTree(A)), CasMul(CasCopyTree(C), CasCopyTree(F))));
  CasNode* den = xAxis != 0 ? CasMul(CasMul(CasNewInteger(4), CasPow(CasCopyTree(A), CasNewInteger(2))), CasCopyTree(C))
                            : CasMul(CasMul(CasNewInteger(4), CasCopyTree(A)), CasPow(CasCopyTree(C), CasNewInteger(2)));
  return CasEvaluateExpanded(CasDiv(num, den));
}

// Consumes all eight trees; x and y are copied into the terms and freed at the end.
CasNode* CasConicGeneralForm(CasNode* x, CasNode* y, CasNode* A, CasNode* B, CasNode* C, CasNode* D, CasNode* E,
                             CasNode* F) {
  CasNode* sum = CasMul(A, Square(x));
  if (!CasIsZero(B)) {
    CasNode* xy = CasNewBinary(kOpProduct, CasCopyTree(x), CasCopyTree(y));
    xy->flags |= kCasHold;
    if (CasIsOne(B)) {
      CasFreeTree(B);
    } else {
      // The held x·y is opened again so that B, x and y become factors of one product.
      std::vector<CasNode*> factors{B};
      for (CasNode* f : TakeArgs(xy)) factors.push_back(f);
      xy = NodeOf(kOpProduct, factors);
      xy->flags |= kCasHold;
    }
    sum = CasAdd(sum, xy);
  } else {
    CasFreeTree(B);
  }
  sum = CasAdd(sum, CasMul(C, Square(y)));
  sum = CasAdd(sum, CasMul(D, CasCopyTree(x)));
  sum = CasAdd(sum, CasMul(E, CasCopyTree(y)));
  sum = CasAdd(sum, F);
  sum->flags |= kCasHold;
  CasNode* eq = NewEquation(sum, CasNewInteger(0));
  CasNode* ordered = CasOrderConicTerms(eq);
  CasFreeTree(x);
  CasFreeTree(y);
  return ordered;
}

CasNode* CasOrderConicTerms(CasNode* equation) {
  if (Op(equation) != kOpEqual || equation->count != 2) return equation;
  CasNode* x = CasNewVariableX();
  CasNode* y = CasNewVariableY();
  // SortSum consumes the old left side, so its result must be stored back in the equation.
  CasNode* left = SortSum(CasFirstArg(equation), ConicRank, x, y);
  left->flags |= kCasHold;
  CasSetFirstArg(equation, left);
  CasFreeTree(x);
  CasFreeTree(y);
  return equation;
}

CasNode* CasArrangeConicEquation(CasNode* equation, int n) {
  if (Op(equation) != kOpEqual || equation->count != 2 || n > 17) return equation;
  CasNode *l = nullptr, *r = nullptr;
  SplitEquation(equation, &l, &r);
  // A held left side means the equation is already arranged. The flag is set on the way out, so a
  // second call changes nothing.
  if ((l->flags & kCasHold) != 0) return equation;
  CasNode* x = CasNewVariableX();
  CasNode* y = CasNewVariableY();
  CasNode* result = equation;
  switch (n) {
    case 2: case 3: case 4: case 5: case 14: {
      bool xOfY = n == 2 || n == 3;
      const CasNode* v = xOfY ? y : x;
      // An explicit form must have the solved variable on the left alone: for x = f(y), an x on
      // the right is a domain error.
      if (Holds(r, xOfY ? x : y)) {
        result = CasFreeAndResultWord(equation, kCasErrDomain);
        break;
      }
      CasNode* sorted = SortSum(r, ExplicitRank, v, nullptr);
      // The old right side was consumed by the sort, so the cell is pointed at the new one.
      CasRestCells(equation)->item = CasRefOf(sorted);
      break;
    }
    case 7: case 9: case 11: case 12: {
      if (!Holds(l, x) || !Holds(l, y) || Op(l) != kOpSum || l->count != 2) {
        result = CasFreeAndResultWord(equation, kCasErrDomain);
        break;
      }
      // Form 12 leads with the y term, as in y²/4 − x²/9 = 1; the others lead with x.
      CasSetFirstArg(equation, SortSum(l, HoldsFirstRank, n == 12 ? y : x, nullptr));
      break;
    }
    case 15: case 16: case 17:
      break;
    default:
      result = CasOrderConicTerms(equation);
      break;
  }
  // The result may be an error word instead of an equation, and that has no left side to mark.
  if (Op(result) == kOpEqual) CasFirstArg(result)->flags |= kCasHold;
  CasFreeTree(x);
  CasFreeTree(y);
  return result;
}

// Consumes a factor and gathers its terms as p·x + q·y + r, going down through products and into
// the bases of powers. From 2·x + a·x − y + 3 it collects p = 2 + a, q = −1 and r = 3.
CasNode* CasGroupFactorTerms(CasNode* factor) {
  if (Op(factor) == kOpProduct) {
    std::vector<CasNode*> factors = TakeArgs(factor);
    for (CasNode*& f : factors) f = CasGroupFactorTerms(f);
    CasNode* product = NodeOf(kOpProduct, factors);
    product->flags |= kCasHold;
    return product;
  }
  if (Op(factor) == kOpPower && factor->count == 2) {
    CasNode* base = CasFirstArg(factor);
    CasSetFirstArg(factor, CasGroupFactorTerms(base));
    factor->flags |= kCasHold;
    return factor;
  }
  CasNode* x = CasNewVariableX();
  CasNode* y = CasNewVariableY();
  CasNode* p = CasNewInteger(0);
  CasNode* q = CasNewInteger(0);
  CasNode* r = CasNewInteger(0);
  for (CasNode* term : Terms(factor)) {
    CasBreakCheck();
    // Division by the variable leaves the term's coefficient. A term with both variables counts
    // for x and keeps y in its coefficient.
    if (Holds(term, x)) p = CasAdd(p, CasDiv(term, CasCopyTree(x)));
    else if (Holds(term, y)) q = CasAdd(q, CasDiv(term, CasCopyTree(y)));
    else r = CasAdd(r, term);
  }
  CasNode* px = CasHeldCoefficientTimes(p, x);
  CasNode* qy = CasHeldCoefficientTimes(q, y);
  CasNode* sum = CasHeldSum(CasHeldSum(px, qy), r);
  // CasHeldSum may have returned a lone operand unmarked, so the flag is set here whatever came
  // back.
  sum->flags |= kCasHold;
  return sum;
}
