// Folder algebra/core/variables: names and what they hold — variables and
// answers in main memory, bound names and their scopes, stored expression
// images (encoding, decoding, byte order), variable paths and user-function
// services. It calls the runtime and tree folders, the evaluator and the
// storage layer's main memory.
//
// Variables, answers and bound names: a variable's stored value in place of
// its node, the answer of the previous calculation (ans), the hold and
// release scopes of commands with a bound variable, fresh auxiliary
// variables, storing trees as variables, and predicates on aggregates.
// Results that are errors are result words.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 after replacing *var by its evaluated stored value (or a result word);
// 0 when the variable keeps no value.
uint32_t CasLookupVariable(CasNode** var);
// Handler of kOpVariable (consumes the node).
CasNode* CasVariableValue(CasNode* var);
// Handler of kOpAns: frees the node and answers CasAnswerValue.
CasNode* CasEvalAns(CasNode* node);
// The evaluated value of the stored answer text.
CasNode* CasAnswerValue();
// Handlers of kOpBindScope (hold: binds, answers the expression unevaluated)
// and kOpReleaseScope (release: unbinds).
CasNode* CasHoldVariables(CasNode* node);
CasNode* CasReleaseVariables(CasNode* node);
// A stored value prepared (radians, decimals to fractions, the imaginary
// unit, -1 times infinity) and evaluated with var bound; returned
// unevaluated when it contains var or a user-function call.
CasNode* CasEvaluateStoredValue(CasNode* tree, const CasNode* var, uint32_t restoreIfSelf);
// A bound one-letter variable that does not occur in tree, or null.
CasNode* CasNewFreshVariable(CasNode* tree);
void CasFreeFreshVariable(CasNode* var);
// Stores tree (consumed) as the variable's value in the current folder: 0, 47 or 4.
uint32_t CasStoreTreeAsVariable(CasNode* tree, const CasNode* var);
// Stores tree (kept) under the variable's name in folder: 0, 47 or 4.
uint32_t CasStoreTreeInFolder(CasNode* tree, const CasNode* var, const char* folder);

uint32_t CasIsNestedAggregate(const CasNode* n);
uint32_t CasHasAggregateElement(const CasNode* n);
uint32_t CasMixesListsAndMatrices(const CasNode* n);
