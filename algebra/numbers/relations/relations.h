// Relations of the trigonometric, relation and logic share of the numbers:
// the normal forms of evaluated equations and not-equal relations, and the
// exchange of a relation's sides.
#pragma once

#include "algebra/core/tree/node.h"
#include "algebra/numbers/relations/relation_forms.h"

CasNode* CasNormalizeEquation(CasNode* equation);
CasNode* CasNormalizeNotEqual(CasNode* relation);
// Sides exchanged and the kind mirrored (in place).
CasNode* CasExchangeSides(CasNode* relation);

// The conjunction of two relations or truth values (consumed), each judged
// first: a false side gives the false word, a true side drops out, a
// decided pair gives true or false, otherwise a relation or an and node
// (CasLogicalAnd; defined with the logical operators).
CasNode* CasConjoinRelations(CasNode* a, CasNode* b);
// CasNormalizeRelations and CasRelationsEquivalent: relation_forms.h.
