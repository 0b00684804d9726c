// Folder algebra/core/evaluation: turning trees into results — the evaluator
// and its opcode dispatch, the internal operators and held values,
// substitution, element-wise application and argument screening, expansion,
// truth tests and piecewise, and the equation commands; the arithmetic,
// powers, matrices, signs, angles, Assistant mode and the with-operator have
// folders of their own beside this one. Like every kernel folder it may call
// any other folder of the kernel (its libraries call each other both ways)
// and the number, storage and platform layers; it reaches the layers above
// the kernel only through hooks.
//
// The evaluator: CasEvaluate walks a tree bottom-up, evaluating arguments
// first and handing each node to CasApplyOperator, which dispatches on the
// opcode to its handler (an opcode without one is returned unchanged). Both
// are re-entrant: handlers evaluate subtrees through them.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Consumes node and returns the result of its handler.
CasNode* CasApplyOperator(CasNode* node);
// Consumes tree and returns its value.
CasNode* CasEvaluate(CasNode* tree);
// Re-applies the operators of every node whose changed flag is set and of
// all nodes above one; returns the new tree.
CasNode* CasReevaluateChanged(CasNode* tree);
// The recursive step: 1 when a changed flag was found in the subtree.
int CasReevaluateWalk(CasNode** slot);

// The handler of an opcode as the dispatch table holds it; nullptr when the
// opcode has none (its nodes are returned unchanged).
using CasOpcodeHandler = CasNode* (*)(CasNode* node);
CasOpcodeHandler CasOpcodeHandlerOf(uint8_t opcode);
