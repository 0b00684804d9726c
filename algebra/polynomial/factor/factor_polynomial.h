// Factoring of polynomial expressions (the factor command's engine).
#pragma once

#include "algebra/core/tree/node.h"

// The expression as a product of its factors; constant factors carry the
// constant flag. Consumes it.
CasNode* CasFactorPolynomial(CasNode* expression);
