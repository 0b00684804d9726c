// Determinants and inverses: the det command, the determinant by explicit
// formulas, cofactor expansion and fraction-free (Bareiss) elimination, and
// the inverse that the power operator uses for M^-1, by Gauss–Jordan
// elimination for numeric matrices and by minors over the determinant
// otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of det (130); consumes its command node.
CasNode* CasDet(CasNode* node);
// The determinant of a square matrix (consumed): formulas up to 3 × 3,
// cofactor expansion along the first column for 4 × 4 and 5 × 5, Bareiss
// elimination from 6 × 6 up.
CasNode* CasDeterminant(CasNode* m);
// Fraction-free elimination of the n × columns matrix m (consumed): each
// step cross-multiplies and divides exactly by the previous pivot. Zero
// tests by CasIsZeroWithin(mode). *sign is 1 or -1 by the row exchanges.
// With stop set a column without a pivot ends the work with *singular = 1;
// without it a pivot is looked for along the row (columns exchanged and
// put back at the end) or the column is skipped.
CasNode* CasBareissEliminate(CasNode* m, int32_t n, int32_t columns, uint8_t* singular, int8_t* sign, uint8_t mode,
                             uint8_t stop);
// The inverse of a square matrix (consumed), or the Undefined node when it
// is singular; a result word met on the way is returned.
CasNode* CasInverseMatrix(CasNode* m);
// In-place Gauss–Jordan inversion of the n × n matrix *m with the largest
// pivot of each column; answers the determinant (the integer 0 when
// singular, *m then part-way).
CasNode* CasGaussJordanInverse(CasNode** m, int32_t n);
