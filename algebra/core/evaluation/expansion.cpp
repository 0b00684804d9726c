// Expansion of products and powers of sums, the expansion passes and the
// handler of the expand command.
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/rewrite_memo.h"

#include "algebra/core/evaluation/expansion.h"

#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/log_operations.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/expand_in_variable.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The binomial rule and repeated distribution stop below this exponent.
constexpr int32_t kExpandExponentLimit = 256;


CasNode* SecondArg(const CasNode* n) { return n != nullptr && n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }

// The expansion mode for the duration of a pass; an error raised inside
// restores it too.
class ModeScope {
 public:
  explicit ModeScope(uint32_t mode) : saved_(CasGetExpansionMode()) { CasSetExpansionMode(mode); }
  ~ModeScope() { CasSetExpansionMode(saved_); }
  // A copy would restore the saved mode a second time, possibly in the middle of another pass, so
  // copying is ruled out.
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;

 private:
  uint32_t saved_;
};

// The value of a non-negative integer below limit, else -1.
int32_t SmallCount(const CasNode* n, int32_t limit) {
  if (Op(n) != kOpInteger || CasCompareWithSmallInt(n, limit) != -1) return -1;
  return CasNodeToInt16(n);
}

bool IsNonNegativeInteger(const CasNode* n) { return Op(n) == kOpInteger && CasNumberSign(n) >= 0; }

