// The pieces of the sign chart that the inequality solver works with:
// points (exact value and decimal approximation, optionally marked strict 1
// or closed 0), test values beside a point, the relations that describe rays
// and intervals, the domain conditions of roots, logarithms and inverse
// functions, and the ordering of the final alternatives by their bounds.
// Trees are consumed unless a comment says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "numbers/engine/bcd_records.h"

// The solutions x = value of the list (consumed) as plain points
// [value, approximation]; *irregular set (and the walk stopped) at a
// solution that is not a plain number. Complex values are dropped.
CasNode* CasSolutionPoints(CasNode* solutions, const CasNode* variable, int* irregular);
// The same over relations x op value: marked points, 1 (strict) for <, >,
// ≠ and 0 (closed) for the rest.
CasNode* CasSolutionPointsWithStrictness(CasNode* relations, const CasNode* variable, int* irregular);
// A value (replaced on success) holding an integer constant that is real
// at k = 1 and k = 0: 1, the value replaced by its approximation at k = 0.
int CasConstnPointBase(CasNode** value);
// The point [value with k + 1, its approximation at k = 1] of a solution
// value (read), or nullptr when it holds no integer constant or is not real
// there.
CasNode* CasConstnNextPoint(const CasNode* value);
// When the variable is an integer constant: the non-integer bounds of its
// relations in the list (consumed) rounded down to integers.
CasNode* CasRoundConstnBounds(CasNode* list, const CasNode* variable);
CasNode* CasMarkPointsStrict(CasNode* points);
CasNode* CasMarkPointsClosed(CasNode* points);
int CasIsStrictPoint(const CasNode* point);
// Points sorted by approximation, then those of equal approximation merged
// (a plain point replaces a marked one, a strict one replaces any).
CasNode* CasSortPoints(CasNode* points);
CasNode* CasMergePoints(CasNode* points);
// The test-point mode byte: the number of scaling steps taken so far.
void CasSetTestPointMode(uint8_t mode);
uint8_t CasTestPointMode();
// a − u (below) or a + u, u = |a|·10^−steps, 1 for a = 0.
OBCD CasTestPointBetween(OBCD a, OBCD b, int below);
// variable < bound (below) or bound < variable, ≤ when closed; the nested
// (lower < variable) < upper for an interval.
CasNode* CasMakeBoundRelation(CasNode* bound, const CasNode* variable, int below, int closed);
CasNode* CasMakeIntervalRelation(CasNode* lower, CasNode* upper, const CasNode* variable, int closedLower,
                                 int closedUpper);
// argument > 0 for every ln and log of the tree (read), appended to *list.
void CasLogDomainConditions(const CasNode* tree, CasNode** list);
// The solved domain conditions of fractional powers, ln, log and the inverse
// functions of the tree (read), appended to *list.
void CasDomainConditions(const CasNode* tree, const CasNode* variable, CasNode** list);
void CasSolveDomainBound(const CasNode* argument, const CasNode* variable, CasNode** list, CasNode* first,
                         CasNode* second, uint8_t opcode);
// 0 with *list holding the one combined condition, 1 when they cannot hold.
int CasCombineConditions(CasNode** list, const CasNode* variable);
CasNode* CasOrFold(CasNode* list);
// The bound of a relation (a pointer into it, read), or nullptr.
const CasNode* CasRelationBound(const CasNode* relation);
// The alternatives of the or node as a list ordered by their bounds.
CasNode* CasOrderAlternatives(CasNode* orNode);
