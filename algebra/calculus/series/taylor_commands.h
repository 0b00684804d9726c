// The commands taylor (Taylor polynomial of an expression about a point),
// sequence (the polynomial through data points) and sumSeq (the closed form
// of the sum of that polynomial's first n values), and the interpolation
// and summation routines behind them. Handlers consume their node.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasTaylorCommand(CasNode* node);
// The polynomial by the Taylor engine, or the node unchanged.
CasNode* CasTaylorBySeries(CasNode* node);
// The polynomial by Taylor's formula over diff, or the node unchanged.
CasNode* CasTaylorByDerivatives(CasNode* node);

CasNode* CasSequenceCommand(CasNode* node);
CasNode* CasSumSeqCommand(CasNode* node);
// The data lists and variable of a sequence or sumSeq node (consumed); on bad
// input *xs holds the error word or Undefined and the other outputs are null.
void CasSequenceArgs(CasNode* node, CasNode** xs, CasNode** ys, CasNode** variable);
// The polynomial in t through the points (x_i, y_i) by Neville's scheme;
// consumes xs, ys and t.
CasNode* CasInterpolate(CasNode* xs, CasNode* ys, CasNode* t);
// ((t − xj)·p0 + (xi − t)·p1) / (xi − xj), expanded; the result word 16 when
// xi − xj is 0. Consumes p0 and p1; xi, xj and t are only read.
CasNode* CasNevilleStep(CasNode* p0, CasNode* p1, const CasNode* xi, const CasNode* xj, const CasNode* t);
// The next level of Neville's scheme (one element shorter); p consumed.
CasNode* CasNevilleLevel(const CasNode* xs, CasNode* p, const CasNode* t);
// The list {1, 2, ..., n}.
CasNode* CasIndexList(uint16_t n);
// S(t2) = P(1) + P(2) + ... + P(t2) for a polynomial P in t; consumes all three.
CasNode* CasSumPolynomial(CasNode* p, CasNode* t, CasNode* t2);
