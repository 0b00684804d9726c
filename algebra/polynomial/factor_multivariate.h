// Factorisation of polynomials in several kernels.
#pragma once

#include "algebra/core/tree/node.h"

// The expanded square-free primitive polynomial e factored over the
// integers in the kernels of the list (both consumed); a polynomial that
// cannot be split comes back unchanged.
CasNode* CasFactorMultivariate(CasNode* e, CasNode* kernels);
