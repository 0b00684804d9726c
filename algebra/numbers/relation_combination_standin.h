// Stand-ins for the combination of relations and the condition normal forms
// that the relation normal-form share (relation_forms.h) builds: the
// conjunction and disjunction of two relations on one left side, the
// judged and standardised form of a condition, the solver's normal form,
// the checked negation, the splitting of chained inequalities, the
// recognition of interval chains on one left side and the matching of
// solution families in constn. Each is a working but smaller version; they
// go when the real ones arrive.
#pragma once

#include "algebra/core/tree/node.h"

// r1 and r2 (consumed), two relations: merged when they share their left
// side (or one left side is minus the other) and their right sides
// compare; the false word when they contradict; else the raw and node.
CasNode* CasAndOfRelations(CasNode* r1, CasNode* r2);
// r1 or r2 (consumed) the same way: merged, the true word, or the raw or node.
CasNode* CasOrOfRelations(CasNode* r1, CasNode* r2);
// The condition (consumed) given its judged form (consumed): a truth word
// from the judgement replaces it; otherwise chained inequalities are split
// and every relation is brought to standard form.
CasNode* CasJudgeAndStandardize(CasNode* condition, CasNode* judged);
// The solver's normal form of a condition (consumed): a = a gives the true
// word, a ≠ a the false word, chains become and nodes with the middle term
// on the left, an inequality with a variable on the right has its sides
// exchanged.
CasNode* CasNormalizeRelation(CasNode* relation);
// not x (consumed): a not node gives its argument; anything else is judged,
// standardised and negated.
CasNode* CasNotOf(CasNode* tree);
// Bottom up: (a op1 b) op2 c and a op1 (b op2 c) become (a op1 b) and (b op2 c).
CasNode* CasSplitChainedInequality(CasNode* tree);
// Every relation of the tree, bottom up, in standard form.
CasNode* CasStandardizeRelationsDeep(CasNode* tree);
// The left side of the relation met down the first arguments of and and or
// nodes; nullptr when something else is met.
const CasNode* CasFirstRelationLeft(const CasNode* node);
// The same left side when that relation holds no const or constn, its right
// side no variable and every term of its left side a variable; else nullptr.
const CasNode* CasSimpleIntervalVariable(const CasNode* node);
// 1 when every relation of the and/or chain has exactly that left side and
// a right side free of variables, const and constn.
int CasAllRelationsOnSameLeft(const CasNode* node, const CasNode* left);
// 1 when the node is a relation, or an and/or tree of relations, on one left side.
int CasIsSimpleIntervalChain(const CasNode* node);
// A new raw node of the node's opcode over copies of its arguments, each with
// shared inequalities joined (here: the copies unchanged).
CasNode* CasMergeSharedInequalitiesArgs(const CasNode* node);
// Solution families in constn that differ by a shift (here: never).
int CasConstnIntervalsMatch(const CasNode* a, const CasNode* b);
int CasConstnNotEqualMatch(const CasNode* a, const CasNode* b);
