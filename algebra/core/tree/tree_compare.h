// The structural order of expression trees and the comparisons it is built
// from. Every comparison answers -1 (first argument first), 0 (same place)
// or 1 (second argument first) and only reads its arguments.
//
// Operators are ordered by their arguments first and by opcode last, so
// fractions compare numerator first, then denominator (not by value).
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/core/tree/node.h"

struct BigInt;

int CasCompareTrees(const CasNode* a, const CasNode* b);
// 1 when the trees are structurally equal: CasCompareTrees gives 0 and,
// unless the internal-evaluation flag holds 2, opcodes and counts agree.
int CasTreesEqual(const CasNode* a, const CasNode* b);

// Unsigned opcode order with 171 and 172 swapped (im before re).
int CasCompareOpcodes(uint8_t a, uint8_t b);
// Item by item; a chain that ends first is first.
int CasCompareArgCells(const CasArgCell* a, const CasArgCell* b);
// Coordinate names (x, y, z, X, Y, Z) last; otherwise descending name order.
int CasCompareVariableNames(const uint8_t* a, const uint8_t* b);
// Null counts as empty; signed bytes; a text that ends first is first.
int CasCompareTexts(const char* a, const char* b);
// By signed value.
int CasCompareBigInts(const BigInt* a, const BigInt* b);
// 1 for x, y, z, X, Y or Z followed by a NUL or by seven blanks.
int CasIsCoordinateName(const uint8_t* name);

// 1 when one is the two-factor product of -1 and a tree equal to the other.
int CasIsNegatedCopy(const CasNode* a, const CasNode* b);
// Strips leading numeric coefficients of products, then CasCompareTrees.
int CasCompareIgnoringCoefficients(const CasNode* a, const CasNode* b);

// Sorts the node's arguments in place by insertion: each argument walks from
// the head while cmp(argument, element) == after and goes in front of the
// first element that stops it. With after = 1 the arguments end ascending.
using CasTreeComparator = int (*)(const CasNode* a, const CasNode* b);
CasNode* CasSortArgs(CasNode* node, int32_t after, CasTreeComparator cmp);
// The same order on an array of nodes, in place, with the same comparisons:
// for arguments taken out of their node, which then need no node to sort.
void CasSortNodes(CasNode** items, size_t count, int32_t after, CasTreeComparator cmp);

// 1 when the node is an operator with arguments to walk (kOpMarker,
// kOpFalse and kOpTrue are nodes without arguments).
inline bool CasHasArgs(const CasNode* n) {
  return n != nullptr && n->opcode >= kCasFirstOperator && n->opcode != kOpMarker && n->opcode != kOpFalse && n->opcode != kOpTrue &&
         n->count > 0;
}
