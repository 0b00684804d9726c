// The argument rules that the list, sorting and statistics commands share:
// the list argument, the element check and the frequency checks. Each
// answers 0 when the argument fits, else the error code of the command's
// error word. Trees are only read.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/variables/variables.h"

inline bool CasIsListNode(const CasNode* n) { return n != nullptr && n->opcode == kOpList; }

// 43 unless n is a non-empty list that is not a nested aggregate.
inline uint16_t CasListArgumentCode(const CasNode* n) {
  return CasIsListNode(n) && n->count > 0 && CasIsNestedAggregate(n) == 0 ? 0 : kCasErrWrongArgumentType;
}

// 43 for an element that is a relation, truth word or list.
inline uint16_t CasListElementCode(const CasNode* e) {
  return CasIsRelationOrTruthWord(e) || CasIsListNode(e) ? kCasErrWrongArgumentType : 0;
}

// The element check over every element of a list.
uint16_t CasListElementsCode(const CasNode* list);
// The frequency check of sum, prod, mean and mode: 16 for a frequency that
// is negative or holds a complex number.
uint16_t CasFrequencyCode(const CasNode* f);
