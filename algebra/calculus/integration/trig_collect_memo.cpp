#include "algebra/calculus/integration/trig_collect_memo.h"

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

constexpr int32_t kCollectMemoNodes = 120;

CasTrigCollectMemo::State StateNow() {
  return CasTrigCollectMemo::State{
      CasCurrentByPartsState(),
      {CasGetAngleUnit(), CasGetComplexMode(), CasGetDecimalMode(), CasGetAssistantMode()}};
}

}  // namespace

CasTrigCollectMemo::~CasTrigCollectMemo() { Forget(); }

void CasTrigCollectMemo::Forget() {
  if (input_ != nullptr) CasFreeTree(input_);
  if (answer_ != nullptr) CasFreeTree(answer_);
  input_ = nullptr;
  answer_ = nullptr;
}

CasNode* CasTrigCollectMemo::Collect(CasNode* tree) {
  const State now = StateNow();
  if (answer_ != nullptr && state_ == now && CasTreesIdentical(tree, input_)) {
    CasFreeTree(tree);
    return CasCopyTree(answer_);
  }
  Forget();
  // The input is kept before the rewrite consumes it; a kernel error that
  // unwinds the rewrite leaves no answer, and the destructor frees the input.
  if (CasTreeSize(tree) <= kCollectMemoNodes) input_ = CasCopyTree(tree);
  CasNode* answer = CasTrigCollectRewrite(tree);
  // Kept only when the rewrite left the state as it found it, so that a
  // copy of its answer is all a second rewrite would have done.
  if (input_ != nullptr && answer->opcode != kOpResultWord && CasTreeSize(answer) <= kCollectMemoNodes &&
      StateNow() == now) {
    answer_ = CasCopyTree(answer);
    state_ = now;
  } else {
    Forget();
  }
  return answer;
}
