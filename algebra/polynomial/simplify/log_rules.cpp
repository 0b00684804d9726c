// The logarithm rules of simplification (see combine_logs.h). A merge is
// made only where log(a) + log(b) = log(a·b) holds: while the arguments are
// known positive, with the one exception that a first argument of unknown
// sign may start the product.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// An error word is not an operator here, so the walks return it as it is instead of descending
// into it. Null is accepted and gives false.
bool IsOperator(const CasNode* n) { return n != nullptr && !CasIsLeafOpcode(n->opcode) && n->opcode != kOpResultWord; }

bool IsLog(const CasNode* n, uint8_t op) { return Op(n) == op && n->count == 1; }
bool IsAnyLog(const CasNode* n) { return IsLog(n, kOpLn) || IsLog(n, kOpLog); }

// An unknown sign counts as not positive, and so does zero.
bool KnownPositive(const CasNode* a) { return CasSign(a) == 1; }

// CasReevaluateChanged, the last step of CasCombineLogs, relies on this mark to find sums that
// were edited in place.
void MarkChanged(CasNode* n) { n->flags |= kCasReplaced; }

bool HoldsErrorWord(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpResultWord) != 0; }

// c·L(a): a product of exactly two factors, an integer or fraction and L(a).
bool IsRationalTimesLog(const CasNode* t, uint8_t op) {
  // The exact count matters because the number becomes the exponent of a: in 2·x·ln(a) the factor
  // x would be lost.
  if (Op(t) != kOpProduct || t->count != 2) return false;
  const uint8_t c = Op(CasFirstArg(t));
  return (c == kOpInteger || c == kOpFraction) && IsLog(CasLastArg(t), op);
}

// A number (integer, fraction or decimal) times ln or log, as the first two
// factors of a product.
bool IsNumberTimesLog(const CasNode* t) {
  // Looser than IsRationalTimesLog, as it serves for counting: further factors may follow, so
  // 2·ln(a)·x counts too.
  if (Op(t) != kOpProduct || t->count < 2) return false;
  const uint8_t c = Op(CasFirstArg(t));
  return (c == kOpInteger || c == kOpFraction || c == kOpReal) && IsAnyLog(CasCellItem(CasRestCells(t)));
}

// Bottom-up over the operator nodes of the tree: every argument first, then
// the node itself through rule. Consumes and returns the tree.
CasNode* BottomUp(CasNode* tree, CasNode* (*rule)(CasNode*)) {
  if (!IsOperator(tree)) return tree;
  CasDepthGuard guard;
  CasBreakCheck();
  // Replacing an argument leaves the count unchanged, so the index stays valid even when the rule
  // returns a new node.
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, BottomUp(CasGetArg(tree, i), rule));
  return rule(tree);
}

CasNode* LogAsLnQuotient(CasNode* n) {
  if (!IsLog(n, kOpLog)) return n;
  // log(a) = ln(a)/ln(10). The argument is moved out of n, which is used up by this.
  return CasDiv(CasNewUnary(kOpLn, CasUnwrapFirstArg(n)), CasNewUnary(kOpLn, CasIntTen()));
}

CasNode* MergeLog10Sum(CasNode* n) { return Op(n) == kOpSum ? CasMergeLogTerms(n, kOpLog) : n; }

CasNode* MergeLnSum(CasNode* n) {
  if (Op(n) != kOpSum) return n;
  // The merge consumes and edits n, so the copy has to be taken first. It is returned if the
  // merged form holds an error word.
  CasNode* before = CasCopyTree(n);
  CasNode* merged = CasMergeLogTerms(n, kOpLn);
  if (HoldsErrorWord(merged)) {
    CasFreeTree(merged);
    return before;
  }
  CasFreeTree(before);
  return merged;
}

