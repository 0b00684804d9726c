// Folder algebra/polynomial/simplify: simplify — the engine of rewriting
// passes with its size measure, and its rules for radicals, products,
// powers, absolute values, factorials, logarithms and the trigonometric and
// hyperbolic identities. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// The simplifier of the algebra kernel (the simplify command's engine): a
// fixed sequence of rewriting passes that keeps a trial form only when it is
// smaller by CasComplexity. Every operation consumes its tree unless its
// comment says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of simplify (opcode 65): the argument through the engine in
// mode 1.
CasNode* CasEvalSimplify(CasNode* node);
// The engine: mode 1 (simplify, CasSimplify) or 0 (CasSimplifyQuiet, which
// skips the second factorisation for trigonometric trees and the final
// complex and absolute-value stage).
CasNode* CasSimplifyEngine(CasNode* tree, uint32_t mode);
CasNode* CasSimplify(CasNode* tree);
CasNode* CasSimplifyQuiet(CasNode* tree);
// The cheaper sequence used by solve, rSolve and conicsForm.
CasNode* CasSimplifyLight(CasNode* tree);
// The smaller of the tree and its simplified form.
CasNode* CasSimplifySmallest(CasNode* tree);
CasNode* CasSimplifyChooseSimplest(CasNode* tree);
// The engine in mode 0 (the quick simplification of series and limits).
CasNode* CasSimplifyQuick(CasNode* tree);
// The engine's passes, for callers that run them on their own (the light
// simplification of matrix entries): the core rewrite (coefficients
// distributed, absolute values and radicals tidied, sums over common
// denominators, powers of products and of sum exponents split), the term
// pass (logarithms combined, absolute values and equal exponents merged,
// denominators rationalised, factorials combined, products multiplied out
// where smaller) and the rational pass (sums over common denominators where
// smaller).
CasNode* CasSimplifyCoreRewrite(CasNode* tree);
CasNode* CasSimplifyTermPass(CasNode* tree);
CasNode* CasSimplifyRationalPass(CasNode* tree);
// 1 when quotients and products of factorials in *slot were combined
// (CasSimplifyFactorials) and the changed nodes evaluated again.
int CasCombineFactorialQuotients(CasNode** slot);
// log and ln brought to one form and combined (CasCombineLogs).
CasNode* CasUnifyLogarithms(CasNode* tree);
// Every sum in the tree over its common denominator where that is smaller;
// the changed nodes evaluated again.
CasNode* CasSimplifySumsByQuotient(CasNode* tree);

using CasSimplifyFunction = CasNode* (*)(CasNode* tree, uint32_t mode);
using CasTransform = CasNode* (*)(CasNode* tree);

// Every argument of the node in *slot through engine(argument, mode); an
// argument that is or holds an error word replaces the whole node.
void CasMapSimplify(CasNode** slot, uint32_t mode, CasSimplifyFunction engine);
// transform(copy of tree) when it measures less than *measure (which is
// updated and the tree freed), else the tree.
CasNode* CasTryIfSimpler(CasNode* tree, CasTransform transform, int32_t* measure);
// The rFactor form of the tree (numerator and denominator expanded first)
// when it measures less than *measure.
CasNode* CasTryRFactorIfSimpler(CasNode* tree, int32_t* measure);
// fn on every argument slot of an operator node; the node is marked changed
// when fn answered 1 for any of them.
void CasMapArgSlots(CasNode* node, int (*fn)(CasNode** slot));
// A sum in *slot over a common denominator when that measures less; 1 when
// replaced.
int CasNormalizeSumIfSimpler(CasNode** slot);
// The sums among the arguments and the node itself over common denominators
// where smaller; the changed nodes evaluated again. The numeric form only
// for numeric combinations.
CasNode* CasNormalizeSums(CasNode* tree);
CasNode* CasNormalizeNumericSums(CasNode* tree);
// The number of absolute-value nodes (only read), and the k-th of them in
// pre-order (*counter starts at 1), or null.
uint32_t CasCountAbs(const CasNode* tree);
CasNode* CasFindAbs(CasNode* tree, uint32_t k, uint32_t* counter);
