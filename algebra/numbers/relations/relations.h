// Folder algebra/numbers/relations: relations and logic — the relational
// operators, the normal forms, comparison and combination of relations, the
// logical operators and, or, not and xor with the simplification of the
// conditions they join. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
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
