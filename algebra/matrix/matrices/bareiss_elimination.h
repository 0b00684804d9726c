// Fraction-free (Bareiss) elimination: CasBareissEliminate (declared with
// the determinants in determinant.h) and the determinant it gives. The
// steps run on the elements' integer polynomials wherever the elements are
// such polynomials, and on the trees otherwise (bareiss_polynomials.h).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The determinant of the n × n matrix m (consumed) as its Bareiss
// elimination with a column of 1s appended gives it: the element (n, n)
// of the eliminated matrix, negated after an odd number of row exchanges, 0
// when a column has no pivot, or the result word met on the way. The
// appended column is not computed: no step reads it for the others.
CasNode* CasBareissDeterminant(CasNode* m, int32_t n);
