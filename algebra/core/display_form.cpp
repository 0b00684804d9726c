/*
 * Rewrites a calculated tree, pass by pass, into the form in which it is shown: chained
 * inequalities, complex values written with the imaginary unit, minus signs as negation nodes,
 * quotients instead of negative powers. Most passes hand a one-node rule to BottomUp, while the
 * minus pass walks top-down. A rule consumes its node and answers the replacement, so callers must
 * go on with the returned pointer. The order in CasDisplayForm matters: the complex pass builds
 * products that the minus pass then reads, and the quotient pass finds only exponents that are
 * already negations. Unwrapping comes last, because the sort still looks for the wrapper 119.
 */
#include "algebra/core/display_form.h"

#include <cstring>
#include <initializer_list>

#include "algebra/core/arg_mapping.h"
#include "algebra/core/constants.h"
#include "algebra/core/expression_node.h"
#include "algebra/core/kernel_flags.h"
#include "algebra/core/polynomial_order.h"
#include "algebra/core/result_word.h"
#include "algebra/core/sign_knowledge.h"
#include "algebra/core/tree_compare.h"
#include "algebra/core/tree_depth.h"
#include "algebra/core/value_predicates.h"
#include "algebra/numbers/exact_numbers.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"

namespace {

constexpr uint8_t kOpSum = 13;
constexpr uint8_t kOpAnd = 75;

using Pass = CasNode* (*)(CasNode*);

bool IsOperator(const CasNode* n) { return n != nullptr && n->opcode >= kOpFraction; }
bool Held(const CasNode* n) { return n != nullptr && (n->flags & kCasHold) != 0; }

// Applies f to every node, arguments first.
CasNode* BottomUp(CasNode* n, Pass f) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (IsOperator(n) && n->count > 0) {
    CasSetFirstArg(n, BottomUp(CasFirstArg(n), f));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(BottomUp(CasCellItem(c), f));
  }
  // The finished arguments are already stored back, so f sees their final form; what f answers is
  // not walked again.
  return f(n);
}

