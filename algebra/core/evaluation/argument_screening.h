// Argument screening: the first step of most handlers. Each screen takes a
// node slot, rejects arguments of a kind the handler cannot take (the node
// becomes a result word), passes an error that arrived in an argument on,
// maps lists, matrices and relations element by element, and answers 1 when
// the slot now holds the answer or 0 when the handler goes on.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Strings (43), truth values and logic (2, unless a piecewise is in the
// tree: then errors are only passed on) and error words among the arguments.
int CasScreenArgs(CasNode** slot);
// CasScreenArgs; a resulting word carrying No Solution or Identity becomes 43.
int CasRejectBadArgs(CasNode** slot);
// Error words passed on; one carrying No Solution or Identity becomes 43.
int CasPropagateOrReject(CasNode** slot);

// 1 when an argument subtree holds a command that evaluation left pending:
// diff, integral, lim, taylor, the product and sum commands, tanLine, with,
// the held and grouping nodes, mod, the one-argument wrapper, normal,
// fRound, sRound or a user-function call (or the first argument is missing);
// 0 for leaves and nodes without arguments.
int CasHasPendingCommand(const CasNode* node);
// Marks the node final and answers 1 when CasHasPendingCommand holds for it;
// else 0. A command over such arguments is returned as it stands.
int CasHoldIfNestedCommand(CasNode* node);

// The nested-command mark of an evaluation about to start: set when the
// tree holds an integral, fMin, fMax, solve, a sum, a product, lim or seq.
void CasMarkNestedCommands(const CasNode* tree);

// Unary screens, in the order string, truth value, result word, logical
// operator, list, matrix (and relation where the name says).
int CasScreenUnary(CasNode** slot);
int CasScreenUnaryPart(CasNode** slot);           // a string gives 2; only not is refused
int CasScreenUnaryEq(CasNode** slot);             // = side by side, other relations 43
int CasScreenUnaryEqNe(CasNode** slot);           // = and ≠ side by side, inequalities 43
int CasScreenUnaryNoRelation(CasNode** slot);     // relations, No Solution, Identity: 43
int CasScreenUnaryAllRelations(CasNode** slot);   // every relation side by side
int CasScreenUnaryLoose(CasNode** slot);          // string 2, truth values not tested, relations side by side
// f(g(x)) with g of opcode inverse becomes x; otherwise the Eq (EqNe) screen.
int CasScreenInverseEq(CasNode** slot, uint8_t inverse);
int CasScreenInverseEqNe(CasNode** slot, uint8_t inverse);

// Binary screens: strings and logic give 2, error words are passed on,
// lists go element by element, matrices to matrix arithmetic; a relation as
// the first (second) argument gives 43 while the matching flag is set.
int CasScreenBinary(CasNode** slot, uint32_t rejectFirstRelation, uint32_t rejectSecondRelation);
// A relation argument, No Solution or Identity: 43; then CasScreenBinary.
int CasScreenBinaryNoRelation(CasNode** slot);
// An equation argument: the operation applies to both sides; otherwise
// CasScreenBinary.
int CasScreenBinaryEq(CasNode** slot);

// The tree holds TRUE, FALSE or a result word carrying true or false.
int CasHasTruthValue(const CasNode* node);
// Marks the node final and answers 1 when an argument holds, at any depth,
// an operator that binds a variable or a held node.
int CasMarkFinalIfBinding(CasNode** slot);
// The opcode (71-74) of the first argument that is an inequality; 0 when none.
uint8_t CasFirstInequalityArg(const CasNode* node);
// 72 for 71, 71 for 72, 74 for 73, 73 for 74; other opcodes unchanged.
uint8_t CasMirrorRelationOpcode(uint8_t opcode);
int CasRelationDirection(const CasNode* relation);  // -1 < <=, +1 > >=, 0 otherwise

using CasRelationCombine = CasNode* (*)(CasNode* a, CasNode* b);
// Relations combined left to right into *relation, other arguments into
// *rest (a node of the same opcode). 0, with everything freed, when an
// argument is an infinity, combine gives no relation, or no relation is
// found. Consumes node.
int CasSplitRelationArgs(CasNode* node, CasNode** relation, CasNode** rest, CasRelationCombine combine);
// Moves the constant arguments into *constant (a node of the same opcode);
// a constant part of unknown sign stays with the rest. Consumes node.
CasNode* CasSplitConstantArgs(CasNode* node, CasNode** constant);