// Every argument slot of n gets fn of its item.
template <class Fn>
void EachArg(CasNode* n, Fn fn) {
  // The argument passes to fn and whatever fn returns takes over its slot. The flags of n itself
  // are not refreshed, and n must have at least one argument.
  n->first = CasRefOf(fn(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(fn(CasCellItem(c)));
}

// (a + b)^n by the binomial rule, the a^n term first.
CasNode* Binomial(CasNode* sum, int32_t n) {
  // Term k is C(n, k) a^k b^(n-k), and prepending puts k = n in front: (x + 3)^2 builds 9, then
  // 6x, then x^2, and reads x^2 + 6x + 9. The coefficient routine takes its arguments as bytes,
  // which holds because CasPowerExpand admits exponents below 256 only. Both a and b still belong
  // to sum, so it is freed after the loop.
  CasNode* a = CasFirstArg(sum);
  CasNode* b = SecondArg(sum);
  CasNode* result = CasNewNode(kOpSum, 0);
  for (int32_t k = 0; k <= n; ++k) {
    CasBreakCheck();
    CasNode* coefficient =
        CasNewIntegerNode(BigIntBinomialByte(static_cast<uint8_t>(n), static_cast<uint8_t>(k)));
    CasNode* term = CasMul(coefficient, CasPowerExpand(CasCopyTree(a), CasNewInteger(k)));
    term = CasMul(term, CasPowerExpand(CasCopyTree(b), CasNewInteger(n - k)));
    CasPrependArg(result, term);
  }
  CasFreeTree(sum);
  return CasEvalSum(result);
}

// s^n for a sum of three or more terms, one distribution at a time.
CasNode* RepeatedDistribution(CasNode* sum, int32_t n) {
  // Needs n of at least 2, which CasPowerExpand ensures by answering 0 and 1 itself. There are n -
  // 1 multiplications: for n = 3 the loop makes s·s from copies and the last line multiplies by
  // the original s, using it up.
  CasNode* product = CasCopyTree(sum);
  for (int32_t i = 0; i < n - 2; ++i) product = CasExpandProduct(product, CasCopyTree(sum));
  return CasExpandProduct(product, sum);
}

bool IsRationalNumber(const CasNode* n) { return Op(n) == kOpInteger || Op(n) == kOpFraction; }

// A variable, or a variable to a positive integer power.
bool IsPlainFactor(const CasNode* f) {
  if (Op(f) == kOpVariable) return true;
  if (Op(f) != kOpPower || f->count != 2) return false;
  const CasNode* e = SecondArg(f);
  return Op(CasFirstArg(f)) == kOpVariable && Op(e) == kOpInteger && CasNumberSign(e) > 0;
}

// A rational number, a plain factor or a product of plain factors after an
// optional rational number: a term whose products with others the kernel
// brings into one form whatever their grouping.
bool IsPlainMonomial(const CasNode* t) {
  // The number may only stand first: 3·x^2·y passes, while x·3 and 2·(x + 1) do not and send the
  // power to repeated distribution.
  if (IsRationalNumber(t) || IsPlainFactor(t)) return true;
  if (Op(t) != kOpProduct || !CasHasArgs(t)) return false;
  if (!IsRationalNumber(CasFirstArg(t)) && !IsPlainFactor(CasFirstArg(t))) return false;
  for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    if (!IsPlainFactor(CasCellItem(c))) return false;
  return true;
}

bool HasPlainMonomialTerms(const CasNode* sum) {
  if (!IsPlainMonomial(CasFirstArg(sum))) return false;
  for (const CasArgCell* c = CasRestCells(sum); c != nullptr; c = CasCellNext(c))
    if (!IsPlainMonomial(CasCellItem(c))) return false;
  return true;
}

// s^n for a sum of three or more plain monomials by the binomial rule on its
// first term t and the rest r, the sum over k of C(n, k) t^k r^(n-k) with
// each power of the rest expanded on its own: the work grows with the terms
// of the result rather than with every partial product of a repeated
// distribution, and the sum comes out the same.
CasNode* MultinomialOfMonomials(CasNode* sum, int32_t n) {
  // For (x + y + z)^2, t is x and r is y + z: k = 0 gives (y + z)^2, k = 1 gives 2x·(y + z)
  // distributed, and k = 2 gives x^2. Raising r goes back through CasPowerExpand, so a sum with
  // more terms loses one per level until two are left and Binomial takes over.
  CasNode* first = CasCopyTree(CasFirstArg(sum));
  CasNode* rest = CasNewNode(kOpSum, 0);
  for (const CasArgCell* c = CasRestCells(sum); c != nullptr; c = CasCellNext(c))
    CasAppendArg(rest, CasCopyTree(CasCellItem(c)));
  // The sum was put together by hand, so its constant flag has to be worked out from the terms it
  // now holds.
  rest = CasUpdateConstantFlag(rest);
  CasFreeTree(sum);
  CasNode* result = CasNewNode(kOpSum, 0);
  for (int32_t k = 0; k <= n; ++k) {
    CasBreakCheck();
    CasNode* coefficient =
        CasNewIntegerNode(BigIntBinomialByte(static_cast<uint8_t>(n), static_cast<uint8_t>(k)));
    CasNode* factor = CasMul(coefficient, CasPowerExpand(CasCopyTree(first), CasNewInteger(k)));
    CasAppendArg(result, CasExpandProduct(factor, CasPowerExpand(CasCopyTree(rest), CasNewInteger(n - k))));
  }
  CasFreeTree(first);
  CasFreeTree(rest);
  return CasEvalSum(CasUpdateConstantFlag(result));
}

CasNode* ExpandTree(CasNode* x, bool again);

// A logarithm (ln or log) of a number or sum under full expansion.
// The slot of a logarithm's argument: log(b, x) has its base first.
CasRef* LogArgSlot(CasNode* node) { return node->count >= 2 ? &CasRestCells(node)->item : &node->first; }

CasNode* ExpandLog(CasNode* node) {
  CasRef* slot = LogArgSlot(node);
  CasNode* arg = CasNodeAt(*slot);
  if ((Op(arg) == kOpInteger || Op(arg) == kOpReal) && CasNumberSign(arg) >= 0) {
    // One and zero are settled before the integer case: the logarithm of 1 is 0 in any base, and
    // that of 0 is an error word. A decimal other than these falls through to
    // CasExpandLogOfNumber.
    if (CasIsOne(arg)) {
      CasFreeTree(node);
      return CasNewInteger(0);
    }
    if (CasIsZero(arg)) return CasFreeAndResultWord(node, 251);
    if (Op(arg) == kOpInteger) return CasLogOfInteger(node);
  }
  if (Op(arg) == kOpFraction && CasNumberSign(arg) > 0) {
    // The logarithm of p/q becomes a difference, so ln(3/4) turns into ln(3) - ln(4) with each
    // part expanded again. The second logarithm is a copy of the whole node, taken before the slot
    // is overwritten, so that log(b, p/q) keeps its base b in both parts.
    CasNode* p = CasCopyTree(CasFirstArg(arg));
    CasNode* q = CasCopyTree(SecondArg(arg));
    CasNode* lq = CasCopyTree(node);
    CasFreeTree(arg);
    *slot = CasRefOf(p);
    CasRef* qSlot = LogArgSlot(lq);
    CasFreeTree(CasNodeAt(*qSlot));
    *qSlot = CasRefOf(q);
    return CasSub(ExpandLog(CasUpdateConstantFlag(node)), ExpandLog(CasUpdateConstantFlag(lq)));
  }
  if (Op(arg) == kOpSum) *slot = CasRefOf(CasNormalizeQuotient(arg));
  return CasExpandLogOfNumber(node);
}

CasNode* ExpandPower(CasNode* x, uint32_t mode) {
  CasNode* base;
  CasNode* e;
  // Mode 2 returns such a power before its base is touched, so (x·(x + 1))^(-1) stays exactly as
  // written there.
  if (mode == 2 && !IsNonNegativeInteger(SecondArg(x))) return x;
  CasSplitBinary(x, &base, &e);
  base = ExpandTree(base, false);
  if (IsNonNegativeInteger(e)) return CasPowerExpand(base, e);
  // A negative exponent is multiplied out as a positive one and then inverted: (x + 1)^(-2)
  // becomes (x^2 + 2x + 1)^(-1).
  if (Op(e) == kOpInteger) return CasPow(CasPowerExpand(base, CasNegateNumber(e)), CasNewInteger(-1));
  if (Op(e) == kOpFraction) {
    bool negative = CasNumberSign(e) < 0;
    if (!negative && CasCompareWithOne(e) != 1) return CasPow(base, e);
    // An exponent above one is split into its integer part k and the remainder r, so that the
    // whole power can be multiplied out: s^(5/2) has k = 2 and r = 1/2 and becomes the expanded
    // s^2 times s^(1/2). Positive fractions up to one never get here. For a negative exponent k is
    // lowered by one more, and r makes up the difference.
    CasNode* k = CasNumberIntPart(CasCopyTree(e));
    if (negative) k = CasAddNumbers(k, CasNewInteger(-1));
    if (CasIsZero(k)) {
      CasFreeTree(k);
      return CasPow(base, e);
    }
    CasNode* r = CasAddNumbers(e, CasNegateNumber(CasCopyTree(k)));
    CasNode* whole;
    if (CasIsOne(k)) {
      CasFreeTree(k);
      whole = CasCopyTree(base);
    } else {
      whole = ExpandTree(CasPow(CasCopyTree(base), k), false);
    }
    return CasMul(whole, CasPow(base, r));
  }
  if (mode == 1 && Op(e) == kOpSum) e = ExpandTree(e, false);
  return CasPow(base, e);
}

CasNode* ExpandProductNode(CasNode* x, uint32_t mode, bool again) {
  EachArg(x, [](CasNode* a) { return ExpandTree(a, false); });
  // An error word among the expanded factors ends the expansion, and evaluating the product
  // settles the outcome.
  if (CasHasArgWithOpcode(x, kOpResultWord)) return CasEvalProduct(x);
  if (mode == 1) x = CasNormalizeProductTerms(CasFlattenProduct(x));
  x = CasEvalProduct(x);
  if (Op(x) == kOpResultWord) return x;
  // Evaluation may have turned the product into something else, so the opcode is tested again. The
  // factors after the first are multiplied out as a chain before the first is distributed over
  // them; if none are left, 1 stands in for them.
  if (Op(x) == kOpProduct && CasHasArgs(x)) {
    CasNode* first = CasPopFirstArg(x);
    CasNode* rest;
    if (x->count == 0) {
      CasFree(x);
      rest = CasNewInteger(1);
    } else {
      rest = CasExpandFactorChain(CasArgsToCells(x));
    }
    x = CasExpandProduct(first, rest);
  }
  // Distribution can bring powers and sums together anew, so full mode goes over the result a
  // second time. The again flag stops that pass from starting a third on the same node.
  if (mode == 1 && !again && CasTreeHasOpcode(x, kOpPower) && CasTreeHasOpcode(x, kOpSum)) x = ExpandTree(x, true);
  return Op(x) == kOpSum ? CasEvalSum(x) : x;
}

// Only products, sums, powers, absolute values and, in full mode, logarithms are entered. Any
// other node comes back as it is, so a sum inside another function or a list is not expanded from
// here.
CasNode* ExpandTree(CasNode* x, bool again) {
  if (x == nullptr || !CasHasArgs(x)) return x;
  CasBreakCheck();
  CasDepthGuard guard;
  uint32_t mode = CasGetExpansionMode();
  switch (x->opcode) {
    case kOpProduct: return ExpandProductNode(x, mode, again);
    case kOpSum:
      EachArg(x, [](CasNode* a) { return ExpandTree(a, false); });
      return CasEvalSum(x);
    case kOpPower: return ExpandPower(x, mode);
    case kOpAbs:
      x->first = CasRefOf(ExpandTree(CasFirstArg(x), false));
      return CasApplyOperator(CasUpdateConstantFlag(x));
    case kOpLn:
    case kOpLog: return mode == 1 ? ExpandLog(x) : x;
    default: return x;
  }
}

// The distribution of one product that holds a sum: its first factor times
// the others one after the other.
CasNode* DistributeProduct(const CasNode* product) {
  // The product is only read and its factors are copied, which lets the caller compare both forms
  // and drop either. Stopping at zero leaves nothing to free, since later factors have not been
  // copied yet.
  CasNode* result = CasCopyTree(CasFirstArg(product));
  for (const CasArgCell* c = CasRestCells(product); c != nullptr; c = CasCellNext(c)) {
    if (CasIsZero(result)) break;
    result = CasExpandProduct(result, CasCopyTree(CasCellItem(c)));
  }
  return result;
}

int ProductsOfSums(CasNode** slot, uint32_t keepSmaller) {
  CasNode* n = *slot;
  if (!CasHasArgs(n)) return 0;
  CasDepthGuard guard;
  int changed = 0;
  auto step = [&](CasRef* ref) {
    CasNode* a = CasNodeAt(*ref);
    changed |= ProductsOfSums(&a, keepSmaller);
    *ref = CasRefOf(a);
  };
  step(&n->first);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) step(&c->item);
  // A parent whose arguments changed is applied again and may no longer be a product, hence the
  // opcode test that follows.
  if (changed != 0) *slot = n = CasApplyOperator(n);
  if (Op(n) != kOpProduct || !CasHasArgWithOpcode(n, kOpSum)) return changed;
  CasNode* distributed = DistributeProduct(n);
  // A distributed form of equal size is still accepted. When it is dropped, the result must still
  // report changes made further down, or the nodes above would not be re-applied.
  if (keepSmaller != 0 && CasTreeSize(distributed) > CasTreeSize(n)) {
    CasFreeTree(distributed);
    return changed;
  }
  CasFreeTree(n);
  *slot = distributed;
  return 1;
}

int HasSmallSumPower(const CasNode* tree) {
  if (!CasHasArgs(tree)) return 0;
  // A power is judged by its own base and exponent, and nothing inside it is searched: a large
  // outer power gives 0 even if its base contains a small one.
  if (Op(tree) == kOpPower) return CasIsSmallSumPower(tree);
  CasDepthGuard guard;
  if (HasSmallSumPower(CasFirstArg(tree))) return 1;
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    if (HasSmallSumPower(CasCellItem(c))) return 1;
  return 0;
}

CasNode* RewriteXor(CasNode* tree) {
  if (!CasHasArgs(tree)) return tree;
  CasDepthGuard guard;
  // The arguments go first, so an inner xor is already rewritten when a and b are duplicated. Each
  // operand appears twice in the result, once as a copy and once as the original, so nested xors
  // grow quickly.
  EachArg(tree, RewriteXor);
  if (Op(tree) != kOpXor || tree->count != 2) return tree;
  CasNode* a;
  CasNode* b;
  CasSplitBinary(tree, &a, &b);
  CasNode* left = CasNewBinary(kOpAnd, CasNewUnary(kOpNot, CasCopyTree(a)), CasCopyTree(b));
  CasNode* right = CasNewBinary(kOpAnd, a, CasNewUnary(kOpNot, b));
  return CasNewBinary(kOpOr, left, right);
}

// Every term of sum multiplied by a copy of other (other on the right when
// sumFirst, on the left otherwise); the sum evaluated.
CasNode* DistributeOver(CasNode* sum, CasNode* other, bool sumFirst) {
  // The terms move out of sum one by one, while other is copied for each and freed at the end. The
  // sumFirst flag preserves the order of the factors.
  CasNode* result = CasNewNode(kOpSum, 0);
  for (CasArgCell* c = CasArgsToCells(sum); c != nullptr; c = CasFreeCell(c)) {
    CasNode* term = CasCellItem(c);
    CasAppendArg(result, sumFirst ? CasExpandProduct(term, CasCopyTree(other))
                                  : CasExpandProduct(CasCopyTree(other), term));
  }
  CasFreeTree(other);
  return CasEvalSum(CasUpdateConstantFlag(result));
}

}  // namespace

