// The integral transforms: laplace (opcode 219) and invLaplace (222), fourier
// (228) and invFourier (229), with the routines the two pairs share. Each
// transform works by rules; what no rule covers comes back as its defining
// integral (laplace, fourier, invFourier) or as the command (invLaplace).
// This folder calls the calculus, polynomial and step-function routines
// below it and is called by the core's opcode table.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers (command node consumed).
CasNode* CasEvalLaplace(CasNode* node);
CasNode* CasEvalInvLaplace(CasNode* node);
CasNode* CasEvalFourier(CasNode* node);
CasNode* CasEvalInvFourier(CasNode* node);

// ---- shared routines (transform_shared.cpp) --------------------------------

// The variable attribute bits the transforms set on their variables.
inline constexpr uint8_t kCasAttrReal = 0x01;
inline constexpr uint8_t kCasAttrPositive = 0x02;
inline constexpr uint8_t kCasAttrNegative = 0x04;

// a − b when expr is an equation a = b (consumed), else expr.
CasNode* CasTransformEquationToDifference(CasNode* expr);
// A variable named prefix + '0', '1', ... that expr does not hold; var
// itself (copied) when it is a constant. expr and var only read.
CasNode* CasFreshTransformVariable(const char* prefix, const CasNode* expr, const CasNode* var);
// Every variable of expr other than var and other gets the real bit; with
// "Assume positive real" on (setup byte 35, top bit), also the positive bit
// and the negative bit cleared. expr is a copy the caller owns.
void CasMarkTransformVariables(CasNode* expr, const CasNode* var, const CasNode* other);
// result with fresh replaced by var and evaluated; when var is not a
// variable and a diff node remains, the command copy unevaluated and final
// instead. Consumes result and copy.
CasNode* CasTransformFinish(CasNode* result, const CasNode* fresh, const CasNode* var, CasNode* copy);
// The product of the factors of *n free of var (a diff node of four
// arguments with a constant point counts as free); *n the rest. A whole *n
// free of var: *n itself returned, *n = 1. A non-product holding var: 1.
CasNode* CasSplitFreeFactors(CasNode** n, const CasNode* var);
// A power e^(a·v + b) with linear exponent: e^b (1 for b = 0) and *a set
// (for invLaplace, opcode 222, only a negative a); any other term unchanged
// with *a = 0. Consumes term.
CasNode* CasExpShiftFactor(CasNode* term, const CasNode* v, CasNode** a, uint8_t opcode);
// CasExpShiftFactor on a power, or on every argument of a product or sum;
// *expr rewritten, the sum of the a's returned.
CasNode* CasCollectExpShift(CasNode** expr, const CasNode* v, uint8_t opcode);
// Raw command node op(f, v1, v2[, k]) marked final. Consumes f and k.
CasNode* CasTransformRaw(uint8_t op, CasNode* f, const CasNode* v1, const CasNode* v2, CasNode* k);
// The shared smallest-form choice of the inverse transforms: R, the
// exponential form (cExpand of trigToExp) and the trigonometric form; the
// smallest by tree size as the inverse Laplace transform picks it.
CasNode* CasTransformSimplest(CasNode* r, uint32_t invFourier);
// 1 when the tree (only read) holds a transform node or an integral.
int CasHoldsTransform(const CasNode* tree);

// ---- Laplace (laplace.cpp, inverse_laplace.cpp) ---------------------------

// The transform of expr (consumed) in t to s (only read).
CasNode* CasLaplaceSum(CasNode* expr, const CasNode* t, const CasNode* s);
// Every three-argument laplace node without a derivative mark in the tree
// replaced by its defining integral ∫(e^(−s·t)·f, t, 0, ∞), final.
CasNode* CasLaplaceToIntegral(CasNode* tree);
// The inverse transform of F (consumed) in s to the time τ (only read).
CasNode* CasInvLaplaceTerms(CasNode* f, const CasNode* s, const CasNode* tau);

// ---- Fourier (fourier.cpp, fourier_rules.cpp) -----------------------------

// k of the definition in force: 0..4, or −43 / −16 for a bad argument.
int32_t CasFourierDefinition(const CasNode* node);
// The transform of f (consumed) in x to w under definition k, inverse when
// inverse is 1.
CasNode* CasFourierTransform(CasNode* f, const CasNode* x, const CasNode* w, uint32_t inverse, int32_t k);
// The normalisation N of definition k, forward or inverse.
CasNode* CasFourierNorm(int32_t k, uint32_t inverse);
// b of definition k.
CasNode* CasFourierParamB(int32_t k);
// 1 when the pre-check lets f (only read) go to the rules.
int CasFourierPreCheck(const CasNode* f, const CasNode* x);
