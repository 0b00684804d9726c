/*
 * Hands the trigonometric collection to the memo as a callback, under the rewrite kind
 * kTrigCollect.
 */
#include "algebra/calculus/integration/integration_memo.h"

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/rewrite_memo.h"

CasNode* CasTrigCollectRemembered(CasNode* tree) {
  return CasRemembered(CasRewriteKind::kTrigCollect, tree, [](CasNode* t) { return CasTrigCollectRewrite(t); });
}
