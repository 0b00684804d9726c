// Logarithm splitting for solve: ln(a·b) = ln(a) + ln(b) and
// ln(b^n) = n·ln(b) (log likewise), so that an equation in logarithms of
// products and powers becomes linear in simpler kernels. When asked, the
// domain conditions (argument ≥ 0, for the argument as given) are solved
// and gathered, and solve's final check applies them.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/polynomial/simplify/rule_walk.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


int IsLog(const CasNode* n) { return (n->opcode == kOpLn || n->opcode == kOpLog) && n->count == 1; }

// The solutions of f ≥ 0 appended to *conditions as one condition.
void AppendNonNegative(const CasNode* f, const CasNode* variable, CasNode** conditions) {
  CasNode* r = CasSolveInequality(CasNewBinaryRaw(kOpGreaterEqual, Copy(f), CasIntZero()), variable);
  *conditions = CasConcatArgs(*conditions, CasConditionsFromSolutions(r));
}

// The first argument carrying an error code among node's arguments, or null.
const CasNode* ErrorAmongArgs(const CasNode* node) {
  for (uint32_t i = 0; i < node->count; ++i) {
    const CasNode* a = CasGetArg(const_cast<CasNode*>(node), i);
    if (a->opcode == kOpResultWord && CasIsErrorCode(CasResultWordCode(a))) return a;
  }
  return nullptr;
}

}  // namespace

CasNode* CasConditionsFromSolutions(CasNode* solutions) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (solutions->opcode != kOpList) {
    CasAppendArg(list, solutions);
    return list;
  }
  if (solutions->count <= 1) {
    CasFreeTree(list);
    return solutions;
  }
  // The members are alternatives: one condition joins them by or.
  CasNode* joined = CasPopFirstArg(solutions);
  while (solutions->count) joined = CasNewBinaryRaw(kOpOr, joined, CasPopFirstArg(solutions));
  CasFreeTree(solutions);
  CasAppendArg(list, joined);
  return list;
}

CasNode* CasSplitLogOfProduct(CasNode* node, const CasNode* variable, CasNode** conditions, uint32_t domain) {
  const uint8_t op = node->opcode;
  CasNode* product = CasPopFirstArg(node);
  CasFreeTree(node);
  // The condition is that of the product as a whole: factor by factor it
  // would drop points where two factors are negative (x·(x − 1) at x = −1).
  if (domain && CasTreeContains(variable, product)) AppendNonNegative(product, variable, conditions);
  CasNode* sum = CasNewNode(kOpSum, 0);
  for (CasNode* f : CasTakeArgs(product)) CasAppendArg(sum, CasNewUnary(op, f));
  return sum;
}

CasNode* CasSplitLogOfPower(CasNode* node, const CasNode* variable, CasNode** conditions, uint32_t domain) {
  const CasNode* power = CasFirstArg(node);
  if (power->opcode != kOpPower || power->count != 2 || CasGetArg(const_cast<CasNode*>(power), 1)->opcode != kOpInteger)
    return node;
  const uint8_t op = node->opcode;
  CasNode* p = CasPopFirstArg(node);
  CasFreeTree(node);
  // As for products, the condition is that of the whole argument b^n, so
  // that an even power keeps the negative b.
  if (domain && CasTreeContains(variable, p)) AppendNonNegative(p, variable, conditions);
  std::vector<CasNode*> args = CasTakeArgs(p);
  return CasNewBinaryRaw(kOpProduct, args[1], CasNewUnary(op, args[0]));
}

CasNode* CasSplitLogsInArgs(CasNode* node, const CasNode* variable, CasNode** conditions, uint32_t domain) {
  if (!CasRuleEnters(node)) return node;
  CasEachArgSlot(node, [&](CasNode** slot) {
    CasNode* split = CasSplitLogsForSolve(*slot, variable, conditions, domain);
    CasFreeTree(*slot);
    *slot = split;
    return 0;
  });
  const CasNode* error = ErrorAmongArgs(node);
  if (error == nullptr) return node;
  CasNode* word = Copy(error);
  CasFreeTree(node);
  return word;
}

CasNode* CasSplitLogsForSolve(const CasNode* expression, const CasNode* variable, CasNode** conditions,
                              uint32_t domain) {
  CasBreakCheck();
  CasDepthGuard guard;
  CasNode* n = Copy(expression);
  if (!CasRuleEnters(n)) return n;
  if (IsLog(n)) {
    const CasNode* u = CasFirstArg(n);
    if (u->opcode == kOpProduct || u->opcode == kOpPower) {
      // The parts' own arguments are split further; their conditions are
      // implied by the one just gathered, so none are gathered for them.
      n = u->opcode == kOpProduct ? CasSplitLogOfProduct(n, variable, conditions, domain)
                                  : CasSplitLogOfPower(n, variable, conditions, domain);
      if (n->opcode == kOpSum || n->opcode == kOpProduct) {
        CasNode* ignored = CasNewNode(kOpList, 0);
        n = CasSplitLogsInArgs(n, variable, &ignored, 0);
        CasFreeTree(ignored);
        return n;
      }
    } else if (u->opcode != kOpAbs && domain && CasTreeContains(variable, u)) {
      AppendNonNegative(u, variable, conditions);
    }
  }
  return CasSplitLogsInArgs(n, variable, conditions, domain);
}