CasNode* CasExpandProduct(CasNode* a, CasNode* b) {
  CasBreakCheck();
  CasDepthGuard guard;
  // Each distribution strips one sum and its products come back here: (a + b)(c + d) first splits
  // into a·(c + d) and b·(c + d), then the second sum is split in each. The recursion ends at
  // CasMul when neither side is a sum.
  if (Op(a) == kOpSum && CasHasArgs(a)) return DistributeOver(a, b, true);
  if (Op(b) == kOpSum && CasHasArgs(b)) return DistributeOver(b, a, false);
  return CasMul(a, b);
}

CasNode* CasExpandFactorChain(CasArgCell* cells) {
  CasNode* product = CasNewInteger(1);
  for (CasArgCell* c = cells; c != nullptr; c = CasFreeCell(c)) {
    // Only an exact integer zero cuts the work short; a decimal zero is multiplied on. An empty
    // chain gives 1.
    if (CasIsZero(product) && Op(product) == kOpInteger) {
      CasFreeTree(CasCellItem(c));
      continue;
    }
    product = CasExpandProduct(product, CasCellItem(c));
  }
  return product;
}

CasNode* CasPowerExpand(CasNode* x, CasNode* n) {
  // From here on k stands for the exponent, and a negative value means no multiplying out.
  // Exponents 0 and 1 must be answered before the helpers are chosen.
  int32_t k = SmallCount(n, kExpandExponentLimit);
  if (Op(x) == kOpSum && CasHasArgs(x) && k >= 0) {
    CasFreeTree(n);
    if (k == 0) {
      CasFreeTree(x);
      return CasNewInteger(1);
    }
    if (k == 1) return x;
    if (x->count == 2) return Binomial(x, k);
    return HasPlainMonomialTerms(x) ? MultinomialOfMonomials(x, k) : RepeatedDistribution(x, k);
  }
  // Each factor is raised by CasPow rather than by this function, so a sum among the factors is
  // not multiplied out here.
  if (Op(x) == kOpProduct && CasHasArgs(x))
    return CasEvalProduct(CasUpdateConstantFlag(CasMapArgsWithCopy(x, n, CasPow)));
  return CasPow(x, n);
}

