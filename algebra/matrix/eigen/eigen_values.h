// Folder algebra/matrix/eigen: eigVl and eigVc — the Hessenberg–QR
// iteration, eigenvectors from null vectors, and the completion of cubic
// roots. Like every kernel folder it may call any other folder of the kernel
// (its libraries call each other both ways) and the number, storage and
// platform layers; it reaches the layers above the kernel only through
// hooks.
//
// Eigenvalues and eigenvectors of square numeric matrices: the eigVl and
// eigVc commands, the three roads to the eigenvalues (the diagonal
// shortcut, the solver on the exact characteristic polynomial below 7 rows,
// the numeric Hessenberg–QR iteration otherwise), their cleaning and order,
// and the null vectors that make the eigenvector matrix.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasEigVl(CasNode* node);  // eigVl (160)
CasNode* CasEigVc(CasNode* node);  // eigVc (161)

// The eigenvalues of the matrix (consumed) with n rows: a sorted list of
// decimals and complex numbers, repeated eigenvalues repeated; or a result
// word (43 not a numeric matrix, 9 not square, 27 when the numeric road
// cannot find all n values, 17 non-real values in Real mode).
CasNode* CasEigenvalues(CasNode* m, int32_t n);
// The numeric road: the QR iteration on the approximated matrix (only
// read), with complex results allowed, Assistant mode off and the angle
// unit in radians for the duration; cleaned and sorted, or error word 27
// when fewer than n values were found.
CasNode* CasNumericEigenvalues(const CasNode* m, int32_t n);
// The unsorted eigenvalues of the matrix (only read; numeric, approximated)
// by Householder reduction to Hessenberg form and shifted QR steps with
// deflation. Gives up after 30 steps without a split, then the list holds
// fewer than n values.
CasNode* CasHessenbergQR(const CasNode* m, int32_t n);
// Decreasing real part; equal real parts: a real value before a complex
// one, complex values by decreasing imaginary part. Values that are not
// numbers stay where they are. Consumes the list, answers it sorted.
CasNode* CasSortEigenvalues(CasNode* list);
// Each value approximated; fractional parts below 1e-6 truncated, complex
// parts below 1e-6 dropped (see the definition). Consumes the list.
CasNode* CasCleanEigenvalues(CasNode* list);
// The solutions x = r of s (consumed), each repeated once more for every
// derivative of p (only read) in x that vanishes at r within the mode's
// bound (1: 1e-10, 2: 1e-18, other: 1e-6).
CasNode* CasRootMultiplicities(CasNode* s, const CasNode* p, const CasNode* x, int mode);

// The matrix (consumed) of eigenvectors of m (consumed), one column per
// value of the list (consumed), normalised to length 1 unless keep is set.
CasNode* CasEigenvectorMatrix(CasNode* m, CasNode* values, uint8_t keep);
