// Building term lists from expressions, rebuilding expressions from them,
// and the collect command.
#include "algebra/polynomial/terms/polynomial_terms.h"

#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// Takes over both trees: the pair [degree, coefficient] owns them from here on, so freeing the
// pair frees both.
CasNode* NewPair(CasNode* degree, CasNode* coefficient) {
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, degree);
  return CasAppendArg(pair, coefficient);
}

// Borrowed, not copied: the coefficient sits in the first rest cell, so the pair must have two
// arguments.
CasNode* PairCoefficient(const CasNode* pair) { return CasCellItem(CasRestCells(pair)); }

// The degree when factor is the variable or a power of it with a constant
// exponent, or with any exponent in the any-exponent mode (the factor is
// then freed); null otherwise.
CasNode* TermOfVariable(CasNode* factor, const CasNode* x, bool anyExponent) {
  // On success the factor is freed and a new degree tree returned (x gives 1, x^3 gives 3); on
  // null the factor is untouched and still the caller's to free.
  if (CasTreesEqual(factor, x)) {
    CasFreeTree(factor);
    return CasIntOne();
  }
  if (factor->opcode == kOpPower && factor->count == 2 && CasTreesEqual(CasFirstArg(factor), x)) {
    CasNode* exponent = CasCellItem(CasRestCells(factor));
    // With n a variable, x^n is refused here unless anyExponent is set, and then stays inside a
    // coefficient of degree 0.
    if ((exponent->flags & kCasConstant) != 0 || anyExponent) {
      // The exponent belongs to factor, so it is copied before factor is freed.
      CasNode* d = CasRealsToFractions(CasCopyTree(exponent));
      CasFreeTree(factor);
      return d;
    }
  }
  return nullptr;
}

// Consumes t and splits it into degree and coefficient: 3·x^2·y gives [2, 3·y], and a term without
// x gives [0, t]. One factor at most is taken out, so powers of x should already be merged:
// 2·x·x^3 would give [1, 2·x^3].
CasNode* PairOfTerm(CasNode* t, const CasNode* x, bool anyExponent) {
  if (t->opcode != kOpProduct || t->count == 0) {
    // Settles terms that are neither x nor a power of x without making a copy.
    if (!CasTreesEqual(t, x) && !(t->opcode == kOpPower && CasTreesEqual(CasFirstArg(t), x)))
      return NewPair(CasIntZero(), t);
    // TermOfVariable frees its argument when it succeeds, so it is tried on a copy; t must survive
    // a refusal to become the coefficient.
    CasNode* copy = CasCopyTree(t);
    CasNode* d = TermOfVariable(copy, x, anyExponent);
    if (d == nullptr) {
      CasFreeTree(copy);
      return NewPair(CasIntZero(), t);
    }
    CasFreeTree(t);
    return NewPair(d, CasIntOne());
  }
  // Search the factors in order for the first power of x.
  CasRef* slot = &t->first;
  // cell is null while the factor looked at is the inline first argument; prevCell is null as well
  // while cell is the first rest cell. The unlinking below relies on both.
  CasArgCell* prevCell = nullptr;
  CasArgCell* cell = nullptr;
  for (;;) {
    CasNode* f = CasNodeAt(*slot);
    CasNode* probe = CasCopyTree(f);
    CasNode* d = TermOfVariable(probe, x, anyExponent);
    if (d != nullptr) {
      CasFreeTree(f);
      // Unlink that factor.
      if (cell == nullptr) {
        // The first factor has no cell of its own, so the second one moves into its place and that
        // one's cell is freed: x·y·z becomes y·z.
        CasArgCell* rest = CasRestCells(t);
        if (rest == nullptr) {
          // The lone factor f is already freed, so just the product node is left to release.
          CasFree(t);
          return NewPair(d, CasIntOne());
        }
        t->first = rest->item;
        t->rest = rest->next;
        CasFree(rest);
      } else {
        if (prevCell == nullptr) t->rest = cell->next;
        else prevCell->next = cell->next;
        CasFree(cell);
      }
      // A product left with one factor is replaced by that factor: 3·x gives [1, 3], not a product
      // holding only 3.
      if (--t->count == 1) return NewPair(d, CasUnwrapFirstArg(t));
      // Taking x out can make the product constant, as 2·π·x becoming 2·π, so the flag is computed
      // again.
      return NewPair(d, CasUpdateConstantFlag(t));
    }
    CasFreeTree(probe);
    CasArgCell* next = cell == nullptr ? CasRestCells(t) : CasCellNext(cell);
    if (next == nullptr) break;
    prevCell = cell;
    cell = next;
    slot = &cell->item;
  }
  return NewPair(CasIntZero(), t);
}

