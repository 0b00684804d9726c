// Building term lists from expressions, rebuilding expressions from them,
// and the collect command.
#include "algebra/polynomial/polynomial_terms.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/approximation.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/exact_numbers.h"
#include "algebra/numbers/expression_sign.h"
#include "algebra/polynomial/held_atoms.h"
#include "algebra/polynomial/integer_gcd.h"
#include "algebra/polynomial/kernels.h"
#include "algebra/polynomial/polynomial_gcd.h"
#include "algebra/polynomial/term_lists.h"

namespace {

// The pair owns both nodes: the degree sits in the first argument, the coefficient in the rest
// cell, where later code replaces it in place.
CasNode* NewPair(CasNode* degree, CasNode* coefficient) {
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, degree);
  return CasAppendArg(pair, coefficient);
}

// The result still belongs to the pair; whoever takes it over must overwrite the slot or free the
// pair's shell alone.
CasNode* PairCoefficient(const CasNode* pair) { return CasCellItem(CasRestCells(pair)); }

// The degree when factor is the variable or a power of it with a constant
// exponent (the factor is then freed); null otherwise.
CasNode* TermOfVariable(CasNode* factor, const CasNode* x) {
  if (CasTreesEqual(factor, x)) {
    CasFreeTree(factor);
    return CasIntOne();
  }
  if (factor->opcode == kOpPower && factor->count == 2 && CasTreesEqual(CasFirstArg(factor), x)) {
    CasNode* exponent = CasCellItem(CasRestCells(factor));
    if ((exponent->flags & kCasConstant) != 0) {
      // The exponent is copied out before the factor that contains it is freed.
      CasNode* d = CasRealsToFractions(CasCopyTree(exponent));
      CasFreeTree(factor);
      return d;
    }
  }
  return nullptr;
}

