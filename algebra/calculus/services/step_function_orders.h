// The order argument of delta nodes: delta(u) has order 0, delta(u, n)
// order n.
#pragma once

#include "algebra/core/tree/node.h"

// The order of *delta (its second argument, or the integer 0 when absent);
// *delta becomes delta(u).
CasNode* CasDeltaSplitOrder(CasNode** delta);
