#include "algebra/calculus/integration/trig_collect_memo.h"

#include <utility>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

namespace {

CasTrigCollectMemo::State StateNow() {
  return CasTrigCollectMemo::State{
      CasCurrentByPartsState(),
      {CasGetAngleUnit(), CasGetComplexMode(), CasGetDecimalMode(), CasGetAssistantMode()}};
}

}  // namespace

CasNode* CasTrigCollectMemo::Collect(CasNode* tree) {
  const State now = StateNow();
  CasTreeImage input = CasImageOfTree(tree);
  if (!answer_.empty() && state_ == now && input == input_) {
    CasFreeTree(tree);
    return CasTreeFromImage(answer_);
  }
  answer_.clear();
  CasNode* answer = CasTrigCollectRewrite(tree);
  // Kept only when the rewrite left the state as it found it, so that the
  // answer built again is all a second rewrite would have done.
  if (answer->opcode != kOpResultWord && StateNow() == now) {
    input_ = std::move(input);
    answer_ = CasImageOfTree(answer);
    state_ = now;
  }
  return answer;
}