CasNode* CasExpandTree(CasNode* x) { return ExpandTree(x, false); }

CasNode* CasEvaluateExpanded(CasNode* x) {
  auto evaluate = [](CasNode* t) {
    ModeScope mode(2);
    return ExpandTree(CasApplyOperator(t), false);
  };
  // Results are remembered for operator nodes only; null and leaves are evaluated directly. Just
  // the operator at the root is applied before expanding, so the arguments are expected to be
  // evaluated already.
  if (x == nullptr || x->opcode < kCasFirstOperator) return evaluate(x);
  return CasRemembered(CasRewriteKind::kEvaluateExpanded, x, evaluate);
}

CasNode* CasExpandFully(CasNode* x) {
  ModeScope mode(1);
  return ExpandTree(CasApplyOperator(x), false);
}

CasNode* CasExpandProductsOfSums(CasNode* x, uint32_t keepSmaller) {
  ModeScope mode(1);
  ProductsOfSums(&x, keepSmaller);
  return x;
}

CasNode* CasExpandSumTerms(CasNode* x) {
  if (!CasHasArgs(x)) return x;
  CasDepthGuard guard;
  switch (x->opcode) {
    case kOpSum:
      EachArg(x, [](CasNode* t) {
        // Terms without a sum inside are left alone. A term with a small power is multiplied out,
        // whereas one such as y·(x + 1)^40 only has its products of sums distributed and keeps the
        // power.
        if ((Op(t) != kOpProduct && Op(t) != kOpPower) || !CasTreeHasOpcode(t, kOpSum)) return t;
        return HasSmallSumPower(t) ? CasEvaluateExpanded(t) : CasExpandProductsOfSums(t, 0);
      });
      return CasEvalSum(x);
    case kOpList:
      EachArg(x, CasExpandSumTerms);
      return x;
    case kOpEqual: {
      CasNode* a;
      CasNode* b;
      CasSplitBinary(x, &a, &b);
      return CasNewBinary(kOpEqual, CasExpandSumTerms(a), CasExpandSumTerms(b));
    }
    default: return x;
  }
}

