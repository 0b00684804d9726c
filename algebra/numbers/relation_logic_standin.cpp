// Stand-in for the normal form and equivalence of relations, until the
// relation and logic share of the numbers arrives. Relations are not
// normalised, and two relations are equivalent when they are equal trees.
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/relations.h"

CasNode* CasNormalizeRelations(CasNode* node) { return node; }

int CasRelationsEquivalent(const CasNode* a, const CasNode* b) { return CasTreesEqual(a, b); }
