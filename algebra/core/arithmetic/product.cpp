// The product evaluator: flatten (pulling signs out of sums), let
// containers and relations take over, sort in the term order, fold the
// numbers into one leading factor, absorb factors into an infinity, then
// merge neighbouring like factors.
#include <vector>

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/arithmetic/factor_merge.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/relations/relations.h"

using namespace cas_arith;

namespace {

// Restarts of one product nest at most this deep: a rewrite that keeps
// producing the same product cannot loop.
constexpr int kMaxRestarts = 16;
// Counts the restarts now on the call stack, across nested products as well.
int g_restartDepth = 0;

// The destructor lowers the count even when an evaluation is left by an exception.
struct RestartDepth {
  RestartDepth() { ++g_restartDepth; }
  ~RestartDepth() { --g_restartDepth; }
};

// The sign of an infinity multiplied by value (consumed), reduced.
CasNode* ScaleInfinity(CasNode* infinity, CasNode* value) {
  // The direction is copied because the infinity that holds it is freed next.
  CasNode* direction = CasCopyTree(InfinityDirection(infinity));
  CasFreeTree(infinity);
  CasNode* sign = CasMul(direction, value);
  if (IsWord(sign)) return sign;
  // A zero direction leaves an infinity without a sign.
  if (CasIsZero(sign)) {
    CasFreeTree(sign);
    return CasUnsignedInfinity();
  }
  // Real directions shrink to their sign: infinity times -3 has the direction 1·(-3) = -3, which
  // becomes -1. A complex direction stays as computed.
  if (CasIsRealNumber(sign)) sign = CasNumberSignum(sign);
  return MakeInfinity(sign);
}

// The numeric product of two folded items.
CasNode* NumericProduct(CasNode* a, CasNode* b) {
  // Result words win over numbers and infinities, and two of them are merged, so an error is never
  // multiplied away.
  if (IsWord(a) && IsWord(b)) return MergeWords(a, b);
  if (IsWord(a) || IsWord(b)) {
    CasFreeTree(IsWord(a) ? b : a);
    return IsWord(a) ? a : b;
  }
  bool ai = Op(a) == kOpInfinity;
  bool bi = Op(b) == kOpInfinity;
  if (!ai && !bi) return CasMultiplyNumbers(a, b);
  // Zero times infinity is undefined, so it must be caught before the scaling, which would give an
  // unsigned infinity.
  if ((ai && CasIsZero(b)) || (bi && CasIsZero(a))) return CasFreeTwoAndResultWord(a, b, kCasResultUndefined);
  if (ai && bi) {
    // The direction of b scales a: two negative infinities give (-1)·(-1) = 1, a positive one.
    CasNode* sign = CasCopyTree(InfinityDirection(b));
    CasFreeTree(b);
    return ScaleInfinity(a, sign);
  }
  return ai ? ScaleInfinity(a, b) : ScaleInfinity(b, a);
}

// The factors after a leading infinity. Returns true when the
// merge-restart mark was set.
bool AbsorbIntoInfinity(std::vector<CasNode*>& factors) {
  bool restart = false;
  std::vector<CasNode*> kept{factors[0]};
  for (size_t i = 1; i < factors.size(); ++i) {
    CasNode* f = factors[i];
    // Bound anew in each round, since the push_back calls may move the storage of kept.
    CasNode*& inf = kept[0];
    // Scaling can turn the infinity into a result word; the factors left over then pass through
    // unchanged.
    if (Op(inf) != kOpInfinity) {
      kept.push_back(f);
      continue;
    }
    // A factor with variables is absorbed when its sign is known; otherwise it stays beside the
    // infinity.
    if ((f->flags & kCasConstant) == 0) {
      if (CasIsPositiveStrict(f)) {
        CasFreeTree(f);
      } else if (CasIsNegative(f)) {
        CasFreeTree(f);
        inf = ScaleInfinity(inf, CasIntMinusOne());
      } else {
        kept.push_back(f);
      }
      continue;
    }
    // Size and sign are judged on an approximated copy, so f stays exact if it has to be kept.
    CasNode* approx = CasApproximateTree(CasCopyTree(f));
    OBCD micro;
    CasRealMicro(&micro);
    OBCD magnitude;
    // A magnitude below the micro limit is too close to zero for its sign to be relied on, so such
    // a factor goes on to the signum step.
    if (Op(approx) == kOpReal && !CasRealLess(*CasRealAbs(&magnitude, CasRealValue(approx)), micro)) {
      int sign = CasNumberSign(approx);
      CasFreeTree(f);
      // The size of the factor no longer matters, so infinity times 5 is scaled by 1 and infinity
      // times -5 by -1.
      inf = ScaleInfinity(inf, sign < 0 ? CasIntMinusOne() : CasIntOne());
    } else if (Op(approx) == kOpComplex && CasIsZero(CasFirstArg(approx)) && Op(Second(approx)) == kOpReal &&
               !CasRealLess(*CasRealAbs(&magnitude, CasRealValue(Second(approx))), micro)) {
      // A purely imaginary factor turns the direction by i or -i, according to the sign of its
      // imaginary part.
      int sign = CasNumberSign(Second(approx));
      CasFreeTree(f);
      inf = ScaleInfinity(inf, sign < 0 ? CasMinusImaginaryUnit() : CasImaginaryUnit());
    } else {
      CasNode* s = CasEvaluate(CasNewUnary(kOpSignum, CasCopyTree(f)));
      // A signum that stayed unevaluated brings nothing new, and one equal to f would restart the
      // product with the same factors; f is kept in both cases.
      if (Op(s) != kOpSignum && !CasTreesEqual(s, f)) {
        CasFreeTree(f);
        kept.push_back(s);
        restart = true;
      } else {
        CasFreeTree(s);
        kept.push_back(f);
      }
    }
    CasFreeTree(approx);
  }
  factors = kept;
  return restart;
}

// The relation-product rule for two relations.
CasNode* CombineRelationProduct(CasNode* a, CasNode* b) {
  auto sideSign = [](const CasNode* x) { return CasSign(x); };  // 1 positive, 2 negative, else unknown
  // Multiplies left by left and right by right and consumes both relations. If a side becomes a
  // result word, that word is the answer and the other side is freed.
  auto sidesMul = [](CasNode* r, CasNode* s, uint8_t kind) {
    CasNode *rl, *rr, *sl, *sr;
    CasSplitBinary(r, &rl, &rr);
    CasSplitBinary(s, &sl, &sr);
    CasNode* l = CasMul(rl, sl);
    CasNode* rt = CasMul(rr, sr);
    if (IsWord(l)) {
      CasFreeTree(rt);
      return l;
    }
    if (IsWord(rt)) {
      CasFreeTree(l);
      return rt;
    }
    return CasNewBinary(kind, l, rt);
  };
  bool ai = CasIsInequalityOpcode(Op(a)) != 0;
  bool bi = CasIsInequalityOpcode(Op(b)) != 0;
  if (!ai && !bi) {
    if (Op(a) == kOpNotEqual || Op(b) == kOpNotEqual) {
      CasNode* ne = Op(a) == kOpNotEqual ? a : b;
      CasNode* other = ne == a ? b : a;
      ne->opcode = kOpEqual;
      // Multiplying by an equation with a zero side can make both products zero, so the not-equal
      // cannot be kept and an equation is built.
      bool zeroSide = CasIsZero(CasFirstArg(other)) || CasIsZero(Second(other));
      if (zeroSide) return sidesMul(a, b, kOpEqual);
      int l = sideSign(CasFirstArg(other));
      int r = sideSign(Second(other));
      // The not-equal survives when one side of the other relation has a known sign; with neither
      // known, the product is a domain error.
      if ((l != 1 && l != 2) && (r != 1 && r != 2)) return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
      a->flags |= kCasHold;
      b->flags |= kCasHold;
      return sidesMul(a, b, kOpNotEqual);
    }
    return sidesMul(a, b, kOpEqual);
  }
  if (ai != bi) {
    CasNode* ineq = ai ? a : b;
    CasNode* other = ai ? b : a;
    // Order has no meaning for non-real values, so an inequality cannot be multiplied by them.
    if (CasIsNonReal(CasFirstArg(other)) || CasIsNonReal(Second(other))) return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
    uint8_t kind;
    const CasNode* side = CasFirstArg(other);
    // An inequality multiplied by 0 = 0 collapses to an equation.
    if (CasIsZero(side) || CasIsZero(Second(other))) {
      kind = kOpEqual;
    } else if (sideSign(side) == 1) {
      kind = Op(ineq);
    } else if (sideSign(side) == 2) {
      // A negative multiplier turns the relation round: x<3 times -2=-2 gives -2x>-6.
      kind = CasMirrorRelationOpcode(Op(ineq));
    } else {
      return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
    }
    return sidesMul(ineq, other, kind);
  }
  // Two inequalities: a sign class from the side that is smaller in its direction.
  auto signClass = [&](const CasNode* r) {
    // A negative relation direction stands for less, so the smaller side is then the left one.
    bool less = CasRelationDirection(r) < 0;
    const CasNode* smaller = less ? CasFirstArg(r) : Second(r);
    const CasNode* larger = less ? Second(r) : CasFirstArg(r);
    if (sideSign(smaller) == 1 || CasIsZero(smaller)) return 1;
    if (sideSign(larger) == 2 || CasIsZero(larger)) return -1;
    return 0;
  };
  int ca = signClass(a);
  int cb = signClass(b);
  // With unknown signs the order of the products cannot be told.
  if (ca == 0 || cb == 0) return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
  bool sameWay = (ca == cb);
  // Relations of one class must point the same way and those of different classes opposite ways,
  // so that the larger magnitudes meet. For 2<3 and -5<-4 the second becomes -4>-5, giving the
  // products -8 and -15.
  if ((CasRelationDirection(a) == CasRelationDirection(b)) != sameWay) b = CasExchangeSides(b);
  int direction = CasRelationDirection(a);
  // Continuing 2<3 with -4>-5, the direction flips and gives -8>-15. Two negative relations flip
  // as well: -3<-2 times -5<-4 gives 15>8.
  if ((ca == -1 && cb == -1) || (ca == 1 && cb == -1)) direction = -direction;
  // Equality is allowed in the result when both relations allow it; one strict relation makes it
  // strict.
  bool nonStrict = (Op(a) == kOpLessEqual || Op(a) == kOpGreaterEqual) && (Op(b) == kOpLessEqual || Op(b) == kOpGreaterEqual);
  uint8_t kind = direction < 0 ? (nonStrict ? 73 : 71) : (nonStrict ? 74 : 72);
  return sidesMul(a, b, kind);
}

// Products holding inequalities or not-equal relations.
CasNode* RelationProduct(CasNode* node) {
  int relations = 0;
  bool notEqual = false;
  if (CasHasArgs(node)) {
    auto visit = [&](const CasNode* a) {
      if (Op(a) == kOpNotEqual) notEqual = true;
      if (Op(a) == kOpNotEqual || CasIsInequalityOpcode(Op(a))) ++relations;
    };
    visit(CasFirstArg(node));
    for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) visit(CasCellItem(c));
  }
  // A not-equal may not share a product with an inequality or a second not-equal. Equations are
  // not counted, so a not-equal beside an equation goes on.
  if (notEqual && relations >= 2) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  CasNode* relation;
  CasNode* rest;
  // Parts the node into one combined relation and the remaining factors; relations that cannot be
  // combined end as a domain error.
  if (!CasSplitRelationArgs(node, &relation, &rest, CombineRelationProduct)) return CasNewResultWord(kCasErrDomain);
  if (rest->count > 0) {
    CasNode* constant;
    rest = CasSplitConstantArgs(rest, &constant);
    if (constant->count > 0) {
      CasNode* c = CasNormalizeProduct(constant);
      // The sign is taken before c is used up by the multiplications below.
      int sign = CasSign(c);
      // A negative constant mirrors the relation, so (x<3)·(-2) becomes -2x>-6, and a zero
      // constant makes it an equation.
      if (sign == 2) relation->opcode = CasMirrorRelationOpcode(relation->opcode);
      if (CasIsZero(c)) relation->opcode = kOpEqual;
      // The left side gets a copy of the constant and the right side the original, so each product
      // consumes a tree of its own.
      relation->first = CasRefOf(CasMul(CasFirstArg(relation), CasCopyTree(c)));
      CasRestCells(relation)->item = CasRefOf(CasMul(Second(relation), c));
    } else {
      CasFree(constant);
    }
    // A factor with variables is refused beside an inequality or not-equal, whatever is known
    // about its sign.
    if (rest->count > 0) return CasFreeTwoAndResultWord(relation, rest, kCasErrDomain);
    CasFree(rest);
  } else {
    CasFree(rest);
  }
  if (IsWord(relation)) return relation;
  if (!CasIsRelation(relation)) return CasFreeAndResultWord(relation, kCasErrDomain);
  // The sides have changed, so the old constant mark must not outlive them.
  relation->flags &= static_cast<uint8_t>(~kCasConstant);
  relation = CasApplyOperator(relation);
  if (Op(relation) == kOpNotEqual) return CasNormalizeNotEqual(relation);
  if (Op(relation) == kOpEqual) return CasNormalizeEquation(relation);
  return relation;
}