int CasIsSmallSumPower(const CasNode* power) {
  if (Op(power) != kOpPower || power->count != 2 || Op(CasFirstArg(power)) != kOpSum) return 0;
  int32_t limit;
  // The limits are exclusive and hold the result to at most 15 terms before like terms are
  // gathered: two terms to the 14th, three to the 4th and five squared each give 15, four squared
  // gives 10.
  switch (CasFirstArg(power)->count) {
    case 2: limit = 15; break;
    case 3: limit = 5; break;
    case 4:
    case 5: limit = 3; break;
    default: return 0;
  }
  return SmallCount(SecondArg(power), limit) >= 0 ? 1 : 0;
}

int CasHasSmallSumPower(const CasNode* tree) { return HasSmallSumPower(tree); }

CasNode* CasExpandXor(CasNode* tree) {
  tree = RewriteXor(tree);
  return CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : CasEvaluate(tree);
}

CasNode* CasEvalExpand(CasNode* node) {
  if (node->count == 1) {
    if (CasScreenUnaryLoose(&node) != 0) return node;
    CasNode* arg = CasFirstArg(node);
    if (CasIsLogicOpcode(arg)) return CasExpandXor(CasUnwrapFirstArg(node));
    CasSetExpansionMode(1);
    // The expansion works on a copy so that the untouched command can be returned if a marker
    // comes out. A second pass follows when the first has not reached expanded form.
    CasNode* result = ExpandTree(CasCopyTree(arg), false);
    if (!CasIsExpanded(result)) result = ExpandTree(result, false);
    if (Op(result) == kOpMarker) {
      CasFreeTree(result);
      return node;
    }
    CasFreeTree(node);
    return CasEvaluate(result);
  }
  if (node->count == 2) {
    CasNode* second = SecondArg(node);
    if (Op(second) == kOpList || CasIsRelation(second)) return CasMapBinaryOverContainers(node, Op(second));
    if (Op(second) == kOpMatrix) return CasMatrixBinary(node);
    node = CasArgsRealsToFractions(&node);
    if (Op(node) == kOpResultWord) return node;
    // With the expression popped, the variable is the first argument left. It still belongs to
    // node, so node is freed only after the expansion has read it.
    CasNode* expression = CasPopFirstArg(node);
    CasNode* result = CasExpandInVariable(expression, CasFirstArg(node));
    CasFreeTree(node);
    return result;
  }
  return node;
}