// L of the evaluated product: its evaluated form when that is a number or
// still an L node, else left unevaluated around a group node, so that the
// expansion of the logarithm does not split it again.
CasNode* LogOfProduct(CasNode* product, uint8_t op) {
  CasNode* p = CasNormalizeProduct(product);
  // A trial evaluation on a copy, so p is still at hand if the result is of no use. If the
  // evaluator splits ln(2·x) into a sum again, that sum is thrown away and the grouped form is
  // built from p.
  CasNode* value = CasApplyOperator(CasNewUnary(op, CasCopyTree(p)));
  if (Op(value) == kOpInteger || Op(value) == kOpFraction || IsLog(value, op)) {
    CasFreeTree(p);
    return value;
  }
  CasFreeTree(value);
  return CasNewUnary(op, CasNewUnary(kOpGrouping, p));
}

// f is L(base)^(-1).
bool IsInverseLogOf(const CasNode* f, uint8_t op, const CasNode* base) {
  return Op(f) == kOpPower && f->count == 2 && CasIsMinusOne(CasLastArg(f)) && IsLog(CasFirstArg(f), op) &&
         CasTreesEqual(CasFirstArg(CasFirstArg(f)), base) != 0;
}

// The base (10 or e) that b^e becomes, *exponent's factor log(b)^(-1) or
// ln(b)^(-1) replaced by 1 (the first one, the log form tried first);
// nullptr when the exponent has no such factor.
CasNode* NewBaseDroppingFactor(CasNode** exponent, const CasNode* base) {
  // b^(1/log(b)) = 10 and b^(1/ln(b)) = e, so dropping the factor changes the base. For example
  // 5^(3·log(5)^(-1)) becomes 10^3.
  for (uint8_t op : {kOpLog, kOpLn}) {
    CasNode* newBase = op == kOpLog ? CasIntTen() : CasEuler();
    // The exponent is nothing but the inverse logarithm, so 1 remains and the caller can return
    // the new base alone.
    if (IsInverseLogOf(*exponent, op, base)) {
      CasFreeTree(*exponent);
      *exponent = CasIntOne();
      return newBase;
    }
    if (Op(*exponent) == kOpProduct) {
      for (uint32_t i = 0; i < (*exponent)->count; ++i) {
        if (!IsInverseLogOf(CasGetArg(*exponent, i), op, base)) continue;
        // The exponent is the caller's copy and base lies in the original power, so base stays
        // readable. The product is evaluated again to absorb the 1.
        CasFreeTree(CasGetArg(*exponent, i));
        CasSetArg(*exponent, i, CasIntOne());
        *exponent = CasApplyOperator(*exponent);
        return newBase;
      }
    }
    // This form of the logarithm was not found, so its unused base is released before the other
    // one is tried.
    CasFreeTree(newBase);
  }
  return nullptr;
}

CasNode* PowerOfInverseLog(CasNode* n) {
  if (Op(n) != kOpPower || n->count != 2) return n;
  const CasNode* base = CasFirstArg(n);
  // The factor is removed from a copy, so n can be returned unchanged when neither form is found.
  CasNode* exponent = CasCopyTree(CasLastArg(n));
  CasNode* newBase = NewBaseDroppingFactor(&exponent, base);
  if (newBase == nullptr && Op(exponent) == kOpSum) {
    // A sum such as x/ln(b) + 1/ln(b) has no factor in common until it is combined into (x +
    // 1)·ln(b)^(-1). A combined form that is neither a power nor a product cannot hold the factor
    // and is dropped.
    CasNode* combined = CasCombine(CasCopyTree(exponent));
    if (Op(combined) == kOpPower || Op(combined) == kOpProduct) {
      CasFreeTree(exponent);
      exponent = combined;
      newBase = NewBaseDroppingFactor(&exponent, base);
    } else {
      CasFreeTree(combined);
    }
  }
  if (newBase == nullptr) {
    CasFreeTree(exponent);
    return n;
  }
  // base points into n, so n may go only after the last search for the factor.
  CasFreeTree(n);
  if (CasIsOne(exponent)) {
    CasFreeTree(exponent);
    return newBase;
  }
  return CasMakePower(newBase, exponent);
}

