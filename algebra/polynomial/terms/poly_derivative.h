// The derivative of a polynomial in one variable, every other kernel taken
// as a constant. Consumes p; x is only read.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasTermListDerivative(CasNode* p, const CasNode* x);
