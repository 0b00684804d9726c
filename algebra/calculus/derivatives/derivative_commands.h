// The commands built on the derivative: arcLen (opcode 38), tanLine (67),
// normal (196) and impDiff (244). Each handler consumes its command node
// and returns a new tree.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasArcLenCommand(CasNode* node);
CasNode* CasImpDiffCommand(CasNode* node);
CasNode* CasTanLineCommand(CasNode* node);
CasNode* CasNormalCommand(CasNode* node);

// The tangent and normal lines y = f(a) + f'(a)·(x − a) and
// y = f(a) − (x − a)/f'(a) in expanded form; f, x and a are consumed.
CasNode* CasTanLineAt(CasNode* f, CasNode* x, CasNode* a);
CasNode* CasNormalAt(CasNode* f, CasNode* x, CasNode* a);