// Consumes the term and splits it into degree and coefficient: 3·x^2·y becomes [2, 3·y], and a
// term without a usable power of x becomes [0, term]. The first matching factor alone is taken; a
// further power of x would stay in the coefficient.
CasNode* PairOfTerm(CasNode* t, const CasNode* x) {
  if (t->opcode != kOpProduct || t->count == 0) {
    if (!CasTreesEqual(t, x) && !(t->opcode == kOpPower && CasTreesEqual(CasFirstArg(t), x)))
      return NewPair(CasIntZero(), t);
    CasNode* copy = CasCopyTree(t);
    CasNode* d = TermOfVariable(copy, x);
    // A power of x with a non-constant exponent, such as x^y, is no polynomial term and goes whole
    // into the coefficient of degree 0.
    if (d == nullptr) {
      CasFreeTree(copy);
      return NewPair(CasIntZero(), t);
    }
    CasFreeTree(t);
    return NewPair(d, CasIntOne());
  }
  // Search the factors in order for the first power of x.
  CasRef* slot = &t->first;
  // cell is null while the inline first factor is examined; prevCell is null as well while the
  // first rest cell is. The unlinking below tells its cases apart by these two.
  CasArgCell* prevCell = nullptr;
  CasArgCell* cell = nullptr;
  for (;;) {
    CasNode* f = CasNodeAt(*slot);
    // TermOfVariable frees its argument on success, so it is tried on a copy and the product stays
    // intact until a match is certain.
    CasNode* probe = CasCopyTree(f);
    CasNode* d = TermOfVariable(probe, x);
    if (d != nullptr) {
      CasFreeTree(f);
      // Unlink that factor.
      if (cell == nullptr) {
        CasArgCell* rest = CasRestCells(t);
        if (rest == nullptr) {
          // The product held x as its single factor, already freed above, so just the node itself
          // remains to be released.
          CasFree(t);
          return NewPair(d, CasIntOne());
        }
        // The first factor lives in the node, not in a cell: the next factor moves up into its
        // place and the emptied cell is freed.
        t->first = rest->item;
        t->rest = rest->next;
        CasFree(rest);
      } else {
        if (prevCell == nullptr) t->rest = cell->next;
        else prevCell->next = cell->next;
        CasFree(cell);
      }
      // 3·x drops to one factor and is unwrapped to 3. Otherwise the constant flag is recomputed,
      // since removing x can make the product constant, as 2·x·π becomes 2·π.
      if (--t->count == 1) return NewPair(d, CasUnwrapFirstArg(t));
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
  // The list is drained into a holder and its contents are moved back at the end, so the caller's
  // list pointer stays valid.
  CasNode* holder = CasNewNode(kOpList, 0);
  bool placed = false;
  while (list->count > 0) {
    CasNode* p = CasFirstArg(list);
    CasArgCell* rest = CasRestCells(list);
    // Takes the head off: the next item moves into the inline slot and its cell is freed.
    if (rest != nullptr) {
      list->first = rest->item;
      list->rest = rest->next;
      CasFree(rest);
    } else {
      list->first = 0;
    }
    --list->count;
    if (placed) {
      CasAppendArg(holder, p);
      continue;
    }
    // 1 means that the new pair has the higher degree and goes in front of p; 0 merges the two;
    // after other results the search goes on behind p.
    int cmp = CasCompareExpressions(CasFirstArg(pair), CasFirstArg(p));
    if (cmp == 1) {
      CasAppendArg(holder, pair);
      CasAppendArg(holder, p);
      placed = true;
    } else if (cmp == 0) {
      CasNode* sum = CasAdd(PairCoefficient(p), PairCoefficient(pair));
      // CasAdd has taken over both coefficients, so the slot gets a fresh zero before the pair is
      // freed; otherwise the coefficient would be freed twice.
      CasRestCells(pair)->item = CasRefOf(CasIntZero());
      CasFreeTree(pair);
      CasRestCells(p)->item = CasRefOf(sum);
      // Cancelled terms leave no pair behind: 2·x followed by -2·x removes degree 1 from the list.
      // The sum already sits in p, so it is freed along with it.
      if (CasIsIntegerEqual(sum, 0)) CasFreeTree(p);
      else CasAppendArg(holder, p);
      placed = true;
    } else {
      CasAppendArg(holder, p);
    }
  }
  if (!placed) CasAppendArg(holder, pair);
  list->first = holder->first;
  list->rest = holder->rest;
  list->count = holder->count;
  CasFree(holder);
}

// Consumes the expression and sorts its terms as they arrive: 3 + 2·x + x^2 gives [2, 1], [1, 2],
// [0, 3]. Nothing is expanded here.
CasNode* CollectTermPairs(CasNode* e, const CasNode* x) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (CasIsLeafOpcode(e->opcode)) {
    if (CasTreesEqual(e, x)) {
      CasFreeTree(e);
      return CasAppendArg(list, NewPair(CasIntOne(), CasIntOne()));
    }
    return CasAppendArg(list, NewPair(CasIntZero(), e));
  }
  if (e->opcode != kOpSum || e->count == 0) return CasAppendArg(list, PairOfTerm(e, x));
  CasArgCell* cells = CasArgsToCells(e);
  while (cells != nullptr) {
    CasBreakCheck();
    CasNode* term = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasNode* pair = PairOfTerm(term, x);
    // The list can also be empty later in the loop, after earlier terms cancelled. If it ends
    // empty, it stands for the zero polynomial.
    if (list->count == 0) CasAppendArg(list, pair);
    else InsertPair(list, pair);
  }
  return list;
}

// Consumes the degree and reads x. Degrees 0 and 1 give 1 and x, so that no x^0 or x^1 appears in
// a rebuilt sum.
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
    // Zero times a power that contains infinity is undefined and must not collapse to 0.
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

// Consumes list and variable. The evaluate switch concerns the outer sum alone; the terms inside
// are multiplied with CasMul either way. A result word in place of a list passes through
// unchanged.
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
    // Degree and coefficient have been taken out, so just the cell and the pair node are freed;
    // the cell goes first because it is reached through the pair.
    CasFree(CasRestCells(pair));
    CasFree(pair);
    CasAppendArg(sum, MulSimplifyingOnes(c, VariablePower(x, degree)));
  }
  CasFreeTree(x);
  if (sum->count == 1) return CasUnwrapFirstArg(sum);
  return evaluate ? CasEvalSum(CasUpdateConstantFlag(sum)) : CasUpdateConstantFlag(sum);
}

