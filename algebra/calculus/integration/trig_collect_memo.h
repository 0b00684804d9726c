// The trigonometric collection of one back-end call's rest, kept for the
// stages that ask for it again. CasIntegrateExpr hands its rest to the
// half-angle stage, the trigonometric rewrite stage and the half-angle stage
// once more; when no stage integrated anything the rest is the same tree
// each time, and collecting it (CasTrigCollectRewrite, a pure rewrite of its
// argument under the kernel's state) gives the same tree each time.
#pragma once

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/node.h"

class CasTrigCollectMemo {
 public:
  CasTrigCollectMemo() = default;
  ~CasTrigCollectMemo();
  CasTrigCollectMemo(const CasTrigCollectMemo&) = delete;
  CasTrigCollectMemo& operator=(const CasTrigCollectMemo&) = delete;

  // CasTrigCollectRewrite(tree) (consumed): a copy of the last answer when
  // tree is identical (CasTreesIdentical) to the last input and the state
  // (CasCurrentByPartsState, the angle unit and the complex, decimal and
  // Assistant modes) is the one it was collected in, which the collection
  // left unchanged. Only inputs and
  // answers of at most 120 nodes are kept, and no result word.
  CasNode* Collect(CasNode* tree);

  struct State {
    CasByPartsState kernel;
    int modes[4];
    bool operator==(const State&) const = default;
  };

 private:
  void Forget();

  CasNode* input_ = nullptr;
  CasNode* answer_ = nullptr;
  State state_{};
};
