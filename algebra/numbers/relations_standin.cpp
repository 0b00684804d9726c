// Stand-in for the normal forms of relations, until the relation and logic
// share of the numbers arrives: evaluated equations and not-equal relations
// are kept as they are; exchanging sides swaps them and mirrors the kind.
#include "algebra/numbers/relations.h"

#include "algebra/numbers/expression_sign.h"

CasNode* CasNormalizeEquation(CasNode* equation) { return equation; }
CasNode* CasNormalizeNotEqual(CasNode* relation) { return relation; }
CasNode* CasExchangeSides(CasNode* relation) { return CasSwapRelationSides(relation); }
