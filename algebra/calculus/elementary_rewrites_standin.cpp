// Stand-ins for rewrites of the elementary-function layer, until the
// trigonometric rewriting and the complex normalisation of that layer
// arrive: the exponential-to-trigonometric rewrite and the tidying of real
// and imaginary parts leave their tree unchanged. (The complex normalisation
// itself is the number layer's cExpand rewrite.)
#include "algebra/calculus/kernel_services.h"
#include "algebra/numbers/complex_expansion.h"

CasNode* CasExpToTrigRewrite(CasNode* tree) { return tree; }
CasNode* CasComplexPartNormalize(CasNode* tree) { return tree; }
CasNode* CasComplexPartNormalizeTree(CasNode* tree) { return tree; }
CasNode* CasComplexNormalizeTree(CasNode* tree) { return CasComplexExpand(tree); }