// Merges a pair into the list (degrees in decreasing order as the comparison
// of expressions orders them; undecided comparisons keep arrival order).
void InsertPair(CasNode* list, CasNode* pair) {
  // Pairs move one at a time from list to holder, the new pair slipping in on the way; the
  // holder's contents then go back into the same list node, so the caller's pointer stays valid.
  CasNode* holder = CasNewNode(kOpList, 0);
  bool placed = false;
  while (list->count > 0) {
    CasNode* p = CasFirstArg(list);
    CasArgCell* rest = CasRestCells(list);
    if (rest != nullptr) {
      list->first = rest->item;
      list->rest = rest->next;
      CasFree(rest);
    } else {
      list->first = 0;
    }
    --list->count;
    // Once the new pair is placed or merged, the remaining pairs move over without further
    // comparison.
    if (placed) {
      CasAppendArg(holder, p);
      continue;
    }
    // 1 means the new degree is greater, 0 that they are equal. Any other answer, smaller or
    // undecided, passes p by, so a pair that never gets placed ends up last.
    int cmp = CasCompareExpressions(CasFirstArg(pair), CasFirstArg(p));
    if (cmp == 1) {
      CasAppendArg(holder, pair);
      CasAppendArg(holder, p);
      placed = true;
    } else if (cmp == 0) {
      // CasAdd consumes both coefficients while the pairs still point at them. The slot in pair is
      // therefore overwritten with a zero before pair is freed, or the coefficient would be freed
      // twice.
      CasNode* sum = CasAdd(PairCoefficient(p), PairCoefficient(pair));
      CasRestCells(pair)->item = CasRefOf(CasIntZero());
      CasFreeTree(pair);
      // The sum is linked in before the zero test so that freeing p releases it too. Coefficients
      // 3 and -3 of one degree cancel and the pair disappears.
      CasRestCells(p)->item = CasRefOf(sum);
      if (CasIsIntegerEqual(sum, 0)) CasFreeTree(p);
      else CasAppendArg(holder, p);
      placed = true;
    } else {
      CasAppendArg(holder, p);
    }
  }
  if (!placed) CasAppendArg(holder, pair);
  // Only the holder's node is freed; its first argument and cells now belong to list.
  list->first = holder->first;
  list->rest = holder->rest;
  list->count = holder->count;
  CasFree(holder);
}

// Consumes e and only reads x. For 3·x^2 + x + 5 the result is [[2, 3], [1, 1], [0, 5]].
CasNode* CollectTermPairs(CasNode* e, const CasNode* x, bool anyExponent) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (CasIsLeafOpcode(e->opcode)) {
    if (CasTreesEqual(e, x)) {
      CasFreeTree(e);
      return CasAppendArg(list, NewPair(CasIntOne(), CasIntOne()));
    }
    // A zero expression also comes through as a term, so its list is [[0, 0]] and not the empty
    // list.
    return CasAppendArg(list, NewPair(CasIntZero(), e));
  }
  if (e->opcode != kOpSum || e->count == 0) return CasAppendArg(list, PairOfTerm(e, x, anyExponent));
  CasArgCell* cells = CasArgsToCells(e);
  while (cells != nullptr) {
    CasBreakCheck();
    // The item is read before CasFreeCell releases the cell and yields the next one.
    CasNode* term = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasNode* pair = PairOfTerm(term, x, anyExponent);
    if (list->count == 0) CasAppendArg(list, pair);
    else InsertPair(list, pair);
  }
  return list;
}

// Consumes degree but only reads x, since Rebuild calls this once for each term with the same x.
CasNode* VariablePower(const CasNode* x, CasNode* degree) {
  if (CasIsIntegerEqual(degree, 0)) {
    CasFreeTree(degree);
    return CasIntOne();
  }
  if (CasIsIntegerEqual(degree, 1)) {
    CasFreeTree(degree);
    return CasCopyTree(x);
  }
  return CasUpdateConstantFlag(CasNewBinary(kOpPower, CasCopyTree(x), degree));
}

