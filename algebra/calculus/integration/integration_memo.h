// The rewrite memo of a symbolic integration (rewrite_memo.h): while
// CasIntegrateSymbolic runs, the rewrites its methods repeat (expanded
// evaluations, common denominators, cancelled fractions, quotient normal
// forms, gcds, substitutions, trigonometric collections) are answered once
// for each tree and state. The state is everything the integration's methods and the
// evaluator below them read: the by-parts state, the calculator modes, the
// fraction, expansion and ordering switches, the warning flags, and the
// evaluator's own nesting (product restarts, the sign tests' sum context,
// kernel layers).
#pragma once

#include "algebra/core/tree/node.h"
#include "algebra/core/tree/rewrite_memo.h"

void CasIntegrationMemoState(CasRewriteStateWords* words);

class CasIntegrationMemoScope {
 public:
  CasIntegrationMemoScope() : scope_(CasIntegrationMemoState) {}

 private:
  CasRewriteMemoScope scope_;
};

// CasTrigCollectRewrite(tree) (consumed), answered by the memo when it can.
CasNode* CasTrigCollectRemembered(CasNode* tree);
