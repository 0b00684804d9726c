// The logical operators and, or, not and xor, and the simplification of
// conditions. The operands are conditions (relations, chains of
// inequalities, and / or / xor / not nodes, truth values, other terms); the
// operators simplify the combined condition instead of computing a truth
// table: relations on one left side merge into intervals, implied
// conditions are absorbed, complementary ones collapse to true or false,
// and what stays is a left-nested chain of raw and, or or xor nodes.
//
// A conjunction or disjunction is simplified in four buckets (below) by a
// loop of passes: the pairwise merging of the relations, then the compounds
// step and the relations step of condition_passes.h. Exclusive or has its
// own loop (exclusive_or.h).
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

// A conjunction or disjunction being simplified; each list without duplicates.
struct CasConditionBuckets {
  std::vector<CasNode*> relations;  // =, ≠, <, >, ≤, ≥: inequalities before = and ≠
  std::vector<CasNode*> compounds;  // nodes of the other connective
  std::vector<CasNode*> xors;       // xor nodes
  std::vector<CasNode*> others;     // everything else
};
void CasFreeConditionBuckets(CasConditionBuckets* buckets);

// The handler of and, or, not and xor (consumes the node).
CasNode* CasEvalLogical(CasNode* node);
// a and b, a or b, not (a and b); a and b consumed. Each operand is judged
// and brought to standard form first.
CasNode* CasLogicalAnd(CasNode* a, CasNode* b);
CasNode* CasLogicalOr(CasNode* a, CasNode* b);
CasNode* CasLogicalNand(CasNode* a, CasNode* b);
// An operand of and, or and xor (consumed), judged and brought to standard
// form. An and, or, not or xor node is an operand the evaluator has
// simplified already, and judging decides it only as that simplification
// would, so it is not judged again (which would evaluate every level of a
// nesting once more per level).
CasNode* CasPrepareCondition(CasNode* x);
// (CasSolveConditionsAnd and CasSolveConditionsOr, the same for the
// solver's conditions, are declared with the solver: solve_methods.h.)

// True means the word true (296) or the node TRUE; false the word false
// (297) or the node FALSE. An error is a result word holding none of true,
// false and Undefined.
int CasIsTrueValue(const CasNode* n);
int CasIsFalseValue(const CasNode* n);
int CasIsErrorValue(const CasNode* n);

// 1 when a and b state the same condition: equal trees, equivalent
// relations, or and / or / xor nodes whose operands are the same crosswise.
int CasConditionsEquivalent(const CasNode* a, const CasNode* b);
// The list without later duplicates (two xor nodes are also duplicates when
// the negations of one's operands are the other's).
void CasRemoveDuplicateConditions(std::vector<CasNode*>* list);
// Sorts node (consumed) into the buckets for the connective (and or or);
// with raw set, inequalities are kept as they are instead of standardised.
void CasClassifyCondition(CasNode* node, CasConditionBuckets* buckets, uint8_t connective, int raw);
// a and then b (consumed) classified into fresh buckets without duplicates.
void CasSplitConditions(CasNode* a, CasNode* b, uint8_t connective, int raw, CasConditionBuckets* out);
// Two conditions combined (neither consumed). *code: 0 not combinable, 1
// decided (false for and, true for or), 2 r1 implies r2, 3 the same, 4 r2
// implies r1, 5 merged into a new relation.
CasNode* CasAndPairStep(const CasNode* r1, const CasNode* r2, int* code);
CasNode* CasOrPairStep(const CasNode* r1, const CasNode* r2, int* code);
// The relations merged pairwise; 1 when the list collapsed to the decided
// word (then its only member), else 0.
int CasAndRelationsPairwise(std::vector<CasNode*>* relations);
int CasOrRelationsPairwise(std::vector<CasNode*>* relations);
// 1 when two members are complementary (x and not x, or two xor nodes that
// share an operand and whose other operands are complements).
int CasHasComplementPair(const std::vector<CasNode*>& list);
// The list (consumed) folded under the connective (and, or or xor): 1 when
// an absorbing truth value ended the fold (*folded is that value), else 0
// with *folded the left-nested chain, the only member, or nullptr.
int CasFoldConditionList(std::vector<CasNode*>* list, uint8_t connective, CasNode** folded);
// The buckets (consumed) folded and joined: relations, compounds, xors,
// others; the word Undefined when all are empty.
CasNode* CasAssembleConditionBuckets(CasConditionBuckets* buckets, uint8_t connective);
// Inserts a relation: appended when the list is empty or ends with an
// inequality; prepended when it starts with = or ≠; else after the last
// inequality.
void CasInsertRelation(std::vector<CasNode*>* list, CasNode* relation);
// The negation of a copy of the condition.
CasNode* CasNegatedCopy(const CasNode* condition);