bool IsNegativeLead(const CasNode* c) {
  // In a product the sign is read from the first factor, so -3·y counts as negative.
  if (c->opcode == kOpProduct && c->count > 0) c = CasFirstArg(c);
  return CasIsNegativeNumber(c) != 0;
}

}  // namespace

// For input that is already expanded: (x + 1)^2 would end up whole as the coefficient of degree 0.
CasNode* CasPolynomialTermsNoExpand(CasNode* expression, const CasNode* variable) {
  if (expression->opcode == kOpResultWord) return expression;
  return CollectTermPairs(expression, variable);
}

// Expands first, so (x + 1)^2 gives [2, 1], [1, 2], [0, 1]. The result may be a result word, so
// callers test for a list before reading pairs.
CasNode* CasPolynomialTerms(CasNode* expression, const CasNode* variable) {
  if (expression->opcode == kOpResultWord) return expression;
  return CollectTermPairs(CasEvaluateExpanded(expression), variable);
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
  // The product takes over the old coefficient, and its slot is overwritten at once. The list is
  // changed in place and returned for convenience.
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
  // A stored zero coefficient fails the test too, so in a list that passes, the first pair's
  // degree really is attained. An empty list passes.
  auto natural = [](const CasNode* pair) {
    const CasNode* d = CasFirstArg(pair);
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
  // The sign comes out before the content is taken, so the content is computed for a positive
  // lead: -2·x^2 - 4·x is first turned into 2·x^2 + 4·x, and the -1 is multiplied back in
  // afterwards.
  bool negated = CasTermsLeadingNegative(list) != 0;
  if (negated) CasTermsNegateAll(list);
  CasNode* content = CasTermsPrimitivePart(list);
  CasNode* poly = CasPolynomialFromTerms(list, variable);
  if (negated) poly = CasMul(CasIntMinusOne(), poly);
  return CasMul(content, poly);
}

// Requires integer nodes as coefficients, since their values are read without a check. The caller
// owns the returned number; the list keeps the divided coefficients. For 6, 9, 3 the result is 3
// and the list holds 2, 3, 1.
BigInt* CasTermsIntegerGcd(CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return BigIntFromByte(1);
  CasNode* first = CasFirstArg(list);
  if (list->count == 1) {
    // A single coefficient is its own divisor, sign included: -6 is returned and 1 stays in the
    // list.
    BigInt* g = BigIntCopy(CasIntegerValue(PairCoefficient(first)));
    CasFreeTree(PairCoefficient(first));
    CasRestCells(first)->item = CasRefOf(CasIntOne());
    return g;
  }
  BigInt* g = BigIntCopy(CasIntegerValue(PairCoefficient(first)));
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c))
    g = BigIntGcd(g, BigIntCopy(CasIntegerValue(PairCoefficient(CasCellItem(c)))));
  // With all coefficients zero there is nothing to divide by, so the list is left as it is.
  if (BigIntIsZero(g)) return g;
  auto divide = [&](CasNode* pair) {
    CasNode* old = PairCoefficient(pair);
    BigInt* r = nullptr;
    // The division gets copies because g is needed again for the next pair; the remainder is zero,
    // g being a common divisor.
    BigInt* q = BigIntDivMod(BigIntCopy(CasIntegerValue(old)), BigIntCopy(g), &r);
    BigIntFree(r);
    CasFreeTree(old);
    CasRestCells(pair)->item = CasRefOf(CasNewIntegerNode(q));
  };
  divide(first);
  for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) divide(CasCellItem(c));
  return g;
}