// Argument 0 sits in the node itself and the others in the cell list, so argument i takes i - 1
// steps along the cells. An index past the end of the list gives null.
CasNode* Arg(const CasNode* n, uint32_t i) {
  if (i == 0) return CasFirstArg(n);
  const CasArgCell* c = CasRestCells(n);
  for (uint32_t k = 1; k < i && c != nullptr; ++k) c = CasCellNext(c);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

CasNode* ImaginaryUnitVariable() { return CasNewVariable("\xEE\x01"); }

bool IsNegativeNumber(const CasNode* n) {
  return n != nullptr && (n->opcode == kOpInteger || n->opcode == kOpReal || n->opcode == kOpFraction) &&
         CasNumberSign(n) < 0;
}

CasNode* Negation(CasNode* x) { return CasNewUnary(kOpNegation, x); }

// A node's arguments as a list of owned items, the node freed.
template <class F>
void TakeArgs(CasNode* n, F f) {
  CasArgCell* cells = CasArgsToCells(n);
  for (CasArgCell* c = cells; c != nullptr;) {
    CasNode* item = CasCellItem(c);
    // The item is read before its cell is freed, and the next cell is known before f runs, so f
    // may consume the item.
    c = CasFreeCell(c);
    f(item);
  }
}

CasNode* SnapReal(CasNode* n) {
  if (n->opcode != kOpReal) return n;
  OBCD x = CasRealValue(n);
  OBCD y = x;
  // Rounding to 11 digits serves only the comparison with 1 and -1: 0.9999999999996 becomes 1,
  // while 2.0000000000001 keeps all its digits.
  if (BcdRoundSignificant(&y, 11) != 0 || BcdClassify(&y) != kBcdClassFinite) return n;
  OBCD one, minusOne;
  BcdFromInt16(1, &one);
  BcdFromInt16(-1, &minusOne);
  if (BcdCompareEqual(&y, &one) == kBcdRelEqual || BcdCompareEqual(&y, &minusOne) == kBcdRelEqual)
    CasSetRealValue(n, y);
  return n;
}

bool IsInequality(const CasNode* n) { return n != nullptr && CasIsInequalityOpcode(n->opcode); }

// An inequality in ascending form (< or less-or-equal), sides exchanged as needed.
CasNode* Ascending(CasNode* r) {
  if (r->opcode == 72 || r->opcode == 74) {
    CasNode* a = CasFirstArg(r);
    CasArgCell* cell = CasRestCells(r);
    CasSetFirstArg(r, CasCellItem(cell));
    cell->item = CasRefOf(a);
    r->opcode = CasMirrorInequalityOpcode(r->opcode);
  }
  return r;
}

// Joins two inequalities under an "and" that share a middle term: 1 < x and x < 5 becomes (1 < x)
// < 5, one inequality whose left side is the other. The order of the two does not matter.
CasNode* ChainOne(CasNode* n) {
  if (n->opcode != kOpAnd || n->count != 2) return n;
  CasNode* a = Arg(n, 0);
  CasNode* b = Arg(n, 1);
  if (!IsInequality(a) || !IsInequality(b) || a->count != 2 || b->count != 2) return n;
  // A side that is itself an inequality is already a chain, so the "and" stays as it is.
  for (const CasNode* r : {a, b})
    if (IsInequality(Arg(r, 0)) || IsInequality(Arg(r, 1))) return n;
  // Both are turned in place before a common term is looked for, so a pair without one still comes
  // back in ascending form.
  a = Ascending(a);
  b = Ascending(b);
  CasNode* first = nullptr;
  CasNode* second = nullptr;
  if (CasTreesEqual(Arg(a, 1), Arg(b, 0))) {
    first = a;
    second = b;
  } else if (CasTreesEqual(Arg(b, 1), Arg(a, 0))) {
    first = b;
    second = a;
  } else {
    return n;
  }
  // second(first, right side of second): l1 op1 m op2 r2.
  CasNode* right = CasCopyTree(Arg(second, 1));
  uint8_t op = second->opcode;
  // first and second lie inside n, so the parts that are kept must be copied before n is freed.
  CasNode* keep = CasCopyTree(first);
  CasFreeTree(n);
  return CasNewBinaryRaw(op, keep, right);
}

// Writes a complex node as ordinary terms: (3, 0) gives 3, (0, 1) gives the unit alone, (0, 2)
// gives 2·i and (3, 2) gives 3 + 2·i. With a part of -1 the factor stays here, and the minus pass
// later makes it a negation.
CasNode* ComplexOne(CasNode* n) {
  if (n->opcode == kOpInfinity && n->count > 0 && CasIsZero(CasFirstArg(n))) {
    CasFreeTree(n);
    return CasNewNode(85, 0);
  }
  if (n->opcode != kOpComplex || n->count != 2) return n;
  CasNode* re = CasCopyTree(Arg(n, 0));
  CasNode* im = CasCopyTree(Arg(n, 1));
  CasFreeTree(n);
  CasNode* imaginary = nullptr;
  if (CasIsZero(im)) {
    CasFreeTree(im);
    return re;
  }
  if (CasIsOne(im)) {
    CasFreeTree(im);
    imaginary = ImaginaryUnitVariable();
  } else {
    imaginary = CasNewBinaryRaw(kOpProduct, im, ImaginaryUnitVariable());
  }
  if (CasIsZero(re)) {
    CasFreeTree(re);
    return imaginary;
  }
  // The sort has already run by now, so the order of the two terms must be chosen here.
  if (CasGetDescendingOrder() != 0) return CasNewBinaryRaw(kOpSum, imaginary, re);
  return CasNewBinaryRaw(kOpSum, re, imaginary);
}

// Takes a leading minus off n: the node without it, or null when it has none.
CasNode* TakeMinus(CasNode* n) {
  if (IsNegativeNumber(n)) return CasNegateNumber(n);
  if (n->opcode == kOpInfinity && n->count > 0 && IsNegativeNumber(CasFirstArg(n))) {
    CasFreeTree(n);
    return CasPlusInfinity();
  }
  if (n->opcode == kOpProduct && n->count >= 2) {
    CasNode* first = CasFirstArg(n);
    // Only an integer -1 is dropped: -1·x gives x. Other negative numbers stay as factors with
    // their sign changed, so -3·x gives 3·x and a real -1 leaves a real 1.
    if (CasIsMinusOne(first) && first->opcode == kOpInteger) {
      CasNode* rest = CasDropFirstArg(n);
      return rest;
    }
    if (IsNegativeNumber(first)) {
      CasSetFirstArg(n, CasNegateNumber(first));
      return n;
    }
  }
  return nullptr;
}

CasNode* MinusOne(CasNode* n) {
  if (n->opcode == kOpNegation || n->opcode == kOpComplex) return n;
  if (n->opcode == kOpFraction) {
    if (!IsNegativeNumber(n)) return n;
    return Negation(CasNegateNumber(n));
  }
  // This test must list the same cases as TakeMinus, which answers null for anything else; that
  // null would end up under the negation.
  bool negative = IsNegativeNumber(n) ||
                  (n->opcode == kOpInfinity && n->count > 0 && IsNegativeNumber(CasFirstArg(n))) ||
                  (n->opcode == kOpProduct && n->count >= 2 &&
                   ((CasIsMinusOne(CasFirstArg(n)) && CasFirstArg(n)->opcode == kOpInteger) ||
                    IsNegativeNumber(CasFirstArg(n))));
  if (!negative) return n;
  return Negation(TakeMinus(n));
}

// Turns x^-(2) into 1/x^2 and x^-(1) into 1/x. The exponent must be a negation node, so
// CasMinusToNegation has to run first; a plain number -2 is not matched.
CasNode* NegativePowerOne(CasNode* n) {
  if (n->opcode != kOpPower || n->count != 2) return n;
  CasNode* exponent = Arg(n, 1);
  if (exponent->opcode != kOpNegation || exponent->count != 1) return n;
  CasNode* base = CasCopyTree(Arg(n, 0));
  CasNode* y = CasCopyTree(CasFirstArg(exponent));
  CasFreeTree(n);
  if (CasIsOne(y)) {
    CasFreeTree(y);
    if (base->opcode == kOpInteger) return CasNewBinaryRaw(kOpFraction, CasIntOne(), base);
    return CasNewBinaryRaw(kOpDivision, CasIntOne(), base);
  }
  return CasNewBinaryRaw(kOpDivision, CasIntOne(), CasNewBinaryRaw(kOpPower, base, y));
}

// Gathers the divisions inside a product into a single quotient: x·(1/y) becomes x/y. A
// denominator of integer 1 means that nothing was divided, and the numerator alone is answered.
CasNode* QuotientOne(CasNode* n) {
  if (n->opcode != kOpProduct) return n;
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasProductToQuotient(n, &numerator, &denominator);
  if (CasIsOne(denominator) && denominator->opcode == kOpInteger) {
    CasFreeTree(denominator);
    return numerator;
  }
  uint8_t op = kOpDivision;
  if (numerator->opcode == kOpInteger && denominator->opcode == kOpInteger) op = kOpFraction;
  return CasNewBinaryRaw(op, numerator, denominator);
}

CasNode* UnwrapOne(CasNode* n) {
  switch (n->opcode) {
    case 89:
    case 90:
    case 116:
    case 117:
    case 119:
      if (n->count > 0) return CasUnwrapFirstArg(n);
      return n;
    // The arguments stay and only the opcode changes. The quotient pass is over by now, so this
    // product is not split into a quotient.
    case 91: n->opcode = kOpProduct; return n;
    default: return n;
  }
}

CasNode* ResultOne(CasNode* n, uint16_t* code) {
  if (n->opcode != kOpResultWord) return n;
  uint16_t c = CasResultWordCode(n);
  uint8_t op = 0;
  switch (c) {
    case 251: op = 85; break;
    case 291: op = 82; break;
    case 296: op = 212; break;
    case 297: op = 211; break;
    case 15: op = 84; break;
    case 18: op = 83; break;
    case 106: op = 220; break;
    // Any other code stays in the tree as a result word. Only the first one met is recorded, and
    // arguments are walked left to right before their parent.
    default:
      if (*code == 0) *code = c;
      return n;
  }
  CasFreeTree(n);
  return CasNewNode(op, 0);
}

CasNode* ResultWalk(CasNode* n, uint16_t* code) {
  if (n == nullptr) return n;
  CasDepthGuard guard;
  if (IsOperator(n) && n->opcode != kOpResultWord && n->count > 0) {
    CasSetFirstArg(n, ResultWalk(CasFirstArg(n), code));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(ResultWalk(CasCellItem(c), code));
  }
  return ResultOne(n, code);
}

// Sorts the factors of f into num and den and consumes f; nested products are opened, so a·(b/c)·d
// gives a, b, d over c. In Assistant display a fraction stays whole in the numerator, while a
// division is split in both modes.
void CollectFactors(CasNode* f, CasNode* num, CasNode* den) {
  if (f->opcode == kOpProduct) {
    CasDepthGuard guard;
    TakeArgs(f, [&](CasNode* item) { CollectFactors(item, num, den); });
    return;
  }
  if ((f->opcode == kOpFraction && !CasGetAssistantDisplay()) || f->opcode == kOpDivision) {
    CasNode* n = CasCopyTree(Arg(f, 0));
    CasNode* d = CasCopyTree(Arg(f, 1));
    CasFreeTree(f);
    // An integer 1 is left out, or x·(1/y) would show as x·1 over y.
    if (CasIsOne(n) && n->opcode == kOpInteger) CasFreeTree(n); else CasAppendArg(num, n);
    CasAppendArg(den, d);
    return;
  }
  CasAppendArg(num, f);
}

// Makes a collected side a proper expression: no factors give integer 1, a single factor stands
// alone, and more stay a product.
CasNode* Side(CasNode* side) {
  if (side->count == 0) {
    CasFreeTree(side);
    return CasIntOne();
  }
  if (side->count == 1) return CasUnwrapFirstArg(side);
  return side;
}

}  // namespace