CasNode* EquationProduct(CasNode* node) {
  bool held = false;
  auto clear = [&held](CasNode* a) {
    if (Op(a) == kOpEqual) {
      // A hold on any of the equations is remembered and taken off before the distribution; the
      // result is then left as it stands instead of being normalized.
      held = held || (a->flags & kCasHold) != 0;
      a->flags &= static_cast<uint8_t>(~kCasHold);
    }
  };
  clear(CasFirstArg(node));
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) clear(CasCellItem(c));
  CasNode* r = CasDistributeOverContainers(node, kOpEqual);
  return !held && Op(r) == kOpEqual ? CasNormalizeEquation(r) : r;
}

CasNode* Restart(std::vector<CasNode*>& factors, CasNode* pending) {
  // The split-off denominator goes back in as a factor, otherwise the restarted product would lose
  // it.
  if (pending != nullptr) factors.insert(factors.begin(), pending);
  CasNode* again = CasUpdateConstantFlag(BuildNode(kOpProduct, factors));
  // At the limit the product is returned unevaluated, which ends a rewrite that never settles.
  if (g_restartDepth >= kMaxRestarts) return again;
  RestartDepth depth;
  return CasEvalProduct(again);
}

// The end of the factor merge: the pending denominator and the leading numbers.
CasNode* Finish(std::vector<CasNode*>& factors, CasNode* pending) {
  // Merging can leave several numbers at the front, so they are multiplied together: 2, 3, x
  // becomes 6, x.
  while (factors.size() >= 2 && CasIsNumber(factors[0]) && CasIsNumber(factors[1])) {
    factors[0] = CasMultiplyNumbers(factors[0], factors[1]);
    factors.erase(factors.begin() + 1);
  }
  // An exact 1 is dropped when other factors remain; a decimal 1 stays, as it marks an approximate
  // result.
  if (!factors.empty() && CasIsOne(factors[0]) && Op(factors[0]) == kOpInteger && factors.size() > 1) {
    CasFreeTree(factors[0]);
    factors.erase(factors.begin());
  }
  // The factors have cancelled completely, which leaves the denominator part or 1.
  if (factors.empty()) return pending != nullptr ? pending : CasIntOne();
  if (factors.size() == 1) {
    CasNode* only = factors[0];
    if (pending == nullptr) return CasUpdateConstantFlag(only);
    // A split quotient is joined again here: 1/3 and 2 give 2/3.
    if (CasIsNumber(only)) return CasMultiplyNumbers(pending, only);
    return CasUpdateConstantFlag(CasNewBinary(kOpProduct, pending, only));
  }
  if (pending != nullptr) {
    if (CasIsNumber(factors[0]))
      factors[0] = CasMultiplyNumbers(pending, factors[0]);
    else
      factors.insert(factors.begin(), pending);
  }
  // A bare minus sign is spread over a sum, so -1·(a+b) becomes -a-b.
  if (factors.size() == 2 && CasIsMinusOne(factors[0]) && Op(factors[0]) == kOpInteger && Op(factors[1]) == kOpSum) {
    CasNode* sum = factors[1];
    return CasExpandProduct(factors[0], sum);
  }
  return CasUpdateConstantFlag(BuildNode(kOpProduct, factors));
}

}  // namespace