CasNode* CombineLogArgument(CasNode* n) {
  if (!IsAnyLog(n)) return n;
  const uint8_t arg = Op(CasFirstArg(n));
  // A single argument of another kind, such as a variable or a power, has nothing to combine and
  // stays as it is.
  if (arg == kOpProduct || arg == kOpSum) CasSetFirstArg(n, CasCombine(CasFirstArg(n)));
  return n;
}

}  // namespace

CasNode* CasLog10ToLn(CasNode* tree) { return BottomUp(tree, LogAsLnQuotient); }

CasNode* CasMergeLog10Terms(CasNode* tree) { return BottomUp(tree, MergeLog10Sum); }

CasNode* CasMergeLnTerms(CasNode* tree) { return BottomUp(tree, MergeLnSum); }

// Reads the term without changing it. On 1, *argument is a new tree owned by the caller, who must
// also remove the term from the sum; on 0 it is not written.
int CasTakeLogTerm(CasNode* const* slot, CasNode** argument, uint8_t opcode, const CasNode* collected) {
  const CasNode* t = *slot;
  if (IsLog(t, opcode)) {
    const CasNode* a = CasFirstArg(t);
    bool allPositive = true;
    // At most one argument of unknown sign gets in. With x and y unknown, ln(2) + ln(x) + ln(y)
    // gives up 2 and x, and y is refused because x is already collected. An empty collection
    // counts as all positive.
    for (uint32_t i = 0; i < collected->count && allPositive; ++i)
      allPositive = KnownPositive(CasGetArg(const_cast<CasNode*>(collected), i));
    if (!KnownPositive(a) && !allPositive) return 0;
    *argument = CasCopyTree(a);
    return 1;
  }
  // c·L(a) = L(a^c) needs a positive a: 2·ln(x) and ln(x^2) differ for negative x. With a known
  // positive, 3·ln(2) yields the argument 2^3.
  if (IsRationalTimesLog(t, opcode) && KnownPositive(CasFirstArg(CasLastArg(t)))) {
    *argument = CasPow(CasCopyTree(CasFirstArg(CasLastArg(t))), CasCopyTree(CasFirstArg(t)));
    return 1;
  }
  return 0;
}

CasNode* CasMergeLogTerms(CasNode* sum, uint8_t opcode) {
  if (Op(sum) != kOpSum || sum->count < 2) return sum;
  // The arguments gather in a plain list, which later becomes the product by a change of opcode.
  CasNode* collected = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < sum->count; ++i) {
    CasNode* t = CasGetArg(sum, i);
    CasNode* a = nullptr;
    if (CasTakeLogTerm(&t, &a, opcode, collected) == 0) continue;
    CasAppendArg(collected, a);
    CasFreeTree(t);
    // A zero keeps the indices of the remaining terms valid while the loop runs; it adds nothing
    // to the sum.
    CasSetArg(sum, i, CasIntZero());
  }
  // One collected logarithm is enough to go on: in x + 3·ln(2) the term is rewritten with the
  // argument 2^3 and moves to the end.
  if (collected->count == 0) {
    CasFreeTree(collected);
    return sum;
  }
  collected->opcode = kOpProduct;
  CasAppendArg(sum, LogOfProduct(CasUpdateConstantFlag(collected), opcode));
  MarkChanged(sum);
  return sum;
}

// Both kinds of logarithm count together, since the mixed merge can join ln with log.
uint32_t CasCountLogTerms(const CasNode* sum) {
  if (Op(sum) != kOpSum) return 0;
  uint32_t n = 0;
  for (const CasNode* t : CasArgVector(sum))
    if (IsAnyLog(t) || IsNumberTimesLog(t)) ++n;
  return n;
}