void CasProductToQuotient(CasNode* product, CasNode** numerator, CasNode** denominator) {
  CasNode* num = CasNewNode(kOpProduct, 0);
  CasNode* den = CasNewNode(kOpProduct, 0);
  CollectFactors(product, num, den);
  *numerator = Side(num);
  *denominator = Side(den);
}

CasNode* CasSnapReals(CasNode* tree) { return BottomUp(tree, SnapReal); }
CasNode* CasChainInequalities(CasNode* tree) { return BottomUp(tree, ChainOne); }
// Canonical products already lead with their number; nothing more is moved.
CasNode* CasExtractSigns(CasNode* tree) { return tree; }

namespace {

// The terms of a sum, greatest first in the display order (a stable
// insertion sort); one-argument wrappers (119) last.
CasNode* SortOne(CasNode* n) {
  if (n->opcode != kOpSum || n->count < 2 || Held(n)) return n;
  CasNode* items[512];
  uint32_t count = 0;
  for (uint32_t i = 0; i < n->count && count < 512; ++i) items[count++] = Arg(n, i);
  // A sum of more than 512 terms does not fit the array and keeps its order; nothing has been
  // changed yet.
  if (count != n->count) return n;
  auto before = [](const CasNode* a, const CasNode* b) {
    if ((a->opcode == 119) != (b->opcode == 119)) return b->opcode == 119;
    // The test is strict, so terms that compare equal do not pass each other, which keeps the sort
    // stable.
    return CasCompareDisplayOrder(a, b) > 0;
  };
  for (uint32_t i = 1; i < count; ++i) {
    CasNode* item = items[i];
    uint32_t j = i;
    while (j > 0 && before(item, items[j - 1])) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = item;
  }
  CasSetFirstArg(n, items[0]);
  uint32_t k = 1;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(items[k++]);
  return n;
}

}  // namespace

