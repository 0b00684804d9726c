// Stand-in for the realness test of the sign-knowledge layer, until it
// arrives: a tree may be non-real when it holds a complex number.
#include "algebra/core/realness.h"
#include "algebra/core/tree_predicates.h"

int CasIsNonReal(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpComplex); }