CasNode* CasMergeMixedLogs(CasNode* sum) {
  if (CasCountLogTerms(sum) < 2) return sum;
  CasBreakCheck();
  // The loop below empties sum, so this copy is the way back if the result holds an error word.
  CasNode* before = CasCopyTree(sum);
  CasNode* rest = CasNewNode(kOpSum, 0);
  CasNode* acc = nullptr;
  bool accPositive = false;
  while (sum->count > 0) {
    CasNode* t = CasPopFirstArg(sum);
    // A coefficient moves into the argument as an exponent if the argument is known positive.
    // Otherwise the term remains a product, fails the logarithm test below and goes to rest.
    if (Op(t) == kOpProduct && t->count == 2 && CasIsNumber(CasFirstArg(t)) && IsAnyLog(CasLastArg(t)) &&
        CasIsPositive(CasFirstArg(CasLastArg(t)))) {
      CasNode* c;
      CasNode* log;
      CasSplitBinary(t, &c, &log);
      CasSetFirstArg(log, CasPow(CasFirstArg(log), c));
      t = log;
    }
    if (!IsAnyLog(t)) {
      CasAppendArg(rest, t);
      continue;
    }
    // The first logarithm starts the merge, and its kind, ln or log, is the kind of the result.
    if (acc == nullptr) {
      acc = t;
      accPositive = CasIsPositive(CasFirstArg(t)) != 0;
      continue;
    }
    const bool termPositive = CasIsPositive(CasFirstArg(t)) != 0;
    // The product rule needs at least one of the two arguments known positive, so a second one of
    // unknown sign stays a separate term.
    if (!accPositive && !termPositive) {
      CasAppendArg(rest, t);
      continue;
    }
    if (t->opcode == acc->opcode) {
      CasSetFirstArg(acc, CasMul(CasFirstArg(acc), CasUnwrapFirstArg(t)));
      // A positive argument times one of unknown sign is again of unknown sign, so from then on
      // only positive arguments can join.
      accPositive = accPositive && termPositive;
    } else if (termPositive) {
      // log(a) = ln(a)·log(e) and ln(a) = log(a)·ln(10).
      CasNode* scale = t->opcode == kOpLog ? CasApplyUnary(kOpLog, CasEuler()) : CasNewUnary(kOpLn, CasIntTen());
      // For ln(2) + log(3) the scale is log(e) and the result is ln(2·3^log(e)); for log(2) +
      // ln(3) it is ln(10) and the result is log(2·3^ln(10)).
      CasSetFirstArg(acc, CasMul(CasFirstArg(acc), CasPow(CasUnwrapFirstArg(t), scale)));
    } else {
      // Changing the kind raises the argument to a power that is not an integer, which is not done
      // for an argument of unknown sign.
      CasAppendArg(rest, t);
    }
  }
  CasFreeTree(sum);
  // acc is still null when the counted terms were all products whose arguments are not known
  // positive.
  if (acc != nullptr) CasAppendArg(rest, acc);
  CasNode* result = CasEvalSum(CasUpdateConstantFlag(rest));
  if (HoldsErrorWord(result)) {
    CasFreeTree(result);
    return before;
  }
  CasFreeTree(before);
  return result;
}

CasNode* CasPowerOfInverseLog(CasNode* tree) { return BottomUp(tree, PowerOfInverseLog); }

CasNode* CasCombineLogArguments(CasNode* tree) { return BottomUp(tree, CombineLogArgument); }

CasNode* CasCombineLogs(CasNode* tree) {
  if (!IsOperator(tree)) return tree;
  // When ln occurs, the log terms are converted first so that the merge has one kind to deal with.
  // A tree with log alone keeps log.
  if (CasTreeHasOpcode(tree, kOpLn) != 0) {
    if (CasTreeHasOpcode(tree, kOpLog) != 0) tree = CasLog10ToLn(tree);
    tree = CasMergeLnTerms(tree);
  } else if (CasTreeHasOpcode(tree, kOpLog) != 0) {
    tree = CasMergeLog10Terms(tree);
  }
  return CasReevaluateChanged(tree);
}
