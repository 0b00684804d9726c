// What every matrix command shares: the content predicates (decimals,
// infinities and undefined values), the handler of the matrix literal, and
// the argument conventions of the matrix commands (the matrix test,
// matrix-valued expressions, the non-real check, polar entries, index
// arguments and the Assistant-mode building of new elements).
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

// 1 when a node of the tree is an infinity, a result word or Undefined
// (leaves below opcode 5 are not entered); the matrix form tests every
// element.
int CasTreeHasInfiniteOrUndefined(const CasNode* tree);
int CasMatrixHasInfiniteOrUndefined(const CasNode* m);
// 1 when the tree holds a decimal or a complex number with a decimal real
// part (pi and e are not entered); over every element of a matrix, or every
// argument of a list or bare row.
int CasTreeHasDecimal(const CasNode* tree);
int CasMatrixHasDecimal(const CasNode* m);
int CasRowHasDecimal(const CasNode* row);
// A matrix with a list or matrix among its elements.
int CasMatrixHasNestedElements(const CasNode* n);

// The handler of opcode 129: a checked matrix literal. Strings, logical
// operators and truth values give the error word 43; polar entries are made
// rectangular in 2- and 3-vectors (other shapes: error word 16).
CasNode* CasMatrixNode(CasNode* node);

// The matrix test: opcode 129 holding rows, not a nested aggregate.
int CasIsMatrixArgument(const CasNode* n);

// How CasTakeMatrix reads a matrix argument.
inline constexpr uint32_t kMatrixExpression = 1;  // matrix-valued expressions are evaluated
inline constexpr uint32_t kMatrixNonReal = 2;     // non-real entries give 17 in Real mode
// *slot made a matrix fit for a command: the matrix test (with kMatrixExpression
// also an expression of matrix shape, evaluated), then the non-real check,
// then polar entries made rectangular. 0 when it is one, else the error
// code for the command's error word (*slot may have been replaced).
uint16_t CasTakeMatrix(CasNode** slot, uint32_t how);
// 17 in Real mode when the tree is or may be non-real, else 0.
uint16_t CasNonRealCode(const CasNode* tree);
// The tree with polar entries made rectangular (toRect); consumes it.
CasNode* CasRectangularEntries(CasNode* tree);
// An index or size argument: an integral decimal counts as its integer; a
// relation, truth word, list or matrix gives 43, another non-integer 16,
// a value below 1 or above limit 16 (limit < 0: no upper bound). 0 with
// *out set when it is fine. Values beyond 16 bits raise 15.
uint16_t CasIndexArgument(const CasNode* arg, int32_t limit, int16_t* out);
// 1 for a relation, truth word, list or matrix: what a scalar or index
// argument may not be.
int CasIsNonScalarArgument(const CasNode* arg);

// a op b for op one of the product (12), sum (13), power (14), difference
// (121) and quotient (122): unevaluated in Assistant mode, evaluated
// otherwise. Consumes both.
CasNode* CasMatrixCombine(uint8_t op, CasNode* a, CasNode* b);
// In Assistant mode the light evaluation of a result built by
// CasMatrixCombine; otherwise the tree unchanged.
CasNode* CasMatrixFinishAssistant(CasNode* tree);

// The arguments of a command node, handed out in order (the node freed).
std::vector<CasNode*> CasTakeCommandArgs(CasNode* node);
// Every argument freed; the error word with code.
CasNode* CasFailArgs(std::vector<CasNode*>& args, uint16_t code);
// A count or dimension: an integer, or a decimal when decimal is set.
CasNode* CasCountNode(int32_t n, bool decimal);
