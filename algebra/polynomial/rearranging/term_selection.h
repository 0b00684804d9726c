// Folder algebra/polynomial/rearranging: step-by-step rearranging — select,
// cursor, move and insert, and completeSqr. Like every kernel folder it may
// call any other folder of the kernel (its libraries call each other both
// ways) and the number, storage and platform layers; it reaches the layers
// above the kernel only through hooks.
//
// Step-by-step rearranging of a formula: the select marker (select, 180),
// the cursor mark (cursor, 216), move (215), which moves the selected term
// within its sum or product or across the sign of a relation, and insert
// (217), which applies one of five operations to an expression or to both
// sides of a relation. Moves build held nodes (held negation 120, held
// difference 121, held quotient 122) so that the user's step stays visible.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 for a relation, a result word carrying No Solution or Identity, a list, a
// matrix, a string, or a tree holding a truth value or a logical connective
// (and, or, not, xor); else 0. Not consumed.
int CasIsNonAlgebraic(const CasNode* e);
// CasIsNonAlgebraic except that a relation is allowed.
int CasIsNonAlgebraicOperand(const CasNode* e);

// The handlers; each consumes its node.
CasNode* CasSelect(CasNode* node);  // the argument, or word 45
CasNode* CasCursor(CasNode* node);  // the first argument, or 0
CasNode* CasMove(CasNode* node);
CasNode* CasInsert(CasNode* node);

// The tree with every select marker replaced by its argument. Consumes it.
CasNode* CasStripSelects(CasNode* tree);
// 1 when some node of tree (the tree itself first, then its arguments, then
// their subtrees in order) has a select marker among its arguments: that
// node is *container, the node holding it as an argument is *parent
// (nullptr for the tree itself). Nothing is consumed.
int CasFindSelectContainer(CasNode* tree, CasNode** container, CasNode** parent);
// The negation of x as it is shown: a held negation gives its operand,
// numbers and numeric leading factors are negated, anything else is wrapped
// in a held negation. Consumes x.
CasNode* CasNegateHeld(CasNode* x);
// Held differences, quotients and reciprocals written as sums and products,
// complex constants split into separate terms and factors, nested sums and
// products flattened. Consumes the tree.
CasNode* CasPrepareForMove(CasNode* tree);
// The opcode that undoes op across a relation: 13 -> 121, 12 -> 122,
// 120 and 121 -> 13, 122 and 123 -> 12; others unchanged.
uint8_t CasMoveInverseOpcode(uint8_t op);
