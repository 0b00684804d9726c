// Folder algebra/matrix/matrices: matrices themselves — element access and
// structure, the checked literal and argument rules, zero tolerances, the
// construction, row, dimension and norm commands, ref, rref and rank, det
// and the inverse, LU and QR, the vector commands (angle, unitV, crossP,
// dotP), and the single-tree services of the matrix layer. Like every kernel
// folder it may call any other folder of the kernel (its libraries call each
// other both ways) and the number, storage and platform layers; it reaches
// the layers above the kernel only through hooks.
//
// The matrix commands that build matrices, rearrange rows, read dimensions
// and compute norms, with the variance and standard deviation of a list.
// Each handler consumes its command node and answers the result or an
// error word.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasTrn(CasNode* node);          // trn (131)
CasNode* CasDim(CasNode* node);          // dim (132)
CasNode* CasAugmentCommand(CasNode* node);  // augment (133)
CasNode* CasIdent(CasNode* node);        // ident (134)
CasNode* CasFill(CasNode* node);         // fill (135)
CasNode* CasMatToList(CasNode* node);    // matToList (136)
CasNode* CasListToMat(CasNode* node);    // listToMat (137)
CasNode* CasColDim(CasNode* node);       // colDim (141)
CasNode* CasRowDim(CasNode* node);       // rowDim (142)
CasNode* CasSwapRows(CasNode* node);     // swap (143)
CasNode* CasDiag(CasNode* node);         // diag (147)
CasNode* CasMRow(CasNode* node);         // mRow (148)
CasNode* CasMRowAdd(CasNode* node);      // mRowAdd (149)
CasNode* CasRowAdd(CasNode* node);       // rowAdd (150)
CasNode* CasStdDev(CasNode* node);       // stdDev (153)
CasNode* CasVariance(CasNode* node);     // variance (154)
CasNode* CasSubMat(CasNode* node);       // subMat (155)
CasNode* CasNorm(CasNode* node);         // norm (156)
CasNode* CasColNorm(CasNode* node);      // colNorm (157)
CasNode* CasRowNorm(CasNode* node);      // rowNorm (158)

// b joined to a, both consumed, nothing evaluated: two lists concatenated,
// two matrices row by row (each row of b appended to the row of a), and two
// nodes of another opcode (the limits join groups of factors this way) or a
// node and a single argument as one node of a's opcode holding the
// arguments of both.
CasNode* CasAugment(CasNode* a, CasNode* b);
// The Frobenius norm of a matrix, or of a bare row: the square root of the
// sum of abs(x)^2 over the elements (kept).
CasNode* CasMatrixNorm(const CasNode* m);
