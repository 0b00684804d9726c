// The trigonometric collection of the integration's half-angle and
// trigonometric stages, answered by the calculus memo (calculus_memo.h)
// while a symbolic integral runs.
#pragma once

#include "algebra/core/tree/node.h"

// CasTrigCollectRewrite(tree) (consumed), answered by the memo when it can.
CasNode* CasTrigCollectRemembered(CasNode* tree);
