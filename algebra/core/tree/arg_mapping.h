// Argument loops that stop at the first error, and small node surgery.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

using CasNodeFunction = CasNode* (*)(CasNode* node);
using CasNodeFunction2 = CasNode* (*)(CasNode* node, CasNode* extra);
using CasNodeValueFunction = CasNode* (*)(CasNode* node, uint32_t value);

// After a Break check, every argument a of *slot becomes fn(a), in order;
// when one comes back with an error code, a copy of it replaces the whole
// node and the loop ends. Leaves and nodes without arguments are left alone.
CasNode* CasMapArgs(CasNode** slot, CasNodeFunction fn);
// CasMapArgs over the first row, then fn over every element of the other
// rows with the same error rule and a Break check per row.
CasNode* CasMapMatrixElements(CasNode** slot, CasNodeFunction fn);
// Every argument that is not a grouping node (89) becomes fn(a).
CasNode* CasMapArgsExceptHeld(CasNode* node, CasNodeFunction fn);
// After a Break check, every argument a becomes fn(a, copy of extra); extra is freed.
CasNode* CasMapArgsWithCopy(CasNode* node, CasNode* extra, CasNodeFunction2 fn);
// Every argument a becomes fn(a, value).
CasNode* CasMapArgsWithValue(CasNode* node, uint32_t value, CasNodeValueFunction fn);

// Every node of opcode op (searched from the root down; a replaced node's
// value is not entered again) becomes fn(node). Consumes tree.
CasNode* CasMapOpcodeNodes(CasNode* tree, uint8_t op, CasNodeFunction fn);

// The arguments of an operator node in order (none for leaves and nodes
// without arguments).
std::vector<CasNode*> CasArgVector(const CasNode* node);

// Number of nodes (a leaf counts 1); 2147483647 when a result word is in it.
int32_t CasTreeSize(const CasNode* tree);
// The first argument; the node, its cells and its other arguments are freed.
// Also the handler of the one-argument wrapper (kOpWrapper).
CasNode* CasUnwrapFirstArg(CasNode* node);
// Frees the first argument; a node left with one argument gives way to it.
CasNode* CasDropFirstArg(CasNode* node);
// Hands out both arguments and frees the node and its cell.
void CasSplitBinary(CasNode* node, CasNode** a, CasNode** b);
// A new list of the expression's kernels that are variables or hold one;
// pi and e are not entered. The expression is only read.
CasNode* CasVariableKernels(const CasNode* expression);