CasNode* MulSimplifyingOnes(CasNode* c, CasNode* power) {
  if (CasIsZero(c)) {
    // Zero times infinity has no value, so this must be checked before the short cut throws the
    // power away.
    if (CasTreeHasOpcode(power, kOpInfinity)) return CasFreeTwoAndResultWord(c, power, kCasResultUndefined);
    CasFreeTree(power);
    return c;
  }
  if (CasIsIntegerEqual(c, 1)) {
    CasFreeTree(c);
    return power;
  }
  if (CasIsIntegerEqual(power, 1)) {
    CasFreeTree(power);
    return c;
  }
  return CasMul(c, power);
}

// Consumes list and x. Anything but a list, such as a result word handed on by CasPolynomialTerms,
// passes through unchanged.
CasNode* Rebuild(CasNode* list, CasNode* x, bool evaluate) {
  if (list == nullptr || list->opcode != kOpList) {
    CasFreeTree(x);
    return list;
  }
  if (list->count == 0) {
    CasFreeTree(list);
    CasFreeTree(x);
    return CasIntZero();
  }
  CasNode* sum = CasNewNode(kOpSum, 0);
  CasArgCell* cells = CasArgsToCells(list);
  while (cells != nullptr) {
    CasNode* pair = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasNode* degree = CasFirstArg(pair);
    CasNode* c = PairCoefficient(pair);
    // Only the cell and the pair's own node are freed; degree and c live on in the new term.
    CasFree(CasRestCells(pair));
    CasFree(pair);
    // Each product is evaluated in both modes; evaluate decides only about the sum around them.
    CasAppendArg(sum, MulSimplifyingOnes(c, VariablePower(x, degree)));
  }
  CasFreeTree(x);
  if (sum->count == 1) return CasUnwrapFirstArg(sum);
  return evaluate ? CasEvalSum(CasUpdateConstantFlag(sum)) : CasUpdateConstantFlag(sum);
}

bool IsRealNumberNode(const CasNode* n) { return n->opcode == kOpInteger || n->opcode == kOpReal || n->opcode == kOpFraction; }

// The polynomial order's comparison of summed degrees on one-element lists.
int CompareAsFactorLists(const CasNode* a, const CasNode* b) {
  CasNode* la = CasAppendArg(CasNewNode(kOpList, 0), CasCopyTree(a));
  CasNode* lb = CasAppendArg(CasNewNode(kOpList, 0), CasCopyTree(b));
  int r = CasCompareDegrees(la, lb);
  CasFreeTree(la);
  CasFreeTree(lb);
  return r;
}

// Looks at the leading factor alone, so -2·y counts as negative, while a negative number further
// back in a product goes unnoticed.
bool IsNegativeLead(const CasNode* c) {
  if (c->opcode == kOpProduct && c->count > 0) c = CasFirstArg(c);
  return CasIsNegativeNumber(c) != 0;
}

}  // namespace

CasNode* CasMulSimplifyingOnes(CasNode* c, CasNode* power) { return MulSimplifyingOnes(c, power); }

// For expressions that are already expanded: a product such as (x+1)·(x+2) would land whole in the
// coefficient of degree 0.
CasNode* CasPolynomialTermsNoExpand(CasNode* expression, const CasNode* variable) {
  if (expression->opcode == kOpResultWord) return expression;
  return CollectTermPairs(expression, variable, false);
}

CasNode* CasPolynomialTerms(CasNode* expression, const CasNode* variable) {
  if (expression->opcode == kOpResultWord) return expression;
  // Expanding first brings out the hidden powers: (x+1)^2 gives [[2, 1], [1, 2], [0, 1]].
  return CollectTermPairs(CasEvaluateExpanded(expression), variable, false);
}

CasNode* CasPolynomialTermsAnyExponent(CasNode* expression, const CasNode* variable) {
  if (expression->opcode == kOpResultWord) return expression;
  return CollectTermPairs(CasEvaluateExpanded(expression), variable, true);
}

