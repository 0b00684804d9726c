// LU and QR: the decompositions of a matrix stored into two variables named
// by the user; the commands answer done or an error word.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasLU(CasNode* node);  // LU (162)
CasNode* CasQR(CasNode* node);  // QR (163)

// Doolittle with unit diagonal of the n × m matrix (freed): U answered, L in
// *l. A zero pivot exchanges rows and starts again (at most n times) or
// leaves a zero in L; nothing divides by zero.
CasNode* CasLUDecompose(CasNode* m, CasNode** l, int32_t rows, int32_t columns);
// Modified Gram–Schmidt of the n × m matrix (kept): R answered, the unitary
// n × n Q in *q. A column that depends on the earlier ones is completed to
// an orthonormal one by cofactors. A result word in Q is answered instead.
CasNode* CasQRDecompose(const CasNode* a, CasNode** q, int32_t rows, int32_t columns);
