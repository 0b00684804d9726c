// Normal forms of relations and their combination: the standard form of one
// relation, the splitting of chained inequalities, logical negation, the
// intersection and union of two relations on one side (an interval calculus
// on the comparison of expressions), the sorting of exclusive-or operands,
// the recognition of interval conditions on one variable and the matching of
// solution families that differ by a shift of the integer constant constn.
// The relations and logical nodes built here are raw (not evaluated): the
// caller evaluates when it wants to.
#pragma once

#include "algebra/core/tree/node.h"

// --- Comparison (relation_compare.cpp) -----------------------------------
// nullptr when the two sides of a relation may be compared; otherwise a new
// node: the error word 43, or, inside the arguments of solve, the list of
// element equations of two column matrices of 2 or 3 rows.
CasNode* CasCheckComparableOperands(const CasNode* a, const CasNode* b);
// 0 equal, 1 a greater, 2 a less, 3 undecided; tuned for deciding relations.
int CasCompareForRelation(const CasNode* a, const CasNode* b);
// 1 when the two relations state the same condition (neither consumed).
// And-, or- and xor-nodes are equivalent when their operands are, in either
// order; equal trees always are.
int CasRelationsEquivalent(const CasNode* a, const CasNode* b);
// Families in constn (none consumed).
int CasConstnRelationsMatch(const CasNode* a, const CasNode* b);
int CasConstnIntervalsMatch(const CasNode* a, const CasNode* b);
int CasConstnNotEqualMatch(const CasNode* a, const CasNode* b);
// 1 when a(constn = i1) equals b(constn = i2) and a(i3) equals b(i4).
int CasSameUnderConstn(const CasNode* a, const CasNode* b, const CasNode* constn, int i1, int i2, int i3, int i4);

// --- Single relations (relation_forms.cpp) --------------------------------
// L op R (consumed) as a raw relation with the variable terms on the left,
// the rest on the right and no leading minus on the left (the operator
// mirrored when both sides are negated). Unchanged inside the with-operator.
CasNode* CasRelationToStandardForm(CasNode* relation);
// Every relation in the tree, bottom-up, in standard form (consumed).
CasNode* CasStandardizeRelationsDeep(CasNode* tree);
// Bottom-up: (a op1 b) op2 c and a op1 (b op2 c) become the and-node of
// a op1 b and b op2 c (consumed).
CasNode* CasSplitChainedInequality(CasNode* tree);
// a = a gives true, a ≠ a false; a chain becomes an and-node of two
// relations with the middle term on the left; an inequality whose right
// side is a variable has its sides exchanged (consumed).
CasNode* CasNormalizeRelation(CasNode* relation);
// The logical negation of a condition (consumed): relations take the
// negated operator, and/or swap by De Morgan, not x gives x, the truth
// words swap; anything else is wrapped in a not node.
CasNode* CasNegateLogical(CasNode* tree);
// A not-node gives its argument; anything else is judged, standardised and
// negated (consumed).
CasNode* CasNotOf(CasNode* tree);
// The standardised condition from the condition and its judged form (both
// consumed).
CasNode* CasJudgeAndStandardize(CasNode* condition, CasNode* judged);
// The judged form of a copy of the condition (the handler of judge without
// the conversion to a truth word): a truth word, a relation or a list.
CasNode* CasJudgeCopy(const CasNode* condition);
// Every relation in the tree in the relation handlers' normal form (the
// standard form, bottom-up); consumes node.
CasNode* CasNormalizeRelations(CasNode* node);

// --- Combination of two relations (relation_combination.cpp) ---------------
// The simplified conjunction and disjunction of two relations (consumed):
// a relation, the truth word true or false, or a raw and-/or-node.
CasNode* CasAndOfRelations(CasNode* r1, CasNode* r2);
CasNode* CasOrOfRelations(CasNode* r1, CasNode* r2);

// --- Terms of logical chains (logical_terms.cpp) ---------------------------
// The left side of the relation reached through the first arguments of and-
// and or-nodes; nullptr when something else is met.
const CasNode* CasFirstRelationLeft(const CasNode* node);
// The common left side of a simple interval condition, or nullptr.
const CasNode* CasSimpleIntervalVariable(const CasNode* node);
int CasAllRelationsOnSameLeft(const CasNode* node, const CasNode* left);
int CasIsSimpleIntervalChain(const CasNode* node);
// Bottom-up through logical operators: an and-node of two inequalities of
// one direction sharing their middle term is re-evaluated so that the
// evaluator joins it (consumed).
CasNode* CasMergeSharedInequalities(CasNode* tree);
// A new raw node of the node's opcode over copies of its one or two
// arguments, each passed through CasMergeSharedInequalities.
CasNode* CasMergeSharedInequalitiesArgs(const CasNode* node);
