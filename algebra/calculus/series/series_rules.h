// The rules of the Taylor engine, one per operator family, and the record
// helpers they share. Every rule takes the record whose expression is f,
// expands it to order n and answers the record (its expression restored)
// or the failure node.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

CasNode* CasSeriesSum(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesProduct(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesPower(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesExp(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesGeneralPower(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesLn(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesLog(CasNode* s, int32_t n, uint8_t* flag);
// sin, cos, sinh, cosh, tan, tanh and the inverse functions by rewriting.
CasNode* CasSeriesByRewrite(CasNode* s, int32_t n, uint8_t* flag);
CasNode* CasSeriesByDerivatives(CasNode* s, int32_t n, uint8_t* flag);

// Record fields (borrowed).
CasNode* SeriesField(CasNode* s, uint32_t i);
int32_t SeriesDirection(CasNode* s);
// The field replaced (old freed, new consumed).
void SeriesSetField(CasNode* s, uint32_t i, CasNode* value);
// The expression taken out of the record (a zero put in its place).
CasNode* SeriesTakeExpression(CasNode* s);
// The record expanded again from scratch to order n: K reset to minus
// infinity first.
CasNode* SeriesReexpand(CasNode* s, int32_t n, uint8_t* flag);
// A record with the variable, point and direction of s for the expression f
// (consumed).
CasNode* SeriesSibling(CasNode* s, CasNode* f);
// 1 for the failure node or a result word.
int SeriesFailed(const CasNode* node);
// The failure node, after freeing node.
CasNode* SeriesFail(CasNode* node);
// 1 when a coefficient of the term list is a result word.
int SeriesTermsHoldResultWord(const CasNode* terms);
// The known order set to the integer n.
void SeriesSetKnown(CasNode* s, int32_t n);
void SeriesSetExact(CasNode* s);

// The lowest exponent of a non-empty term list (borrowed), null for [].
CasNode* SeriesLowestExponent(CasNode* terms);
CasNode* SeriesLowestCoefficient(CasNode* terms);
// Coefficients by integer exponent 0..n (borrowed; null where absent).
std::vector<const CasNode*> SeriesDense(const CasNode* terms, int32_t n);
// Σ j·b_j·a_(k−j) for j from 1 to k−1 (to k with full) over dense arrays.
// With beyond given, a sum of rationals that would pass the big integers
// (and so turn approximate term by term) is not taken: *beyond is set and
// null returned.
CasNode* SeriesConvolveDense(const std::vector<const CasNode*>& a, const std::vector<const CasNode*>& b, int32_t k,
                             bool full, bool* beyond = nullptr);
// Evaluated and put over a common denominator when it holds a fraction and
// has at most 100 nodes.
CasNode* CasSeriesTidyCoefficient(CasNode* c);
// A term list [[e_i, c_i]] built from dense coefficients g_0..g_n (consumed;
// zeros and nulls dropped), exponents shifted by shift (may be null).
CasNode* SeriesListFromDense(std::vector<CasNode*>& g, const CasNode* shift);
// A pair [exponent, coefficient] (both consumed).
CasNode* SeriesPair(CasNode* exponent, CasNode* coefficient);
// The integer value of a numeric exponent truncated toward zero (clamped to
// 16 bits), for orders.
int32_t SeriesIntegerPart(const CasNode* exponent);