int CasProductRestartDepth() { return g_restartDepth; }

// Consumes the node and returns the product, whatever kind of node that is. Nodes that are not
// products, or have no factors, come back unchanged.
CasNode* CasEvalProduct(CasNode* node) {
  CasBreakCheck();
  if (Op(node) != kOpProduct) return node;
  if (node->count == 0) return node;
  if (node->count == 1) return CasUnwrapFirstArg(node);
  node = CasFlattenProduct(node);
  // Flattening may return another kind of node or leave one factor, so both are tested again.
  if (Op(node) != kOpProduct) return node;
  if (node->count == 1) return CasUnwrapFirstArg(node);
  if (CasScreenArgs(&node)) return node;
  const ArgKinds kinds = SurveyArgs(node);
  // Lists go before matrices, and both before relations, so that a relation beside a list is
  // multiplied element by element.
  if (kinds.list && kinds.matrix) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (kinds.list) return CasDistributeOverContainers(node, kOpList);
  if (kinds.matrix) return CasDistributeOverMatrices(node);
  if (kinds.inequalityOrNotEqual) return RelationProduct(node);
  if (kinds.equation) return EquationProduct(node);

  ScratchArgs scratch;
  std::vector<CasNode*>& factors = *scratch;
  // From here the list owns the factors and node is gone; each return below has to pass them on or
  // free them.
  TakeArgsInto(node, factors);
  ApproximateConstantsIfReal(factors, true);
  {
    // Sorted as CasSortArgs sorts the node's arguments, without building a node.
    CasTermOrderModeScope mode(2);
    CasSortNodes(factors.data(), factors.size(), 1, CasCompareTerms);
  }
  size_t next = 1;
  CasNode* first = factors[0];
  while (next < factors.size() && IsFoldable(factors[next])) first = NumericProduct(first, factors[next++]);
  // The folded factors leave the list and their product takes the first place: 2, 3, x gives next
  // = 2 and the list 6, x. The loop relies on the sort having put foldable factors in front.
  factors.erase(factors.begin() + 1, factors.begin() + static_cast<long>(next));
  factors[0] = first;

  if (Op(first) == kOpInfinity && factors.size() > 1 && AbsorbIntoInfinity(factors)) return Restart(factors, nullptr);
  // Absorbing factors may have changed the leading term without asking for a restart, so it is
  // read again.
  first = factors[0];
  if (CasIsZero(first) && factors.size() > 1) {
    bool infinity = false;
    for (size_t i = 1; i < factors.size(); ++i) {
      // The search works on a chain of cells, so the factor is put into a temporary cell with no
      // successor.
      CasArgCell cell{CasRefOf(factors[i]), 0};
      infinity = infinity || CasCellsHaveInfinity(&cell);
    }
    // Freed after the search is complete. Zero times x is zero, but zero times a factor that
    // contains an infinity is undefined.
    for (size_t i = 1; i < factors.size(); ++i) CasFreeTree(factors[i]);
    if (infinity) return CasFreeAndResultWord(first, kCasResultUndefined);
    return first;
  }
  if (factors.size() == 1) return first;
  // An undefined result swallows the remaining factors.
  if (CasResultWordHasCode(first, kCasResultUndefined)) {
    for (size_t i = 1; i < factors.size(); ++i) CasFreeTree(factors[i]);
    return first;
  }
  if (CasIsOne(first) && Op(first) == kOpInteger) {
    CasFreeTree(first);
    factors.erase(factors.begin());
  }
  CasNode* pending = nullptr;
  if (!factors.empty() && Op(factors[0]) == kOpFraction) {
    CasNode* numerator;
    CasNode* denominator;
    CasSplitBinary(factors[0], &numerator, &denominator);
    // Splitting 2/3 into a waiting 1/3 and a leading 2 lets the integer merge with powers of the
    // same base, such as 2^(1/2).
    pending = CasNewBinaryConstant(kOpFraction, CasIntOne(), denominator);
    pending->flags |= kCasFinal;
    factors[0] = numerator;
    // A numerator of 1 adds nothing, so 1/3 leaves just the waiting denominator.
    if (CasIsOne(numerator)) {
      CasFreeTree(numerator);
      factors.erase(factors.begin());
    }
  }
  bool restart = CasMergeLikeFactors(factors);
  while (factors.size() >= 2 && CasIsNumber(factors[0]) && CasIsNumber(factors[1])) {
    factors[0] = CasMultiplyNumbers(factors[0], factors[1]);
    factors.erase(factors.begin() + 1);
  }
  // The leading numbers were joined first, so the restarted product begins with fewer factors.
  if (restart) return Restart(factors, pending);
  return Finish(factors, pending);
}

