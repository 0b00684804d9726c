// The display form of results: evaluated (canonical) trees rewritten into
// the form a user reads before they are printed or handed to an
// application: leading minus signs as literal negations (120), numerators
// over denominators (122), a + b i for complex numbers, chained
// inequalities, result words as display nodes. Every walk is bounded
// (error 4 when the tree is too deep).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// full = 1: the whole rewriting; 0: without sorting and sign extraction.
CasNode* CasDisplayForm(CasNode* tree, uint32_t full);
// The rewriting of the printer's light entry.
CasNode* CasDisplayFormLight(CasNode* tree);
// Print precedence 1 to 9.
uint32_t CasPrintLevel(const CasNode* n);
// Result words become display nodes; the first error code comes out in *code.
CasNode* CasResultToDisplay(CasNode* tree, uint16_t* code);

// pass applied to every node of the tree, arguments first (bounded depth).
CasNode* CasDisplayBottomUp(CasNode* tree, CasNode* (*pass)(CasNode*));

// The passes.
CasNode* CasSnapReals(CasNode* tree);
CasNode* CasChainInequalities(CasNode* tree);
CasNode* CasSortForDisplay(CasNode* tree);
CasNode* CasExtractSigns(CasNode* tree);
// 1 when the tree shows a leading minus (numbers; sums and products by their first argument).
int CasHasDisplayMinus(const CasNode* n);
// The tree with its sign flipped the way it reads (consumes n).
CasNode* CasNegateForDisplay(CasNode* n);
// Complex factors with zero real part leave the imaginary unit last in their product.
CasNode* CasImaginaryUnitLast(CasNode* tree);
// Powers with the same fractional exponent inside a product join into one power.
CasNode* CasJoinEqualRootPowers(CasNode* tree);
CasNode* CasComplexToDisplay(CasNode* tree);
CasNode* CasMinusToNegation(CasNode* tree);
CasNode* CasNegativePowersToQuotients(CasNode* tree);
CasNode* CasUnwrapForDisplay(CasNode* tree);
// The numerator and denominator of a product's factors (1 for an empty side).
void CasProductToQuotient(CasNode* product, CasNode** numerator, CasNode** denominator);
