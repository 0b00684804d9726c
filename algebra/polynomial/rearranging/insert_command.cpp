// insert(e, k, v): adds (k = 0), subtracts (1), multiplies by (2), divides
// by (3) or raises to the power (4) v, on an expression or on both sides of
// a relation. In Assistant mode the operation stays visible as held nodes.
#include <cstdint>

#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/rearranging/term_selection.h"

namespace {

// Restores the setup's Algebra/Assistant mode when it goes out of scope,
// also when an error unwinds through the trial.
class AssistantModeRestorer {
 public:
  AssistantModeRestorer() : saved_(CasGetAssistantMode()) {}
  ~AssistantModeRestorer() { CasSetAssistantMode(saved_); }
  AssistantModeRestorer(const AssistantModeRestorer&) = delete;
  AssistantModeRestorer& operator=(const AssistantModeRestorer&) = delete;

 private:
  int saved_;
};

CasNode* Evaluated(int op, CasNode* a, CasNode* v) {
  switch (op) {
    case 0: return CasAdd(a, v);
    case 1: return CasSub(a, v);
    case 2: return CasMul(a, v);
    case 3: return CasDiv(a, v);
    default: return CasPow(a, v);
  }
}

CasNode* Held(int op, CasNode* a, CasNode* v) {
  static constexpr uint8_t kHeldOps[] = {kOpSum, kOpSubtraction, kOpProduct, kOpDivision};
  CasNode* n = op == 4 ? CasMakePower(a, v) : CasNewBinaryRaw(kHeldOps[op], a, v);
  return CasEvaluateAssistant(n);
}

}  // namespace

CasNode* CasInsert(CasNode* node) {
  if (node->count != 3) return CasFailWith(node, kCasErrArgumentCount);
  CasNode* e = CasFirstArg(node);
  CasArgCell* second = CasRestCells(node);
  CasNode* k = CasCellItem(second);
  CasNode* v = CasCellItem(CasCellNext(second));
  if (CasIsNonAlgebraicOperand(e) || CasIsNonAlgebraic(k) || CasIsNonAlgebraic(v))
    return CasFailWith(node, kCasErrWrongArgumentType);
  int op = -1;
  for (int i = 0; i <= 4; ++i)
    if (CasIsIntegerEqual(k, static_cast<uint32_t>(i))) op = i;
  if (op < 0) return CasFailWith(node, kCasErrDomain);
  // Take e and v out of the node; the node and k are freed.
  CasSetFirstArg(node, CasNewInteger(0));
  CasCellNext(second)->item = CasRefOf(CasNewInteger(0));
  CasFreeTree(node);

  bool assistant = CasGetAssistantMode() != 0;
  if (!CasIsRelation(e)) return assistant ? Held(op, e, v) : Evaluated(op, e, v);

  CasNode* trial = nullptr;
  {
    AssistantModeRestorer restore;
    CasNode* te = CasCopyTree(e);
    CasNode* tv = CasCopyTree(v);
    if (assistant) {
      CasSetAssistantMode(0);
      te = CasEvaluate(te);
      tv = CasEvaluate(tv);
    }
    trial = Evaluated(op, te, tv);
  }
  if (trial == nullptr || trial->opcode == kOpResultWord || !assistant) {
    if (trial == nullptr || trial->opcode == kOpResultWord) {
      CasFreeTree(trial);
      CasFreeTree(v);
      return e;
    }
    CasFreeTree(e);
    CasFreeTree(v);
    return trial;
  }
  uint8_t relation = CasIsRelation(trial) ? trial->opcode : e->opcode;
  CasFreeTree(trial);
  CasNode *l = nullptr, *r = nullptr;
  CasSplitBinary(e, &l, &r);
  CasNode* left = Held(op, l, CasCopyTree(v));
  CasNode* right = Held(op, r, v);
  return CasNewBinaryRaw(relation, left, right);
}
