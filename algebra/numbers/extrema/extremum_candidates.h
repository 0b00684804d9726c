// Candidate points of the extremum search and of rangeAppoint: periodic
// families of points written with an arbitrary integer constant (constn) and
// the integers of the constant that keep a family inside a range.
#pragma once

#include "algebra/core/tree/node.h"

// The name of the placeholder variable that stands for a family's constant
// while the family is examined (the text that names the minimum in results).
inline constexpr const char* kCasPlaceholderName = "MinValue";

// 1 when the first constn node met depth first (an operator before its
// arguments, arguments in order) in *tree was replaced by a copy of
// replacement (the constn node freed); else 0.
int CasReplaceFirstConstn(CasNode** tree, const CasNode* replacement);
// From {m = k1} and {m = k2} (both consumed): the list of the integers from
// the least one at or above the smaller k up to the greatest one at or below
// the larger; the empty list for arguments of another form or no such
// integer; the integer 0 when the order of k1 and k2 is undecided; nullptr
// when there are more than 99 of them.
CasNode* CasIntegerRangeBetween(CasNode* first, CasNode* second);

// ---- Candidate points of the extremum search ------------------------------
// Status words of the interval tests: 1 keep (or decided), 0 drop, -1
// undecided, -2 a solve failed. isMin is 1 in a minimum search, 0 in a
// maximum search. Every operation consumes the trees it replaces and only
// reads the others unless stated.

// CasSolve(expression = 0, var) with var marked bound for the call
// (expression consumed). An answer that is neither a list nor a result word
// (the solver left the equation as it was) becomes the result word 27.
CasNode* CasSolveForExtremum(CasNode* expression, const CasNode* var);
// 1 when a solve answer says "Can't Solve!": the search then goes on
// numerically rather than failing.
int CasIsUnsolved(const CasNode* answer);

// The list rebuilt in place: equations var = real value and unresolved
// equations kept, equations signum(g) = r solved again and their answers
// filtered in turn, everything else dropped.
void CasFilterSolutions(CasNode** list, const CasNode* var);
// The values of var = v equations (consumes solutions); the roots of the
// other polynomial equations found numerically. *status 1 and null when the
// values cannot all be given.
CasNode* CasCollectSolutionValues(CasNode* solutions, const CasNode* var, int32_t* status);
// The point (consumed), a list of its instances, or null by *status.
CasNode* CasPointsInOpenInterval(CasNode* point, const CasNode* lower, const CasNode* upper, int32_t* status);
CasNode* CasPointsInClosedInterval(CasNode* point, const CasNode* lower, const CasNode* upper, int32_t* status);

// *expr replaced by its value (or limit) at var = point.
void CasValueAtPoint(CasNode** expr, const CasNode* var, const CasNode* point, uint32_t complexMode, int isMin);
// *expr replaced by its limit at var = point (one-sided as the search asks).
void CasExtremumLimit(CasNode** expr, const CasNode* var, const CasNode* point, int isMin);
// 0 a solve failed, 1 unbounded in the searched direction (*point may become
// the list of such instances), 2 undecided, 3 bounded or outside.
int CasClassifyPole(const CasNode* expr, const CasNode* var, CasNode** point, const CasNode* lower,
                    const CasNode* upper, int isMin);
// *expr replaced by the value at *point; 1 when undecided. A point whose
// value is a result word becomes the empty list; with split set a family is
// narrowed to its even or odd half when their values differ.
int CasCandidateValue(CasNode** expr, const CasNode* var, CasNode** point, int isMin, int split);
// As CasReplaceFirstConstn, the constn node handed out in *out.
int CasTakeFirstConstn(CasNode** tree, CasNode** out, const CasNode* replacement);
// 1 when the tree holds constn nodes and all of them are equal.
int CasHasSingleConstn(const CasNode* tree);

// The constants k1 and k2 where the family c (in the placeholder m) meets
// lower and upper: 1 with both set, -2 when a solve failed, -1 when an
// answer is not one equation m = k with k free of m. A family linear in m
// is solved directly; others go to the solver.
int32_t CasConstantAtBounds(const CasNode* c, const CasNode* m, const CasNode* lower, const CasNode* upper,
                            CasNode** k1, CasNode** k2);
// last - first + 1 for integers (nodes only read); a count above 101 for
// any other pair.
int32_t CasIntegerCount(const CasNode* first, const CasNode* last);
