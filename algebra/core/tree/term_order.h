// The term order with which sums and products sort their arguments (numbers
// first, like factors next to each other, powers of one base by exponent),
// the comparison of numeric values by the term-ordering mode, and the test
// with which the product combiner merges neighbouring factors. Comparisons
// answer -1 (first argument first), 0 or 1.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The kernel-wide term-ordering mode: 0 numbers unordered, 1 and 2 larger
// values first, 3 smaller values first. Callers set it around a sort and
// restore the previous mode afterwards.
int32_t CasSetTermOrderMode(int32_t mode);  // answers the previous mode
int32_t CasGetTermOrderMode();

// Sets a mode for the lifetime of the object and restores the previous one.
class CasTermOrderModeScope {
 public:
  explicit CasTermOrderModeScope(int32_t mode) : previous_(CasSetTermOrderMode(mode)) {}
  ~CasTermOrderModeScope() { CasSetTermOrderMode(previous_); }
  CasTermOrderModeScope(const CasTermOrderModeScope&) = delete;
  CasTermOrderModeScope& operator=(const CasTermOrderModeScope&) = delete;

 private:
  int32_t previous_;
};

// Larger values first: 1 when a is smaller, 0 equal, -1 otherwise (a larger,
// or no order). Values are compared on evaluated copies.
int CasCompareNumberValues(const CasNode* a, const CasNode* b);
// 0 in mode 0, else CasCompareNumberValues.
int CasCompareNumbersByMode(const CasNode* a, const CasNode* b);

int CasCompareTerms(const CasNode* a, const CasNode* b);
// Element by element with the polynomial order (polynomial non-zero) or the
// term order; a chain that ends first is first.
int CasCompareTermLists(const CasArgCell* a, const CasArgCell* b, uint8_t polynomial);

// 0 when the two neighbouring factors merge. May retag a power as kOpHeldPower
// (a power to be merged as a power of a power).
int CasCompareFactorBases(CasNode* a, CasNode* b);

// Compares the element sequences the term orders walk, each an optional
// head node and a chain of further cells. The sequences come as plain
// pointers: this runs on every comparison of a term sort, and aggregates
// passed by value live in memory in the sanitized debug build.
int CasCompareTermSequences(const CasNode* aHead, const CasArgCell* aRest, const CasNode* bHead,
                            const CasArgCell* bRest, uint8_t polynomial);
// 1 when x is a rational or real number.
inline bool CasIsNumericExponent(const CasNode* x) {
  return x != nullptr && (x->opcode == kOpInteger || x->opcode == kOpReal || x->opcode == kOpFraction);
}
// 1 when x is a rational or real number that is negative or strictly
// between 0 and 1.
bool CasIsExponentBelowOne(const CasNode* x);
