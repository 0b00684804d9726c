// The rule routines of the derivative, shared by the files of the
// derivative. Each consumes its node; x is only read.
#pragma once

#include "algebra/core/tree/node.h"

using CasDerivativeFunction = CasNode* (*)(CasNode* tree, const CasNode* x);

// d/dx of a variable: 1 for x itself, else 0.
CasNode* CasDerivVariable(CasNode* variable, const CasNode* x);
// Every argument of a sum or list replaced by its derivative (by d), then the
// sum evaluated.
CasNode* CasDerivSum(CasNode* sum, const CasNode* x, CasDerivativeFunction d);
// The product rule over d.
CasNode* CasDerivProduct(CasNode* product, const CasNode* x, CasDerivativeFunction d);
// The power rule over d: u^v·v'·ln(u) + u^(v-1)·u'·v.
CasNode* CasDerivPower(CasNode* power, const CasNode* x, CasDerivativeFunction d);
// f(u)' = f'(u)·u' for functions and commands.
CasNode* CasChainRule(CasNode* node, const CasNode* x);
// f'(u) by the table of outer derivatives (a held derivative where none).
CasNode* CasOuterDerivative(CasNode* node, const CasNode* x);
// A held derivative diff(node, x) when x occurs in node, else 0.
CasNode* CasDerivHeld(CasNode* node, const CasNode* x);
CasNode* CasDerivDiff(CasNode* diff, const CasNode* x);
CasNode* CasDerivIntegral(CasNode* integral, const CasNode* x);
CasNode* CasDerivWith(CasNode* with, const CasNode* x);
CasNode* CasDerivDelta(CasNode* delta, const CasNode* x);
CasNode* CasDerivUserCall(CasNode* call, const CasNode* x);
