// The power method of solve: equations in several powers with the variable
// in the exponent. Bases that are powers of one prime are rewritten to that
// prime (4^x = 2^(2x) = (2^x)²), so that the kernels merge; otherwise the
// expression is divided by its first power kernel, which turns a^x = b^x·c
// into one kernel (b/a)^x. The rewritten expression goes back to the solver.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/simplify/rule_walk.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


CasNode* RawPower(CasNode* base, CasNode* exponent) { return CasNewBinaryRaw(kOpPower, base, exponent); }

int IsPositiveInteger(const CasNode* n) {
  return n->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(n)) && !CasIsZero(n);
}

// The exponent rules on b^e (consumed): a sum exponent splits into a product
// of powers, an integer first factor n of a product exponent is taken out
// as (b^r)^n.
CasNode* SplitExponent(CasNode* power) {
  CasNode* e = CasGetArg(power, 1);
  if (e->opcode == kOpSum) {
    std::vector<CasNode*> args = CasTakeArgs(power);
    CasNode* product = CasNewNode(kOpProduct, 0);
    for (CasNode* t : CasTakeArgs(args[1])) CasAppendArg(product, RawPower(Copy(args[0]), t));
    CasFreeTree(args[0]);
    return product;
  }
  if (e->opcode == kOpProduct && e->count >= 2 && CasFirstArg(e)->opcode == kOpInteger && !CasIsOne(CasFirstArg(e))) {
    std::vector<CasNode*> args = CasTakeArgs(power);
    std::vector<CasNode*> factors = CasTakeArgs(args[1]);
    CasNode* n = factors[0];
    CasNode* rest = nullptr;
    if (factors.size() == 2) {
      rest = factors[1];
    } else {
      rest = CasNewNode(kOpProduct, 0);
      for (size_t i = 1; i < factors.size(); ++i) CasAppendArg(rest, factors[i]);
    }
    return RawPower(RawPower(args[0], rest), n);
  }
  return power;
}

// n^e (n a positive integer node, e consumed) as p^(k·e) when n = p^k for a
// single prime p; null otherwise.
CasNode* PrimePower(const CasNode* n, CasNode* e) {
  if (CasIsOne(n)) {
    CasFreeTree(e);
    return nullptr;
  }
  CasNode* factors = CasFactorInteger(CasIntegerValue(n));
  if (factors->count != 1) {
    CasFreeTree(factors);
    CasFreeTree(e);
    return nullptr;
  }
  CasNode* pair = CasFirstArg(factors);
  CasNode* p = Copy(CasGetArg(pair, 0));
  CasNode* k = Copy(CasGetArg(pair, 1));
  CasFreeTree(factors);
  if (CasIsOne(k)) {
    CasFreeTree(k);
    return RawPower(p, e);
  }
  return RawPower(p, CasMul(k, e));
}

CasNode* ExpandPowerBase(CasNode* n) {
  if (n->opcode != kOpPower || n->count != 2) return n;
  const CasNode* b = CasFirstArg(n);
  const CasNode* e = CasGetArg(n, 1);
  if (IsPositiveInteger(b)) {
    CasNode* rewritten = PrimePower(b, Copy(e));
    if (rewritten != nullptr) {
      CasFreeTree(n);
      n = rewritten;
    }
  } else if (b->opcode == kOpFraction && IsPositiveInteger(CasFirstArg(b))) {
    const CasNode* top = CasGetArg(const_cast<CasNode*>(b), 0);
    const CasNode* bottom = CasGetArg(const_cast<CasNode*>(b), 1);
    CasNode* a = CasIsOne(top) ? CasIntOne() : PrimePower(top, Copy(e));
    if (a == nullptr) a = RawPower(Copy(top), Copy(e));
    CasNode* d = PrimePower(bottom, Copy(e));
    if (d == nullptr) d = RawPower(Copy(bottom), Copy(e));
    if (a->opcode == kOpPower) a = SplitExponent(a);
    d = SplitExponent(d);
    CasFreeTree(n);
    return CasNewBinaryRaw(kOpProduct, a, RawPower(d, CasIntMinusOne()));
  }
  return SplitExponent(n);
}

// The distinct kernels in the variable, compared as a set.
int SameKernels(const CasNode* a, const CasNode* b) { return CasTreesEqual(a, b); }

}  // namespace

CasNode* CasExpandPowerBases(CasNode* tree) { return CasFlattenProducts(CasRewriteBottomUp(tree, ExpandPowerBase)); }

int CasIsProductOfPowers(const CasNode* kernels, const CasNode* variable) {
  if (kernels->count == 0) return 0;
  for (uint32_t i = 0; i < kernels->count; ++i)
    if (CasGetArg(const_cast<CasNode*>(kernels), i)->opcode != kOpPower) return 0;
  return !CasTreeContains(variable, CasFirstArg(CasFirstArg(kernels)));
}

void CasSolvePowerKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1,
                          int32_t stallBudget) {
  CasNode* given = CasKernelsContaining(expression, variable);
  CasNode* e = CasExpandPowerBases(Copy(expression));
  CasNode* k = CasKernelsContaining(e, variable);
  const int changed = !SameKernels(k, given);
  CasFreeTree(k);
  if (changed && stallBudget < 0) {
    // The rewritten form is taken unless evaluating it gives the equation
    // back (2·2^x is 2^(x+1) again): the division below is tried then, or
    // the same rewrite would come round on every pass.
    CasNode* rewritten = CasEvaluate(CasHoldNonIntegerPowers(Copy(e)));
    CasNode* released = CasReleaseHeldAtoms(Copy(rewritten));
    const bool same = CasTreesEqual(released, expression) != 0;
    CasFreeTree(released);
    if (!same) {
      CasFreeTree(e);
      CasFreeTree(given);
      CasFreeTree(expression);
      CasAppendArg(*w1, rewritten);
      return;
    }
    CasFreeTree(rewritten);
  }
  if (stallBudget <= 0 && given->count && CasFirstArg(given)->opcode == kOpPower) {
    e = CasEvaluateExpanded(CasDiv(CasEvaluate(e), Copy(CasFirstArg(given))));
    CasNode* k2 = CasKernelsContaining(e, variable);
    const int differ = !SameKernels(k2, given);
      CasFreeTree(k2);
    if (differ && e->opcode != kOpResultWord) {
      CasFreeTree(given);
      CasFreeTree(expression);
      CasAppendArg(*w1, CasEvaluate(CasHoldNonIntegerPowers(e)));
      return;
    }
  }
  CasFreeTree(given);
  CasFreeTree(e);
  CasAppendArg(*s, CasUnsolvedEquation(expression));
}