CasNode* CasLeadingCoefficientAnyExponent(const CasNode* expression, const CasNode* variable) {
  CasNode* list = CasPolynomialTermsAnyExponent(CasCopyTree(expression), variable);
  CasNode* c = CasTermsLeadingCoefficient(list);
  CasFreeTree(list);
  return c;
}

CasNode* CasCollectPolynomial(CasNode* expression, CasNode* variable) {
  // variable is only read while the list is built and consumed by the rebuilding, so it must not
  // be freed here.
  return CasPolynomialFromTerms(CasPolynomialTerms(expression, variable), variable);
}

int CasCompareTermDegrees(const CasNode* a, const CasNode* b) {
  if (IsRealNumberNode(a) && IsRealNumberNode(b)) {
    // The summed-degree comparison has the first say between two numbers; their values settle only
    // its ties.
    int bySum = CompareAsFactorLists(a, b);
    if (bySum != 0) return bySum;
    switch (CasCompareNumbers(a, b)) {
      case 1: return 1;
      case 2: return -1;
      default: return 0;
    }
  }
  // Other constants of known value (pi, square roots) by value as well.
  if ((a->flags & b->flags & kCasConstant) != 0) {
    // Equal or undecided values fall through to the term order below.
    int byValue = CasCompareExpressions(a, b);
    if (byValue == 1) return 1;
    if (byValue == 2) return -1;
  }
  CasTermOrderModeScope mode(3);
  // CasCompareTerms has the opposite sign to this function's convention, hence the minus.
  return -CasCompareTerms(a, b);
}

CasNode* CasSortTermPairs(CasNode* list) {
  // A list whose first entry is not itself a list holds no pairs and is left alone.
  if (list == nullptr || list->opcode != kOpList || list->count < 2 || CasFirstArg(list)->opcode != kOpList) return list;
  std::vector<CasNode*> pairs;
  CasArgCell* cells = CasArgsToCells(list);
  while (cells != nullptr) {
    CasNode* pair = CasCellItem(cells);
    cells = CasFreeCell(cells);
    // An insertion sort with a strict test: ties keep their arrival order. Degrees 1, 3, 2 go
    // through [1], [3, 1], [3, 2, 1]. std::sort would need a consistent strict ordering, which
    // undecided comparisons may not provide.
    auto before = [&](const CasNode* p, const CasNode* q) { return CasCompareTermDegrees(CasFirstArg(p), CasFirstArg(q)) == 1; };
    if (pairs.empty() || before(pair, pairs.front())) {
      pairs.insert(pairs.begin(), pair);
      continue;
    }
    // The front pair has just been compared, so the scan starts at the second.
    auto at = pairs.begin() + 1;
    while (at != pairs.end() && !before(pair, *at)) ++at;
    pairs.insert(at, pair);
  }
  CasNode* sorted = CasNewNode(kOpList, 0);
  for (CasNode* pair : pairs) CasAppendArg(sorted, pair);
  return sorted;
}

CasNode* CasPolynomialFromTerms(CasNode* list, CasNode* variable) { return Rebuild(list, variable, true); }

CasNode* CasPolynomialFromTermsRaw(CasNode* list, CasNode* variable) { return Rebuild(list, variable, false); }

int CasTermsLeadingNegative(const CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return 0;
  return IsNegativeLead(PairCoefficient(CasFirstArg(list))) ? 1 : 0;
}

CasNode* CasTermsNegateAll(CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return list;
  CasNode* p = CasFirstArg(list);
  // The product consumes the old coefficient, so the slot is simply overwritten. Degrees and pair
  // order do not change.
  CasRestCells(p)->item = CasRefOf(CasExpandProduct(CasIntMinusOne(), PairCoefficient(p)));
  for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) {
    p = CasCellItem(c);
    CasRestCells(p)->item = CasRefOf(CasExpandProduct(CasIntMinusOne(), PairCoefficient(p)));
  }
  return list;
}

int CasTermsHaveNaturalDegrees(const CasNode* list) {
  if (list == nullptr || list->opcode != kOpList) return 0;
  if (list->count == 0) return 1;
  auto natural = [](const CasNode* pair) {
    const CasNode* d = CasFirstArg(pair);
    // A zero coefficient fails as well, so the list [[0, 0]] of a zero expression answers 0
    // although its degree is natural.
    return pair->opcode == kOpList && pair->count == 2 && d->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(d)) &&
           !CasIsZero(PairCoefficient(pair));
  };
  if (!natural(CasFirstArg(list))) return 0;
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c))
    if (!natural(CasCellItem(c))) return 0;
  return 1;
}