CasNode* CasSortForDisplay(CasNode* tree) {
  if (CasGetRawDisplay() != 0) return tree;
  return BottomUp(tree, SortOne);
}
// Top-down: a node loses its leading minus before its arguments are looked
// at, so the -1 of a product is taken off the product, not made a negation.
CasNode* CasMinusToNegation(CasNode* tree) {
  if (tree == nullptr) return tree;
  CasDepthGuard guard;
  tree = MinusOne(tree);
  // The walk goes on below the negation with its operand's arguments. The operand is not tested
  // again, so a negative number already under a negation keeps its sign.
  CasNode* n = tree->opcode == kOpNegation && tree->count == 1 ? CasFirstArg(tree) : tree;
  if (IsOperator(n) && n->count > 0 && n->opcode != kOpComplex && n->opcode != kOpFraction) {
    CasSetFirstArg(n, CasMinusToNegation(CasFirstArg(n)));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(CasMinusToNegation(CasCellItem(c)));
  }
  return tree;
}
CasNode* CasUnwrapForDisplay(CasNode* tree) { return BottomUp(tree, UnwrapOne); }

CasNode* CasComplexToDisplay(CasNode* tree) {
  // This must come before ComplexOne, which turns complex nodes into plain sums and products. With
  // complex results switched off, the whole tree gives way to result word 17.
  if (tree != nullptr && CasGetKernelComplexFlag() == 0 && CasIsNonReal(tree)) {
    CasFreeTree(tree);
    return CasNewResultWord(17);
  }
  return BottomUp(tree, ComplexOne);
}

