// Stand-in for the expansion of shifted factorials (CasExpandFactorialShift)
// of the calculus services, until it arrives with them: the tree is returned
// unchanged.
#include "algebra/calculus/derivatives/factorial.h"

CasNode* CasExpandFactorialShift(CasNode* tree) { return tree; }
