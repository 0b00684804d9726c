// rangeAppoint(S, a, b): the solutions S (values, or equations var = value)
// that lie in the closed range between a and b, periodic families expanded
// into their instances there.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasEvalRangeAppoint(CasNode* node);
