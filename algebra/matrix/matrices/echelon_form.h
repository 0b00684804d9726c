// Row echelon forms, the rank and the commands ref, rref and rank. Rows are
// ordered so that the leftmost non-zero entries come first, scaled to
// leading 1s and combined by cross-multiplication (no division by a pivot),
// so symbolic entries stay polynomial where they can. A result word among
// the entries stops the work and becomes the result.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers of ref (151), rref (152) and rank (241); each consumes its
// command node. (The ref handler's name carries "Command" because CasRef
// names the kernel's 32-bit node reference.)
CasNode* CasRefCommand(CasNode* node);
CasNode* CasRref(CasNode* node);
CasNode* CasRank(CasNode* node);

// The steps (each consumes the matrix and answers the new one):
// rows reordered so that for each row in turn the first row (from it down)
// with a non-zero entry in the leftmost possible column comes up;
CasNode* CasMatrixOrderRows(CasNode* m);
// each row divided by its leading entry (zero tests by CasIsZeroWithin in
// mode; entries zero by the mode become the integer 0);
CasNode* CasNormalizeRows(CasNode* m, int32_t rows, int32_t columns, uint8_t mode);
// forward elimination by cross-multiplication to row echelon form, without
// the final scaling;
CasNode* CasForwardEliminate(CasNode* m, int32_t rows, int32_t columns);
// forward elimination of a matrix whose first column is zero;
CasNode* CasEliminateAfterZeroColumn(CasNode* m, int32_t rows, int32_t columns);
// back elimination of an echelon form with leading 1s to the reduced form.
CasNode* CasBackEliminate(CasNode* m, int32_t rows, int32_t columns);
