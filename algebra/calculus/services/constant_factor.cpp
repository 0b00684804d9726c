// The split of an expression into the factor free of a variable and the
// rest (limits, integration, the transforms and solving use it), and the
// split of a sum's or product's arguments by whether they hold the variable.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"

namespace {

// Brings an expression to a numerator and a denominator, divides each into a part the caller's
// predicate accepts and a part it rejects, and recombines the parts as two quotients. The walk
// goes down through products and power bases, while sums and functions are tested whole. A
// separate routine sorts the arguments of one sum or product by plain containment of the variable,
// without a predicate. Input trees are consumed and the caller owns both results.
constexpr int32_t kCommonDenominatorNodes = 100;

// The approximation word cleared for the duration of a rewrite.
class ApproximationOffScope {
 public:
  ApproximationOffScope() : saved_(CasGetApproxFlag()) { CasSetApproxFlag(0); }
  ~ApproximationOffScope() { CasSetApproxFlag(saved_); }
  ApproximationOffScope(const ApproximationOffScope&) = delete;
  ApproximationOffScope& operator=(const ApproximationOffScope&) = delete;

 private:
  uint32_t saved_;
};

// factor = *constant · *rest; factor consumed.
void SplitFactorTree(CasNode* factor, const CasNode* x, CasNode** constant, CasNode** rest,
                     CasLimPredicate predicate) {
  CasDepthGuard guard;
  if (factor->opcode == kOpProduct) {
    CasNode* c = CasIntOne();
    CasNode* r = CasIntOne();
    CasArgCell* cells = CasArgsToCells(factor);
    while (cells != nullptr) {
      CasNode* f = CasCellItem(cells);
      cells = CasFreeCell(cells);
      CasNode* fc = nullptr;
      CasNode* fr = nullptr;
      SplitFactorTree(f, x, &fc, &fr, predicate);
      c = CasMul(c, fc);
      r = CasMul(r, fr);
    }
    *constant = c;
    *rest = r;
    return;
  }
  if (factor->opcode != kOpPower || factor->count != 2) {
    if (predicate(factor, x)) {
      *constant = CasIntOne();
      *rest = factor;
    } else {
      *constant = factor;
      *rest = CasIntOne();
    }
    return;
  }
  // A variable in the exponent sends the whole power to the rest, even over a constant base: 2^x
  // gives 1 and 2^x.
  if (predicate(CasGetArg(factor, 1), x)) {
    *constant = CasIntOne();
    *rest = factor;
    return;
  }
  CasNode* base = nullptr;
  CasNode* exponent = nullptr;
  CasSplitBinary(factor, &base, &exponent);
  if (base->opcode == kOpInteger) {
    *constant = CasPow(base, exponent);
    *rest = CasIntOne();
    return;
  }
  CasNode* bc = nullptr;
  CasNode* br = nullptr;
  // The base is split as a copy because the original is needed again if the parts cannot be
  // separated.
  SplitFactorTree(CasCopyTree(base), x, &bc, &br, predicate);
  // One positive factor makes (u·v)^e = u^e·v^e hold; with u = v = -1 and e = 1/2 the left is 1
  // but the right is i·i = -1. So (4·x)^(1/2) gives 4^(1/2) and x^(1/2).
  if (CasIsPositive(bc) || CasIsPositive(br)) {
    CasFreeTree(base);
    *constant = CasPow(bc, CasCopyTree(exponent));
    *rest = CasPow(br, exponent);
    return;
  }
  CasFreeTree(bc);
  CasFreeTree(br);
  CasNode* whole = CasNewBinaryRaw(kOpPower, base, exponent);
  if (predicate(whole, x)) {
    *constant = CasIntOne();
    *rest = whole;
  } else {
    *constant = whole;
    *rest = CasIntOne();
  }
}

}  // namespace

void CasSplitConstantFactor(CasNode* f, const CasNode* x, CasNode** constant, CasNode** rest,
                            CasLimPredicate predicate) {
  // Trees of 100 nodes or more are split as they stand.
  if (CasTreeSize(f) < kCommonDenominatorNodes) f = CasToCommonDenominator(f);
  if (CasTreeHasOpcode(f, kOpComplex)) {
    if (CasGetApproxFlag() != 0) {
      ApproximationOffScope off;
      f = CasDistributePowers(f);
    } else {
      f = CasDistributePowers(f);
    }
  }
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(f, &n, &d);
  if (n == nullptr) n = CasIntOne();
  SplitFactorTree(n, x, constant, rest, predicate);
  // For 3·x/(5·y) the denominator gives 5·y and 1, so the results are 3/(5·y) and x.
  if (d != nullptr && !CasIsOne(d)) {
    CasNode* dc = nullptr;
    CasNode* dr = nullptr;
    SplitFactorTree(d, x, &dc, &dr, predicate);
    *constant = CasDiv(*constant, dc);
    *rest = CasDiv(*rest, dr);
  } else if (d != nullptr) {
    CasFreeTree(d);
  }
}

// Arguments holding x stay in *node and the others are returned: x + a + 3 leaves x and returns a
// + 3. A node of another opcode stays untouched and 0 or 1 is returned, even if it is free of x.
CasNode* CasSplitTermsByVariable(CasNode** node, const CasNode* x, uint8_t opcode) {
  CasNode* n = *node;
  if (n->opcode != opcode) return opcode == kOpSum ? CasIntZero() : CasIntOne();
  CasNode* kept = CasNewNode(opcode, 0);
  CasNode* moved = CasNewNode(opcode, 0);
  CasArgCell* cells = CasArgsToCells(n);
  while (cells != nullptr) {
    CasNode* item = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasAppendArg(CasTreeContains(x, item) ? kept : moved, item);
  }
  // An empty group becomes the neutral element and a single argument loses its wrapper, so no sum
  // or product with fewer than two arguments is built.
  auto finish = [opcode](CasNode* m) -> CasNode* {
    if (m->count == 0) {
      CasFreeTree(m);
      return opcode == kOpSum ? CasIntZero() : CasIntOne();
    }
    if (m->count == 1) return CasUnwrapFirstArg(m);
    return CasUpdateConstantFlag(m);
  };
  *node = finish(kept);
  return finish(moved);
}
