// Folder algebra/calculus/series: the Taylor engine (truncated Taylor,
// Laurent and Puiseux series in series records that limits and integration
// read) with the taylor, sequence and sumSeq commands. Like every kernel
// folder it may call any other folder of the kernel (its libraries call each
// other both ways) and the number, storage and platform layers; it reaches
// the layers above the kernel only through hooks.
//
// The Taylor engine: truncated power series of an expression in one variable
// about a point (Taylor, Laurent and Puiseux series where the rules give
// them), kept in a series record that can be expanded again to a higher
// order.
//
// A series record is a node of opcode kOpTaylor with five or six arguments:
//   0 known order K: every term of exponent below K is final; minus infinity
//     before the first expansion, N + 1 after an expansion to N (N on the
//     polynomial path), plus infinity when the series is exact;
//   1 the variable x;  2 the point a (0 after an expansion at an infinity);
//   3 the term list: pairs [exponent, coefficient], exponents decreasing,
//     coefficients free of x;  4 the expression f;
//   5 (optional) the direction 1 or -1 of a one-sided expansion.
// It stands for the sum of coefficient·(x − a)^exponent. Every rule consumes
// the record it is given and answers a record or the failure node (opcode
// kOpMarker without arguments), which callers test for before anything else.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Field positions of the record.
inline constexpr uint32_t kSeriesKnownOrder = 0;
inline constexpr uint32_t kSeriesVariable = 1;
inline constexpr uint32_t kSeriesPoint = 2;
inline constexpr uint32_t kSeriesTermList = 3;
inline constexpr uint32_t kSeriesExpression = 4;
inline constexpr uint32_t kSeriesDirection = 5;

// A new record (minus infinity, x, a, [], f[, direction]); x, a and f are
// consumed, a direction of 0 is left out.
CasNode* CasNewSeriesRecord(CasNode* x, CasNode* a, CasNode* f, int32_t direction);
// The failure node, and the test for it.
CasNode* CasSeriesFailure();
int CasIsSeriesFailure(const CasNode* node);

// The dispatcher: the record extended so that every term of exponent up to
// order is known; a record already known beyond the order is returned at
// once. *sumFlag is 0 from the caller; the sum rule sets it.
CasNode* CasSeriesTerms(CasNode* record, int32_t order, uint8_t* sumFlag);
// The series of a polynomial-like expression by term collection: record is
// (x, a, [], f) without a known order; the known order becomes order.
CasNode* CasSeriesOfPolynomial(CasNode* record, int32_t order);
// 1 when f may take the polynomial path at the point a.
int CasIsPolynomialLike(const CasNode* f, const CasNode* x, const CasNode* a);
// A copy of f with x replaced by x + a, evaluated and expanded (a plain copy
// when a is 0).
CasNode* CasShiftToPoint(const CasNode* f, const CasNode* x, const CasNode* a);

// Term-list services (lists only read unless said otherwise).
CasNode* CasSeriesCoefficient(const CasNode* terms, const CasNode* exponent);
// Σ j·b_j·a_(k−j) over the terms of B with exponent j, 0 < j < k.
CasNode* CasSeriesConvolve(const CasNode* a, const CasNode* b, int32_t k);
// The same for 0 < j <= k.
CasNode* CasSeriesConvolveFull(const CasNode* a, const CasNode* b, int32_t k);
// Leading pairs removed while their exponent is above n; consumes the list.
CasNode* CasSeriesTruncate(CasNode* terms, int32_t n);
CasNode* CasSeriesTruncateRecord(CasNode* record, int32_t n);
int CasSeriesHasFractionalExponent(const CasNode* record);
int CasSeriesHasNegativeLeading(const CasNode* record);
// The post-processing of every rule's result: the lowest coefficient
// simplified, zero coefficients removed.
CasNode* CasSeriesTidy(CasNode* record);
// Setters: the old field freed, the new one consumed; the record returned.
CasNode* CasSeriesSetTerms(CasNode* record, CasNode* terms);
CasNode* CasSeriesSetExpression(CasNode* record, CasNode* f);

// The light simplification of matrix entries (elimination and QR).
CasNode* CasSimplifyEntry(CasNode* tree);
