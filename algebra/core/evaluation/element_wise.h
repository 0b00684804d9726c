// Element-wise application over lists, matrices and relations, and the
// screening of arguments that handlers run first. Screening functions take a
// node slot and answer 1 when the slot now holds the answer, 0 to go on.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// op(a, b) with a, b or both containers of opcode k, element by element.
CasNode* CasMapBinaryOverContainers(CasNode* node, uint8_t k);
// op(a1..an): the container arguments combined first, then the rest.
CasNode* CasDistributeOverContainers(CasNode* node, uint8_t k);
// f(L) for a list L: f applied to every element.
CasNode* CasMapUnaryOverList(CasNode* node);

// Strings (43), truth values and logic (2, unless a piecewise is in the
// tree) and result words among the arguments.
int CasScreenArgs(CasNode** slot);
// An equation argument: the operation applies to both sides; otherwise
// strings, truth values, error words, lists and matrices as for binaries.
int CasScreenBinaryEq(CasNode** slot);

int CasRelationDirection(const CasNode* relation);  // -1 < <=, +1 > >=, 0 otherwise
uint8_t CasMirrorRelationOpcode(uint8_t opcode);
using CasRelationCombine = CasNode* (*)(CasNode* a, CasNode* b);
// Relations combined left to right into *relation, other arguments into
// *rest (a node of the same opcode). 0, with everything freed, when an
// argument is an infinity, combine gives no relation, or no relation is found.
int CasSplitRelationArgs(CasNode* node, CasNode** relation, CasNode** rest, CasRelationCombine combine);
// Moves the constant arguments into *constant (a node of the same opcode);
// a constant part of unknown sign stays with the rest.
CasNode* CasSplitConstantArgs(CasNode* node, CasNode** constant);