CasNode* CasPolynomialFromTermsWithContent(CasNode* list, CasNode* variable) {
  if (list == nullptr || list->opcode != kOpList) {
    CasFreeTree(variable);
    return list;
  }
  if (list->count == 0) {
    CasFreeTree(variable);
    CasFreeTree(list);
    return CasIntZero();
  }
  bool negated = CasTermsLeadingNegative(list) != 0;
  // The sign comes out before the content, so the primitive part is taken of a list with a
  // non-negative lead. For -2·x - 4 the list becomes 2·x + 4, and with content 2 the result is
  // 2·(-1·(x + 2)).
  if (negated) CasTermsNegateAll(list);
  CasNode* content = CasTermsPrimitivePart(list);
  CasNode* poly = CasPolynomialFromTerms(list, variable);
  if (negated) poly = CasMul(CasIntMinusOne(), poly);
  return CasMul(content, poly);
}

BigInt* CasTermsIntegerGcd(CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return BigIntFromByte(1);
  CasNode* first = CasFirstArg(list);
  if (list->count == 1) {
    // A single coefficient is taken out whole, sign included: [[2, -6]] returns -6 and leaves [[2,
    // 1]]. Coefficients must be integer nodes here and below, as their values are read without a
    // check.
    BigInt* g = BigIntCopy(CasIntegerValue(PairCoefficient(first)));
    CasFreeTree(PairCoefficient(first));
    CasRestCells(first)->item = CasRefOf(CasIntOne());
    return g;
  }
  BigInt* g = BigIntCopy(CasIntegerValue(PairCoefficient(first)));
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c))
    g = BigIntGcd(g, BigIntCopy(CasIntegerValue(PairCoefficient(CasCellItem(c)))));
  // All coefficients are zero: there is nothing to divide by, and the list stays as it is.
  if (BigIntIsZero(g)) return g;
  auto divide = [&](CasNode* pair) {
    CasNode* old = PairCoefficient(pair);
    BigInt* r = nullptr;
    // The division consumes its arguments, so it gets copies and g remains for the next pair and
    // the return. It is exact: -6 and 4 have g = 2 and become -3 and 2.
    BigInt* q = BigIntDivMod(BigIntCopy(CasIntegerValue(old)), BigIntCopy(g), &r);
    BigIntFree(r);
    CasFreeTree(old);
    CasRestCells(pair)->item = CasRefOf(CasNewIntegerNode(q));
  };
  divide(first);
  for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) divide(CasCellItem(c));
  return g;
}

namespace {

// collect's parenthesis flag: set for the display form (58), whose collected
// sub-expression terms are wrapped in a parenthesis node.
uint32_t gCollectParen = 0;

// Variables before everything else; among variables, as among the rest,
// later kernels before earlier ones (CasSortArgs places an argument that
// compares 0 in front).
int VariablesFirst(const CasNode* a, const CasNode* b) {
  bool va = a->opcode == kOpVariable, vb = b->opcode == kOpVariable;
  if (va == vb) return 0;
  return va ? -1 : 1;
}

// One pseudo-division step of e by v as polynomials in the kernel k
// (m·e = q·v + r): the result is q·v + r. e's non-polynomial parts are held.
CasNode* CollectOverKernels(CasNode* e, CasNode* v, CasNode* k) {
  CasNode* remainder = nullptr;
  CasNode* multiplier = nullptr;
  // The divisor is a held copy, because v itself goes unchanged into the result.
  CasNode* q = CasPseudoDivide(e, CasHoldNonPolynomialParts(CasCopyTree(v)), k, &remainder, &multiplier);
  if (!CasIsIntegerEqual(multiplier, 1)) {
    // Dividing m·e = q·v + r by m gives e = (q/m)·v + r/m, so the result equals e and not a
    // multiple of it.
    q = CasDiv(q, CasCopyTree(multiplier));
    remainder = CasDiv(remainder, CasCopyTree(multiplier));
  }
  CasFreeTree(multiplier);
  q = CasReleaseHeldAtoms(q);
  remainder = CasReleaseHeldAtoms(remainder);
  // v does not go into e, so the remainder is all of e and v is no longer needed.
  if (CasIsZero(q)) {
    CasFreeTree(q);
    CasFreeTree(v);
    return remainder;
  }
  CasNode* term = nullptr;
  if (CasIsIntegerEqual(q, 1)) {
    CasFreeTree(q);
    term = v;
  } else if (q->opcode == kOpProduct && CasIsMinusOne(CasFirstArg(q))) {
    CasNode* rest = CasDropFirstArg(q);
    // The minus sign moves in front of the whole product: q = -a gives -1·(a·v). Raw nodes keep v
    // as a visible factor, as in 2·(x+y), where evaluation could merge it again.
    term = CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasNewBinaryRaw(kOpProduct, rest, v));
  } else {
    term = CasNewBinaryRaw(kOpProduct, q, v);
  }
  if (gCollectParen != 0) term = CasNewUnary(kOpDisplayGrouping, term);
  if (CasIsZero(remainder)) {
    CasFreeTree(remainder);
    return term;
  }
  return CasNewBinaryRaw(kOpSum, term, remainder);
}