// collect: the expression rewritten as a polynomial in the second argument.
// A sub-expression is collected by one pseudo-division step in its last
// variable (or last kernel).
CasNode* CasEvalCollect(CasNode* node) {
  if (node == nullptr || node->count != 2) return node;
  bool display = node->opcode == kOpCollectForm2;
  CasNode* v0 = CasCellItem(CasRestCells(node));
  if (CasIsRelationOrTruthWord(v0)) return CasFailWith(node, kCasErrInvalidSyntax);
  if (CasScreenBinaryEq(&node)) return node;
  CasNode* e = nullptr;
  CasNode* v = nullptr;
  CasSplitBinary(node, &e, &v);
  // There is nothing to collect in a number or infinity, so the expression comes back as it is.
  // The imaginary unit is let through and serves as a variable below.
  if (v->opcode == kOpInfinity || (CasIsNumber(v) && !CasIsImaginaryUnit(v))) {
    CasFreeTree(v);
    return e;
  }
  if (v->opcode != kOpVariable) {
    CasNode* kernels = CasCollectKernels(v);
    if (kernels->count > 0) {
      // Variables first, later ones before earlier ones; else the last kernel.
      const CasNode* k = nullptr;
      const CasNode* last = CasFirstArg(kernels);
      if (last->opcode == kOpVariable) k = last;
      for (const CasArgCell* c = CasRestCells(kernels); c != nullptr; c = CasCellNext(c)) {
        last = CasCellItem(c);
        if (last->opcode == kOpVariable) k = last;
      }
      if (k == nullptr) k = last;
      // k points into the kernel list, so it is copied before the list is freed.
      CasNode* kernel = CasCopyTree(k);
      CasFreeTree(kernels);
      // Dividend and divisor both have their non-polynomial parts held during the division;
      // quotient and remainder are released again before they are inspected.
      CasNode* held = CasHoldNonPolynomialPartsEx(e);
      CasNode* remainder = nullptr;
      CasNode* multiplier = nullptr;
      CasNode* q = CasPseudoDivide(held, CasHoldNonPolynomialParts(CasCopyTree(v)), kernel, &remainder, &multiplier);
      // Pseudo-division gives m·e = q·v + r, so both parts are divided by m. With m = 2, 2·x =
      // 1·(2·x + 1) - 1 becomes x = 1/2·(2·x + 1) - 1/2.
      if (!CasIsIntegerEqual(multiplier, 1)) {
        q = CasDiv(q, CasCopyTree(multiplier));
        remainder = CasDiv(remainder, CasCopyTree(multiplier));
      }
      CasFreeTree(multiplier);
      q = CasReleaseHeldAtoms(q);
      remainder = CasReleaseHeldAtoms(remainder);
      // A zero quotient means that the sub-expression could not be split off; the remainder then
      // carries the whole expression.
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
        // Nesting keeps the minus sign outermost: a quotient -1·a·b yields -1·((a·b)·v).
        CasNode* rest = CasDropFirstArg(q);
        term = CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasNewBinaryRaw(kOpProduct, rest, v));
      } else {
        term = CasNewBinaryRaw(kOpProduct, q, v);
      }
      if (display) term = CasNewUnary(kOpDisplayGrouping, term);
      CasNode* result = term;
      if (CasIsZero(remainder)) CasFreeTree(remainder);
      else result = CasNewBinaryRaw(kOpSum, term, remainder);
      if (display) result->flags |= kCasHold;
      return result;
    }
    // Without kernels, as when v is π, v itself is treated as the variable by the general path.
    CasFreeTree(kernels);
  }
  // Equal powers merge while the term list is built, so a·x + b·x + c becomes (a + b)·x + c; the
  // raw rebuild leaves the outer sum unevaluated.
  CasNode* terms = CasPolynomialTerms(e, v);
  CasNode* result = CasPolynomialFromTermsRaw(terms, v);
  if (display) result->flags |= kCasHold;
  return result;
}
