// The rewrite loop of the with-operator under one inequality (or, in Real
// mode, ≠) condition: abs, signum and arg of provable sign, re, im and conjg
// of real values (Complex mode), powers of quotients split by the signs of
// numerator and denominator, 0^x, and logarithms of powers; at most ten
// passes, each changing pass setting the with-changed flag.
#pragma once

#include "algebra/core/tree/node.h"

// Consumes e; the condition is only read.
CasNode* CasRewriteUnderCondition(CasNode* e, const CasNode* condition);
