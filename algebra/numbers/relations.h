// Relations of the trigonometric, relation and logic share of the numbers:
// the normal forms of evaluated equations and not-equal relations, and the
// exchange of a relation's sides.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasNormalizeEquation(CasNode* equation);
CasNode* CasNormalizeNotEqual(CasNode* relation);
// Sides exchanged and the kind mirrored (in place).
CasNode* CasExchangeSides(CasNode* relation);
