// Exclusive or. xor is associative and commutative, so its operands are
// flattened into five lists of terms and a parity that counts the trues met
// on the way (not y is y xor true). Equal terms cancel, a term and its
// negation cancel into one more true, relations and interval chains on one
// left side are combined into one condition, and mixed terms are rewritten
// with and and or where a rule applies. The result is a xor chain of what
// remains, or true or false.
#pragma once

#include <vector>

#include "algebra/core/tree/node.h"

struct CasXorTerms {
  std::vector<CasNode*> relations;  // relations in standard form (chains split)
  std::vector<CasNode*> chains;     // and / or trees of relations on one left side
  std::vector<CasNode*> ands;       // other and nodes
  std::vector<CasNode*> ors;        // other or nodes
  std::vector<CasNode*> rest;       // everything else
};
void CasFreeXorTerms(CasXorTerms* terms);

// a xor b, simplified; a and b consumed.
CasNode* CasLogicalXor(CasNode* a, CasNode* b);
// Sorts node (consumed), and everything nested in it by xor and not, into
// the lists; answers the number of trues met (each not counts one). A true
// value is counted and not kept; a false value is dropped.
int CasClassifyLogicalTerms(CasNode* node, CasXorTerms* terms);
// Removes equal pairs and term-and-negation pairs; answers the number of
// the latter modulo 2.
int CasCancelComplementPairs(std::vector<CasNode*>* list);
// Every group of relations and chains with one left side folded into one
// condition; trues the folds give go to the parity.
void CasXorGroupByVariable(CasXorTerms* terms, int* parity);
// The rules between and-terms, or-terms and the rest; 1 when one applied.
int CasXorCompoundsStep(CasXorTerms* terms, int* parity);
// The rules between relations or chains and the and / or terms; 1 when one applied.
int CasXorRelationsStep(CasXorTerms* terms);
// One owed true absorbed by negating a term: nullptr when a term was
// negated in its list, else the negated term (removed) to be classified.
CasNode* CasXorAbsorbTrue(CasXorTerms* terms);
// The lists (consumed) folded and joined by raw xor nodes in list order;
// the word Undefined when all are empty.
CasNode* CasAssembleXorBuckets(CasXorTerms* terms);