CasNode* CasNegativePowersToQuotients(CasNode* tree) {
  // Two full walks are needed: the first turns x·y^-(2) into x·(1/y^2), the second collects that
  // product into x/y^2.
  tree = BottomUp(tree, NegativePowerOne);
  return BottomUp(tree, QuotientOne);
}

CasNode* CasDisplayForm(CasNode* tree, uint32_t full) {
  if (tree == nullptr) return tree;
  tree = CasSnapReals(tree);
  tree = CasChainInequalities(tree);
  bool raw = CasGetRawDisplay() != 0 || Held(tree) || CasGetAssistantDisplay() != 0;
  if (full != 0) {
    tree = CasSortForDisplay(tree);
    if (!raw) tree = CasExtractSigns(tree);
  }
  tree = CasComplexToDisplay(tree);
  tree = CasMinusToNegation(tree);
  tree = CasNegativePowersToQuotients(tree);
  return CasUnwrapForDisplay(tree);
}

// Leaves out the snapping of reals and the sort, so digits and term order stay as they are.
CasNode* CasDisplayFormLight(CasNode* tree) {
  tree = CasChainInequalities(tree);
  tree = CasComplexToDisplay(tree);
  tree = CasMinusToNegation(tree);
  tree = CasNegativePowersToQuotients(tree);
  return CasUnwrapForDisplay(tree);
}

// Swaps the result words that stand for values for their leaf nodes. The code stays 0 when no
// other result word is left in the walked tree.
CasNode* CasResultToDisplay(CasNode* tree, uint16_t* code) {
  *code = 0;
  return ResultWalk(tree, code);
}

// Binding strength, from 9 for atoms down to 1. A negative number ranks with negation at 6, below
// a power at 8, so -2 and 2 differ as the base of a power; a positive fraction ranks 7 like a
// quotient.
uint32_t CasPrintLevel(const CasNode* n) {
  if (n == nullptr) return 9;
  switch (n->opcode) {
    case kOpInteger:
    case kOpReal: return CasNumberSign(n) < 0 ? 6 : 9;
    case kOpFraction: return CasNumberSign(n) < 0 ? 6 : 7;
    case kOpProduct:
    case kOpDivision: return 7;
    case kOpSum:
    case kOpSubtraction: return 5;
    case kOpPower:
    case 124:
    case kOpSquareRoot: return 8;
    case 70: case 71: case 72: case 73: case 74: case 174: return 4;
    case kOpAnd: return 3;
    case 76:
    case 78: return 2;
    case 79: return 1;
    case kOpNegation: return 6;
    default: return 9;
  }
}
