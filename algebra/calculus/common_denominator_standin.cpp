// Stand-in for the common-denominator rewrite of the polynomial layer
// (CasCommonDenominatorTree), until the polynomial core arrives: the tree is
// returned as it is, so derivatives keep the form in which they were built.
#include "algebra/calculus/kernel_services.h"

CasNode* CasCommonDenominatorTree(CasNode* tree) { return tree; }
