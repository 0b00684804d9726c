// Folder algebra/matrix/special_functions: the step functions delta and
// heaviside with the rewriting rules other kernel parts call, and the gamma
// function. Like every kernel folder it may call any other folder of the
// kernel (its libraries call each other both ways) and the number, storage
// and platform layers; it reaches the layers above the kernel only through
// hooks.
//
// The step functions delta (opcode 227, the Dirac delta and its
// derivatives) and heaviside (opcode 226): their handlers and the rewriting
// rules on them that other parts of the kernel call. Every routine consumes
// the trees it is given unless its comment says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers: delta(u), delta(u, n) and heaviside(u).
CasNode* CasEvalDelta(CasNode* node);
CasNode* CasEvalHeaviside(CasNode* node);

// The constant factors of *n (evaluated as a product) returned; *n becomes
// the evaluated rest. A constant *n: returned, *n becomes 1. Another
// non-product: 1, *n unchanged.
CasNode* CasSplitConstantFactors(CasNode** n);
// The product of the factors of *n that hold no delta; *n the product of the
// delta factors. A non-product: 1, *n unchanged.
CasNode* CasSplitDeltaFactors(CasNode** n);
// delta(u) for an order of 0, else delta(u, n); discard is freed.
CasNode* CasDeltaWithOrder(CasNode* delta, CasNode* discard, CasNode* order);
// c·(1 − heaviside(x − b)) for c·heaviside(−x + b); otherwise the constant
// factors times the heaviside node rebuilt.
CasNode* CasHeavisideReflect(CasNode* expr);
// The rules that the simplifier hands step functions to. heaviside(-x + b)
// becomes 1 - heaviside(x - b), other linear arguments are rebuilt as a·x + b,
// anything else stays a heaviside node.
CasNode* CasHeavisideRule(CasNode* heaviside);
// A product holding delta factors (or a delta node) rewritten by the rule
// for delta factors; unchanged when it holds no delta.
CasNode* CasDeltaRule(CasNode* node, uint32_t mode);
// The node with argument index (0 first) freed and replaced; returns node.
CasNode* CasSetArgument(CasNode* node, CasNode* argument, uint32_t index);
// Term lists (only read): one or two entries with first degree 1 (linear),
// one to three entries with first degree 2 (quadratic).
int CasTermsIsLinear(const CasNode* terms);
int CasTermsIsQuadratic(const CasNode* terms);

// a and b of u = a·x + b when u is a polynomial linear in x (a free of x),
// both new trees; false leaves them untouched (u and x only read).
bool CasLinearCoefficients(const CasNode* u, const CasNode* x, CasNode** a, CasNode** b);

// delta(p) of order 0 for p a polynomial in x of degree 2 to 10: the sum of
// delta(x − r)/abs(p'(r)) over the simple real roots r, 0 without a real
// root; the node unchanged otherwise (a multiple root, roots not of the form
// x = r). Consumes delta.
CasNode* CasDeltaOfPolynomial(CasNode* delta, const CasNode* x);

// Integration of a product f·delta(u) in x: *ok = 1 and the antiderivative,
// or *ok = 0 and the expression (possibly re-multiplied). Consumes expr.
CasNode* CasIntegrateDelta(CasNode* expr, const CasNode* x, uint32_t* ok);
// 1 when *expr (holding a delta node and no diff node) was integrated: *expr
// the antiderivative, *rest the integer 0; else 0 with both unchanged.
int CasTryIntegrateDelta(CasNode** expr, CasNode** rest, const CasNode* x);
// f(x)·delta(a·x + b, n) written as a sum of constant multiples of the
// derivatives of delta (returns expr when the form does not match).
CasNode* CasExpandDeltaDerivative(CasNode* expr, const CasNode* x);
// CasExpandDeltaDerivative for a delta node or a product holding one; a null
// x means the only variable of the delta's argument.
CasNode* CasExpandDeltaProducts(CasNode* expr, const CasNode* x);