// Divides directly where a reciprocal would underflow to zero: 6E999·(2E999)^-1 gives 3, whereas
// multiplying by 5E-1000 rounded to zero would give 0.
CasNode* CasFoldUnderflowingQuotients(CasNode* node) {
  if (Op(node) != kOpProduct || node->count < 2) return node;
  auto reciprocalPower = [](const CasNode* f) {
    return Op(f) == kOpPower && f->count == 2 && Op(CasCellItem(CasRestCells(f))) == kOpInteger &&
           CasIsMinusOne(CasCellItem(CasRestCells(f))) && (CasFirstArg(f)->flags & kCasConstant) != 0;
  };
  auto underflowing = [](const CasNode* base) {
    // A zero base has no reciprocal and is left for the ordinary evaluation.
    if (Op(base) != kOpReal || CasRealIsZero(CasRealValue(base))) return false;
    OBCD inverse;
    uint32_t status = 0;
    CasRealReciprocalChecked(&inverse, CasRealValue(base), &status);
    // A zero inverse without an error status is the sign of underflow.
    return status == 0 && CasRealIsZero(inverse) != 0;
  };
  bool any = reciprocalPower(CasFirstArg(node));
  for (const CasArgCell* c = CasRestCells(node); c != nullptr && !any; c = CasCellNext(c))
    any = reciprocalPower(CasCellItem(c));
  // Returned before anything is taken apart, so a product without such a factor stays the same
  // node.
  if (!any) return node;
  // The constant bases of the reciprocals are evaluated ahead of the
  // product (evaluating a constant again later changes nothing); a decimal
  // among them beyond 1E999 divides a constant factor that is a decimal.
  std::vector<CasNode*> factors = TakeArgs(node);
  for (CasNode* f : factors)
    if (reciprocalPower(f)) f->first = CasRefOf(CasEvaluate(CasFirstArg(f)));
  // The index moves on when nothing was removed; after an erase the next factor already stands at
  // i.
  for (size_t i = 0; i < factors.size();) {
    if (!reciprocalPower(factors[i]) || !underflowing(CasFirstArg(factors[i]))) {
      ++i;
      continue;
    }
    size_t j = 0;
    for (; j < factors.size(); ++j) {
      // The dividend must be a constant factor other than this one and not a reciprocal itself.
      if (j == i || (factors[j]->flags & kCasConstant) == 0 || reciprocalPower(factors[j])) continue;
      factors[j] = CasEvaluate(factors[j]);
      if (Op(factors[j]) == kOpReal) break;
    }
    // With no decimal to divide, the reciprocal stays in the product.
    if (j == factors.size()) {
      ++i;
      continue;
    }
    uint32_t status = 0;
    OBCD quotient;
    // Both operands are read straight from their nodes, so the division comes before either is
    // freed.
    CasRealDivideChecked(&quotient, CasRealValue(factors[j]), CasRealValue(CasFirstArg(factors[i])), &status);
    CasFreeTree(factors[j]);
    // A failed division puts its status into the product as a result word instead of a number.
    factors[j] = status != 0 ? CasNewResultWord(static_cast<uint16_t>(status)) : CasNewReal(quotient);
    CasFreeTree(factors[i]);
    factors.erase(factors.begin() + static_cast<long>(i));
    if (j > i) --j;
  }
  if (factors.size() == 1) return factors[0];
  return CasUpdateConstantFlag(BuildNode(kOpProduct, factors));
}
