// The trigonometric collection of one back-end call's rest, kept for the
// stages that ask for it again. CasIntegrateExpr hands its rest to the
// half-angle stage, the trigonometric rewrite stage and the half-angle stage
// once more; when no stage integrated anything the rest is the same tree
// each time, and collecting it (CasTrigCollectRewrite, a rewrite of its
// argument under the kernel's state) gives the same tree each time.
//
// The memo keeps images of the trees (tree_image.h), not trees: it holds
// nothing in the algebra heap, so that no calculation runs out of memory
// where it did not before.
#pragma once

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/tree_image.h"

class CasTrigCollectMemo {
 public:
  // CasTrigCollectRewrite(tree) (consumed). The answer is built again from
  // the last one when tree has the image of the last input and the state
  // (CasCurrentByPartsState, the angle unit and the complex, decimal and
  // Assistant modes) is the one that collection started from and left
  // unchanged. A result word is not kept.
  CasNode* Collect(CasNode* tree);

  struct State {
    CasByPartsState kernel;
    int modes[4];
    bool operator==(const State&) const = default;
  };

 private:
  CasTreeImage input_;
  CasTreeImage answer_;
  State state_{};
};