// The display form's result: sums in display order, held and grouping nodes
// unwrapped, and the keep-form flag so that later display passes leave it.
CasNode* KeepDisplayForm(CasNode* result) {
  result = CasUnwrapForDisplay(result);
  result->flags |= kCasHold;
  return result;
}

}  // namespace

uint32_t CasCollectParenMark() { return gCollectParen; }

// collect: the expression rewritten as a polynomial in the second argument.
// A sub-expression is collected by one pseudo-division step in its last
// variable (or last kernel).
CasNode* CasEvalCollect(CasNode* node) {
  if (node == nullptr || node->count != 2) return node;
  bool display = node->opcode == kOpCollectForm2;
  // Set before any work because CollectOverKernels reads it. It keeps its value after the return,
  // until the next collect with two arguments sets it anew.
  gCollectParen = display ? 1 : 0;
  CasNode* v0 = CasCellItem(CasRestCells(node));
  if (CasIsRelationOrTruthWord(v0)) return CasFailWith(node, kCasErrInvalidSyntax);
  if (CasIsRelation(CasFirstArg(node))) return CasMapBinaryOverContainers(node, CasFirstArg(node)->opcode);
  if (CasScreenBinaryEq(&node)) return node;
  CasNode* e = nullptr;
  CasNode* v = nullptr;
  CasSplitBinary(node, &e, &v);
  // There is nothing to collect in a number or an infinity, so e comes back unchanged; the
  // imaginary unit is let through.
  if (v->opcode == kOpInfinity || (CasIsNumber(v) && !CasIsImaginaryUnit(v))) {
    CasFreeTree(v);
    return e;
  }
  if (v->opcode != kOpVariable) {
    CasNode* n = nullptr;
    CasNode* d = nullptr;
    CasSplitFraction(CasToCommonDenominator(e), &n, &d);
    e = CasHoldNonPolynomialPartsEx(CasDiv(n, d));
    // The sort puts the last variable in front: if v = x + y has the kernels x, y, the division
    // below runs in y.
    CasNode* kernels = CasSortArgs(CasCollectKernels(v), 1, VariablesFirst);
    if (kernels->count > 0) {
      CasNode* k = CasCopyTree(CasFirstArg(kernels));
      CasFreeTree(kernels);
      CasNode* result = CasReleaseHeldAtoms(CollectOverKernels(e, v, k));
      if (display) result = KeepDisplayForm(CasSortForDisplay(result));
      return result;
    }
    CasFreeTree(kernels);
    // v has no kernels, as with the imaginary unit, so e goes on to the term list path and its
    // held parts must be opened first.
    e = CasReleaseHeldAtoms(e);
  }
  CasNode* terms = CasPolynomialTerms(e, v);
  if (display) {
    CasTermOrderModeScope mode(3);
    terms = CasSortForDisplay(CasSortTermPairs(terms));
  }
  // The sum stays unevaluated so that the collected grouping and the order of the terms survive.
  CasNode* result = CasPolynomialFromTermsRaw(terms, v);
  if (display) result = KeepDisplayForm(result);
  return result;
}
