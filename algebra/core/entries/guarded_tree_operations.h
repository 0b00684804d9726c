// The guarded operations through which applications build, evaluate,
// compare and print the trees they keep on the application heap. Each
// copies its application tree into the algebra heap, works there inside a
// trap level and copies the result back with the application heap's
// allocator; the algebra heap is reset on both ways out. Inside another
// guard an error passes to the outer guard instead.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"

// Evaluated and finished copy made with allocator; an error gives the
// result word of the code (also made with allocator).
CasAppNode* CasEvaluateGuarded(const CasAppNode* tree, CasAllocatorFn allocator);
// The same evaluated as Main's entry evaluates: in radians unless the
// angle unit is radian, the result written back in the unit.
CasAppNode* CasEvaluateInUnitGuarded(const CasAppNode* tree, CasAllocatorFn allocator);
CasAppNode* CasNewPlusInfinityAppHeap();
CasAppNode* CasNewMinusInfinityAppHeap();
CasAppNode* CasNewUndefinedAppHeap();
CasAppNode* CasNewResultWordAppHeap(uint16_t code);
CasAppNode* CasNewVariableAppHeap(const char* name);
// The opcode applied to copies of the arguments; 0 on failure.
CasAppNode* CasApplyUnaryGuarded(uint8_t opcode, const CasAppNode* tree);
CasAppNode* CasApplyBinaryGuarded(uint8_t opcode, const CasAppNode* a, const CasAppNode* b);
// Whole matches of old replaced by replacement, without re-evaluation; 0 on failure.
CasAppNode* CasSubstituteGuarded(const CasAppNode* tree, const CasAppNode* old, const CasAppNode* replacement);
// Partial matches of old replaced by replacement, the changed nodes
// re-evaluated and the result finished; 0 on failure (a finishing code too).
CasAppNode* CasSubstituteReevaluateGuarded(const CasAppNode* tree, const CasAppNode* old,
                                           const CasAppNode* replacement);
// 0 identical, 1 or 2 a proven order, 3 undecided — also when the
// comparison fails (Break, memory), so a failure never reads as equality.
int CasCompareGuarded(const CasAppNode* a, const CasAppNode* b);
// 1 when the tree holds op3 (non-zero), else op2 (non-zero), else op1.
int CasTreeHasOpcodeGuarded(const CasAppNode* tree, uint8_t op1, uint8_t op2, uint8_t op3);
// The printed text of the tree in a block from allocator; on failure the
// error's message, *status the code (4 for a text of 30,719 bytes or more).
char* CasTreeToText(const CasAppNode* tree, CasAllocatorFn allocator, uint32_t literal, int32_t* status);

using CasResolverFn = CasNode* (*)(CasNode* node);
// The spreadsheet's formula evaluation: tree (consumed, released with the
// default application heap) converted to radians unless the unit is radian,
// handed to resolver, converted back and copied out. A pending Break gives
// the error tree of code 1 (the tree still released); an error gives the
// error tree of its code.
CasAppNode* EvaluateExprTree(CasAppNode* tree, CasResolverFn resolver);
CasAppNode* EvaluateExprTreePlain(CasAppNode* tree, CasResolverFn resolver);
// As EvaluateExprTreePlain, argument handed through to the resolver.
using CasResolverWithFn = CasNode* (*)(CasNode* node, uintptr_t argument);
CasAppNode* EvaluateExprTreeWith(CasAppNode* tree, uintptr_t argument, CasResolverWithFn resolver);
// The three wrappers run with the Break check off and give 0 for a null tree.
CasAppNode* EvaluateExprTreeNoBreak(CasAppNode* tree, CasResolverFn resolver);
CasAppNode* EvaluateExprTreePlainNoBreak(CasAppNode* tree, CasResolverFn resolver);
CasAppNode* EvaluateExprTreeWithNoBreak(CasAppNode* tree, uintptr_t argument, CasResolverWithFn resolver);

// Resolvers: every ans node replaced by the stored answer's value, then the
// tree finished (its code dropped); every fraction made a decimal.
CasNode* CasAnswerResolver(CasNode* node);
CasNode* CasFractionsToReals(CasNode* node);

// The tree approximated (in radians unless the unit is radian) and finished;
// a decimal leaf is copied as it is. 0 on failure.
CasAppNode* CasApproximateGuarded(const CasAppNode* tree);
// The tree of an expression image in the program's order. An error gives
// null and its code in *failCode when that is given, else the error tree.
CasAppNode* CasDecodeImageGuarded(const uint8_t* image, int* failCode = nullptr);
// The tree of a stored image, finished for display; 0 on failure (a
// finishing code too).
CasAppNode* CasDecodeImageFinished(const uint8_t* image);

// The variables of the tree that are not bound, in order of appearance, once
// each (hold nodes not entered): hold(tree, {variables}), or the tree itself
// when there are none. Consumes tree.
CasNode* CasHoldUnboundVariables(CasNode* tree);

// The spreadsheet's rewrites of its formulas: a kernel copy of tree walked
// bottom-up (every node's arguments before the node), each node handed to
// rewrite, which answers the node itself or a replacement (it may raise),
// and the result copied out to the default application heap. A kernel
// error, a tree deeper than the kernel's depth bound included, gives the
// result word of its code and *code that code; 0 for a null tree.
// The first code of a result word (0 for any other tree or null).
uint16_t CasResultWordCodeGuarded(const CasAppNode* tree);
using CasTransformFn = CasNode* (*)(CasNode* node, void* context);
CasAppNode* CasGuardedTransform(const CasAppNode* tree, CasTransformFn rewrite, void* context, int32_t* code);

// The spreadsheet's cell evaluation: tree consumed, evaluated (approximated
// when approximate is non-zero) under the cell rules; an error gives the
// error tree.
CasAppNode* CasEvaluateCell(CasAppNode* tree, uint8_t approximate);
// The evaluation step on a kernel tree (no guard of its own).
CasNode* CasEvaluateCellStep(CasNode* tree, uint8_t approximate);
