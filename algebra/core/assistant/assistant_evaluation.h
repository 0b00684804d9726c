// Folder algebra/core/assistant: Assistant mode's light evaluation, which
// keeps the form the user typed and carries out only the operation asked
// for, with its arithmetic rules. Like every kernel folder it may call any
// other folder of the kernel (its libraries call each other both ways) and
// the number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// The light evaluation of Assistant mode: the tree keeps the form the user
// typed, sums, products and powers stay as nodes, and only the operation
// asked for is carried out; arithmetic works on lists and on both sides of
// equations and inequalities.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Consumes x.
CasNode* CasEvaluateAssistant(CasNode* x);
// The light rule of one node whose arguments are done; consumes it.
CasNode* CasTidyNode(CasNode* node);
// 1 with the shape when the expression is matrix-valued, else 0; raises 9
// or 43 for shapes that do not fit. Only reads node.
uint32_t CasMatrixShape(const CasNode* node, uint32_t* rows, uint32_t* columns);
// Failure 43 for a tree holding a relation, else the shape errors of
// CasMatrixShape; answers the node.
CasNode* CasMatrixShapeCheck(CasNode* node);
// The Assistant screens: 1 when *slot holds the answer.
int CasAssistScreen(CasNode** slot);
int CasAssistScreenPropagate(CasNode** slot);
int CasAssistScreenMatrix(CasNode** slot);
// The light negation of x (consumed).
CasNode* CasAssistNegate(CasNode* x);
