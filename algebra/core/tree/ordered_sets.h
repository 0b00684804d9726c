// List nodes used as sets (elements pairwise different under
// CasCompareTrees) and as ordered lists (elements ascending under
// CasCompareTrees), such as the solution sets of equations. The operations
// consume the nodes they are given unless they only test.
#pragma once

#include "algebra/core/tree/node.h"

// Appends x unless an element compares equal (x is freed then).
CasNode* CasSetAdd(CasNode* set, CasNode* x);
// Every argument of other added as by CasSetAdd; other's node and cells freed.
// An empty set is freed and other answered.
CasNode* CasSetUnion(CasNode* set, CasNode* other);
// 1 when an element compares equal to x; stops at the first element after x.
int CasSortedContains(const CasNode* list, const CasNode* x);
// A copy of the first element of a that b holds, or null; nothing consumed.
CasNode* CasSortedFirstCommon(const CasNode* a, const CasNode* b);
// A new list of copies of a's elements that b holds, in a's order.
CasNode* CasSortedIntersect(CasNode* a, CasNode* b);
// Keeps the elements up to the first one that orders after bound; bound is freed.
CasNode* CasSortedTruncate(CasNode* list, CasNode* bound);
// Inserts item at its place: equations with equal left sides are ordered
// by their right sides (real before complex, then the term order); equal
// items and equations already covered by an inequality are freed.
CasNode* CasSortedInsert(CasNode* list, CasNode* item);
